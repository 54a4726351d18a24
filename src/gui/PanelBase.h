#pragma once
#include <QFrame>
#include <QPoint>
#include <QString>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/ModuleInstance.h"
#include "engine/TypeId.h"

class QAbstractButton;
class QLabel;

namespace veltmark {

class Desktop;
class SourceButton;
class StatusIcon;

// The one base of every module panel: a view on one module instance, child of the desktop. It gives
// every family what all panels share, so that a family adds only its own controls:
// - the name label and the panel face drag the panel (not while "Lock Modules" is ticked); the drop
//   snaps to the grid ("Auto Align") and, with page flip on, a panel dropped past a desktop edge takes its
//   instance to the neighbouring page and asks the main window for that page;
// - input buttons that open the connect window, captioned "Connect: " + name + the input's label;
// - the status icon: the module status dialog, or the delete question of the MIDI panels;
// - the enable switch of the MIDI panels, and the channel dialog for their channel button;
// - redraw from the instance on the display timer.
// It never keeps a pointer to the instance: the instance may be removed by the clock thread (Chain), the
// module map or a load while the panel lives, even while one of its dialogs is open. Every access looks
// the instance up again under the engine lock and checks it is still the one the panel was made for.
class PanelBase : public QFrame {
    Q_OBJECT
public:
    // What a click on the status icon does.
    enum class StatusForm { Dialog, DeleteQuestion, None };

    PanelBase(Desktop& desktop, TypeId type, int index);

    TypeId type() const { return type_; }
    int index() const { return index_; }

    // Redraw from the instance (called on the display timer and on change notices from the engine);
    // nothing once the instance is gone.
    void refresh();

    QLabel* nameLabel() const { return name_; }
    StatusIcon* statusIcon() const { return status_; }
    SourceButton* inputButton(int input) const { return inputs_[input].button; }
    QAbstractButton* enableSwitch() const { return enable_; }

protected:
    // ---- building a family panel, in its constructor ----
    // The client size of the family's layout, in twips.
    void setPanelSize(int widthTwips, int heightTwips);
    // Whether an input button still connects while "Lock Modules" is ticked: the switched inputs of the
    // gate and switch types stay open, as playing them is what the lock is for.
    enum class InputLock : bool { Locked, Open };
    // Declares the next input, in the order of the instance's inputLinks(): a button at `place` showing
    // the connected source. `label` completes the connect window's caption (" Divisor", with its leading
    // blank); `tip` names the input on the button.
    SourceButton* addInput(const QString& label, const QString& tip, QRect place, InputLock lock = InputLock::Locked);
    // A fixed caption on the panel face; presses on it drag the panel like presses on the face.
    QLabel* addLabel(const QString& text, QRect place, Qt::Alignment align = Qt::AlignRight | Qt::AlignVCenter);
    void setStatusForm(StatusForm form);
    // Lets the user resize the panel by a grip in its bottom right corner, down to the given client size
    // (twips). The family reads each new size in resizeEvent and may correct it there.
    void setResizable(int minWidthTwips, int minHeightTwips);
    // The enable switch of the MIDI panels: pressed in (red) the instance is off, out (green) it is on.
    QAbstractButton* addEnableSwitch(const QString& caption, QRect place);
    // The channel dialog for this panel with `slot` chosen: the new slot, nothing on Cancel. Applying it
    // is the family's business.
    std::optional<std::int16_t> askChannel(int slot);

    // ---- redrawing ----
    // Called by refresh with the engine lock held: copy what the panel shows into members. Set no widget
    // here: a signal of a widget whose handler takes the lock would deadlock.
    virtual void readInstance(ModuleInstance& instance);
    // Called by refresh after the lock is released: show what readInstance copied.
    virtual void showInstance();
    // The name the panel shows and hands to its dialogs and its delete question: the instance's name,
    // unless the family labels its panels otherwise. Engine lock held.
    virtual std::string panelName(const ModuleRecordHead& head) const { return head.Name; }
    // Whether a drop snaps to the grid while "Auto Align" is on; the free-standing notes do not.
    virtual bool snapsToGrid() const { return true; }

    // ---- acting on the instance ----
    // Runs f(instance) with the engine lock held when the instance this panel was made for still lives;
    // false otherwise, so that a panel outliving its instance never writes into another one.
    template <class F>
    bool withInstance(F&& f) {
        std::lock_guard lock(engine_.mutex);
        ModuleInstance* instance = liveInstance();
        if (!instance) return false;
        f(*instance);
        return true;
    }
    // The record head of the panel's instance; only inside withInstance.
    ModuleRecordHead& head() { return engine_.type(type_)->head(index_); }

    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

    Desktop& desktop_;
    Engine& engine_;
    const TypeId type_;
    const int index_;

private:
    struct Input {
        SourceButton* button;
        QString label;
        InputLock lock;
        std::string shown;  // the source name the button shows
    };

    ModuleInstance* liveInstance();
    void dropped();
    void connectInput(int input);
    void statusClicked();
    void enableClicked(bool pressedIn);
    void showEnabled(bool on);

    std::uint64_t serial_ = 0;  // of the instance this panel was made for; 0 when it was gone already
    QLabel* name_;
    StatusIcon* status_;
    QAbstractButton* enable_ = nullptr;
    std::vector<Input> inputs_;
    StatusForm statusForm_ = StatusForm::Dialog;

    // What refresh read last, so that widgets change only when the instance did.
    std::string shownName_;
    int image_ = 0;
    bool on_ = true;
    std::vector<std::string> sources_;

    bool dragging_ = false;
    QPoint dragFrom_;  // global mouse position at the press
    QPoint placeFrom_;  // panel position at the press
};

}  // namespace veltmark
