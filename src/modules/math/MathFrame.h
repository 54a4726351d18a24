#pragma once
#include <cstdint>

#include "engine/BasicMath.h"
#include "modules/InputFrame.h"

namespace veltmark {

// The frame of the math types whose result may exceed a byte: a result above 127 goes out as 127 and
// lights the overflow lamp "Ovr". Output and lamp change apart, so a result moving between exactly 127
// and a capped 127 rewrites nothing but the lamp.
template <class R>
class CappedFrame : public InputFrame<R> {
public:
    using InputFrame<R>::InputFrame;
    static constexpr OutputShown kShows = OutputShown::BoxAndLamp;
    static constexpr const char* kLampCaption = "Ovr";

protected:
    // A result below 0 goes out as 0 with the lamp dark: the bus holds 0..127 only.
    void sendCapped(int result) {
        this->sendOnChange(static_cast<std::uint8_t>(basic::clampTo7Bits(result)));
        this->setLamp(result > 127);
    }
};

}  // namespace veltmark
