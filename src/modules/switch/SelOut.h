#pragma once
#include <array>
#include <cstdint>

#include "engine/ModuleType.h"
#include "modules/switch/SelectTables.h"

namespace veltmark {

struct SelOutRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> Chan{};  // the channel's position in the channel list
    std::array<std::uint8_t, kSnapshots> XmID{};  // the index of the Select read

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        for (int s = 0; s < kSnapshots; ++s) {
            io.u8(Chan[s]);
            io.u8(XmID[s]);
        }
    }
};

// Reads one channel of one Select onto the bus. Its choices are kept as stored, whatever a file holds: a
// channel beyond the list reads the first channel, and a Select index beyond 127 its low seven bits.
class SelOutInstance final : public Instance<SelOutRecord> {
public:
    SelOutInstance(Engine& engine, const TypeInfo& info, std::vector<SelOutRecord>& recs, std::int16_t index);

    std::uint8_t Chan = 0;
    std::uint8_t XmID = 0;
    std::uint8_t Out = 0;  // the output last written, as the panel shows it

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

    // The channel list position and the Select index read now.
    int channelRead() const { return Chan < SelectTables::kChannels ? Chan : 0; }
    int selectRead() const { return XmID % SelectTables::kColumns; }

private:
    const SelectTables* tables_;
};

using SelOut = ModuleType<SelOutInstance>;

}  // namespace veltmark
