#pragma once
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

struct UCXVFace {
    static constexpr UFType kUFType = UFType::UCXV;
    static constexpr bool kClocked = true;
    static constexpr bool kClockLast = true;
    static constexpr int kNewCount = 0;
    static constexpr int kValueInputs = 16;
    static constexpr UFLeds kLeds = UFLeds::Lamps;
    static constexpr bool kLabel = true;
};

// UCXV: up to sixteen inputs, a lamp beside each and one beside the clock, and a text line; evaluates its
// slot on each rise of the clock, on every update while the clock is 126. The clock is its last input.
class UCXVInstance final : public UFFrame<UCXVFace> {
public:
    using UFFrame::UFFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Input 1", "In 1", 1},
                                            {1, "", " Input 2", "In 2", 2},
                                            {2, "", " Input 3", "In 3", 3},
                                            {3, "", " Input 4", "In 4", 4},
                                            {4, "", " Input 5", "In 5", 5},
                                            {5, "", " Input 6", "In 6", 6},
                                            {6, "", " Input 7", "In 7", 7},
                                            {7, "", " Input 8", "In 8", 8},
                                            {8, "", " Input 9", "In 9", 9},
                                            {9, "", " Input 10", "In 10", 10},
                                            {10, "", " Input 11", "In 11", 11},
                                            {11, "", " Input 12", "In 12", 12},
                                            {12, "", " Input 13", "In 13", 13},
                                            {13, "", " Input 14", "In 14", 14},
                                            {14, "", " Input 15", "In 15", 15},
                                            {15, "", " Input 16", "In 16", 16},
                                            {16, "", " Clock", "Strobe to process; Turbo (126)  = continuous", 0}};
};
using UCXV = ModuleType<UCXVInstance>;

}  // namespace veltmark::userfunc
