/*
 * A dialog with one text-less bar that ShowProg moves forward by one step per call, from 0 toward
 * 200.
 */
#include "shell/fProgress.h"

#include <QProgressBar>
#include <QVBoxLayout>

namespace veltmark {

fProgress::fProgress(QWidget* parent, const QString& caption) : QDialog(parent), Prog(new QProgressBar(this)) {
    setWindowTitle(caption);
    Prog->setRange(0, 200);
    Prog->setValue(0);
    Prog->setTextVisible(false);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Prog);
    resize(320, 48);
}

void fProgress::ShowProg() {
    // At the maximum the call returns at once, so extra steps leave the bar full.
    if (StepCount >= Prog->maximum()) return;
    Prog->setValue(++StepCount);
}

int fProgress::value() const { return Prog->value(); }

}  // namespace veltmark
