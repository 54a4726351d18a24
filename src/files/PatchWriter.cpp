/*
 * Builds the module file's bytes and saves them. patchImage fills a PatchHeader from the engine
 * and sets each slot's count through fillCounts. It writes the header, then the records of each
 * slot with a nonzero count in section order, taken from the built type or from UnbuiltRecords.
 * SavePatch first stores snapshot 0 and gathers settings, so the counts and records reflect the
 * live panels, then replaces the file with the image.
 */
#include "files/PatchWriter.h"

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/ProgramVersion.h"
#include "files/PatchHeader.h"
#include "files/PatchHeaderState.h"
#include "files/PatchSnapshots.h"
#include "files/UnbuiltRecords.h"
#include "platform/FileBytes.h"

namespace veltmark {
namespace {

// Each slot's count: a built type's CountForSave (which first copies its panels' state into the
// records), the records kept for a type not built, 0 for an obsolete slot.
bool fillCounts(Engine& engine, PatchHeader& h) {
    for (const SectionSlot& slot : patchSectionOrder()) {
        if (slot.obsolete()) continue;
        int n = 0;
        if (ModuleTypeProcs* type = engine.type(slot.type->id))
            n = type->CountForSave();
        else
            n = engine.state<UnbuiltRecords>().count(slot);
        // A count outside 0..kMaxInstances fails the whole image before the narrowing cast to the
        // header's 16-bit count.
        if (n < 0 || n > kMaxInstances) return false;
        h.count(slot) = static_cast<std::int16_t>(n);
    }
    return true;
}

}  // namespace

std::optional<std::vector<std::uint8_t>> patchImage(Engine& engine) {
    PatchHeader h;
    headerFromEngine(engine, h);
    if (!fillCounts(engine, h)) return std::nullopt;

    std::vector<std::uint8_t> image;
    image.reserve(PatchHeader::kBytes);
    RecordWriter out(image);
    h.visit(out);
    for (const SectionSlot& slot : patchSectionOrder()) {
        const int n = h.count(slot);
        // A slot without records adds no bytes after the header.
        if (n == 0) continue;
        if (ModuleTypeProcs* type = engine.type(slot.type->id)) {
            // A type that cannot write its n records makes the whole image empty, so no partial
            // file is written.
            if (!type->WriteRecords(out, n)) return std::nullopt;
        } else {
            engine.state<UnbuiltRecords>().write(slot, out);
        }
    }
    return image;
}

bool SavePatch(Engine& engine) {
    doPatchAuto(engine);
    Utilities& utilities = engine.utilities;
    // This runs after doPatchAuto but before the image is built, so the file name is set before
    // the header is filled.
    if (utilities.PatchFileName.empty()) utilities.PatchFileName = "Unnamed.vx";
    if (engine.fileHooks.gatherSettings) engine.fileHooks.gatherSettings();

    const std::optional<std::vector<std::uint8_t>> image = patchImage(engine);
    if (!image || !replaceFile(utilities.PatchFileName, *image)) {
        engine.observer().showMessage("Unable to save " + utilities.PatchFileName);
        return false;
    }
    // These run only after replaceFile succeeded, so a failed save leaves the patch marked
    // changed.
    utilities.SetModified(false);
    utilities.LastModifier = utilities.UserName;
    // For example, version 2.3.1 gives 2*100 + 3*10 + 1 = 231.
    utilities.FileVersion = kVersionMajor * 100 + kVersionMinor * 10 + kVersionRevision;
    return true;
}

}  // namespace veltmark
