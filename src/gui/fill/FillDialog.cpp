/*
 * Edits the 128-value fill buffer of the engine's UpdateSeq state, which the dialog reaches only
 * while holding engine_.mutex. The constructor builds the widgets and then runs FormLoad. FormLoad
 * copies the stored view settings into the dialog, resets the Start, End, Low and High knobs to
 * the full range, and takes a snapshot of the buffer. The slider picture, the knob strip, the
 * shift slider and the keyboard report mouse input as signals. Each edit writes the buffer under
 * the lock, copies it into shown_, calls ReturnFillValues and redraws once the lock is released.
 * On closing, done() saves an undo state and, while FillRestoreOnExit is still set, puts the
 * snapshot back.
 */
#include "gui/fill/FillDialog.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/BasicMath.h"
#include "engine/Engine.h"
#include "gui/Desktop.h"
#include "gui/fill/FillKeyboard.h"
#include "gui/fill/FillKnobStrip.h"
#include "gui/fill/FillNumberBox.h"
#include "gui/fill/FillShiftSlider.h"
#include "gui/fill/FillSliderPicture.h"
#include "modules/steps/FillKnob.h"
#include "modules/steps/FillRandomSource.h"
#include "modules/steps/FillScales.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {
namespace {

// Used by PlaceMiddleCMarker, which moves the marker one octave width left per octave of offset:
// with an offset of 2 it stands at 6345 - 2 * 1260 = 3825.
constexpr int kMiddleCAtOctave0 = 6345;  // twips: the place of note 60 when the picture starts at note 0
constexpr int kOctaveTwips = 1260;
// The upper limit of the octave spin box, so NoteOffset never exceeds 12 * 5 = 60.
constexpr int kMaxOctaveOffset = 5;

}  // namespace

FillDialog::FillDialog(Engine& engine, QWidget* parent, const QString& caption)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint),
      engine_(engine), random_(makeFillRandomSource()) {
    setWindowTitle(caption);
    setFocusPolicy(Qt::ClickFocus);
    // This order is needed because FormLoad checks boxes, draws knobs and sets the spin box, all
    // of which buildLayout creates.
    buildLayout();
    FormLoad();
}

FillDialog::~FillDialog() = default;

// ---- layout --------------------------------------------------------------------------------------

namespace {

QGroupBox* makeFrame(const QString& title, QLayout* layout) {
    auto* frame = new QGroupBox(title);
    frame->setLayout(layout);
    return frame;
}

}  // namespace

// With autoDefault off, Enter typed in a number field never presses the button as the dialog's
// default. With no focus, a click leaves the keyboard focus where it was.
QPushButton* FillDialog::makeButton(const QString& caption, const QString& tooltip, QWidget* parent) {
    auto* b = new QPushButton(caption, parent);
    b->setToolTip(tooltip);
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::NoFocus);
    b->setMinimumWidth(60);
    return b;
}

