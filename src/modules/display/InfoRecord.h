#pragma once
#include <cstdint>
#include <string>

#include "engine/ModuleType.h"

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
        io.i16(InUse);
        io.i16(On);
        io.i16(ModNum);
        io.i16(Priority);
        io.i16(Page);
        io.i32(Top);
        io.i32(Left);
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

    void Form_Load() override {
        if (rec().Name.empty()) rec().Name = std::string(info().prefix) + std::to_string(mID + 1);
    }
    void UpdateModule() override {}
    void PatchChange() override {}
    void PatchStore() override {}
};

}  // namespace veltmark
