#include "files/PatchReader.h"

#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/SystemSources.h"
#include "files/PatchHeader.h"
#include "files/PatchHeaderState.h"
#include "files/PatchSnapshots.h"
#include "files/UnbuiltRecords.h"
#include "platform/FileBytes.h"

namespace veltmark {
namespace {

// No module file comes near this; a larger one is not read into memory.
constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{1} << 30;

bool identifies(const PatchHeader& h) {
    return h.FileId == PatchHeader::kFileId && h.FormatRevision <= PatchHeader::kFormatRevision;
}

// Every count a type can hold, every index into the patch's tables, and a tempo the clock can run.
bool inRange(const PatchHeader& h) {
    for (std::int16_t n : h.OldTypeCounts)
        if (n < 0 || n > kMaxInstances) return false;
    for (std::int16_t n : h.NewTypeCounts)
        if (n < 0 || n > kMaxInstances) return false;
    if (h.SnapshotCount < 0 || h.SnapshotCount > kSnapshots) return false;
    if (h.CurrentSnapshot < 0 || h.CurrentSnapshot >= std::max<int>(h.SnapshotCount, 1)) return false;
    if (h.CurrentPage < 0 || h.CurrentPage > 15) return false;
    for (std::int16_t step : {h.PlayListIndex, h.PlayListEnd, h.PlayListBegin})
        if (step < 0 || step >= kPlayListSteps) return false;
    for (int k = 0; k <= h.PlayListIndex; ++k)
        if (h.PlayListSnapshots[k] >= kSnapshots) return false;
    return h.Tempo > 0;
}

// The instances of a type this program does not build still give their names to the list, so that
// connections to them survive relinking and are saved back as they were.
void enterUnbuiltNames(Engine& engine, const SectionSlot& slot, int count) {
    if (!slot.type->hasValueSource()) return;
    ModLists& lists = engine.modLists;
    for (int i = 0; i < count; ++i) {
        if (!engine.state<UnbuiltRecords>().live(slot, i)) continue;
        const std::int16_t n = lists.AllocModuleNumber();
        lists.ModNames[n] = engine.state<UnbuiltRecords>().name(slot, i);
        lists.ModCode[n] = slot.type->busAddress(i);
        lists.AddModuleName(n);
    }
}

bool readSections(Engine& engine, PatchHeader& h, RecordReader& in) {
    for (const SectionSlot& slot : patchSectionOrder()) {
        const int n = h.count(slot);
        if (n == 0) continue;
        if (slot.obsolete()) {
            for (int i = 0; i < n; ++i)
                if (readShaped(in, slot.shape).empty()) return false;
        } else if (ModuleTypeProcs* type = engine.type(slot.type->id)) {
            if (!type->ReadRecords(in, n)) return false;
            type->CreateFromRecords(n);
        } else {
            if (!engine.state<UnbuiltRecords>().read(slot, in, n)) return false;
            enterUnbuiltNames(engine, slot, n);
        }
    }
    return true;
}

void postLoad(Engine& engine, PatchHeader& h) {
    for (const SectionSlot& slot : patchSectionOrder()) {
        if (slot.obsolete() || h.count(slot) == 0) continue;
        if (ModuleTypeProcs* type = engine.type(slot.type->id)) type->PostLoad();
    }
}

}  // namespace

LoadOutcome loadPatchImage(Engine& engine, std::span<const std::uint8_t> image) {
    ModLists& lists = engine.modLists;
    lists.ClearPatch();

    RecordReader in(image);
    PatchHeader h;
    h.visit(in);
    if (!in.ok()) return LoadOutcome::Unreadable;
    if (!identifies(h) || !inRange(h)) return LoadOutcome::Incompatible;
    headerToEngine(engine, h);
    if (engine.fileHooks.applySettings) engine.fileHooks.applySettings();

    // Names are entered all at once after the last section and relinked once, below; ClearPatch ends the
    // batch on failure.
    lists.beginNameBatch();
    if (!readSections(engine, h, in)) {
        lists.ClearPatch();
        return LoadOutcome::Unreadable;
    }
    postLoad(engine, h);
    lists.endNameBatch();

    lists.ResetInputsAll();
    lists.RelinkAll();
    recallLoadedPatch(engine);
    engine.utilities.SetModified(false);
    lists.ShowPageAll();
    // The next reset pulse raises "~ TLoad" too.
    engine.timers.PatchLoaded = true;

    const bool running = h.RunState != 0;
    lists.ValueBus[Source::Run] = running ? 127 : 0;
    lists.ValueBus[Source::Stop] = running ? 0 : 127;
    if (engine.fileHooks.afterLoad) engine.fileHooks.afterLoad();
    return LoadOutcome::Loaded;
}

LoadOutcome LoadPatch(Engine& engine) {
    Utilities& utilities = engine.utilities;
    if (utilities.PatchFileName.empty()) utilities.PatchFileName = "Unnamed.vx";
    const std::string name = utilities.PatchFileName;
    const std::int32_t width = engine.settings.MainWidth;
    const std::int32_t height = engine.settings.MainHeight;

    std::vector<std::uint8_t> image;
    LoadOutcome outcome = LoadOutcome::Unreadable;
    if (readFileBytes(name, kMaxFileBytes, image))
        outcome = loadPatchImage(engine, image);
    else
        engine.modLists.ClearPatch();
    if (outcome == LoadOutcome::Loaded) return outcome;

    // The refused file keeps nothing of the patch: neither its names nor its file, which a later Save
    // would otherwise overwrite with the empty patch.
    engine.settings.MainWidth = width;
    engine.settings.MainHeight = height;
    utilities.PatchFileName.clear();
    utilities.PatchAuthor.clear();
    utilities.LastModifier.clear();
    engine.observer().showMessage((outcome == LoadOutcome::Incompatible ? "Incompatible File: " : "Unable to Load: ") +
                                  name);
    return outcome;
}

}  // namespace veltmark
