#pragma once
#include <QColor>
#include <QWidget>

namespace veltmark {

// The panels' round lamp: bright red while its state is true, dark red while false. It repaints only when
// the state changes, and presses fall through to the panel.
class RoundLamp : public QWidget {
public:
    explicit RoundLamp(QWidget* parent);

    void setLit(bool lit);
    bool lit() const { return lit_; }
    // The fill the lamp shows now.
    QColor colour() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool lit_ = false;
};

}  // namespace veltmark