void FillDialog::buildLayout() {
    iSliders_ = new FillSliderPicture(this);
    iSliders_->setObjectName(QStringLiteral("iSliders"));
    GSlider1_ = new FillShiftSlider(this);
    GSlider1_->setObjectName(QStringLiteral("GSlider1"));

    auto* source = new QGridLayout;
    auto* modify = new QGridLayout;
    auto* scale = new QGridLayout;
    auto* right = new QGridLayout;
    buildCommandButtons(source, modify, scale, right);

    QPushButton* bLoad = makeButton(QStringLiteral("Load"), QStringLiteral("Load a sequence file; Shift-click pastes the system clipboard"), this);
    QPushButton* bSave = makeButton(QStringLiteral("Save"), QStringLiteral("Save to a sequence file; Shift-click copies to the system clipboard"), this);
    QPushButton* bHSort = makeButton(QStringLiteral("HSort"), QStringLiteral("Harmonic Sort from Start to End: Ctrl-Click to select table"), this);
    bLoad->setObjectName(QStringLiteral("bLoad"));
    bSave->setObjectName(QStringLiteral("bSave"));
    bHSort->setObjectName(QStringLiteral("bHSort"));
    // The tooltips promise Shift-clicks and Ctrl-clicks, so these buttons' events also pass
    // through the dialog's event filter besides their clicked signal.
    for (QPushButton* b : {bLoad, bSave, bHSort}) b->installEventFilter(this);
    connect(bLoad, &QPushButton::clicked, this, &FillDialog::bLoad_Click);
    connect(bSave, &QPushButton::clicked, this, &FillDialog::bSave_Click);
    connect(bHSort, &QPushButton::clicked, this, &FillDialog::bHSort_Click);
    chkAppend_ = new QCheckBox(QStringLiteral("Append"), this);
    chkAppend_->setObjectName(QStringLiteral("chkAppend"));
    chkAppend_->setToolTip(QStringLiteral("Save adds a sequence at the end of the file; Load reads sequence Low from its value High on"));
    chkAppend_->setFocusPolicy(Qt::NoFocus);
    Label1_ = new QLabel(this);
    Label1_->setObjectName(QStringLiteral("Label1"));
    Label1_->setToolTip(QStringLiteral("File bytes read"));
    source->addWidget(bLoad, 3, 0);
    source->addWidget(bSave, 3, 1);
    source->addWidget(chkAppend_, 4, 0);
    source->addWidget(Label1_, 4, 1);
    modify->addWidget(bHSort, 3, 0);

    for (int i = 0; i < kFillScaleOptionCount; ++i) {
        auto* option = new QRadioButton(QString::fromLatin1(kFillScaleOptions[i].caption), this);
        option->setObjectName(QStringLiteral("FillScale%1").arg(i));
        option->setToolTip(QString::fromLatin1(kFillScaleOptions[i].tooltip));
        option->setFocusPolicy(Qt::NoFocus);
        FillScale_[i] = option;
        // The options fill the grid in columns of four: option 5 goes to row 1 of column 1.
        scale->addWidget(option, i % 4, i / 4);
        connect(option, &QRadioButton::clicked, this, [this, i] { FillScale_Click(i); });
    }
    scale->setHorizontalSpacing(12);

    auto* buffers = new QHBoxLayout;
    for (int i = 0; i < kFillSets; ++i) {
        auto* b = new QRadioButton(QString(QChar('A' + i)), this);
        b->setObjectName(QStringLiteral("FillSet%1").arg(i));
        b->setToolTip(QStringLiteral("Select buffer to use; double click to merge from previous"));
        b->setFocusPolicy(Qt::NoFocus);
        // The filter sees the buffer buttons' events so that a double click can merge, as the
        // tooltip says; a plain click goes through FillSet_Click.
        b->installEventFilter(this);
        FillSet_[i] = b;
        buffers->addWidget(b);
        connect(b, &QRadioButton::clicked, this, [this, i] { FillSet_Click(i); });
    }

    iKnobs_ = new FillKnobStrip(this);
    iKnobs_->setObjectName(QStringLiteral("iKnobs"));
    lblNum_ = new FillNumberBox(127, this);
    lblNum_->setObjectName(QStringLiteral("lblNum"));
    lblNum_->setToolTip(QStringLiteral("Set Stage Number"));
    lblVal_ = new FillNumberBox(127, this);
    lblVal_->setObjectName(QStringLiteral("lblVal"));
    lblVal_->setToolTip(QStringLiteral("Set Stage Value"));
    lblNote_ = new QLabel(QStringLiteral("0"), this);
    lblNote_->setObjectName(QStringLiteral("lblNote"));
    lblNote_->setMinimumWidth(56);
    chkFull_ = new QCheckBox(QStringLiteral("Full"), this);
    chkFull_->setObjectName(QStringLiteral("chkFull"));
    chkFull_->setToolTip(QStringLiteral("Check to show full 128 sliders"));
    chkKeybd_ = new QCheckBox(QStringLiteral("Keybd"), this);
    chkKeybd_->setObjectName(QStringLiteral("chkKeybd"));
    chkKeybd_->setToolTip(QStringLiteral("Show/hide virtual keyboard"));
    for (QCheckBox* box : {chkFull_, chkKeybd_}) box->setFocusPolicy(Qt::NoFocus);
    // The two fields feed edits back into the buffer. The handlers ignore the changes that
    // ShowStage makes itself while ShowingStage is set.
    connect(lblNum_, &QSpinBox::valueChanged, this, &FillDialog::stageFieldChanged);
    connect(lblVal_, &QSpinBox::valueChanged, this, &FillDialog::valueFieldChanged);
    connect(chkFull_, &QCheckBox::clicked, this, &FillDialog::chkFull_Click);
    connect(chkKeybd_, &QCheckBox::clicked, this, &FillDialog::chkKeybd_Click);

    auto* fields = new QGridLayout;
    fields->addWidget(new QLabel(QStringLiteral("Stage"), this), 0, 0);
    fields->addWidget(lblNum_, 0, 1);
    fields->addWidget(new QLabel(QStringLiteral("Value"), this), 1, 0);
    fields->addWidget(lblVal_, 1, 1);
    fields->addWidget(lblNote_, 1, 2);
    fields->addWidget(chkFull_, 2, 0, 1, 2);
    fields->addWidget(chkKeybd_, 2, 2);
    auto* middle = new QVBoxLayout;
    middle->addWidget(iKnobs_, 0, Qt::AlignHCenter);
    middle->addLayout(fields);
    middle->addStretch();

    right->setRowStretch(5, 1);
    auto* controls = new QHBoxLayout;
    controls->addWidget(makeFrame(QStringLiteral("Source"), source));
    controls->addWidget(makeFrame(QStringLiteral("Modify"), modify));
    controls->addLayout(middle);
    controls->addLayout(right);
    auto* options = new QHBoxLayout;
    options->addWidget(makeFrame(QStringLiteral("Scale"), scale));
    options->addWidget(makeFrame(QStringLiteral("Buffer"), buffers), 0, Qt::AlignTop);
    options->addStretch();

    Picture1_ = new FillKeyboard(this);
    Picture1_->setObjectName(QStringLiteral("Picture1"));
    UpDown1_ = new QSpinBox(this);
    UpDown1_->setObjectName(QStringLiteral("UpDown1"));
    UpDown1_->setRange(0, kMaxOctaveOffset);
    UpDown1_->setToolTip(QStringLiteral("increments/decrements the octave offset"));
    UpDown1_->setFocusPolicy(Qt::ClickFocus);
    connect(UpDown1_, &QSpinBox::valueChanged, this, &FillDialog::UpDown1_Change);
    connect(Picture1_, &FillKeyboard::pressed, this, &FillDialog::keyboardPressed);
    connect(Picture1_, &FillKeyboard::moved, this, &FillDialog::keyboardMoved);
    // Clearing KeyPressed lets ShowStage move the note marker again.
    connect(Picture1_, &FillKeyboard::released, this, [this] { KeyPressed = false; });
    keyboardRow_ = new QWidget(this);
    auto* keys = new QHBoxLayout(keyboardRow_);
    keys->setContentsMargins(0, 0, 0, 0);
    keys->addWidget(Picture1_);
    keys->addWidget(new QLabel(QStringLiteral("Octave"), keyboardRow_));
    keys->addWidget(UpDown1_);
    keys->addStretch();

    auto* all = new QVBoxLayout(this);
    // The dialog takes its layout's size, so hiding the keyboard row with Keybd shrinks the
    // window.
    all->setSizeConstraint(QLayout::SetFixedSize);
    all->setSpacing(6);
    all->addWidget(iSliders_);
    all->addWidget(GSlider1_);
    all->addLayout(controls);
    all->addLayout(options);
    all->addWidget(keyboardRow_);

    connect(iSliders_, &FillSliderPicture::pressed, this, &FillDialog::slidersPressed);
    connect(iSliders_, &FillSliderPicture::moved, this, &FillDialog::slidersMoved);
    // A resize redraws every slider from shown_ without touching the engine.
    connect(iSliders_, &FillSliderPicture::resized, this, [this] { iSliders_->drawAll(shown_); });
    connect(iKnobs_, &FillKnobStrip::pressed, this, &FillDialog::knobsPressed);
    connect(iKnobs_, &FillKnobStrip::moved, this, &FillDialog::knobsMoved);
    connect(iKnobs_, &FillKnobStrip::released, this, &FillDialog::knobsReleased);
    connect(GSlider1_, &FillShiftSlider::pressed, this, &FillDialog::shiftPressed);
    connect(GSlider1_, &FillShiftSlider::positionChanged, this, &FillDialog::shiftMoved);
}

