#pragma once
#include <QDialog>
#include <array>
#include <cstdint>
#include <memory>

#include "gui/fill/FillMouse.h"
#include "modules/steps/FillValues.h"

class QCheckBox;
class QGridLayout;
class QLabel;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace veltmark {

class Engine;
class FillKeyboard;
class FillKnobStrip;
class FillNumberBox;
class FillRandomSource;
class FillShiftSlider;
class FillSliderPicture;
class UpdateSeq;
struct FillEdit;

// The fill editor: the 128 values of the hand-over (engine.state<UpdateSeq>()) as sliders, with the knobs, fields,
// keyboard and commands that edit them. Every edit is handed back at once to the instance that opened it
// (ReturnFillValues), so the running module plays it; "OK" keeps the edits, "Cancel" and the close box
// hand back the values the editor opened with.
// Window thread only. Each step takes the engine lock briefly; the lock is never held while a file
// dialog, a message box or the key table is open.
class FillDialog : public QDialog {
    Q_OBJECT
public:
    FillDialog(Engine& engine, QWidget* parent, const QString& caption);
    ~FillDialog() override;

    // Runs command button `index` 0..30; an index without a button does nothing.
    void Command_Click(int index);

protected:
    // The closing, however it comes: the values at closing become an undo step, and unless "OK" was
    // chosen the opening values are handed back.
    void done(int result) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct CommandButton;
    static const CommandButton kCommandButtons[];
    static constexpr int kUndoButton = 12;
    static constexpr int kRedoButton = 16;

    static QPushButton* makeButton(const QString& caption, const QString& tooltip, QWidget* parent);
    void buildLayout();
    void buildCommandButtons(QGridLayout* source, QGridLayout* modify, QGridLayout* scale, QGridLayout* right);
    void FormLoad();

    // Redraws every slider and hands the values back.
    void RedrawAndReturn();
    // One value changed in place: stored, handed back, shown and redrawn.
    void UpdateStage(int stage, int value);
    void ShowStage(int stage);
    void ShowNoteMarker(int note);
    void PlaceMiddleCMarker();
    void PushUndo();
    // An editing command: undo step, the operation, hand-back and redraw.
    void edit(void (*operation)(FillEdit&));
    void OrderLowHigh();
    void ParkFocus();
    // Copies the hand-over buffer for drawing and hands it back; the lock is held by the caller.
    void handBack(UpdateSeq& seq);
    void updateUndoButtons(int undoCount, int redoCount);
    void selectFillSetButton(int index);

    // The commands that are more than one operation between an undo step and a redraw.
    void commandOk();
    void commandCopy();
    void commandHelp();
    void commandRandom();
    void UndoStep();
    void RedoStep();
    void commandCancel();
    void commandReZero();

    void slidersPressed(const FillMouse& mouse);
    void slidersMoved(const FillMouse& mouse);
    void knobsPressed(const FillMouse& mouse);
    void knobsMoved(const FillMouse& mouse);
    void knobsReleased(const FillMouse& mouse);
    void scaleStep();
    void keyboardPressed(const FillMouse& mouse);
    void keyboardMoved(const FillMouse& mouse);
    void shiftPressed();
    void shiftMoved(int position);
    void stageFieldChanged(int stage);
    void valueFieldChanged(int value);
    void chkFull_Click();
    void chkKeybd_Click();
    void FillScale_Click(int index);
    void FillSet_Click(int index);
    void FillSet_DblClick();
    void UpDown1_Change(int octave);
    void bLoad_Click();
    void bSave_Click();
    void bHSort_Click();
    void LoadSeqFile();
    void SaveSeqFile();
    void PasteWindowsClipboard();
    void CopyWindowsClipboard();
    QString noteText(int value) const;

    Engine& engine_;
    std::unique_ptr<FillRandomSource> random_;

    FillSliderPicture* iSliders_ = nullptr;
    FillShiftSlider* GSlider1_ = nullptr;
    FillKnobStrip* iKnobs_ = nullptr;
    FillNumberBox* lblNum_ = nullptr;
    FillNumberBox* lblVal_ = nullptr;
    QLabel* lblNote_ = nullptr;
    QCheckBox* chkFull_ = nullptr;
    QCheckBox* chkKeybd_ = nullptr;
    QCheckBox* chkAppend_ = nullptr;
    QLabel* Label1_ = nullptr;
    QWidget* keyboardRow_ = nullptr;
    FillKeyboard* Picture1_ = nullptr;
    QSpinBox* UpDown1_ = nullptr;
    std::array<QPushButton*, 31> Command_{};
    std::array<QRadioButton*, 8> FillScale_{};
    std::array<QRadioButton*, 5> FillSet_{};

    FillValues shown_{};         // the hand-over buffer as last drawn
    FillValues OpeningValues{};  // for "Cancel" and "Restore"
    FillValues WorkCopy{};       // the values as the shift slider was pressed
    std::array<std::int16_t, 5> KnobValues{};
    std::int16_t PressedKnob = 0;
    std::int16_t LastShown = 0;
    std::int16_t LastIndex = 0;  // the opener's last stage
    std::int16_t ScaleAtOpen = 127;
    std::int16_t scaleShown_ = 127;  // the scale the sliders are drawn with
    std::int16_t CurrentStage = 0;
    std::uint8_t OctaveOffset = 0;
    std::uint8_t NoteOffset = 0;
    bool ShowingStage = false;
    bool KeyPressed = false;
    bool ShiftDown = false;     // "Load" or "Save" was pressed with Shift alone: the clipboard instead
    bool ctrlRelease_ = false;  // "HSort" was released with Ctrl alone: the key table instead
    bool closed_ = false;
};

}  // namespace veltmark
