/*
 * A Meter panel. Each declared input gets a row with its input button and a 0..127 level bar, and
 * the bar is kept in levels_ by input index. read() copies the instance's last values, and
 * showInstance() moves each bar only when its value differs.
 */
#include "modules/display/frmMeter.h"

#include <QProgressBar>

#include "gui/PanelStyle.h"

namespace veltmark {

frmMeter::frmMeter(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    using PanelStyle::twips;
    setPanelSize(2220, 1335);
    setStatusForm(StatusForm::DeleteQuestion);
    for (const InputDecl& in : MeterInstance::kInputs) {
        // Rows are 270 twips apart. For example, input index 2 starts at 255 + 540 = 795.
        const int top = 255 + 270 * in.index;
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(15, top, 900, 270));
        auto* bar = new QProgressBar(this);
        bar->setRange(0, 127);
        bar->setValue(0);
        bar->setTextVisible(false);
        bar->setToolTip(QStringLiteral("Level"));
        bar->setGeometry(twips(915, top, 1290, 255));
        levels_[in.index] = bar;
    }
}

void frmMeter::showInstance() {
    // Setting a bar only on change avoids redrawing bars that did not move.
    for (int k = 0; k < 4; ++k)
        if (levels_[k]->value() != shown_[k]) levels_[k]->setValue(shown_[k]);
}

}  // namespace veltmark
