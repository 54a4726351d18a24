#pragma once
#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"
#include "gui/widgets/RoundLamp.h"

namespace veltmark {

// The clock panels' face, in twips: the name row on top, then one row per input with its caption left of
// its button; the output's box or lamp in the top right corner.
inline constexpr InputFace kClockFace{
    .width = 1440,
    .captionLeft = 30,
    .captionWidth = 360,
    .buttonLeft = 420,
    .buttonWidth = 990,
    .outPlace = PanelStyle::twips(1080, 15, 330, 225),
    .lampPlace = PanelStyle::twips(1245, 30, 165, 165),
};

}  // namespace veltmark