// ---- opening and closing -------------------------------------------------------------------------

void FillDialog::FormLoad() {
    // These locals carry the stored settings out of the locked block, so the widgets are set only
    // after the mutex is released.
    bool keyboardShown = false;
    bool fullView = false;
    std::int32_t left = 0;
    std::int32_t top = 0;
    int scaleOption = 0;
    int fillSet = 0;
    int undoCount = 0;
    int redoCount = 0;
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // A scale of 0 means the opener set none; done() writes 0 on every close, so each opener
        // falls back to 127 unless it sets its own.
        if (s.FillScale == 0) s.FillScale = 127;
        // Kept so that done() can restore the scale and a right click can reset the scale knob to
        // it.
        ScaleAtOpen = s.FillScale;
        LastIndex = s.FillLastIndex;
        // Each opening starts the range knobs at the full buffer: Start 0, End at the last index,
        // Low 0, High at the scale.
        s.FillStart = 0;
        s.FillEnd = s.FillLastIndex;
        s.FillLow = 0;
        s.FillHigh = s.FillScale;
        KnobValues = {s.FillStart, s.FillEnd, s.FillLow, s.FillHigh, s.FillScale};
        keyboardShown = s.FillKeyboardShown;
        fullView = s.FillFullView;
        left = s.FillDialogLeft;
        top = s.FillDialogTop;
        scaleOption = s.FillScaleOption;
        fillSet = s.Undo.CurrentFillSet;
        undoCount = s.Undo.UndoCount;
        redoCount = s.Undo.RedoCount;
        OctaveOffset = s.FillOctaveOffset;
        // The keyboard's lowest key plays this note: at octave 3 it is 36.
        NoteOffset = static_cast<std::uint8_t>(12 * OctaveOffset);
        // In full view every buffer stage can be edited; otherwise only stages 0 through the
        // sequencer's last index can.
        LastShown = fullView ? kFillValues - 1 : LastIndex;
        s.HSort.fillDefaultsIfEmpty();
        handBack(s);  // the opener receives its own values once before any edit
        // The snapshot is taken after handBack, so done() can restore exactly what the opener was
        // given.
        OpeningValues = s.FillBuffer;
        s.FillRestoreOnExit = true;
    }
    chkKeybd_->setChecked(keyboardShown);
    keyboardRow_->setVisible(keyboardShown);
    // A stored left of 0 counts as no stored place, and the window keeps its default position. The
    // place is kept in twips and converted to pixels.
    if (left != 0) move(left / kTwipsPerPixel, top / kTwipsPerPixel);
    chkFull_->setChecked(fullView);
    // A stored option outside the list leaves no scale option checked.
    if (scaleOption >= 0 && scaleOption < kFillScaleOptionCount) FillScale_[scaleOption]->setChecked(true);
    selectFillSetButton(fillSet);
    iSliders_->setView(LastShown, LastIndex, scaleShown_);
    iSliders_->drawAll(shown_);
    updateUndoButtons(undoCount, redoCount);
    for (int k = 0; k < FillKnobStrip::kKnobs; ++k) iKnobs_->DrawKnob(k, KnobValues[k]);
    {
        // The blocker keeps UpDown1_Change from writing the octave back to the state; the marker
        // is placed directly below.
        const QSignalBlocker blocker(UpDown1_);
        UpDown1_->setValue(OctaveOffset);
    }
    PlaceMiddleCMarker();
    ShowStage(0);
}

