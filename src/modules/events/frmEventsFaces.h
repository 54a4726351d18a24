#pragma once
#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"

namespace veltmark {

// The events panels' face, in twips: 1290 wide, the output box in the top right corner, the input buttons
// in a column under the name row with their captions at their left.
namespace EventsFace {

inline constexpr InputFace kCaptioned{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 345,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = PanelStyle::twips(1140, 60, 150, 150),
};

// Test: the buttons at the left edge, its list at their right, 1515 wide.
inline constexpr InputFace kTest{
    .width = 1515,
    .captionLeft = 0,
    .captionWidth = 0,
    .buttonLeft = 15,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(1155, 30, 330, 225),
    .lampPlace = {},
};

// Delay Tap: its one button at the left edge, the list of Delays at its right, 1410 wide.
inline constexpr InputFace kTap{
    .width = 1410,
    .captionLeft = 0,
    .captionWidth = 0,
    .buttonLeft = 15,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(1065, 15, 330, 225),
    .lampPlace = {},
};

}  // namespace EventsFace
}  // namespace veltmark
