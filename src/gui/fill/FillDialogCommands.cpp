/*
 * Carries out the fill editor's command buttons, fill-set switching, file and clipboard transfer
 * and the harmonic sort. The kCommandButtons table drives both building and dispatch:
 * buildCommandButtons makes and places one button per row, and Command_Click finds the row again
 * by index to run either a plain operation through edit() or a member action. Each step locks
 * engine_.mutex only while it reads or changes the UpdateSeq hand-over, and calls handBack before
 * unlocking so shown_ holds the result; the sliders are drawn from shown_ after the lock is
 * released. File dialogs, message boxes and the key table run with the lock released.
 */
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFileDialog>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <algorithm>
#include <mutex>

#include "engine/BasicMath.h"
#include "engine/Engine.h"
#include "engine/ProgramVersion.h"
#include "gui/BrowserHelp.h"
#include "gui/fill/FillDialog.h"
#include "gui/fill/FillKnobStrip.h"
#include "gui/fill/FillSliderPicture.h"
#include "gui/fill/fHSort.h"
#include "modules/steps/FillOps.h"
#include "modules/steps/FillRandomSource.h"
#include "modules/steps/FillSeqFile.h"
#include "modules/steps/FillText.h"
#include "modules/steps/UpdateSeq.h"
#include "platform/Paths.h"

// The fill editor's command buttons, undo and buffers, files, clipboard and harmonic sort.

