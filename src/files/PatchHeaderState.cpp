#include "files/PatchHeaderState.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ProgramVersion.h"
#include "engine/SystemSources.h"
#include "files/AuthorNames.h"
#include "files/PatchHeader.h"
#include "platform/Strings.h"

namespace veltmark {
namespace {

struct Saving {
    static constexpr bool kLoading = false;
    template <class F, class E>
    static void copy(F& field, E& state) {
        field = static_cast<F>(state);
    }
};

struct Loading {
    static constexpr bool kLoading = true;
    template <class F, class E>
    static void copy(F& field, E& state) {
        state = static_cast<E>(field);
    }
};

// Each header field with the engine state it carries. A pair that the two directions treat alike is one
// copy; the others spell out both directions side by side.
template <class Direction>
void visitHeaderState(Engine& engine, PatchHeader& h) {
    constexpr bool loading = Direction::kLoading;
    PatchSettings& settings = engine.settings;
    Timers& timers = engine.timers;
    ModLists& lists = engine.modLists;
    Utilities& utilities = engine.utilities;

    if constexpr (!loading) {
        h.FileId = PatchHeader::kFileId;
        h.FormatRevision = PatchHeader::kFormatRevision;
    }
    // A size of 0 (or one that no window can have) keeps the window as it is.
    if (!loading || h.MainWidth > 0) Direction::copy(h.MainWidth, settings.MainWidth);
    if (!loading || h.MainHeight > 0) Direction::copy(h.MainHeight, settings.MainHeight);

    Direction::copy(h.Tempo, timers.Tempo);
    Direction::copy(h.CurrentPage, lists.CurrentPage);
    Direction::copy(h.CurrentSnapshot, timers.CurrentSnapshot);
    Direction::copy(h.SnapshotCount, timers.SnapshotCount);
    Direction::copy(h.SnapshotNames, timers.SnapshotNames);

    PlayList& playList = settings.playList;
    Direction::copy(h.PlayListSnapshots, playList.SongSnapshot);
    Direction::copy(h.PlayListMeasures, playList.SongMeasures);
    Direction::copy(h.PlayListEnd, playList.SongEnd);
    Direction::copy(h.PlayListIndex, playList.SongSteps);
    Direction::copy(h.PlayListBegin, playList.SongBegin);
    if constexpr (loading) playList.SongStep = 0;

    // Whoever saves a new patch first becomes its author.
    if constexpr (loading) {
        utilities.PatchAuthor = NameTransform(trimField(h.Author));
        utilities.LastModifier = NameTransform(trimField(h.Modifier));
        utilities.FileVersion =
            static_cast<std::int16_t>(h.VersionMajor * 100 + h.VersionMinor * 10 + h.VersionRevision);
    } else {
        h.Modifier = NameTransform(utilities.UserName);
        h.Author = utilities.PatchAuthor.empty() ? h.Modifier : NameTransform(fieldName(utilities.PatchAuthor));
        h.VersionMajor = kVersionMajor;
        h.VersionMinor = kVersionMinor;
        h.VersionRevision = kVersionRevision;
    }

    PageLocks& locks = settings.locks;
    Direction::copy(h.PageHide, locks.PageHide);
    Direction::copy(h.LockModules, locks.LockModules);
    Direction::copy(h.LockPageHide, locks.LockPageHide);
    // "Lock Page Hide" of another user's patch cannot be cleared by this user.
    if constexpr (loading) {
        const std::string& author = utilities.PatchAuthor;
        locks.LockPageHideEnabled =
            !locks.LockPageHide || author.empty() || author == kAnonymous || author == utilities.UserName;
    }

    // The run state is applied once the records are loaded (loadPatchImage).
    if constexpr (!loading) h.RunState = lists.ValueBus[Source::Run];

    FloatingSliders& sliders = settings.sliders;
    Direction::copy(h.SliderValues, sliders.Values);
    if constexpr (loading) {
        for (int i = 0; i < kFloatingSliders; ++i) {
            lists.ValueBus[Source::Slider1 + i] = h.SliderValues[i];
            sliders.Labels[i] = trimField(h.SliderLabels[i]);
        }
    } else {
        h.SliderLabels = sliders.Labels;
    }
    // A window never placed keeps its place.
    if (!loading || h.SlidersTop != 0 || h.SlidersLeft != 0) {
        Direction::copy(h.SlidersTop, sliders.Top);
        Direction::copy(h.SlidersLeft, sliders.Left);
    }
    Direction::copy(h.SlidersChannel, sliders.Channel);
    Direction::copy(h.SlidersCtrlGroup1, sliders.CtrlGroup1);
    Direction::copy(h.SlidersCtrlGroup2, sliders.CtrlGroup2);
    Direction::copy(h.SlidersSendCtrl, sliders.SendCtrl);

    // A negative interval means nothing to the absolute clocks: they stay stopped. The file holds 16 bits.
    if constexpr (loading) {
        timers.AbsClockA = std::max<std::int16_t>(h.AbsClockA, 0);
        timers.AbsClockB = std::max<std::int16_t>(h.AbsClockB, 0);
    } else {
        h.AbsClockA = static_cast<std::int16_t>(std::clamp<std::int32_t>(timers.AbsClockA, 0, 32767));
        h.AbsClockB = static_cast<std::int16_t>(std::clamp<std::int32_t>(timers.AbsClockB, 0, 32767));
    }
}

}  // namespace

void headerFromEngine(Engine& engine, PatchHeader& h) { visitHeaderState<Saving>(engine, h); }

void headerToEngine(Engine& engine, PatchHeader& h) { visitHeaderState<Loading>(engine, h); }

}  // namespace veltmark
