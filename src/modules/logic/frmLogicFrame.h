#pragma once
#include <QCheckBox>
#include <QString>

#include "gui/InputColumnPanel.h"
#include "gui/PanelStyle.h"

namespace veltmark {

// The logic panels' face, in twips: the name row on top, then one row per input with its caption left of
// its button; the output's box or lamp in the top right corner.
inline constexpr InputFace kLogicFace{
    .width = 1290,
    .captionLeft = 30,
    .captionWidth = 330,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = PanelStyle::twips(1065, 45, 150, 150),
};

// A check box holding a per-snapshot setting of a logic panel; it never keeps the keyboard focus.
QCheckBox* addSettingBox(QWidget* panel, const QString& caption, const QString& tip, QRect place);

// Ticks a setting box to what the instance holds, without raising its click.
void showSetting(QCheckBox& box, bool ticked);

}  // namespace veltmark
