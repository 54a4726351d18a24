/*
 * A Pitch panel showing the input value and the note it stands for. read() copies the last value
 * and converts it to note text with pitchText only when it differs from the value shown.
 * showInstance() updates both labels only on such a change. The start texts "0" and "Cn : 0" go
 * with shown_ starting at 0.
 */
#include "modules/display/frmPitch.h"

#include <QLabel>

#include "gui/PanelStyle.h"

namespace veltmark {

frmPitch::frmPitch(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index),
      value_(addLabel(QStringLiteral("0"), PanelStyle::twips(945, 270, 330, 225))),
      pitch_(addLabel(QStringLiteral("Cn : 0"), PanelStyle::twips(720, 15, 570, 225), Qt::AlignCenter)) {
    setPanelSize(1290, 525);
    setStatusForm(StatusForm::DeleteQuestion);
    const InputDecl& in = PitchInstance::kInputs[0];
    addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), PanelStyle::twips(15, 255, 900, 270));
    pitch_->setFont(PanelStyle::smallFont(true));
}

void frmPitch::read(PitchInstance& pitch) {
    readValue_ = pitch.LastShown;
    // The note text depends on the engine's timers as well as the value, and is built only for a
    // new value.
    if (readValue_ != shown_) readPitch_ = QString::fromStdString(pitchText(engine_.timers, readValue_));
}

void frmPitch::showInstance() {
    // An unchanged value leaves both labels as they are.
    if (readValue_ == shown_) return;
    shown_ = readValue_;
    value_->setText(QString::number(shown_));
    pitch_->setText(readPitch_);
}

}  // namespace veltmark
