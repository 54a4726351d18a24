#pragma once
#include <cstdint>
#include <string>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "engine/Xtras.h"

namespace veltmark {

// The record of the notes and pictures on the desktop: the head with a size and a colour, the name and one
// text. Nothing of it is per snapshot.
struct InfoRecord : ModuleRecordHead {
    std::int32_t Width = 0;      // twips; what is sized, per type
    std::int32_t Height = 0;     // twips; 0 until first sized
    std::int32_t TextColor = 0;  // red + 256 green + 65536 blue
    std::string Content;         // the text or the picture file's name

    template <class IO>
    void visit(IO& io) {
        visitHeadFields(io);
        io.i32(Width);
        io.i32(Height);
        io.i32(TextColor);
        io.str(Name);
        io.str(Content);
    }
};

// The longest text a record keeps: what a record string holds in the file's code page.
inline constexpr std::size_t kInfoTextBytes = 65535;

// The base of the info types: no inputs, no output, no snapshots. The record names a new instance with
// the type's prefix; the module map names it by prefix and index.
template <const char* Prefix>
class InfoFrame : public Instance<InfoRecord> {
public:
    using Instance::Instance;
    static constexpr Naming kNaming = Naming::MapOnly;
    static constexpr const char* kMapPrefix = Prefix;
    // Nothing of a note reads its On word: one disabled in the module map goes on as before.
    static constexpr bool kUpdatesWhileOff = true;

    void Form_Load() override {
        if (rec().Name.empty()) rec().Name = std::string(info().prefix) + std::to_string(mID + 1);
    }
    void UpdateModule() override {}
    void PatchChange() override {}
    void PatchStore() override {}

    // Counts the page flips of followPastEdge, so that the panel asks the main window for the new page.
    std::uint64_t Flips = 0;

protected:
    // The notes that stand free (Info Box, Info Picture) are checked on every tick, not only when dropped:
    // while page flip is on, a note moved since the last check that lies past a desktop edge goes to the
    // page beyond it. While page flip is off the last place is not followed either, so turning it on flips
    // a note that was left past an edge meanwhile.
    void followPastEdge() {
        if (!engine_.utilities.PageFlip || (Top == LastTop && Left == LastLeft)) return;
        LastTop = Top;
        LastLeft = Left;
        const std::optional<std::int16_t> page =
            Xtras::EdgePageFor(engine_.modLists, LastLeft, LastTop, rec().Width, rec().Height);
        if (!page) return;
        rec().Page = *page;
        ++Flips;
    }

private:
    std::int32_t LastTop = 0;
    std::int32_t LastLeft = 0;
};

}  // namespace veltmark
