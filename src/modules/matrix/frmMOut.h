/*
 * The panel of a matrix output tap, laid out at fixed pixel places that one face shares across all
 * sizes. Picking an entry in the parent list sends its position to the tap and redraws. read()
 * copies the tap's parent count, chosen parent and last output into members, and showInstance()
 * then rebuilds the list and the output box from those copies alone.
 */
#pragma once
#include <QComboBox>
#include <QSignalBlocker>

#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/ValueBox.h"
#include "modules/matrix/MOut.h"

namespace veltmark {

// The places on an output tap's face (pixels); one face serves every size.
namespace MOutFace {

constexpr int kWidthTwips = 1320;
constexpr int kHeightTwips = 900;
constexpr QRect kStatusPlace(2, 1, 12, 12);
constexpr QPoint kNamePlace(17, 2);
constexpr QRect kColumnPlace(1, 15, 84, 16);
constexpr QRect kRowPlace(1, 32, 84, 16);
constexpr QRect kParentPlace(1, 49, 44, 16);
constexpr QRect kOutPlace(50, 50, 32, 14);

}  // namespace MOutFace

// The panel of an output tap: its column and row inputs, the parent list "1" .. n and the output value.
template <class Inst>
class frmMOut final : public PanelOf<Inst> {
public:
    frmMOut(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        using namespace MOutFace;
        this->setPanelSize(kWidthTwips, kHeightTwips);
        this->statusIcon()->setGeometry(kStatusPlace);
        this->nameLabel()->move(kNamePlace);
        // Each input declaration takes its place by its index, so only indexes 0 (column) and 1
        // (row) have a place.
        const QRect places[] = {kColumnPlace, kRowPlace};
        for (const InputDecl& in : Inst::kInputs)
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), places[in.index]);
        parents_ = new QComboBox(this);
        parents_->setToolTip(QStringLiteral("Parent module #"));
        parents_->setFont(PanelStyle::smallFont());
        parents_->setFocusPolicy(Qt::NoFocus);
        parents_->setGeometry(kParentPlace);
        parents_->addItem(QStringLiteral("1"));
        // The entry's zero-based position is the parent passed to the tap: picking "1" sends 0.
        // The panel then redraws.
        QObject::connect(parents_, &QComboBox::activated, this, [this](int entry) {
            this->withModule([entry](Inst& tap) { tap.setParent(entry); });
            this->refresh();
        });
        out_ = new ValueBox(this, ValueBox::Mode::Display);
        out_->setGeometry(kOutPlace);
    }

    QComboBox* parentList() const { return parents_; }
    ValueBox* outputBox() const { return out_; }

protected:
    void read(Inst& tap) override {
        count_ = tap.ParentCount;
        parent_ = tap.ParentID;
        output_ = tap.LastOut;
    }
    void showInstance() override {
        // Blocks the list's signals while it is trimmed, grown and reselected, so these changes
        // send no signal back.
        const QSignalBlocker quiet(parents_);
        while (parents_->count() > count_) parents_->removeItem(parents_->count() - 1);
        while (parents_->count() < count_) parents_->addItem(QString::number(parents_->count() + 1));
        // Entries read "1" .. n while the parent is a position, so parent 2 selects "3".
        parents_->setCurrentIndex(parent_);
        out_->setValue(output_);
    }

private:
    QComboBox* parents_;
    ValueBox* out_;
    // What read() copied for showInstance().
    int count_ = 1;
    int parent_ = 0;
    int output_ = 0;
};

}  // namespace veltmark
