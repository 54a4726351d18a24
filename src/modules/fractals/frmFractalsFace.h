#pragma once
#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"

namespace veltmark {

// The fractals group's face, in twips: 1290 wide, the output box in the top right corner, the input
// buttons in a column under the name row with their captions at their left.
inline constexpr InputFace kFractalsFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 345,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = {},
};

}  // namespace veltmark