void FillDialog::done(int result) {
    // closed_ makes the hand-back and restore run once, even if done() is reached a second time.
    if (!closed_) {
        closed_ = true;
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // The edited values are saved as an undo state before the restore below can replace them.
        s.Undo.SaveUndoState(s.FillBuffer);
        if (s.FillRestoreOnExit) {
            s.FillBuffer = OpeningValues;
            s.FillScale = ScaleAtOpen;  // a slider sequencer takes its scale limit back with the values
            s.ReturnFillValues();
        }
        s.FillScale = 0;  // the next opener that does not set it works with 127
        // The position is stored in twips, the unit FormLoad reads it back in.
        s.FillDialogLeft = x() * kTwipsPerPixel;
        s.FillDialogTop = y() * kTwipsPerPixel;
    }
    QDialog::done(result);
}

// ---- drawing and hand-back -------------------------------------------------------------------------

void FillDialog::handBack(UpdateSeq& seq) {
    // The caller must hold engine_.mutex; every caller in this file takes it first.
    shown_ = seq.FillBuffer;
    scaleShown_ = seq.FillScale;
    seq.ReturnFillValues();
}

void FillDialog::RedrawAndReturn() {
    {
        // The lock covers only the copy; drawing happens after it is released.
        std::lock_guard lock(engine_.mutex);
        handBack(engine_.state<UpdateSeq>());
    }
    iSliders_->setView(LastShown, LastIndex, scaleShown_);
    iSliders_->drawAll(shown_);
}

