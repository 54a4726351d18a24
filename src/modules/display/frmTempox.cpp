/*
 * A Tempo panel. It has an enable switch, a label with the tempo read from the instance, and one
 * input button per declared input. kRows gives each input index its button top and caption place,
 * and inputs with an empty caption get no label. showInstance() updates the tempo label from
 * read()'s copy only when the text changes.
 */
#include "modules/display/frmTempox.h"

#include <QAbstractButton>
#include <QLabel>

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// Per input: the button's top, and its caption's place (none for the unused input).
struct Row {
    int top;
    QRect caption;
};
// Button tops are 270 twips apart. The fourth row's top of 1065 equals the panel height, so its
// button starts at the face's bottom edge, and its caption place is empty.
constexpr Row kRows[] = {{255, PanelStyle::twips(0, 300, 375, 165)},
                         {525, PanelStyle::twips(60, 570, 315, 165)},
                         {795, PanelStyle::twips(30, 840, 345, 165)},
                         {1065, {}}};

}  // namespace

frmTempox::frmTempox(Desktop& desktop, TypeId type, int index)
    : PanelOf(desktop, type, index), tempo_(addLabel(QStringLiteral("128"), PanelStyle::twips(930, 15, 330, 225))) {
    using PanelStyle::twips;
    setPanelSize(1290, 1065);
    setStatusForm(StatusForm::DeleteQuestion);
    // The switch has no caption, only a tooltip.
    addEnableSwitch(QString(), twips(210, 30, 120, 180))->setToolTip(QStringLiteral("Click in to disable, out to enable"));
    tempo_->setFont(PanelStyle::smallFont(true));
    for (const InputDecl& in : TempoxInstance::kInputs) {
        const Row& row = kRows[in.index];
        // An empty caption string means no label is added for that input.
        if (in.caption[0] != '\0') addLabel(QString::fromLatin1(in.caption), row.caption, Qt::AlignLeft | Qt::AlignVCenter);
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(390, row.top, 900, 270));
    }
}

void frmTempox::showInstance() {
    const QString text = QString::number(readTempo_);
    // The label is set only when the number shown would change.
    if (tempo_->text() != text) tempo_->setText(text);
}

}  // namespace veltmark
