#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"
#include "platform/LinkMemory.h"

namespace veltmark {

struct IPLinkRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, 128> Reserved{};  // carried through as read

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Reserved);
    }
};

// Link: exchanges values with the other running programs of the user through the link channels. The value
// to send is written into the chosen channel when it changes (never on a change of channel alone); the
// output is the channel's content as it stood before this update's write, so an instance sees its own
// value one update later and the instances after it in the same tick see it at once.
class IPLinkInstance final : public InputFrame<IPLinkRecord> {
public:
    using InputFrame::InputFrame;
    using FamilyState = LinkMemory;
    enum Input { kSend, kChannel };
    static constexpr InputDecl kInputs[] = {
        {kSend, "Send", " Link Value", "Value (0-127) to send to Link output", 0},
        {kChannel, "Chan", " Link Channel", "Link Channel 0-127", 1}};

    std::uint8_t LastSent = 0;

    // Every Link that loads opens the shared channels, until one succeeds.
    void Form_Load() override { OpenLinkMemory(engine_); }
    void UpdateModule() override;

    static void OpenLinkMemory(Engine& engine);
    // Once, as the program closes, whether or not a Link exists.
    static void CloseLinkMemory(Engine& engine);
};
using IPLink = ModuleType<IPLinkInstance>;

}  // namespace veltmark
