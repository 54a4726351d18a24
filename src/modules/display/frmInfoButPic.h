#pragma once
#include <QDialog>
#include <string>

#include "gui/PanelOf.h"
#include "modules/display/InfoButPic.h"

class QAbstractButton;
class QLabel;

namespace veltmark {

// The picture window of a Pic Button: the picture in a window sized to it, or, for a file that is no
// picture, a line that says so.
class frmInfoButPicImage final : public QDialog {
    Q_OBJECT
public:
    // `file` is the file found for the button's name; `at` the panel's place on the screen.
    frmInfoButPicImage(QWidget* owner, const std::string& file, QPoint at);

    QLabel* pictureArea() const { return picture_; }

private:
    QLabel* picture_;
};

// Pic Button's panel: the control picture, its name and the "Picture" button, which shows the picture when
// released, or with Ctrl held chooses its file.
class frmInfoButPic final : public PanelOf<InfoButPicInstance> {
public:
    frmInfoButPic(Desktop& desktop, TypeId type, int index);

    QAbstractButton* pictureButton() const { return picture_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override { return "Pic-" + std::to_string(index_ + 1); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void released(bool ctrl);
    void chooseFile();
    void showPicture();
    void tell(const QString& text);

    QAbstractButton* picture_;
};

}  // namespace veltmark
