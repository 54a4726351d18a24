#pragma once
#include <QAbstractButton>
#include <QLabel>
#include <QToolButton>

#include "engine/TableStore.h"
#include "gui/PanelOf.h"
#include "gui/PanelStyle.h"
#include "gui/fill/FillEditor.h"
#include "gui/frmTablaName.h"
#include "gui/widgets/StatusIcon.h"
#include "gui/widgets/ValueBox.h"
#include "modules/pages/Page.h"
#include "modules/runs/frmStageFace.h"

namespace veltmark {

// The places on the page sequencers' face (pixels), alike for every member: status, name and output on
// top, then a row each for the stage input with "F" and the stage, and the page input with "T" and the page.
namespace page_face {
inline constexpr int kWidthTwips = 94 * kTwipsPerPixel;
inline constexpr int kHeightTwips = 53 * kTwipsPerPixel;
inline constexpr QRect kStatusPlace(2, 2, 12, 12);
inline constexpr QPoint kNamePlace(17, 3);
inline constexpr QRect kOutPlace(70, 1, 22, 15);
inline constexpr int kFirstRow = 17;
inline constexpr int kRowPitch = 18;
inline constexpr QRect kInputPlace(1, 0, 60, 18);
inline constexpr QRect kButtonPlace(62, 0, 11, 17);
inline constexpr QRect kNumberPlace(74, 1, 18, 15);

constexpr QRect inRow(QRect place, int row) { return place.translated(0, kFirstRow + row * kRowPitch); }
}  // namespace page_face

// The panel of a page sequencer of N stages. "F" edits the playing page in the fill editor; "T" hands all
// 128 pages and their names to the table editor and takes them back when it closes. A view only: it shows
// the instance's output, stage and page.
template <int N>
class frmPage final : public PanelOf<PageInstance<N>> {
public:
    using Inst = PageInstance<N>;

    frmPage(Desktop& desktop, TypeId type, int index) : PanelOf<Inst>(desktop, type, index) {
        using namespace page_face;
        this->setPanelSize(kWidthTwips, kHeightTwips);
        this->statusIcon()->setGeometry(kStatusPlace);
        this->nameLabel()->move(kNamePlace);
        for (const InputDecl& in : Inst::kInputs)
            this->addInput(QString::fromLatin1(in.connect), QString::fromLatin1(in.tip), inRow(kInputPlace, in.row));
        out_ = new ValueBox(this, ValueBox::Mode::Display);
        out_->setToolTip(QStringLiteral("Output"));
        out_->setGeometry(kOutPlace);
        fill_ = stage_face::addButton(this, "F", "Fill", inRow(kButtonPlace, Inst::kStage));
        QObject::connect(fill_, &QAbstractButton::clicked, this, [this] { openFill(); });
        table_ = stage_face::addButton(this, "T", "Table", inRow(kButtonPlace, Inst::kPage));
        QObject::connect(table_, &QAbstractButton::clicked, this, [this] { openTables(); });
        stage_ = stage_face::addNumberBox(this, stage_face::kStageText, "Step#", inRow(kNumberPlace, Inst::kStage));
        page_ = stage_face::addNumberBox(this, PanelStyle::kText, "Step#", inRow(kNumberPlace, Inst::kPage));
    }

    ValueBox* outputBox() const { return out_; }
    ValueBox* stageBox() const { return stage_; }
    ValueBox* pageBox() const { return page_; }
    QAbstractButton* fillButton() const { return fill_; }
    QAbstractButton* tableButton() const { return table_; }

protected:
    void read(Inst& page) override {
        output_ = page.LastOut;
        stageShown_ = page.CurStage;
        pageShown_ = page.CurPage;
    }
    void showInstance() override {
        out_->setValue(output_);
        stage_->setValue(stageShown_);
        page_->setValue(pageShown_);
    }

private:
    void openFill() {
        openFillEditor(this->desktop_, this->type_, this->index_, this->nameLabel()->text());
        this->refresh();
    }
    void openTables() {
        TableSet pages;
        int playing = 0;
        if (!this->withModule([&](Inst& page) {
                pages = page.tablePages();
                playing = page.CurPage;
            }))
            return;
        // Nothing comes back when the patch was cleared while the editor was open.
        if (!openTableEditor(this->desktop_, playing, &pages, N - 1)) return;
        this->withModule([&](Inst& page) { page.takeTablePages(pages); });
        this->refresh();
    }

    ValueBox* out_;
    QAbstractButton* fill_;
    QAbstractButton* table_;
    ValueBox* stage_;
    ValueBox* page_;
    // What read() copied for showInstance().
    int output_ = 0;
    int stageShown_ = 0;
    int pageShown_ = 0;
};

}  // namespace veltmark
