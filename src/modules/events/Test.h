#pragma once
#include <array>
#include <cstdint>

#include "modules/InputFrame.h"

namespace veltmark {

// Its two connections, then per snapshot the chosen test.
struct TestRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> TestIndex{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(TestIndex);
    }
};

// One of fifteen tests on A and B: comparisons, the File status beside A's source, the matrices' frozen
// flags and the change of A since the previous update.
class TestInstance final : public InputFrame<TestRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kA, kB };
    static constexpr InputDecl kInputs[] = {
        {kA, "", " Input A", "Value \"A\" to be tested", 0},
        {kB, "", " Input B", "Value \"B\" to be tested", 1},
    };
    // The list's items, in the order of their test numbers.
    static constexpr const char* kTests[] = {"EQ", "GE", "GT", "LE", "LT", "NE", "FB", "FE",
                                             "FT", "FF", "MF", "AD", "CH", "CG", "CL"};
    static constexpr int kTestCount = static_cast<int>(std::size(kTests));

    // The test as recalled or picked. A stored byte beyond the list is kept as it is and tests nothing.
    std::uint8_t TestIndex = 0;
    std::uint8_t PrevA = 0;  // A at the previous update

    // The list entry shown as chosen; -1 for a stored test the list does not hold.
    int shownTest() const { return TestIndex < kTestCount ? TestIndex : -1; }
    // What picking list entry `entry` does: tested from the next update, stored with the next snapshot store.
    void choose(int entry);

    // The result of test `index` on these values; 0 for an index outside the list.
    static std::uint8_t evaluate(int index, int a, int b, int prevA, int status, std::uint8_t frozen);

    // A new or loaded panel shows 127 until its first result, which it writes whatever it is.
    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

private:
    bool written_ = false;
};

using Test = ModuleType<TestInstance>;

}  // namespace veltmark