void FillDialog::UpdateStage(int stage, int value) {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // Only this one stage is written and redrawn, not the whole picture.
        s.FillBuffer[stage] = static_cast<std::uint8_t>(value);
        shown_[stage] = s.FillBuffer[stage];
        s.ReturnFillValues();
    }
    ShowStage(stage);
    iSliders_->drawSlider(stage, shown_[stage]);
}

void FillDialog::ShowStage(int stage) {
    // The stage is clamped to the part that can be edited, and the value is masked to 7 bits: a
    // stored 200 shows as 72.
    const int i = std::clamp(stage, 0, static_cast<int>(LastShown));
    const int v = shown_[i] & 127;
    ShowingStage = true;
    // While a key is held, the marker stays on the played note rather than jumping to the stage's
    // value.
    if (!KeyPressed) ShowNoteMarker(v);
    lblVal_->setValue(v);
    lblNum_->setValue(i);
    lblNote_->setText(noteText(v));
    ShowingStage = false;
}

QString FillDialog::noteText(int value) const {
    // Gives a two-character name for the note within the octave, then the octave: 61 shows
    // kNoteNames[1] followed by " : 5". abs keeps a negative remainder inside the table.
    return QString::fromLatin1(kNoteNames[std::abs(value % 12)].data(), 2) + QStringLiteral(" : ") + QString::number(value / 12);
}

// The keyboard counts notes from its lowest key: note 50 at an offset of 36 marks key 14.
void FillDialog::ShowNoteMarker(int note) { Picture1_->ShowNoteMarker(note - NoteOffset); }

void FillDialog::PlaceMiddleCMarker() { Picture1_->placeMiddleCMarker(kMiddleCAtOctave0 - kOctaveTwips * OctaveOffset); }

void FillDialog::PushUndo() {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        s.Undo.SaveUndoState(s.FillBuffer);
    }
    // An undo state now exists, so Undo becomes available at once.
    Command_[kUndoButton]->setEnabled(true);
}

void FillDialog::updateUndoButtons(int undoCount, int redoCount) {
    Command_[kUndoButton]->setEnabled(undoCount != 0);
    Command_[kRedoButton]->setEnabled(redoCount != 0);
}

void FillDialog::selectFillSetButton(int index) {
    if (index >= 0 && index < kFillSets) FillSet_[index]->setChecked(true);
}

void FillDialog::ParkFocus() {
    if (isVisible()) setFocus();
}

void FillDialog::chkFull_Click() {
    const bool full = chkFull_->isChecked();
    // Switching the view changes only how many stages are shown and editable; the buffer is left
    // as it is.
    LastShown = full ? kFillValues - 1 : LastIndex;
    {
        std::lock_guard lock(engine_.mutex);
        engine_.state<UpdateSeq>().FillFullView = full;
    }
    RedrawAndReturn();
}

void FillDialog::chkKeybd_Click() {
    const bool shown = chkKeybd_->isChecked();
    keyboardRow_->setVisible(shown);
    std::lock_guard lock(engine_.mutex);
    engine_.state<UpdateSeq>().FillKeyboardShown = shown;
}

void FillDialog::FillScale_Click(int index) {
    std::lock_guard lock(engine_.mutex);
    engine_.state<UpdateSeq>().FillScaleOption = static_cast<std::int16_t>(index);
}

// ---- the slider picture, the fields and the shift slider ---------------------------------------------

