#pragma once
#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"

namespace veltmark {

// The math panels' faces, in twips: 1290 wide, the output box in the top right corner, the input buttons
// in a column under the name row. Where the column stands, and where the lamp sits, differs by type.
namespace MathFace {

inline constexpr QRect kOut = PanelStyle::twips(945, 15, 330, 225);

// Divide, Modulus and Percent: captions left of buttons standing right; no lamp.
inline constexpr InputFace kCaptioned{
    .width = 1290,
    .captionLeft = 30,
    .captionWidth = 300,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = kOut,
    .lampPlace = {},
};

// Multiply, Add, Add2, Unity and Minus: buttons at the left edge, the lamp under the output box.
inline constexpr InputFace kPlain{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 0,
    .buttonLeft = 15,
    .buttonWidth = 900,
    .outPlace = kOut,
    .lampPlace = PanelStyle::twips(1035, 360, 150, 150),
    .lampCaptionPlace = PanelStyle::twips(990, 540, 225, 165),
};

// MulAdd, MulDiv and AddDiv: an operator sign left of each button, the lamp under the output box.
inline constexpr InputFace kOperators{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 90,
    .buttonLeft = 135,
    .buttonWidth = 900,
    .outPlace = kOut,
    .lampPlace = PanelStyle::twips(1065, 345, 150, 150),
    .lampCaptionPlace = PanelStyle::twips(1035, 525, 225, 165),
};

}  // namespace MathFace
}  // namespace veltmark
