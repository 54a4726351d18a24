#include "modules/fractals/ImgOut.h"

#include <algorithm>

#include "engine/BasicMath.h"
#include "modules/fractals/Colorx.h"
#include "modules/fractals/Imagex.h"
#include "platform/BitsAndColours.h"

namespace veltmark {

int ImgOutInstance::attributeOf(int which, std::int32_t c) {
    const auto hls = [c] {
        HlsColor h;
        Colorx::RgbToHls(h, c);
        return h;
    };
    switch (which) {
    case 0: return ImagexInstance::colourCode(c);
    case 1: return (GreyLevel(c) & 255) >> 1;
    case 2: case 3: case 4: return ByteOf(c, which - 2) >> 1;
    case 5: case 6: case 7: case 8: return ByteOf(RgbToCmyk(c), which - 5) >> 1;
    case 9: return hls().Hue / 2;
    case 10: return hls().Sat / 2;
    case 11: return hls().Lum / 2;
    default: return 0;
    }
}

int ImgOutInstance::imageCount() const { return imageSlots(engine_); }

// X and Y beyond 127, which no patch of 7-bit values sends, wrap onto the picture. A chosen Image that
// the engine does not hold leaves everything as it is.
void ImgOutInstance::UpdateModule() {
    const int x = input(kX) & 127, y = input(kY) & 127;
    if (x == LastX && y == LastY) return;
    const ImageRecord* image = imageRecord(engine_, Image);
    if (!image) return;
    const std::int32_t c = Rgb15To24(image->Pixels[y * ImagexInstance::kSide + x]);
    const double scaled = basic::roundHalfEven(input(kScale) / 127.0 * attributeOf(Attribute, c));
    send(static_cast<std::uint8_t>(std::min(static_cast<int>(scaled) + input(kOffset), 127)));
    if (dotOn()) {
        if (Raster128* shown = imageShown(engine_, Image)) {
            shown->Pixels[LastY * ImagexInstance::kSide + LastX] = LastColour;
            shown->Pixels[y * ImagexInstance::kSide + x] = ImagexInstance::kWhite;
            ++shown->Changes;
        }
    }
    LastColour = c;
    LastX = x;
    LastY = y;
}

// Unticking the box takes the mark off the Image's frame.
void ImgOutInstance::showDot(std::uint8_t dot) {
    if (dot == 0 && dotOn()) {
        if (Raster128* shown = imageShown(engine_, Image)) {
            shown->Pixels[LastY * ImagexInstance::kSide + LastX] = LastColour;
            ++shown->Changes;
        }
    }
    Dot = dot;
}

// A stored Image beyond the list, which only a damaged file or a patch without its Images holds, reads
// the last one listed.
void ImgOutInstance::PatchChange() {
    recallInputs();
    showDot(rec().DotOn[snapshot()]);
    Image = static_cast<std::uint8_t>(std::min<int>(rec().ImageIndex[snapshot()], imageCount() - 1));
    Attribute = rec().Attribute[snapshot()];
}

void ImgOutInstance::PatchStore() {
    storeInputs();
    rec().DotOn[snapshot()] = Dot;
    rec().ImageIndex[snapshot()] = Image;
    rec().Attribute[snapshot()] = Attribute;
}

}  // namespace veltmark
