#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// The record of a type that stores, beside its connections, the item chosen in its list per snapshot as a
// byte, and `SpareBytes` more bytes that it never reads, carried so that a patch saves back as it was read.
template <int N, int SpareBytes>
struct ListRecord : ModuleRecordHead {
    InputTable<N> In;
    std::array<std::uint8_t, kSnapshots> Choice{};
    std::array<std::uint8_t, SpareBytes> Reserved{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Choice);
        if constexpr (SpareBytes > 0) io.u8s(Reserved);
    }
};

// The instance base of a type with a list of `Items` choices, recalled and stored with the connections.
// The byte is kept as recalled, so that storing it back changes nothing; one outside the list, which only
// a damaged file holds, plays the first item.
template <class R, int Items>
class ListFrame : public InputFrame<R> {
public:
    using InputFrame<R>::InputFrame;
    static constexpr int kItems = Items;

    std::uint8_t Choice = 0;

    int chosen() const { return Choice < Items ? Choice : 0; }
    // What picking an item does; items outside the list are ignored.
    void choose(int item) {
        if (item >= 0 && item < Items) Choice = static_cast<std::uint8_t>(item);
    }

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
