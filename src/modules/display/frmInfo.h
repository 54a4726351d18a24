#pragma once
#include <QPoint>
#include <QSize>
#include <cstdint>

#include "gui/PanelOf.h"
#include "modules/display/Info.h"
#include "modules/display/InfoPageFollow.h"

class QPlainTextEdit;
class QPushButton;

namespace veltmark {

// Info Box's panel: a text area on a face without a name, sized by dragging its right or bottom edge; the
// small button steps the colours, and pressed with Shift deletes the box at once.
class frmInfo final : public PanelOf<InfoInstance> {
public:
    frmInfo(Desktop& desktop, TypeId type, int index);

    QPlainTextEdit* textArea() const { return text_; }
    QPushButton* colourButton() const { return colour_; }
    // Resizes the panel as a drag of its corner does, to an outer size in twips.
    void resizeTo(int widthTwips, int heightTwips);

protected:
    void read(InfoInstance& box) override;
    void showInstance() override;
    bool snapsToGrid() const override { return false; }
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void typed();
    void showColours(std::int32_t colour);

    QPushButton* colour_;
    QPlainTextEdit* text_;
    InfoPageFollow follow_;
    bool showing_ = false;  // the panel sets the text: no typing
    std::uint64_t shownWrites_ = 0;
    std::int32_t shownColour_ = -1;
    // What read() copied.
    std::uint64_t writes_ = 0;
    std::int32_t colourRead_ = 0;
    QString textRead_;
    // A drag of the right or bottom edge resizes.
    bool sizing_ = false;
    QPoint sizeFrom_;
    QSize sizeAtPress_;
};

}  // namespace veltmark
