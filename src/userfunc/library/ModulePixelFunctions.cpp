// Functions on the pictures that module panels show: points of an Image's shown frame, its draw mode,
// clearing its drawing, points of an Info Picture, and packing a colour. An instance is its index I32(mid) And 127; before the type's
// first instance, or where the instance was deleted, a function changes nothing and gives 0. They run
// inside an evaluation, which holds the engine lock, as every operation on an Image's picture does.
#include <algorithm>
#include <cstdint>
#include <span>

#include "modules/display/InfoPic.h"
#include "modules/fractals/Imagex.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/LiveInstance.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

ImagexInstance* imageOf(const CallArgs& call) {
    return liveInstance<Imagex>(library(call).engine, TypeId::Imagex, basic::toLong(call.args[0]) & 127);
}

// A coordinate of the 128 x 128 frame: only the low 7 bits count, so 130 is 2 and -1 is 127.
int pointOf(double v) { return basic::toLong(v) & 127; }

double PEN(const CallArgs& call) {
    if (ImagexInstance* image = imageOf(call)) image->setDrawMode(basic::toInteger(call.args[1]));
    return 0.0;
}

double ClsPix(const CallArgs& call) {
    if (ImagexInstance* image = imageOf(call)) image->clearDrawing();
    return 0.0;
}

double RPix(const CallArgs& call) {
    const ImagexInstance* image = imageOf(call);
    return image != nullptr ? image->shownPoint(pointOf(call.args[1]), pointOf(call.args[2])) : 0.0;
}

double WPix(const CallArgs& call) {
    if (ImagexInstance* image = imageOf(call))
        image->drawPoint(pointOf(call.args[1]), pointOf(call.args[2]), basic::toLong(call.args[3]));
    return 0.0;
}

// An Info Picture is read in its own pixels, the point as it comes: -1 off the picture.
double InfoPix(const CallArgs& call) {
    const InfoPicInstance* note = infoPicture(library(call).engine, basic::toLong(call.args[0]) & 127);
    return note != nullptr ? note->pixelAt(static_cast<float>(call.args[1]), static_cast<float>(call.args[2])) : 0.0;
}

// Each component is held to 0..255, so that the parts never run into each other.
double RGB(const CallArgs& call) {
    const auto part = [&](int i) { return std::clamp<std::int32_t>(basic::toInteger(call.args[i]), 0, 255); };
    return part(0) + 256.0 * part(1) + 65536.0 * part(2);
}

constexpr LibraryEntry kModulePixelFunctions[] = {
    fn("PEN(2)", PEN),
    fn("ClsPix(1)", ClsPix),
    fn("RPix(mid,x,y)", RPix),
    fn("WPix(mid,x,y,c)", WPix),
    fn("RGB(r,g,b)", RGB),
    fn("InfoPix(mid,x,y)", InfoPix),
};

}  // namespace

std::span<const LibraryEntry> modulePixelFunctions() { return kModulePixelFunctions; }

}  // namespace veltmark::userfunc
