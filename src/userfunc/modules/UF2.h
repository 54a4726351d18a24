#pragma once
#include "userfunc/modules/UFFrame.h"

namespace veltmark::userfunc {

struct UF2Face {
    static constexpr UFType kUFType = UFType::UF2;
    static constexpr bool kClocked = false;
    static constexpr int kNewCount = 2;
    static constexpr int kValueInputs = 2;
    static constexpr int kButtons = 2;
    static constexpr UFLeds kLeds = UFLeds::Buttons;
    static constexpr bool kLabel = true;
    using Record = UFButtonsRecord<2>;
};

// UF2: two inputs and two press buttons read as In3 and In4; evaluates its slot on every update.
class UF2Instance final : public UFFrame<UF2Face> {
public:
    using UFFrame::UFFrame;
    static constexpr InputDecl kInputs[] = {{0, "", " Input 1", "In 1", 0}, {1, "", " Input 2", "In 2", 1}};
    static constexpr const char* kButtonTips[] = {"In3: pressed=1", "In 4: pressed=1"};
};
using UF2 = ModuleType<UF2Instance>;

}  // namespace veltmark::userfunc
