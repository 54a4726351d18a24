#pragma once
#include <QDialog>
#include <cstdint>
#include <string>

#include "gui/PanelOf.h"
#include "modules/display/InfoButton.h"

class QAbstractButton;
class QPlainTextEdit;

namespace veltmark {

// The text window of an Info Button: its text in a box that fills it. Typing marks the patch modified.
class frmInfoButtonText final : public QDialog {
    Q_OBJECT
public:
    frmInfoButtonText(QWidget* owner, Engine& engine, const QString& text, QRect place);

    QPlainTextEdit* textArea() const { return text_; }
    // Where a window of `size` opens for a panel at `at` (screen pixels): there, moved back inside the
    // screen's right and bottom edges.
    static QRect placeOnScreen(QPoint at, QSize size, const QRect& screen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    Engine& engine_;
    QPlainTextEdit* text_;
    bool loaded_ = false;
};

// Info Button's panel: the control picture, its name and the "Info" button that opens the text window.
class frmInfoButton final : public PanelOf<InfoButtonInstance> {
public:
    frmInfoButton(Desktop& desktop, TypeId type, int index);

    QAbstractButton* infoButton() const { return info_; }

protected:
    std::string panelName(const ModuleRecordHead&) const override { return "Info-" + std::to_string(index_ + 1); }

private:
    void openText();

    QAbstractButton* info_;
};

}  // namespace veltmark
