/*
 * Builds the words the MIDI panels show for a note, a program and a bank from the engine's name
 * tables. Also makes the centred information labels that sit beside the value boxes.
 */
#include "modules/midi/frmMIDIBase.h"

#include <QLabel>
#include <algorithm>

#include "engine/Timers.h"
#include "engine/Utilities.h"
#include "platform/Paths.h"

namespace veltmark {
namespace {

// Banks and programs count 0..127; anything else shows without a name.
bool inRange(int n) { return n >= 0 && n < 128; }

}  // namespace

namespace MidiCaptions {

// The octave is note / 12 in integer division: note 64 gives 5, note 11 gives 0.
QString note(const Timers& timers, int note) {
    return QString::fromStdString(timers.NoteName(note)) + QStringLiteral(" : ") + QString::number(note / 12);
}

QString program(const Utilities& utilities, int program, int bank) {
    QString text = QString::number(program) + QStringLiteral(". ");
    // The name table is indexed program * 128 + bank: program 6 in bank 5 reads entry 773. Out of
    // range, only the number and full stop show.
    if (inRange(program) && inRange(bank))
        text += QString::fromStdString(utilities.ProgramNames[static_cast<std::size_t>(program * 128 + bank)]);
    return text;
}

QString bank(const Utilities& utilities, int bank) {
    QString text = QString::number(bank) + QStringLiteral(". ");
    if (inRange(bank)) text += StripExtension(QString::fromStdString(utilities.BankNames[static_cast<std::size_t>(bank)]));
    return text;
}

}  // namespace MidiCaptions

QLabel* makeInfoLabel(QWidget* panel, QRect place) {
    auto* label = new QLabel(panel);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setAutoFillBackground(true);
    label->setFont(PanelStyle::smallFont(true));
    label->setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kValueText));
    // Mouse presses and moves pass to the widget underneath, so the label never catches them.
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

}  // namespace veltmark
