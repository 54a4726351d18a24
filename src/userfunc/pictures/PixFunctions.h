// The picture functions as the parser calls them, and what their groups share.
#pragma once
#include <QPainter>
#include <span>

#include "engine/BasicMath.h"
#include "userfunc/parser/ExprProgram.h"
#include "userfunc/pictures/PixFrames.h"

namespace veltmark::userfunc {

// One registered function; the functions without arguments may also be written without parentheses.
struct PixEntry {
    const char* definition;
    Callback callback;
    const char* alias = nullptr;
};

// All picture functions in their registration order.
std::span<const PixEntry> pixFunctionTable();

inline PixFrames& pix(const CallArgs& call) { return *static_cast<PixFrames*>(call.user); }
inline std::int16_t i16(double x) { return basic::toInteger(x); }
inline std::int32_t i32(double x) { return basic::toLong(x); }
inline int limited(double x, int lo, int hi) { return std::clamp<int>(i16(x), lo, hi); }

// A painter on the frame's picture with its pen, fill and draw mode, without antialiasing. Null when the
// draw mode leaves the picture as it is.
struct PixPainter {
    PixPainter(PixFrames& frames, PixFrame& frame);
    bool active() const { return painter.isActive(); }
    QPainter painter;
};

// The line of a guide being recorded: inverted, one pixel wide, whatever the frame's pen.
void drawGuideSegment(PixFrames& frames, PixFrame& frame, float x1, float y1, float x2, float y2);

// Frames and files.
double PixOn(const CallArgs&);
double PixOff(const CallArgs&);
double PixOnTop(const CallArgs&);
double PixShow(const CallArgs&);
double PixAutoRepaint(const CallArgs&);
double PixRepaint(const CallArgs&);
double PixFrameWidth(const CallArgs&);
double PixFrameHeight(const CallArgs&);
double PixScreenWidth(const CallArgs&);
double PixScreenHeight(const CallArgs&);
double PixMouse(const CallArgs&);
double PixFreeze(const CallArgs&);
double PixSave(const CallArgs&);
double PixLoad(const CallArgs&);
double PixMove(const CallArgs&);
double PixSize(const CallArgs&);
double PixFlip(const CallArgs&);
double PixFrame_(const CallArgs&);
double PixNumFrames(const CallArgs&);
double PixMaxFrame(const CallArgs&);
double PixActive(const CallArgs&);
double PixToolTip(const CallArgs&);

// Drawing.
double PixFill(const CallArgs&);
double PixDot(const CallArgs&);
double PixRDot(const CallArgs&);
double PixDrawMode(const CallArgs&);
double PixPenStyle(const CallArgs&);
double PixPenWidth(const CallArgs&);
double PixPenColor(const CallArgs&);
double PixFillColor(const CallArgs&);
double PixFillStyle(const CallArgs&);
double PixLine(const CallArgs&);
double PixEllipse(const CallArgs&);
double PixRect(const CallArgs&);
double PixShadow(const CallArgs&);
double PixShapeSet(const CallArgs&);
double PixShapeBand(const CallArgs&);
double PixPatternSet(const CallArgs&);
double PixShape(const CallArgs&);
double PixFont(const CallArgs&);
double PixText(const CallArgs&);
double PixFontColor(const CallArgs&);

// Combining, effects, palettes and guides.
double PixCopy(const CallArgs&);
double PixCombine(const CallArgs&);
double PixUnderlay(const CallArgs&);
double PixProtect(const CallArgs&);
double PixClobber(const CallArgs&);
double PixRotate(const CallArgs&);
double PixShear(const CallArgs&);
double PixEmboss(const CallArgs&);
double PixMosaic(const CallArgs&);
double PixOilify(const CallArgs&);
double PixPosterize(const CallArgs&);
double PixSolarize(const CallArgs&);
double PixSharpen(const CallArgs&);
double PixSoften(const CallArgs&);
double PixFilter(const CallArgs&);
double PixGamma(const CallArgs&);
double PixIntensity(const CallArgs&);
double PixContrast(const CallArgs&);
double PixPalMake(const CallArgs&);
double PixPalShow(const CallArgs&);
double PixPalFetch(const CallArgs&);
double PixPalStore(const CallArgs&);
double PixCreateGuide(const CallArgs&);
double PixLoadGuide(const CallArgs&);
double PixShowGuide(const CallArgs&);
double PixGuideX(const CallArgs&);
double PixGuideY(const CallArgs&);

}  // namespace veltmark::userfunc
