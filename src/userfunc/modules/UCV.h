#pragma once
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

struct UCVFace {
    static constexpr UFType kUFType = UFType::UCV;
    static constexpr bool kClocked = true;
    static constexpr int kNewCount = 2;
};

// UCV: a clock and up to four inputs; evaluates its slot on each rise of the clock, on every update while
// the clock is 126.
class UCVInstance final : public UFFrame<UCVFace> {
public:
    using UFFrame::UFFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Clock", "Strobe to process; Turbo (126)  = continuous", 0},
                                            {1, "", " Input 1", "In 1", 1},
                                            {2, "", " Input 2", "In 2", 2},
                                            {3, "", " Input 3", "In 3", 3},
                                            {4, "", " Input 4", "In 4", 4}};
};
using UCV = ModuleType<UCVInstance>;

}  // namespace veltmark::userfunc
