#pragma once
// The panel frame of the value types. Rebuilt-name panels have no control picture and label themselves
// ("V-1"); kept-name panels show their instance's name and ask before deleting it, their control picture
// showing when the instance is off. A panel reads its instance in readValue and shows it in showValue;
// presses of other buttons than the left one on its control open its label dialog.
#include <QMouseEvent>
#include <QWidget>
#include <functional>

#include "engine/ModuleType.h"
#include "gui/PanelOf.h"
#include "gui/widgets/StatusIcon.h"

namespace veltmark {

// Hands the presses of every mouse button but the left one on a control to the panel, before the control
// sees them.
class OtherButtonPress : public QObject {
public:
    OtherButtonPress(QWidget* control, std::function<void(Qt::MouseButton)> act) : QObject(control), act_(std::move(act)) {
        control->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() != QEvent::MouseButtonPress) return false;
        const auto button = static_cast<QMouseEvent*>(event)->button();
        if (button == Qt::LeftButton) return false;
        act_(button);
        return true;
    }

private:
    std::function<void(Qt::MouseButton)> act_;
};

template <class Inst>
class frmValueFrame : public PanelOf<Inst> {
public:
    frmValueFrame(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        this->setStatusForm(kKept ? PanelBase::StatusForm::DeleteQuestion : PanelBase::StatusForm::None);
    }

protected:
    static constexpr bool kKept = namingOf<Inst>() == Naming::Kept;

    // Engine lock held: copy what the panel shows.
    virtual void readValue(Inst&) {}
    virtual void showValue() {}

    // The screen point (pixels) below and right of the panel, where its label dialog is placed from.
    QPoint dialogCorner() const { return this->mapToGlobal(QPoint(this->width(), this->height())); }

    // After a label dialog: applies what it handed back to the instance while it still lives, and removes
    // the instance when the user chose Delete.
    template <class F>
    void afterDialog(bool remove, F&& apply) {
        this->withModule([&](Inst& inst) {
            apply(inst);
            this->engine_.utilities.SetModified(true);
            if (remove) this->engine_.type(this->type_)->Unload(static_cast<std::int16_t>(this->index_));
        });
        this->refresh();
    }

private:
    void read(Inst& inst) final {
        off_ = this->head().On == 0;
        readValue(inst);
    }
    void showInstance() final {
        if (kKept) this->statusIcon()->setImage(off_ ? kOffImage : 0);
        showValue();
    }

    static constexpr int kOffImage = 9;
    bool off_ = false;
};

}  // namespace veltmark
