/*
 * Panel for a Bio Sequencer. Six labelled inputs sit on the left. On the right are the stop and
 * four-clock boxes, three display boxes for position, codon and amino acid, and one for the output
 * letter; the sequence caption runs along the bottom. Checkbox clicks write into the instance and
 * mark the patch modified. read copies what is shown into fields, and showInstance writes them
 * only into widgets whose text differs.
 */
#include "modules/files/frmBioSeq.h"

#include "gui/PanelStyle.h"

namespace veltmark {
namespace {

// Row n's top is kRowTop + n * kRowPitch twips, e.g. row 3 at 255 + 810 = 1065. Rows 0 to 5 hold
// the inputs and right-hand boxes and row 6 the caption, so the panel is 255 + 7 * 270 = 2145
// twips tall.
constexpr int kRowTop = 255;
constexpr int kRowPitch = 270;
constexpr int kRightLeft = 1350;

// A centred, filled label that ignores the mouse, so clicks on it fall through to the panel.
QLabel* addShown(QWidget* panel, const QString& text, QRect place) {
    auto* label = new QLabel(text, panel);
    label->setGeometry(place);
    label->setAlignment(Qt::AlignCenter);
    label->setFont(PanelStyle::smallFont(true));
    label->setPalette(PanelStyle::palette(PanelStyle::kNameBack, PanelStyle::kValueText));
    label->setAutoFillBackground(true);
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

QCheckBox* addBox(QWidget* panel, const char* caption, const char* tip, QRect place) {
    auto* box = new QCheckBox(QString::fromLatin1(caption), panel);
    box->setGeometry(place);
    box->setToolTip(QString::fromLatin1(tip));
    box->setFocusPolicy(Qt::NoFocus);
    box->setFont(PanelStyle::smallFont());
    return box;
}

// The source's name as the caption shows it: after its last "\" or "/", cut before its first ".".
QString baseName(const std::string& path) {
    const QString p = QString::fromStdString(path);
    const qsizetype slash = std::max(p.lastIndexOf(QLatin1Char('\\')), p.lastIndexOf(QLatin1Char('/')));
    if (slash < 0) return {};
    const QString name = p.mid(slash + 1);
    // For example, C:\seqs\abc.fa gives "abc"; a name with no dot is kept whole.
    return name.left(name.indexOf(QLatin1Char('.')) < 0 ? name.size() : name.indexOf(QLatin1Char('.')));
}

}  // namespace

frmBioSeq::frmBioSeq(Desktop& desktop, TypeId type, int index) : PanelOf(desktop, type, index) {
    using PanelStyle::twips;
    setPanelSize(2250, kRowTop + 7 * kRowPitch);
    for (const InputDecl& in : BioSeqInstance::kInputs) {
        const int top = kRowTop + in.row * kRowPitch;
        addLabel(QString::fromLatin1(in.caption), twips(0, top + 45, 345, 165));
        addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), twips(390, top, 900, kRowPitch));
    }
    chkAuto_ = addBox(this, "", "Click in to stop at end of sequence", twips(kRightLeft, kRowTop, 870, 240));
    chkClock_ = addBox(this, "", "Clocks per Amino Acid: In=4, Out=3", twips(kRightLeft, kRowTop + kRowPitch, 870, 240));
    // Placeholders that stay until the first output, since showInstance skips empty addr_ entries.
    const char* starts[] = {"00000", "GGG", "GLY"};
    for (std::size_t k = 0; k < bxAddr_.size(); ++k)
        bxAddr_[k] = addShown(this, QString::fromLatin1(starts[k]),
                              twips(kRightLeft, kRowTop + (2 + static_cast<int>(k)) * kRowPitch, 870, 240));
    bxOut1_ = addShown(this, QString(), twips(kRightLeft, kRowTop + 5 * kRowPitch, 870, 240));
    lblFile_ = addLabel(QString(), twips(30, kRowTop + 6 * kRowPitch + 30, 2190, 210), Qt::AlignLeft | Qt::AlignVCenter);
    lblFile_->setFont(PanelStyle::smallFont());
    connect(chkAuto_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](BioSeqInstance& seq) {
            seq.StopAtEnd = on;
            engine_.utilities.SetModified(true);
        });
    });
    connect(chkClock_, &QAbstractButton::clicked, this, [this](bool on) {
        withModule([&](BioSeqInstance& seq) {
            seq.FourClocks = on;
            engine_.utilities.SetModified(true);
        });
    });
}

void frmBioSeq::read(BioSeqInstance& seq) {
    stop_ = seq.StopAtEnd;
    fourClocks_ = seq.FourClocks;
    if (seq.noData()) {
        file_ = QStringLiteral(" <no data>");
    } else if (seq.sequence() >= 0) {
        const BioSequence& s = engine_.state<BioSequenceSet>().sequence(seq.sequence());
        file_ = QStringLiteral("%1.[%2]:%3").arg(seq.sequence()).arg(seq.lastIndex() + 1).arg(baseName(s.Name));
    }
    // A negative position means nothing has been output yet, so the boxes keep their text;
    // otherwise the position is shown counted from 1.
    if (seq.shownPosition() >= 0) {
        addr_[0] = QString::number(seq.shownPosition() + 1);
        addr_[1] = QString::fromStdString(bio::CodonName(seq.shownCodon()));
        addr_[2] = QString::fromLatin1(bio::CodonAminoName(seq.shownCodon()));
        letter_ = QString(QLatin1Char(seq.letter()));
    }
}

void frmBioSeq::showInstance() {
    chkAuto_->setChecked(stop_);
    chkClock_->setChecked(fourClocks_);
    if (lblFile_->text() != file_) lblFile_->setText(file_);
    for (std::size_t k = 0; k < bxAddr_.size(); ++k)
        if (!addr_[k].isEmpty() && bxAddr_[k]->text() != addr_[k]) bxAddr_[k]->setText(addr_[k]);
    if (bxOut1_->text() != letter_) bxOut1_->setText(letter_);
}

}  // namespace veltmark
