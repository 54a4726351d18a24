#pragma once
#include <array>
#include <cstdint>

#include "engine/ModuleType.h"
#include "modules/random/MultiRandValues.h"

namespace veltmark {

// Per snapshot the channel's list position (channel 1..127 at 0..126), then the Multi Rand instance index.
struct URanOutRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> ChannelIndex{};
    std::array<std::uint8_t, kSnapshots> SourceIndex{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        for (int s = 0; s < kSnapshots; ++s) {
            io.u8(ChannelIndex[s]);
            io.u8(SourceIndex[s]);
        }
    }
};

// MRand Out: a tap without inputs on one Multi Rand's last set: channel k shows the value in row k of the
// chosen instance's column, written when it changes.
class URanOutInstance final : public Instance<URanOutRecord> {
public:
    URanOutInstance(Engine& engine, const TypeInfo& info, std::vector<URanOutRecord>& recs, std::int16_t index)
        : Instance(engine, info, recs, index), values_(engine.state<MultiRandValues>()) {}

    using FamilyState = MultiRandValues;

    static constexpr int kChannels = MultiRandValues::kRows - 1;

    std::uint8_t ChannelIndex = 0;  // 0..126
    std::uint8_t SourceIndex = 0;   // a position of the source list
    std::uint8_t LastValue = 0;     // the value written last, as the panel shows it

    // The source list: one entry per Multi Rand slot, free ones included; "1" alone without any.
    int sourceCount() const;
    // What picking list entries does; read from the next update. Positions outside the lists are ignored.
    void chooseChannel(int position);
    void chooseSource(int position);

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;
    // The source list follows the Multi Rand slots: a choice it no longer holds falls back to its last entry.
    void ResetInputs() override;

private:
    MultiRandValues& values_;
};

using URanOut = ModuleType<URanOutInstance>;

}  // namespace veltmark
