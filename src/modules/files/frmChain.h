#pragma once
#include <QLabel>
#include <QPushButton>

#include "gui/PanelOf.h"
#include "modules/files/Chain.h"

namespace veltmark {

// Chain's panel: the Strobe and Safety inputs, the file button and the chosen file's title.
class frmChain final : public PanelOf<ChainInstance> {
public:
    frmChain(Desktop& desktop, TypeId type, int index);

    // What the file dialog's outcome does: a path, or the empty text when it was cancelled, which
    // chooses "Exit Veltmark".
    void takeFile(const QString& path);

    QPushButton* getButton() const { return cmdGet_; }
    QLabel* fileLabel() const { return lblFile_; }

protected:
    void read(ChainInstance& chain) override { title_ = QString::fromStdString(chain.rec().FileTitle); }
    void showInstance() override { lblFile_->setText(title_); }

private:
    QPushButton* cmdGet_;
    QLabel* lblFile_;
    QString title_;
};

}  // namespace veltmark
