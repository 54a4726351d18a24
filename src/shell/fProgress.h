#pragma once
#include <QDialog>

class QProgressBar;

namespace veltmark {

// The progress window of long file work: one bar of 200 steps that never runs past full.
class fProgress : public QDialog {
    Q_OBJECT
public:
    explicit fProgress(QWidget* parent = nullptr, const QString& caption = QStringLiteral("Loading"));
    void ShowProg();
    int value() const;

private:
    QProgressBar* Prog;
    int StepCount = 0;
};

}  // namespace veltmark
