#pragma once
#include <QAbstractButton>

namespace veltmark {

// An input button: a flat raised box showing the connected source's name, cut with an ellipsis when it
// does not fit, and the input's name as its tool tip.
class SourceButton : public QAbstractButton {
public:
    explicit SourceButton(QWidget* parent);

    // The colour of the button's face; the panels' button face unless a family gives its inputs another.
    void setFace(const QColor& face);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor face_;
};

}  // namespace veltmark
