#pragma once
#include <QAbstractButton>

namespace veltmark {

// One step of a pattern row: a check box drawn as a small cell with its stage number, yellow while the
// step is on and light cyan while it is off, so that a whole row reads at a glance.
class StepToggle : public QAbstractButton {
public:
    StepToggle(QWidget* parent, const QString& caption);

protected:
    void paintEvent(QPaintEvent* event) override;
};

}  // namespace veltmark
