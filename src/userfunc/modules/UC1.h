#pragma once
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

struct UC1Face {
    static constexpr UFType kUFType = UFType::UC1;
    static constexpr bool kClocked = true;
    static constexpr int kNewCount = 3;
    static constexpr int kValueInputs = 1;
    static constexpr int kButtons = 3;
    static constexpr UFLeds kLeds = UFLeds::Buttons;
    static constexpr bool kLabel = true;
    using Record = UFButtonsRecord<2>;
};

// UC1: a clock, one input and three press buttons read as In2 .. In4; evaluates its slot on each rise of
// the clock, on every update while the clock is 126.
class UC1Instance final : public UFFrame<UC1Face> {
public:
    using UFFrame::UFFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Clock", "Clock In", 0}, {1, "", " Input 1", "In 1", 1}};
    static constexpr const char* kButtonTips[] = {"In 2: pressed=1", "In 3: pressed=1", "In 4: pressed=1"};
};
using UC1 = ModuleType<UC1Instance>;

}  // namespace veltmark::userfunc
