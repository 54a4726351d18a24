#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// The record of a type that stores, beside its connections, one check box per snapshot as a byte (1 for
// ticked), and with `Reserved` 128 more bytes that it never reads, carried so that a patch saves back as
// it was read.
template <int N, bool Reserved>
struct ChoiceRecord : ModuleRecordHead {
    InputTable<N> In;
    std::array<std::uint8_t, kSnapshots> Choice{};
    std::array<std::uint8_t, Reserved ? kSnapshots : 0> Spare{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Choice);
        if constexpr (Reserved) io.u8s(Spare);
    }
};

// The instance base of such a type: the check box is recalled and stored with the connections. The byte
// is kept as recalled, so that storing it back changes nothing; anything but 1 reads as unticked.
template <class R>
class ChoiceFrame : public InputFrame<R> {
public:
    using InputFrame<R>::InputFrame;

    std::uint8_t Choice = 0;  // unticked on a new panel, as a new record holds 0

    bool ticked() const { return Choice == 1; }
    // What a click on the box does; it takes effect at the next clock.
    void setTicked(bool on) { Choice = on ? 1 : 0; }

    void PatchChange() override {
        this->recallInputs();
        Choice = this->rec().Choice[this->snapshot()];
    }
    void PatchStore() override {
        this->storeInputs();
        this->rec().Choice[this->snapshot()] = Choice;
    }
};

}  // namespace veltmark