namespace veltmark {

// What an editing command works on, read with the engine lock held.
struct FillEdit {
    // Refers straight into the hand-over buffer, so an operation changes the live values; the
    // fields beside it are a copy taken under the same lock.
    FillValues& values;
    const FillFields fields;
    const int scaleOption;
    // The dialog's own random_, shared by every operation that scatters, walks, quantizes or makes
    // a scale.
    FillRandomSource& random;
    const FillValues& opening;
    // Holds SineFill, the buffer that "Copy" fills and "Paste" reads.
    const FillValues& copyBuffer;
};

namespace {

// Caption for the load and save error boxes.
const QString kTitle = QString::fromLatin1(kProgramTitle);

// Which of the four grids passed to buildCommandButtons a button goes into.
enum class Place { Source, Modify, Scale, Right };

using Operation = void (*)(FillEdit&);

}  // namespace


// One command button: where it sits, and either an operation run as one editing step, or an action of
// its own.
struct FillDialog::CommandButton {
    int index;
    const char* caption;
    const char* tooltip;
    Place place;
    int row;
    int column;
    // In every row of kCommandButtons exactly one of operation and action is set; Command_Click
    // runs action only when operation is null.
    Operation operation;
    void (FillDialog::*action)();
};

// Indices 11 and 29 have no row, so Command_[11] and Command_[29] stay null and Command_Click
// ignores those indices; row and column are cells inside the grid chosen by place.
const FillDialog::CommandButton FillDialog::kCommandButtons[] = {
    {0, "OK", "Exit with changes; use titlebar \"X\" to discard changes and exit.", Place::Right, 4, 0, nullptr, &FillDialog::commandOk},
    {1, "Copy", "Copy entire 0-127 range  to Clipboard", Place::Right, 0, 0, nullptr, &FillDialog::commandCopy},
    {2, "Sub", "Subtract Low from all values from Start to End", Place::Modify, 0, 1,
     [](FillEdit& e) { FillSubtractLow(e.values, e.fields); }, nullptr},
    {3, "Add", "Add Low to all values from Start to End", Place::Modify, 0, 0,
     [](FillEdit& e) { FillAddLow(e.values, e.fields); }, nullptr},
    {4, "Fill", "Fill  from Start to End with value at Start", Place::Source, 0, 0,
     [](FillEdit& e) { FillWithStart(e.values, e.fields); }, nullptr},
    {5, "Help", "Open online manual", Place::Scale, 2, 2, nullptr, &FillDialog::commandHelp},
    {6, "Rand", "Fill from Start to End  with random values between Low and High", Place::Source, 1, 1, nullptr,
     &FillDialog::commandRandom},
    {7, "Count", "Count-fill from Start to End, starting with value in Start,  step size of Low", Place::Source, 1, 0,
     [](FillEdit& e) { FillCount(e.values, e.fields); }, nullptr},
    {8, "Dups", "Remove duplicate values and closes the gaps; range is 0-127", Place::Modify, 2, 3,
     [](FillEdit& e) { FillRemoveDuplicates(e.values); }, nullptr},
    {9, "Invert", "Invert values (subtract from Scale); range is Start to End", Place::Modify, 0, 2,
     [](FillEdit& e) { FillInvert(e.values, e.fields); }, nullptr},
    {10, "Sort", "Sort (ascending - use Revers for decending); range is Start to End", Place::Modify, 2, 0,
     [](FillEdit& e) { FillSort(e.values, e.fields); }, nullptr},
    {12, "Undo", "Undo changes (up to 64)", Place::Modify, 3, 2, nullptr, &FillDialog::UndoStep},
    {13, "Cancel", "Exit without changes", Place::Right, 3, 0, nullptr, &FillDialog::commandCancel},
    {14, "Scat", "Scatter to random positions without changing values; range is Start to End", Place::Modify, 2, 2,
     [](FillEdit& e) { FillScatter(e.values, e.fields, e.random); }, nullptr},
    {15, "Revrs", "Reverse ordering from Start to End", Place::Modify, 2, 1,
     [](FillEdit& e) { FillReverse(e.values, e.fields); }, nullptr},
    {16, "Redo", "Undo the Undos", Place::Modify, 3, 3, nullptr, &FillDialog::RedoStep},
    {17, "Quantize", "Quantize (force to a scale) values from Start to End, according to option button selection",
     Place::Scale, 0, 2, [](FillEdit& e) { FillQuantize(e.values, e.fields, e.scaleOption, e.random); }, nullptr},
    {18, "Norm", "Normalize (rescale)  to fit between Low and High; range is Start to End", Place::Modify, 1, 0,
     [](FillEdit& e) { FillNormalize(e.values, e.fields); }, nullptr},
    {19, "Erase", "Fill  from Start to End with 0", Place::Source, 0, 1,
     [](FillEdit& e) { FillErase(e.values, e.fields); }, nullptr},
    {20, "Rwalk", "Random Walk from Start to End, starting with value in Start,  step size +/- Low", Place::Source, 2, 0,
     [](FillEdit& e) { RandomWalk(e.values, e.fields, e.random); }, nullptr},
    {21, "Zap", "Removes all of Low in and closes the gaps; range is 0-127", Place::Modify, 1, 3,
     [](FillEdit& e) { FillZap(e.values, e.fields); }, nullptr},
    {22, "Xchg", "Changes all of Low to High; range is Start to End", Place::Modify, 0, 3,
     [](FillEdit& e) { FillExchange(e.values, e.fields); }, nullptr},
    {23, "Trim", "Remove all values  equal or greater than Low; range is Start to End", Place::Modify, 1, 2,
     [](FillEdit& e) { FillTrim(e.values, e.fields); }, nullptr},
    {24, "Smoth", "Smooth peaks from Start to End", Place::Modify, 1, 1,
     [](FillEdit& e) { FillSmooth(e.values, e.fields); }, nullptr},
    {25, "PatAdd", "Duplicate steps 0 - End, incrementing each group  by Low; range is 0 to 127", Place::Source, 2, 1,
     [](FillEdit& e) { FillPatternAdd(e.values, e.fields); }, nullptr},
    {26, "Paste", "Paste from Copy Clipboard range of Start to End, but starting with clipboard 0", Place::Right, 1, 0,
     [](FillEdit& e) { FillPaste(e.values, e.fields, e.copyBuffer); }, nullptr},
    {27, "Restore", "Restore to calling sequencer's  original values", Place::Right, 2, 0,
     [](FillEdit& e) { e.values = e.opening; }, nullptr},
    {28, "ReZero", "Restore 0 values from previous operation from Start to End", Place::Modify, 3, 1, nullptr,
     &FillDialog::commandReZero},
    {30, "Make", "Make a scale from Start to End, starting with Low value", Place::Scale, 1, 2,
     [](FillEdit& e) { FillMakeScale(e.values, e.fields, e.scaleOption, e.random); }, nullptr},
};

void FillDialog::buildCommandButtons(QGridLayout* source, QGridLayout* modify, QGridLayout* scale, QGridLayout* right) {
    for (const CommandButton& c : kCommandButtons) {
        QPushButton* b = makeButton(QString::fromLatin1(c.caption), QString::fromLatin1(c.tooltip), this);
        // Names each button Command<index>, e.g. Command17 for Quantize.
        b->setObjectName(QStringLiteral("Command%1").arg(c.index));
        Command_[c.index] = b;
        // The index is captured by value, so each button reports its own index even though c is a
        // loop reference.
        connect(b, &QPushButton::clicked, this, [this, index = c.index] { Command_Click(index); });
        switch (c.place) {
        case Place::Source: source->addWidget(b, c.row, c.column); break;
        case Place::Modify: modify->addWidget(b, c.row, c.column); break;
        case Place::Scale: scale->addWidget(b, c.row, c.column); break;
        case Place::Right: right->addWidget(b, c.row, c.column); break;
        }
    }
    // Both start disabled; later steps switch them on and off as the undo and redo counts change.
    Command_[kUndoButton]->setEnabled(false);
    Command_[kRedoButton]->setEnabled(false);
}

// ---- commands ----------------------------------------------------------------------------------------

void FillDialog::Command_Click(int index) {
    // Searched by index rather than by array position, because the table skips 11 and 29, so from
    // Undo on a row's position and index differ.
    const auto* found = std::find_if(std::begin(kCommandButtons), std::end(kCommandButtons),
                                     [index](const CommandButton& c) { return c.index == index; });
    if (found == std::end(kCommandButtons)) return;
    ParkFocus();
    if (found->operation) edit(found->operation);
    else (this->*found->action)();
}

void FillDialog::edit(Operation operation) {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // The undo step is taken before the operation, so Undo brings back the values as they were
        // just before this command.
        s.Undo.SaveUndoState(s.FillBuffer);
        // Fields, scale option and copy buffer are read under the same lock as the edit, so the
        // operation sees one consistent state.
        FillEdit e{s.FillBuffer, s.fillFields(), s.FillScaleOption, *random_, OpeningValues, s.SineFill};
        operation(e);
        // Still under the lock, so shown_ becomes a copy of the result; the sliders are drawn from
        // that copy after unlocking.
        handBack(s);
    }
    Command_[kUndoButton]->setEnabled(true);
    iSliders_->drawAll(shown_);
}

