#pragma once
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

struct UFVFace {
    static constexpr UFType kUFType = UFType::UFV;
    static constexpr bool kClocked = false;
    static constexpr int kNewCount = 3;
};

// UFV: up to four inputs and no clock; evaluates its slot on every update.
class UFVInstance final : public UFFrame<UFVFace> {
public:
    using UFFrame::UFFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Input 1", "In 1", 0},
                                            {1, "", " Input 2", "In 2", 1},
                                            {2, "", " Input 3", "In 3", 2},
                                            {3, "", " Input 4", "In 4", 3}};
};
using UFV = ModuleType<UFVInstance>;

}  // namespace veltmark::userfunc