void FillDialog::slidersPressed(const FillMouse& mouse) {
    // The stage under the mouse is x divided by the slider width, rounded down and clamped: x 37.5
    // with width 8 gives stage 4. One undo state is saved per press, before the drag writes
    // anything.
    CurrentStage = static_cast<std::int16_t>(std::clamp(static_cast<int>(std::floor(mouse.x / iSliders_->sliderWidth())), 0, static_cast<int>(LastShown)));
    PushUndo();
    ShowNoteMarker(shown_[CurrentStage]);
    slidersMoved(mouse);
}

void FillDialog::slidersMoved(const FillMouse& mouse) {
    // The left button alone keeps to the stage it pressed; any other drag sets every stage it crosses.
    if (mouse.button != 1)
        CurrentStage = static_cast<std::int16_t>(std::clamp(static_cast<int>(std::floor(mouse.x / iSliders_->sliderWidth())), 0, static_cast<int>(LastShown)));
    // With no button pressed, the stage under the mouse is only shown and nothing is written.
    ShowStage(CurrentStage);
    if (mouse.button == 0) return;
    // The value counts up from the bottom in units of height divided by scale. With a height of
    // 254 and a scale of 127 the unit is 2, so y 54 gives (254 - 54) / 2 = 100. The result is
    // clamped to 0..127.
    const float unitHeight = iSliders_->valueHeight() / static_cast<float>(scaleShown_);
    const int v = basic::clampTo7Bits(basic::toInteger((iSliders_->valueHeight() - mouse.y) / unitHeight));
    UpdateStage(CurrentStage, v);
}

void FillDialog::stageFieldChanged(int stage) {
    // Typing a stage number shows that stage's value; numbers set by ShowStage itself are ignored.
    if (!ShowingStage) ShowStage(stage);
}

void FillDialog::valueFieldChanged(int value) {
    if (ShowingStage) return;
    // The value goes to the stage the Stage field names.
    UpdateStage(lblNum_->value(), value);
    lblNote_->setText(noteText(value));
}

void FillDialog::shiftPressed() {
    PushUndo();
    std::lock_guard lock(engine_.mutex);
    // Each move of the shift slider rotates this copy, not the buffer already shifted, so moving
    // back and forth does not add up.
    WorkCopy = engine_.state<UpdateSeq>().FillBuffer;
}

void FillDialog::shiftMoved(int position) {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // Value i goes to stage (position + i) & 127 and wraps around the end: at position 3,
        // value 0 lands on stage 3 and value 126 on stage 1.
        for (int i = 0; i < kFillValues; ++i) s.FillBuffer[(position + i) & 127] = WorkCopy[i];
        handBack(s);
    }
    iSliders_->drawAll(shown_);
}

// ---- knobs -------------------------------------------------------------------------------------------

void FillDialog::knobsPressed(const FillMouse& mouse) {
    // The knob is x divided by the knob width, clamped to the strip. It is remembered even for
    // other buttons, which change nothing.
    const int k = std::clamp(basic::toInteger(mouse.x) / kKnobSize, 0, FillKnobStrip::kKnobs - 1);
    PressedKnob = static_cast<std::int16_t>(k);
    if (!(mouse.button & 3)) return;
    std::int16_t v = KnobValueFromMouse(mouse.x, mouse.y, k);
    if (mouse.button == 1) {
        // Without a modifier the press changes nothing: the value follows the drag.
        if (mouse.shift == 0) return;
        // A left press with a modifier jumps at once: shift 2 gives 0, 1 gives 127 and 4 gives 64;
        // any other modifier keeps the value at the mouse.
        if (mouse.shift == 2) v = 0;
        else if (mouse.shift == 1) v = 127;
        else if (mouse.shift == 4) v = 64;
        KnobValues[k] = static_cast<std::int16_t>(v & 127);
        if (k == 4) scaleStep();
    } else if (mouse.button == 2) {
        std::int16_t scale = 127;
        {
            std::lock_guard lock(engine_.mutex);
            scale = engine_.state<UpdateSeq>().FillScale;
        }
        // A right press resets a knob to its opening value, and High to the current scale rather
        // than the scale at opening.
        const std::int16_t reset[FillKnobStrip::kKnobs] = {0, LastIndex, 0, scale, ScaleAtOpen};
        KnobValues[k] = reset[k];
        if (k == 4) scaleStep();
    }
    iKnobs_->DrawKnob(k, KnobValues[k]);
}

