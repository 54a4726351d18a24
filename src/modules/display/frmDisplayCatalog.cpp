/*
 * Builds the panel for a display module type, with one panel class per type. IPLink alone has no
 * class of its own and uses the shared input-column panel laid out by kLinkFace. Each call creates
 * a new panel and passes the desktop, type and index through unchanged. A type outside this group
 * yields nullptr, so a caller can try another group's catalog.
 */
#include "modules/display/frmDisplayCatalog.h"

#include "gui/InputColumnPanel.h"
#include "modules/display/IPLink.h"
#include "modules/display/frmBits.h"
#include "modules/display/frmInfo.h"
#include "modules/display/frmInfoButPic.h"
#include "modules/display/frmInfoButton.h"
#include "modules/display/frmInfoPic.h"
#include "modules/display/frmMeter.h"
#include "modules/display/frmPitch.h"
#include "modules/display/frmTNames.h"
#include "modules/display/frmTempox.h"
#include "modules/display/frmToneTbl.h"

namespace veltmark {
namespace {

// Link's face: "Send" and "Chan" left of the two buttons, the output in the top right corner.
constexpr InputFace kLinkFace{
    .width = 1290,
    .captionLeft = 0,
    .captionWidth = 375,
    .buttonLeft = 390,
    .buttonWidth = 900,
    .outPlace = PanelStyle::twips(945, 15, 330, 225),
    .lampPlace = {},
};

}  // namespace

PanelBase* makeDisplayPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Meter: return new frmMeter(desktop, type, index);
    case TypeId::Pitch: return new frmPitch(desktop, type, index);
    case TypeId::Bits: return new frmBits(desktop, type, index);
    // The column panel places the captions in the first 375 twips and starts the buttons at 390,
    // just to their right. The output sits at 945, over the right end of the 900-twip buttons.
    case TypeId::IPLink: return new InputColumnPanel<IPLinkInstance>(desktop, type, index, kLinkFace);
    case TypeId::Tempox: return new frmTempox(desktop, type, index);
    case TypeId::ToneTbl: return new frmToneTbl(desktop, type, index);
    case TypeId::Tnames: return new frmTNames(desktop, type, index);
    case TypeId::Info: return new frmInfo(desktop, type, index);
    case TypeId::InfoButton: return new frmInfoButton(desktop, type, index);
    case TypeId::InfoPic: return new frmInfoPic(desktop, type, index);
    case TypeId::InfoButPic: return new frmInfoButPic(desktop, type, index);
    // Only the eleven display types get a panel here.
    default: return nullptr;
    }
}

}  // namespace veltmark
