#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/TableStore.h"
#include "engine/Utilities.h"
#include "modules/TypeList.h"
#include "modules/pages/PageRecord.h"
#include "modules/runs/StageSequencer.h"
#include "modules/steps/UpdateSeq.h"

namespace veltmark {

// A page sequencer of N stages on 128 pages: the page input's value And 127 picks the page, the stage
// input's value modulo N the stage, and the value of that stage on that page goes on the bus. The bus is
// written only when that value changes.
template <int N>
class PageInstance final : public Instance<PageRecord<N>> {
public:
    using FamilyState = veltmark::UpdateSeq;  // the fill editor's hand-over

    PageInstance(Engine& engine, const TypeInfo& info, std::vector<PageRecord<N>>& recs, std::int16_t index)
        : Instance<PageRecord<N>>(engine, info, recs, index), seq_(engine.state<veltmark::UpdateSeq>()),
          fillSlot_(fillSlot(info.id)) {}

    enum Input { kStage, kPage };
    static constexpr InputDecl kInputs[] = {{kStage, "", " Stage", "Stage Select", 0},
                                            {kPage, "", " Page", "Page Select", 1}};

    std::array<InputLink, 2> In;
    std::array<std::uint8_t, N> PageValues{};  // the values of page LastPage, as the record holds them
    std::int16_t CurPage = 0;    // the page the page input picked last
    std::int16_t LastPage = -1;  // the page PageValues holds; -1 makes the next update load one
    std::int16_t CurStage = 0;
    std::int16_t LastStage = 0;  // the stage played last; -1 makes the next update play
    std::uint8_t LastOut = 0;    // the value written last

    void UpdateModule() override { ReadInputs(); }
    // Recalls the two connections only, as pages and names are not the snapshot's, and reads the inputs at
    // once, also while off.
    void PatchChange() override;
    void PatchStore() override;
    // A fill edit goes into the playing page of the record at once, and is heard at the next stage change.
    void UpdateSeq() override;
    void openFill() override { handToFill(this->engine_, this->info().id, this->mID, PageValues); }
    std::span<InputLink> inputLinks() override { return In; }

    // The 128 pages and their names as the table editor takes them; the steps from N on are blank.
    TableSet tablePages() const;
    // Takes back the first N steps of every page and every name, then plays the playing page again at
    // once, also while off.
    void takeTablePages(const TableSet& pages);

private:
    void ReadInputs();
    void OutputStep();

    veltmark::UpdateSeq& seq_;
    const int fillSlot_;
};

template <int N>
void PageInstance<N>::ReadInputs() {
    // While the fill editor is open on a page of this type, every instance of it keeps its page, so the
    // edits land on the page that was playing when it opened.
    if (!seq_.FillPending[fillSlot_]) {
        CurPage = static_cast<std::int16_t>(this->read(In[kPage]) & 127);
        if (CurPage != LastPage) {
            LastPage = CurPage;
            LastStage = -1;
            const PageRecord<N>& r = this->rec();
            for (int k = 0; k < N; ++k) PageValues[k] = r.value(k, CurPage);
        }
    }
    CurStage = stageOf<N>(this->read(In[kStage]));
    if (CurStage == LastStage) return;
    LastStage = CurStage;
    OutputStep();
}

template <int N>
void PageInstance<N>::OutputStep() {
    // A value above 127 can come only from a damaged file; the bus never carries one.
    const std::uint8_t v = ClampValue(PageValues[CurStage]);
    if (v == LastOut) return;
    LastOut = v;
    this->writeOutput(v);
}

template <int N>
void PageInstance<N>::PatchChange() {
    PageRecord<N>& r = this->rec();
    const int s = this->snapshot();
    for (int k = 0; k < 2; ++k) this->recallInput(In[k], r.In.pos(k, s));
    ReadInputs();
}

template <int N>
void PageInstance<N>::PatchStore() {
    PageRecord<N>& r = this->rec();
    const int s = this->snapshot();
    for (int k = 0; k < 2; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
}

template <int N>
void PageInstance<N>::UpdateSeq() {
    takeFillValues(this->engine_, PageValues);
    PageRecord<N>& r = this->rec();
    for (int k = 0; k < N; ++k) r.value(k, CurPage) = PageValues[k];
}

template <int N>
TableSet PageInstance<N>::tablePages() const {
    const PageRecord<N>& r = this->rec();
    TableSet pages;
    for (int p = 0; p < kPages; ++p)
        for (int k = 0; k < N; ++k) pages.value(p, k) = r.value(k, p);
    pages.Names = r.PageName;
    return pages;
}

template <int N>
void PageInstance<N>::takeTablePages(const TableSet& pages) {
    PageRecord<N>& r = this->rec();
    bool changed = pages.Names != r.PageName;
    r.PageName = pages.Names;
    for (int p = 0; p < kPages; ++p) {
        for (int k = 0; k < N; ++k) {
            changed = changed || r.value(k, p) != pages.value(p, k);
            r.value(k, p) = pages.value(p, k);
        }
    }
    // The pages are the instance's own, so the record is the only place they live: a save must follow.
    if (changed) this->engine_.utilities.SetModified(true);
    LastPage = -1;
    ReadInputs();
}

template <int N>
using Page = ModuleType<PageInstance<N>>;

// The page sequencers, one type per stage count, in the order of the Pages menu.
inline constexpr SizedType kPageSizes[] = {
    {TypeId::Page08, 8},  {TypeId::Page12, 12}, {TypeId::Page16, 16},   {TypeId::Page24, 24},
    {TypeId::Page32, 32}, {TypeId::Page64, 64}, {TypeId::Page128, 128},
};

}  // namespace veltmark
