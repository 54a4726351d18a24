// Frames and picture files: showing, sizing and moving the frames, switching between them, the mouse over
// them, and pictures loaded and saved as numbered files.
#include <QImageReader>
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/Engine.h"
#include "userfunc/parser/UCFastMath.h"
#include "userfunc/pictures/PixFunctions.h"

namespace veltmark::userfunc {

namespace {

// A size code of PixSize: an argument matching either x or alt picks width by height, so
// PixSize(2) and PixSize(320) both give 320 by 240. No x equals any alt, so an argument matches
// one entry at most.
struct Preset {
    double x;
    double alt;
    std::int16_t width, height;
};
constexpr Preset kPresets[] = {
    {0, 128, 128, 128}, {1, 160, 160, 120}, {2, 320, 320, 240},
    {3, 640, 640, 480}, {4, 800, 800, 600}, {5, 1024, 1024, 768},
};

// Does nothing for a frame already hidden, so no change notice is sent; onTop is cleared too, so
// the frame is not on top when it is next shown.
void hide(PixFrames& frames, PixFrame& f) {
    if (!f.shown) return;
    f.onTop = false;
    f.shown = false;
    frames.changed(f);
}

// The name of a numbered picture file: "<name><nnn>.<ext>", or "<name>.<ext>" for a negative number.
std::filesystem::path pictureFile(PixFrames& frames, const CallArgs& call, std::string_view ext) {
    // text(2) is the base name and args[0] the number; %03ld pads to three digits at least, so n =
    // 7, "Pix" and "bmp" give "Pix007.bmp", 1234 gives "Pix1234.bmp" and -1 gives "Pix.bmp".
    std::string name(call.text(2));
    const double n = call.args[0];
    if (n >= 0) {
        char digits[16];
        std::snprintf(digits, sizeof digits, "%03ld", static_cast<long>(basic::toLong(n)));
        name += digits;
    }
    name += ".";
    name += ext;
    // The folder argument, text(3), is resolved by filePath.
    return frames.filePath(call.text(3), name);
}

std::string lowered(std::string_view text) {
    std::string out(text);
    // The cast to unsigned char keeps std::tolower's argument in its defined range for bytes above
    // 127.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

double PixOn(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    // Showing a hidden frame remakes its picture through PixSetSize at the shared FrameWidth by
    // FrameHeight, so the picture starts blank; a frame already shown keeps its picture and gets
    // no notice.
    if (!f.shown) {
        frames.PixSetSize(f);
        f.shown = true;
        frames.changed(f);
    }
    return 0;
}

double PixOff(const CallArgs& call) {
    hide(pix(call), pix(call).current());
    return 0;
}

double PixShow(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    // Unlike PixOn, showing keeps an existing picture; picture() only makes a blank one when there
    // is none yet.
    if (call.args[0] == 0) {
        hide(frames, f);
    } else if (!f.shown) {
        frames.picture(f);
        f.shown = true;
        frames.changed(f);
    }
    return 0;
}

double PixOnTop(const CallArgs& call) {
    PixFrame& f = pix(call).current();
    f.onTop = call.args[0] != 0;
    pix(call).changed(f);
    return 0;
}

double PixAutoRepaint(const CallArgs& call) {
    // This flag decides whether picture-only changes, such as PixFlip and PixLoad, reach the
    // window at once.
    pix(call).current().autoRepaint = call.args[0] != 0;
    return 0;
}

double PixRepaint(const CallArgs& call) {
    // changed() without the picture flag notifies even when autoRepaint is off.
    pix(call).changed(pix(call).current());
    return 0;
}

double PixFrameWidth(const CallArgs& call) { return pix(call).FrameWidth; }
double PixFrameHeight(const CallArgs& call) { return pix(call).FrameHeight; }
double PixScreenWidth(const CallArgs& call) { return pix(call).screenWidth_; }
double PixScreenHeight(const CallArgs& call) { return pix(call).screenHeight_; }

double PixMouse(const CallArgs& call) {
    // Frames are counted from 1 here; a number outside the frames, or a selector other than 0 to
    // 6, gives 0.
    const PixFrame* f = pix(call).frame(i16(call.args[0] - 1));
    if (f == nullptr) return 0;
    const double k = call.args[1];
    if (k == 0) return f->MouseFlag;
    if (k == 1) return f->MouseButton;
    if (k == 2) return f->MouseShift;
    if (k == 3) return f->MouseX;
    if (k == 4) return f->MouseY;
    if (k == 5) return f->RawX;
    if (k == 6) return f->RawY;
    return 0;
}

double PixFreeze(const CallArgs& call) {
    PixFrame& f = pix(call).current();
    // Freeze is stored as -1 for on; while it is nonzero, mousePressed tracks presses instead of
    // letting the window be dragged. Either setting also ends a guide recording in progress.
    f.Freeze = call.args[0] != 0 ? -1 : 0;
    if (f.PDrawFlag != 0) {
        f.PDrawFlag = 0;
        f.recordCursor = false;
        pix(call).changed(f);
    }
    return 0;
}

double PixToolTip(const CallArgs& call) {
    PixFrame& f = pix(call).current();
    const std::string_view tip = call.text(1);
    f.toolTip = QString::fromUtf8(tip.data(), static_cast<qsizetype>(tip.size()));
    pix(call).changed(f);
    return 0;
}

double PixNumFrames(const CallArgs& call) {
    PixFrames& frames = pix(call);
    // The count is held to 1..kPixMaxFrames, so 0 gives 1 and 100 gives 64. Dropping frames from
    // the end moves CurFrame to the last kept frame when it pointed past them.
    const int wanted = std::clamp<int>(call.args[0] < 1 ? 1 : i16(call.args[0]), 1, kPixMaxFrames);
    while (frames.frameCount() < wanted) frames.AddFrame();
    if (frames.frameCount() > wanted) {
        frames.truncate(wanted);
        if (frames.CurFrame > wanted - 1) frames.CurFrame = static_cast<std::int16_t>(wanted - 1);
    }
    return 0;
}

double PixMaxFrame(const CallArgs& call) { return pix(call).frameCount(); }

double PixActive(const CallArgs& call) {
    PixFrames& frames = pix(call);
    // Arguments below 1 pick frame 1; a number beyond the frames changes nothing. The shared size
    // then follows the chosen frame's picture, which is made if missing, and PSX and PSY follow
    // the size.
    const int index = (call.args[0] < 1 ? 1 : i16(call.args[0])) - 1;
    PixFrame* f = frames.frame(index);
    if (f == nullptr) return 0;
    frames.CurFrame = static_cast<std::int16_t>(index);
    const QImage& picture = frames.picture(*f);
    frames.FrameWidth = static_cast<std::int16_t>(picture.width());
    frames.FrameHeight = static_cast<std::int16_t>(picture.height());
    frames.UpdateScaleVars();
    return 0;
}

double PixSize(const CallArgs& call) {
    PixFrames& frames = pix(call);
    const double x1 = call.args[0], y1 = call.args[1];
    // A positive y1 sets the size directly, each side capped at kPixMaxSide, and a non-positive x1
    // then does nothing. Otherwise x1 is a preset code or its width: PixSize(3) and PixSize(640)
    // both give 640 by 480, and an unknown code leaves the size but still refreshes PSX and PSY.
    if (y1 > 0) {
        if (x1 <= 0) return 0;
        frames.FrameWidth = i16(std::min(x1, double{kPixMaxSide}));
        frames.FrameHeight = i16(std::min(y1, double{kPixMaxSide}));
        frames.PixSetSize(frames.current());
        frames.UpdateScaleVars();
        return 0;
    }
    for (const Preset& p : kPresets) {
        if (x1 == p.x || x1 == p.alt) {
            frames.FrameWidth = p.width;
            frames.FrameHeight = p.height;
            frames.PixSetSize(frames.current());
            break;
        }
    }
    frames.UpdateScaleVars();
    return 0;
}

double PixMove(const CallArgs& call) {
    PixFrame& f = pix(call).current();
    // Setting moved makes the window side place the window here instead of choosing a place
    // itself.
    f.left = i32(call.args[0]);
    f.top = i32(call.args[1]);
    f.moved = true;
    pix(call).changed(f);
    return 0;
}

double PixFrame_(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    // Zero or a negative argument runs Pix2Frame with the argument as its flag, so 0 scales fast
    // and a negative value smoothly; a positive one runs Frame2Pix.
    if (call.args[0] <= 0) {
        frames.Pix2Frame(f, call.args[0]);
    } else {
        frames.Frame2Pix(f);
    }
    frames.UpdateScaleVars();
    frames.PixSetSize(f);
    return 0;
}

double PixFlip(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    const double how = call.args[0];
    // 1 mirrors left to right, 2 top to bottom, 3 both; any other value does nothing.
    if (how != 1 && how != 2 && how != 3) return 0;
    QImage& picture = frames.picture(f);
    picture.mirror(how != 2, how != 1);
    frames.changed(f, true);
    return 0;
}

double PixSave(const CallArgs& call) {
    PixFrames& frames = pix(call);
    // The extension is compared in lower case, so "PNG" works, but the file name keeps the case as
    // written; anything but png or bmp returns 1 and writes nothing.
    const std::string ext = lowered(call.text(4));
    const char* format = ext == "png" ? "PNG" : ext == "bmp" ? "BMP" : nullptr;
    if (format == nullptr) return 1;
    const std::filesystem::path path = pictureFile(frames, call, call.text(4));
    // Only the default graphics folder is created when missing; any other folder must already
    // exist. The result of save is not checked, so 0 comes back either way.
    if (path.parent_path() == frames.engine.folders.user / "graphics") {
        std::error_code ignored;
        std::filesystem::create_directories(path.parent_path(), ignored);
    }
    frames.picture(frames.current())
        .convertToFormat(QImage::Format_RGB888)
        .save(QString::fromStdString(path.string()), format);
    return 0;
}

double PixLoad(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    const std::filesystem::path path = pictureFile(frames, call, call.text(4));
    std::error_code ec;
    // Returns 1 when the path is not a regular file or the contents cannot be decoded; the format
    // is taken from the contents, not the extension.
    if (!std::filesystem::is_regular_file(path, ec)) return 1;
    QImageReader reader(QString::fromStdString(path.string()));
    reader.setDecideFormatFromContent(true);
    QImage loaded = reader.read();
    if (loaded.isNull()) return 1;
    // RGB32 matches the pictures that picture() makes.
    f.picture = loaded.convertToFormat(QImage::Format_RGB32);
    const double size = call.args[4];
    // size 1 resizes the frame to the picture; 0 scales the picture fast to the frame and -1
    // smoothly; the default 9, or any other value, keeps both sizes as they are.
    if (size == 1) {
        frames.Frame2Pix(f);
        frames.UpdateScaleVars();
    } else if (size == 0 || size == -1) {
        frames.Pix2Frame(f, size == -1 ? 1 : 0);
    }
    frames.changed(f, true);
    return 0;
}

}  // namespace veltmark::userfunc