void FillDialog::commandOk() {
    {
        std::lock_guard lock(engine_.mutex);
        // Cleared under the lock before accept() starts the closing, so the closing keeps the
        // edits instead of handing back the opening values.
        engine_.state<UpdateSeq>().FillRestoreOnExit = false;
    }
    accept();
}

void FillDialog::commandCancel() { reject(); }

void FillDialog::commandCopy() {
    std::lock_guard lock(engine_.mutex);
    // Copies the whole 0..127 buffer into SineFill, which edit() passes on as copyBuffer for
    // Paste.
    engine_.state<UpdateSeq>().SineFill = engine_.state<UpdateSeq>().FillBuffer;
}

void FillDialog::commandHelp() {
    // The help page path is built from the program folder with std::filesystem path joins.
    BrowserHelp::OpenHelpPage(this, QString::fromStdString((engine_.folders.program / "help" / "alldocs" / "vmfillhelp.htm").string()));
}

void FillDialog::commandRandom() {
    PushUndo();
    // Low and High are put in order before FillRandom reads them, e.g. Low 40 and High 10 become
    // Low 10 and High 40, and the knobs follow.
    OrderLowHigh();
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        FillRandom(s.FillBuffer, s.fillFields(), *random_);
        handBack(s);
    }
    iSliders_->drawAll(shown_);
}

void FillDialog::UndoStep() {
    int undoCount = 0;
    int fillSet = 0;
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        s.Undo.UndoOneStep(s.FillBuffer);
        undoCount = s.Undo.UndoCount;
        fillSet = s.Undo.CurrentFillSet;
    }
    // The count is read under the lock and acted on after it: Undo goes off once the count reaches
    // zero, while Redo is always possible after an undo.
    if (undoCount == 0) Command_[kUndoButton]->setEnabled(false);
    Command_[kRedoButton]->setEnabled(true);
    // An undo can land on another fill set, so the radio button is set from the ring's
    // CurrentFillSet.
    selectFillSetButton(fillSet);
    RedrawAndReturn();
}

void FillDialog::RedoStep() {
    int redoCount = 0;
    int fillSet = 0;
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        s.Undo.RedoOneStep(s.FillBuffer);
        redoCount = s.Undo.RedoCount;
        fillSet = s.Undo.CurrentFillSet;
    }
    // Mirrors UndoStep: Redo goes off once nothing is left to redo, and Undo is on again.
    if (redoCount == 0) Command_[kRedoButton]->setEnabled(false);
    Command_[kUndoButton]->setEnabled(true);
    selectFillSetButton(fillSet);
    RedrawAndReturn();
}

