#pragma once
#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"

namespace veltmark {

// The process panels' face, in twips: the name row on top, then one row per input with its caption left
// of its button, as wide as the room there allows; the output's box in the top right corner.
inline constexpr InputFace kProcessFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 385,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = {},
};

}  // namespace veltmark
