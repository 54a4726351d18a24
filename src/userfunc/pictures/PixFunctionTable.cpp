/*
 * Lists the picture functions that the parser receives, in the order RegisterPixFunctions defines
 * them through pixFunctionTable. Each entry gives the definition text the parser reads, with
 * argument names and default values, then the callback, then an optional bare-word alias.
 */
#include "userfunc/pictures/PixFunctions.h"

namespace veltmark::userfunc {

namespace {

// Only entries with empty parentheses carry an alias. PixLoad's default size of 9 matches none of
// the sizes it acts on, so a load without a size keeps the picture's own size and the window's.
constexpr PixEntry kPixFunctions[] = {
    {"PixOn()", PixOn, "PixOn"},
    {"PixOff()", PixOff, "PixOff"},
    {"PixOnTop(1)", PixOnTop},
    {"PixShow(1)", PixShow},
    {"PixAutoRepaint(1)", PixAutoRepaint},
    {"PixRepaint()", PixRepaint, "PixRepaint"},
    {"PixFrameWidth()", PixFrameWidth, "PixFrameWidth"},
    {"PixFrameHeight()", PixFrameHeight, "PixFrameHeight"},
    {"PixScreenWidth()", PixScreenWidth, "PixScreenWidth"},
    {"PixScreenHeight()", PixScreenHeight, "PixScreenHeight"},
    {"PixMouse(2)", PixMouse},
    {"PixFreeze(1)", PixFreeze},
    {"PixFill(1)", PixFill},
    {"PixDot(x,y,s=0,f=0)", PixDot},
    {"PixRDot(2)", PixRDot},
    {"PixSave(n=-1, f$='Pix', s$='c:\\graphics', e$='bmp')", PixSave},
    {"PixLoad(n=-1, f$='Pix', s$='c:\\graphics', e$='bmp', size=9)", PixLoad},
    {"PixMove(2)", PixMove},
    {"PixSize(x1,y1=0)", PixSize},
    {"PixFlip(1)", PixFlip},
    {"PixFrame(1)", PixFrame_},
    {"PixDrawMode(1)", PixDrawMode},
    {"PixPenStyle(1)", PixPenStyle},
    {"PixPenWidth(1)", PixPenWidth},
    {"PixPenColor(1)", PixPenColor},
    {"PixFillColor(1)", PixFillColor},
    {"PixFillStyle(1)", PixFillStyle},
    {"PixLine(x1,y1,x2,y2,s=0)", PixLine},
    {"PixEllipse(x1,y1,x2,y2,s=0)", PixEllipse},
    {"PixRect(x1,y1,x2,y2,s=0)", PixRect},
    {"PixShadow(x,y,c)", PixShadow},
    {"PixShapeSet(s,b,w,c)", PixShapeSet},
    {"PixShapeBand(s,w,h,c)", PixShapeBand},
    {"PixPatternSet(s,c,b)", PixPatternSet},
    {"PixShape(x1,y1,x2,y2, s, n=0)", PixShape},
    {"PixFont(f$='', size=999, bold=999, italic=999, under=999, strike=999)", PixFont},
    {"PixText(x1=0.001, y1=0.001, f$='aFvTz9')", PixText},
    {"PixFontColor(1)", PixFontColor},
    {"PixNumFrames(1)", PixNumFrames},
    {"PixMaxFrame()", PixMaxFrame, "PixMaxFrame"},
    {"PixActive(1)", PixActive},
    {"PixToolTip(s$='')", PixToolTip},
};

}  // namespace

// The span views a static array, so it stays valid for the whole run.
std::span<const PixEntry> pixFunctionTable() { return kPixFunctions; }

}  // namespace veltmark::userfunc
