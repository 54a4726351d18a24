/*
 * On each update, evaluate turns the chosen test number into a 0/127 flag or a change size.
 * UpdateModule feeds it A, B, the previous A, the bus byte 128 past A's source and A's frozen
 * flag. After Form_Load the first result is sent whatever it is; later ones only when they change.
 */
#include "modules/events/Test.h"

#include <cstdlib>

namespace veltmark {

std::uint8_t TestInstance::evaluate(int index, int a, int b, int prevA, int status, std::uint8_t frozen) {
    const auto yes = [](bool c) { return static_cast<std::uint8_t>(c ? 127 : 0); };
    const int change = a - prevA;
    switch (index) {
    case 0: return yes(a == b);
    case 1: return yes(a >= b);
    case 2: return yes(a > b);
    case 3: return yes(a <= b);
    case 4: return yes(a < b);
    case 5: return yes(a != b);
    // Tests 6 to 8 compare the status's low two bits; 9 passes when any higher bit is set.
    case 6: return yes((status & 3) == 2);
    case 7: return yes((status & 3) == 3);
    case 8: return yes((status & 3) == 1);
    case 9: return yes(status > 3);
    case 10: return yes((frozen & b) != 0);
    case 11: return yes(std::abs(change) >= b);
    // A and prevA are bytes, so the change lies within -255 to 255: A 10 after 30 gives CH 20, CG
    // 0, CL 20.
    case 12: return static_cast<std::uint8_t>(std::abs(change));
    case 13: return static_cast<std::uint8_t>(change > 0 ? change : 0);
    case 14: return static_cast<std::uint8_t>(change < 0 ? -change : 0);
    default: return 0;
    }
}

void TestInstance::choose(int entry) {
    if (entry >= 0 && entry < kTestCount) TestIndex = static_cast<std::uint8_t>(entry);
}

void TestInstance::Form_Load() {
    Out = 127;
    written_ = false;
}

void TestInstance::UpdateModule() {
    const std::uint8_t a = input(kA);
    // The byte a block beyond A's source: a File module's status; past the bus end there is none.
    const int statusAddress = In[kA].addr + 128;
    const int status = statusAddress < kBusSize ? bus_[statusAddress] : 0;
    const std::uint8_t frozen = engine_.xtras.MatrixFrozen[a & 127];
    const std::uint8_t out = evaluate(TestIndex, a, input(kB), PrevA, status, frozen);
    // Stored after evaluate, so tests 11 to 14 compare against the previous update's A.
    PrevA = a;
    if (written_) {
        sendOnChange(out);
    } else {
        written_ = true;
        send(out);
    }
}

void TestInstance::PatchChange() {
    recallInputs();
    TestIndex = rec().TestIndex[snapshot()];
}

void TestInstance::PatchStore() {
    storeInputs();
    rec().TestIndex[snapshot()] = TestIndex;
}

}  // namespace veltmark