void FillDialog::knobsMoved(const FillMouse& mouse) {
    // Only a plain left drag turns a knob; a drag with a modifier keeps the value set on the
    // press.
    if (mouse.button != 1 || mouse.shift != 0) return;
    KnobValues[PressedKnob] = static_cast<std::int16_t>(KnobValueFromMouse(mouse.x, mouse.y, PressedKnob) & 127);
    iKnobs_->DrawKnob(PressedKnob, KnobValues[PressedKnob]);
    if (PressedKnob == 4) scaleStep();
}

// Start, End, Low and High reach the state only on release. The scale knob has already been
// applied by scaleStep.
void FillDialog::knobsReleased(const FillMouse&) {
    bool exchanged = false;
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        std::int16_t* fields[4] = {&s.FillStart, &s.FillEnd, &s.FillLow, &s.FillHigh};
        if (PressedKnob < 4) *fields[PressedKnob] = KnobValues[PressedKnob];
        // A reversed range is swapped in the state and on the knobs: Start 90 and End 20 become 20
        // and 90.
        if (s.FillEnd < s.FillStart) {
            std::swap(s.FillStart, s.FillEnd);
            std::swap(KnobValues[0], KnobValues[1]);
            exchanged = true;
        }
    }
    if (exchanged) {
        iKnobs_->DrawKnob(0, KnobValues[0]);
        iKnobs_->DrawKnob(1, KnobValues[1]);
    }
}

void FillDialog::scaleStep() {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // High follows the scale, so a scale of 64 also sets High to 64, and the picture is
        // redrawn against the new scale.
        s.FillScale = KnobValues[4] == 0 ? 127 : KnobValues[4];  // the knob shows 0 while the scale is 127
        s.FillHigh = s.FillScale;
        KnobValues[3] = s.FillHigh;
    }
    iKnobs_->DrawKnob(3, KnobValues[3]);
    RedrawAndReturn();
}

// ---- keyboard picture ----------------------------------------------------------------------------------

void FillDialog::keyboardPressed(const FillMouse& mouse) {
    // The note is the key plus NoteOffset, capped at 127.
    KeyPressed = true;
    const int note = std::min(FillKeyboard::KeyboardNoteAt(mouse.x, mouse.y) + NoteOffset, 127);
    // The note goes into the stage shown, and the stage field steps on, stopping at the last one shown.
    {
        // setValue signals nothing when the value is unchanged. The blocked set followed by a
        // direct call writes the note even when it repeats the field's value.
        const QSignalBlocker blocker(lblVal_);
        lblVal_->setValue(note);
    }
    valueFieldChanged(note);
    ShowNoteMarker(note);
    const int stage = lblNum_->value();
    // The stage steps on after each key but stops at the last stage shown: with LastShown 15,
    // stage 7 moves to 8 and stage 15 stays at 15.
    const int next = stage >= LastShown ? LastShown : stage + 1;
    {
        const QSignalBlocker blocker(lblNum_);
        lblNum_->setValue(next);
    }
    stageFieldChanged(next);
    // The note name is set again because ShowStage has just written the next stage's note into the
    // label.
    lblNote_->setText(noteText(note));
}

void FillDialog::keyboardMoved(const FillMouse& mouse) {
    // Hovering over a key only names the note; nothing is written.
    lblNote_->setText(noteText(std::min(FillKeyboard::KeyboardNoteAt(mouse.x, mouse.y) + NoteOffset, 127)));
}

void FillDialog::UpDown1_Change(int octave) {
    OctaveOffset = static_cast<std::uint8_t>(octave);
    // NoteOffset follows the octave: octave 2 gives 24, and the middle C marker moves to 3825.
    NoteOffset = static_cast<std::uint8_t>(12 * octave);
    {
        std::lock_guard lock(engine_.mutex);
        engine_.state<UpdateSeq>().FillOctaveOffset = OctaveOffset;
    }
    PlaceMiddleCMarker();
}

}  // namespace veltmark