void FillDialog::commandReZero() {
    int fillSet = 0;
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // Look one step back without losing it: undo, note the values, put the step back on the ring.
        const FillValues now = s.FillBuffer;
        s.Undo.UndoOneStep(s.FillBuffer);
        const FillValues previous = s.FillBuffer;
        s.Undo.SaveUndoState(s.FillBuffer);
        s.FillBuffer = now;
        // Saved again so the ReZero itself can be undone back to the values before it.
        s.Undo.SaveUndoState(s.FillBuffer);
        const FillFields f = s.fillFields();
        // Only Start..End, clamped to 0..127, is touched: a value becomes 0 where the step before
        // had 0, e.g. previous {0,5,0} and now {3,7,9} over 0..2 give {0,7,0}.
        for (int i = std::max<int>(f.Start, 0); i <= std::min<int>(f.End, kFillValues - 1); ++i)
            if (previous[i] == 0) s.FillBuffer[i] = 0;
        fillSet = s.Undo.CurrentFillSet;
        handBack(s);
    }
    Command_[kUndoButton]->setEnabled(true);
    selectFillSetButton(fillSet);  // a buffer switch looked back at stays switched
    iSliders_->drawAll(shown_);
}

void FillDialog::OrderLowHigh() {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // Already in order, equal values included: nothing is swapped and the knobs are not
        // redrawn.
        if (s.FillHigh >= s.FillLow) return;
        std::swap(s.FillLow, s.FillHigh);
    }
    // KnobValues[2] and [3] are swapped along with the hand-over's Low and High so the drawn knobs
    // match them.
    std::swap(KnobValues[2], KnobValues[3]);
    iKnobs_->DrawKnob(2, KnobValues[2]);
    iKnobs_->DrawKnob(3, KnobValues[3]);
}

// ---- buffers, views, options ---------------------------------------------------------------------------

void FillDialog::FillSet_Click(int index) {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // Changes the hand-over buffer to fill set `index` through the undo ring; handBack then
        // passes the new values on, and Undo is enabled afterwards.
        s.Undo.selectFillSet(s.FillBuffer, index);
        handBack(s);
    }
    iSliders_->drawAll(shown_);
    Command_[kUndoButton]->setEnabled(true);
}

void FillDialog::FillSet_DblClick() {
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // A set is never merged into itself, so when the previous set equals the current one a
        // double click does nothing.
        if (s.Undo.PreviousFillSet == s.Undo.CurrentFillSet) return;
        // The undo step comes before the merge so Undo restores the unmerged buffer.
        s.Undo.SaveUndoState(s.FillBuffer);
        s.Undo.MergeFillSet(s.FillBuffer, s.Undo.PreviousFillSet, s.Undo.CurrentFillSet);
        handBack(s);
    }
    Command_[kUndoButton]->setEnabled(true);
    iSliders_->drawAll(shown_);
}


// ---- files, clipboard and the harmonic sort ------------------------------------------------------------

bool FillDialog::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonDblClick) {
        // The first click of a double click already switched buffers; the second one merges instead of
        // switching again.
        if (std::find(FillSet_.begin(), FillSet_.end(), watched) != FillSet_.end()) {
            FillSet_DblClick();
            // Returning true keeps the double click from reaching the radio button.
            return true;
        }
    }
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) {
        // Load and Save read the modifiers of the press, HSort those of the release.
        const Qt::KeyboardModifiers m = static_cast<QMouseEvent*>(event)->modifiers() &
                                        (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
        const QString name = watched->objectName();
        // Modifiers are masked to Shift, Ctrl and Alt and only an exact match counts: Shift+Ctrl
        // on Load leaves ShiftDown false, so a file is loaded instead of the clipboard.
        if (event->type() == QEvent::MouseButtonPress && (name == QLatin1String("bLoad") || name == QLatin1String("bSave")))
            ShiftDown = m == Qt::ShiftModifier;
        if (event->type() == QEvent::MouseButtonRelease && name == QLatin1String("bHSort"))
            ctrlRelease_ = m == Qt::ControlModifier;
    }
    return QDialog::eventFilter(watched, event);
}

void FillDialog::bLoad_Click() {
    PushUndo();  // before the file dialog: a cancelled load still leaves an undo step
    if (ShiftDown) PasteWindowsClipboard();
    else LoadSeqFile();
    // Redraws and hands back whatever the buffer now holds, whether a load, a paste or nothing
    // changed it.
    RedrawAndReturn();
    ParkFocus();
}

