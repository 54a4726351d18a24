#pragma once
#include <cstdint>
#include <string>

#include "gui/PanelOf.h"
#include "modules/display/InfoPageFollow.h"
#include "modules/display/InfoPic.h"

class QLabel;
class QPushButton;
class QString;
class QWidget;

namespace veltmark {

// "Load an Image": the file the user picks for an Info Picture or a Pic Button; empty when cancelled.
QString askForPicture(QWidget* parent);

// Info Picture's panel: the picture, sized as the instance says, with a small button in its corner that
// loads another picture, or pressed with Shift deletes the panel at once. Presses on the picture drag it.
class frmInfoPic final : public PanelOf<InfoPicInstance> {
public:
    frmInfoPic(Desktop& desktop, TypeId type, int index);

    QPushButton* loadButton() const { return load_; }
    QLabel* pictureArea() const { return picture_; }

protected:
    void read(InfoPicInstance& note) override;
    void showInstance() override;
    bool snapsToGrid() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void chooseFile();

    QPushButton* load_;
    QLabel* picture_;
    InfoPageFollow follow_;
    // What read() copied.
    std::uint64_t pictures_ = 0;
    std::uint64_t shownPictures_ = 0;
    QImage image_;
    std::string tip_;
    QSize size_;
};

}  // namespace veltmark
