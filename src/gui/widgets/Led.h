#pragma once
#include <QColor>
#include <QWidget>

namespace veltmark {

// A lamp: a small filled rectangle, dark when unlit and bright when lit. Presses fall through to the
// panel, so a lamp never stops a drag.
class Led : public QWidget {
public:
    explicit Led(QWidget* parent, QColor off = QColor(128, 0, 0), QColor on = QColor(255, 0, 0));

    void setLit(bool lit);
    bool lit() const { return lit_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor off_;
    QColor on_;
    bool lit_ = false;
};

}  // namespace veltmark
