#pragma once
#include <QAbstractButton>

namespace veltmark {

// An input button: a flat raised box showing the connected source's name, cut with an ellipsis when it
// does not fit, and the input's name as its tool tip.
class SourceButton : public QAbstractButton {
public:
    explicit SourceButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltmark
