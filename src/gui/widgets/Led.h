#pragma once
#include <QColor>
#include <QWidget>

namespace veltmark {

// A small round lamp, lit or dark, drawn in its own colour.
class Led : public QWidget {
    Q_OBJECT
public:
    explicit Led(QColor colour, QWidget* parent = nullptr, int diameter = 10);
    void setOn(bool on);
    bool isOn() const { return on_; }
    QSize sizeHint() const override { return {diameter_ + 2, diameter_ + 2}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QColor colour_;
    int diameter_;
    bool on_ = false;
};

}  // namespace veltmark