void FillDialog::bSave_Click() {
    if (ShiftDown) CopyWindowsClipboard();
    else SaveSeqFile();
    ParkFocus();
}

void FillDialog::LoadSeqFile() {
    Label1_->clear();
    const QString path = QFileDialog::getOpenFileName(this, QStringLiteral("Select File to Load into Hold"), QString(),
                                                      QStringLiteral("All Files (*);;Sequencer Files (*.seq);;Text Files (*.txt)"));
    // An empty path means the file dialog was cancelled; the buffer stays as it was.
    if (path.isEmpty()) return;
    FillValues values;
    int position = 0;
    {
        std::lock_guard lock(engine_.mutex);
        const UpdateSeq& s = engine_.state<UpdateSeq>();
        values = s.FillBuffer;
        // With Append checked, Low and High pick the starting position, e.g. Low 2 and High 5 give
        // 2*128+5 = 261 before basic::wrap16; otherwise loading starts at 0.
        if (chkAppend_->isChecked()) position = basic::wrap16(s.FillLow * 128 + s.FillHigh);
    }
    // Reads into the local copy without the lock; a negative count is a failure and leaves the
    // hand-over untouched.
    const int count = veltmark::LoadSeqFile(path, position, values);
    if (count < 0) {
        Label1_->setText(QStringLiteral("ERR"));
        QMessageBox::critical(this, kTitle, QStringLiteral("Unable to Load: ") + path);
        return;
    }
    Label1_->setText(QString::number(count));
    // Only a successful load reaches the hand-over; bLoad_Click then redraws and hands it back.
    std::lock_guard lock(engine_.mutex);
    engine_.state<UpdateSeq>().FillBuffer = values;
}

void FillDialog::SaveSeqFile() {
    Label1_->clear();
    const bool append = chkAppend_->isChecked();
    QString filter = QStringLiteral("Sequencer Files (*.seq)");
    // Appending replaces nothing, so there is nothing to confirm.
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Save Hold"), QString(),
                                                      QStringLiteral("All Files (*);;Sequencer Files (*.seq)"), &filter,
                                                      append ? QFileDialog::DontConfirmOverwrite : QFileDialog::Options());
    if (path.isEmpty()) return;
    FillValues values;
    {
        std::lock_guard lock(engine_.mutex);
        // Copied out under the lock so the file is written without holding it.
        values = engine_.state<UpdateSeq>().FillBuffer;
    }
    if (!veltmark::SaveSeqFile(path, values, append)) {
        Label1_->setText(QStringLiteral("ERR"));
        QMessageBox::critical(this, kTitle, QStringLiteral("Unable to Save: ") + path);
        return;
    }
    Label1_->setText(QStringLiteral("OK"));
}

void FillDialog::PasteWindowsClipboard() {
    // The clipboard text is fetched before locking; FillValuesFromText then writes straight into
    // the hand-over buffer.
    const QString text = QApplication::clipboard()->text();
    std::lock_guard lock(engine_.mutex);
    FillValuesFromText(text, engine_.state<UpdateSeq>().FillBuffer);
}

void FillDialog::CopyWindowsClipboard() {
    QString text;
    {
        std::lock_guard lock(engine_.mutex);
        // The text is built under the lock; the clipboard is set after it is released.
        text = FillValuesToText(engine_.state<UpdateSeq>().FillBuffer);
    }
    QApplication::clipboard()->setText(text);
}

void FillDialog::bHSort_Click() {
    ParkFocus();
    // Ctrl alone at release opens the key table as a modal dialog instead of sorting, with no lock
    // held while it runs.
    if (ctrlRelease_) {
        fHSort keys(engine_, this);
        keys.exec();
        return;
    }
    PushUndo();
    {
        std::lock_guard lock(engine_.mutex);
        UpdateSeq& s = engine_.state<UpdateSeq>();
        // A range fewer than two apart, e.g. Start 5 and End 6, is left unsorted and not handed
        // back.
        if (s.FillEnd - s.FillStart < 2) return;
        // Sorts with the key currently chosen in the hand-over's HSort table.
        HarmonicSort(s.FillBuffer, s.fillFields(), s.HSort.currentKey());
        handBack(s);
    }
    iSliders_->drawAll(shown_);
}

}  // namespace veltmark
