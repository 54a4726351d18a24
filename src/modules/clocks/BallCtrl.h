#pragma once
#include <array>
#include <cstdint>

#include "modules/clocks/ClockFrame.h"

namespace veltmark {

struct BallCtrlRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> Chosen{};  // per snapshot: the index of the Ball driven
    // Unused by the program; a loaded file's bytes are written back as they came.
    std::array<std::uint8_t, kSnapshots> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Chosen);
        io.u8s(Reserved);
    }
};

// Steers one chosen Ball: whenever its horizontal or vertical speed input changes it hands both to that
// Ball's ChangeBall, and it shows the Ball's hits. It has no output of its own.
class BallCtrlInstance final : public InputFrame<BallCtrlRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kHorizontal, kVertical };
    // Under the row of the Ball list.
    static constexpr InputDecl kInputs[] = {
        {kHorizontal, "", " Horizontal Speed", "Horizontal Ball Speed 0-127", 1},
        {kVertical, "", " Vertical Speed", "Vertical Ball Speed 0-127", 2},
    };

    std::uint8_t Chosen = 0;     // the index of the Ball driven, as the list shows it (index + 1)
    std::uint8_t LastSpeedX = 0;  // the speeds handed on last
    std::uint8_t LastSpeedY = 0;
    std::uint8_t BallOut = 0;    // the chosen Ball's output as last seen; the lamp is lit while it is non-zero
    std::uint8_t ShownHit = 0;   // the box: the last hit seen, 0 once both speeds are 0

    void UpdateModule() override;
    // Recalls the connections and the chosen Ball.
    void PatchChange() override;
    void PatchStore() override;

    // The entries of the Ball list, named 1, 2, ...: one per Ball slot, free ones included; one while no
    // Ball has ever been made.
    int ballChoices() const;
    // A choice in the list; the Ball is driven from the next change of an input on.
    void chooseBall(int index);

private:
    std::uint8_t chosenBallOutput() const;
};

using BallCtrl = ModuleType<BallCtrlInstance>;

}  // namespace veltmark
