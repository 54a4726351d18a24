#pragma once
#include "gui/PanelOf.h"
#include "modules/clocks/BallCtrl.h"

class QComboBox;

namespace veltmark {

class RoundLamp;
class ValueBox;

// Ball Ctrl's panel: the list of the Ball to drive, its two speed inputs, and the chosen Ball's hits: the
// last one seen and a lamp lit while the Ball reports one.
class frmBallCtrl final : public PanelOf<BallCtrlInstance> {
public:
    frmBallCtrl(Desktop& desktop, TypeId type, int index);

    QComboBox* ballList() const { return list_; }
    RoundLamp* lamp() const { return lamp_; }
    ValueBox* hitBox() const { return hit_; }

protected:
    void read(BallCtrlInstance& ctrl) override;
    void showInstance() override;

private:
    QComboBox* list_;
    RoundLamp* lamp_;
    ValueBox* hit_;

    // What read() copied for showInstance().
    int choices_ = 1;
    int chosen_ = 0;
    int shownHit_ = 0;
    bool hitSeen_ = false;
};

}  // namespace veltmark
