#include "files/PatchWriter.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/SystemSources.h"
#include "files/AuthorNames.h"
#include "files/PatchHeader.h"
#include "files/PatchSnapshots.h"
#include "platform/FileBytes.h"

namespace veltmark {
namespace {

void fillHeader(Engine& engine, PatchHeader& h) {
    const PatchSettings& settings = engine.settings;
    const Timers& timers = engine.timers;
    const Utilities& utilities = engine.utilities;

    h.FileId = PatchHeader::kFileId;
    h.FormatRevision = PatchHeader::kFormatRevision;
    h.MainWidth = settings.MainWidth;
    h.MainHeight = settings.MainHeight;
    h.CurrentSnapshot = timers.CurrentSnapshot;
    h.SnapshotCount = timers.SnapshotCount;
    h.SnapshotNames = timers.SnapshotNames;

    const PlayList& playList = settings.playList;
    h.PlayListSnapshots = playList.SongSnapshot;
    h.PlayListMeasures = playList.SongMeasures;
    h.PlayListEnd = playList.SongEnd;
    h.PlayListIndex = playList.SongSteps;
    h.PlayListBegin = playList.SongBegin;
    h.Tempo = engine.timers.Tempo;
    h.CurrentPage = engine.modLists.CurrentPage;

    // Whoever saves a new patch first becomes its author.
    h.Modifier = NameTransform(utilities.UserName);
    h.Author = utilities.PatchAuthor.empty() ? h.Modifier : NameTransform(fieldName(utilities.PatchAuthor));

    h.VersionMajor = kVersionMajor;
    h.VersionMinor = kVersionMinor;
    h.VersionRevision = kVersionRevision;

    const PageLocks& locks = settings.locks;
    h.LockModules = locks.LockModules ? 1 : 0;
    h.PageHide = locks.PageHide ? 1 : 0;
    h.LockPageHide = locks.LockPageHide ? 1 : 0;
    h.RunState = engine.modLists.ValueBus[Source::Run];

    const FloatingSliders& sliders = settings.sliders;
    h.SliderValues = sliders.Values;
    h.SliderLabels = sliders.Labels;
    h.SlidersTop = sliders.Top;
    h.SlidersLeft = sliders.Left;
    h.SlidersChannel = sliders.Channel;
    h.SlidersCtrlGroup1 = sliders.CtrlGroup1;
    h.SlidersCtrlGroup2 = sliders.CtrlGroup2;
    h.SlidersSendCtrl = sliders.SendCtrl;

    h.AbsClockA = static_cast<std::int16_t>(std::clamp<std::int32_t>(timers.AbsClockA, 0, 32767));
    h.AbsClockB = static_cast<std::int16_t>(std::clamp<std::int32_t>(timers.AbsClockB, 0, 32767));
}

// Each slot's count: a built type's CountForSave (which first copies its panels' state into the
// records), the records kept for a type not built, 0 for an obsolete slot.
bool fillCounts(Engine& engine, PatchHeader& h) {
    for (const SectionSlot& slot : patchSectionOrder()) {
        if (slot.obsolete()) continue;
        int n = 0;
        if (ModuleTypeProcs* type = engine.type(slot.type->id))
            n = type->CountForSave();
        else
            n = engine.unbuilt.count(slot);
        if (n < 0 || n > kMaxInstances) return false;
        h.count(slot) = static_cast<std::int16_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> patchImage(Engine& engine) {
    PatchHeader h;
    fillHeader(engine, h);
    if (!fillCounts(engine, h)) return std::nullopt;

    std::vector<std::uint8_t> image;
    image.reserve(PatchHeader::kBytes);
    RecordWriter out(image);
    h.visit(out);
    for (const SectionSlot& slot : patchSectionOrder()) {
        const int n = h.count(slot);
        if (n == 0) continue;
        if (ModuleTypeProcs* type = engine.type(slot.type->id)) {
            if (!type->WriteRecords(out, n)) return std::nullopt;
        } else {
            engine.unbuilt.write(slot, out);
        }
    }
    return image;
}

bool SavePatch(Engine& engine) {
    doPatchAuto(engine);
    Utilities& utilities = engine.utilities;
    if (utilities.PatchFileName.empty()) utilities.PatchFileName = "Unnamed.vx";
    if (engine.fileHooks.gatherSettings) engine.fileHooks.gatherSettings();

    const std::optional<std::vector<std::uint8_t>> image = patchImage(engine);
    if (!image || !replaceFile(utilities.PatchFileName, *image)) {
        engine.observer().showMessage("Unable to save " + utilities.PatchFileName);
        return false;
    }
    utilities.SetModified(false);
    utilities.LastModifier = utilities.UserName;
    utilities.FileVersion = kVersionMajor * 100 + kVersionMinor * 10 + kVersionRevision;
    return true;
}

}  // namespace veltmark
