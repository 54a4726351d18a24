#pragma once
#include <QCheckBox>
#include <QLabel>
#include <QString>
#include <array>

#include "gui/PanelOf.h"
#include "modules/files/BioSeq.h"

namespace veltmark {

// Bio Sequencer's panel: the six inputs, the stop and four-clock boxes, the sequence read (number, length
// and source name), the position, codon and amino acid of the last output, and its letter.
class frmBioSeq final : public PanelOf<BioSeqInstance> {
public:
    frmBioSeq(Desktop& desktop, TypeId type, int index);

    QCheckBox* stopBox() const { return chkAuto_; }
    QCheckBox* clockBox() const { return chkClock_; }
    QLabel* fileLabel() const { return lblFile_; }
    QLabel* addressBox(int k) const { return bxAddr_[static_cast<std::size_t>(k)]; }
    QLabel* letterBox() const { return bxOut1_; }

protected:
    void read(BioSeqInstance& seq) override;
    void showInstance() override;

private:
    QCheckBox* chkAuto_;
    QCheckBox* chkClock_;
    QLabel* lblFile_;
    std::array<QLabel*, 3> bxAddr_{};
    QLabel* bxOut1_;
    // What read() copied.
    bool stop_ = false;
    bool fourClocks_ = false;
    QString file_;
    std::array<QString, 3> addr_;
    QString letter_;
};

}  // namespace veltmark
