/*
 * Keeps the picture frames and the frame size they share, and ties them to the expression parser
 * and the window side. Registration defines PSX and PSY and every function of the table with this
 * object as user data, which is how each callback finds it through pix(). Each frame takes a new
 * id from nextId_, and the window side keys its windows by that id; changed() is the one path by
 * which the window side hears of a change, skipping picture-only changes of frames that do not
 * repaint themselves. Mouse reports arrive by id as press, move and release: press starts
 * tracking, move updates the position and extends a guide being recorded, and release ends the
 * recording and writes the guide file.
 */
#include "userfunc/pictures/PixFrames.h"

#include <QDir>
#include <algorithm>
#include <fstream>

#include "engine/BasicMath.h"
#include "engine/Engine.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/pictures/PixFunctions.h"

namespace veltmark::userfunc {

namespace {

// Stored expressions name this Windows folder as the default place of pictures; it stands for the
// graphics folder in the user's data folder.
bool isDefaultFolder(std::string_view folder) {
    // Case is ignored, slashes count as backslashes and trailing backslashes are dropped, so
    // "C:/Graphics/" matches as well.
    std::string lower(folder);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(c == '/' ? '\\' : std::tolower(c)); });
    while (!lower.empty() && lower.back() == '\\') lower.pop_back();
    return lower == "c:\\graphics";
}

}  // namespace

// Leaving one frame here means current() has a frame to index from the start; with no parser yet,
// UpdateScaleVars does nothing.
PixFrames::PixFrames(Engine& owner) : engine(owner) { UnloadPixFrames(); }

void RegisterPixFunctions(UserFunctions& library) {
    library.engine.state<PixFrames>().RegisterPixFunctions(library.parser);
}

void PixFrames::RegisterPixFunctions(UCFastMath& parser) {
    parser_ = &parser;
    FrameWidth = kPixDefaultWidth;
    FrameHeight = kPixDefaultHeight;
    PenColor = kPixRed;
    PSXHandle = parser.DefineVariable("PSX=319/127");
    // These starting values suit the default 320 by 240, the same values UpdateScaleVars gives for
    // that size.
    PSYHandle = parser.DefineVariable("PSY=239/127");
    for (const PixEntry& entry : pixFunctionTable()) {
        parser.DefineFunction(entry.definition, entry.callback, this);
        // A function with an alias can also be written as its bare name, which expands to the name
        // with empty parentheses.
        if (entry.alias) parser.ucAlias(entry.alias, std::string(entry.alias) + "()");
    }
    UnloadPixFrames();
}

void PixFrames::UnloadPixFrames() {
    // nextId_ only grows, so ids of dropped frames never return and the window side deletes their
    // windows instead of reusing them.
    frames_.clear();
    frames_.emplace_back();
    frames_.back().id = nextId_++;
    frames_.back().toolTip = QStringLiteral("Frame: 1");
    CurFrame = 0;
    changed(frames_.back());
}

void PixFrames::AddFrame() {
    frames_.emplace_back();
    PixFrame& f = frames_.back();
    f.id = nextId_++;
    // The tip carries the new count, so the third frame reads "Frame:3".
    f.toolTip = QStringLiteral("Frame:%1").arg(frames_.size());
    changed(f);
}

void PixFrames::truncate(int count) {
    // A count below 1, or not below the present count, is ignored, so at least one frame stays.
    if (count < 1 || count >= frameCount()) return;
    frames_.erase(frames_.begin() + count, frames_.end());
    if (side_ != nullptr) side_->framesChanged();
}

void PixFrames::UpdateScaleVars() {
    if (parser_ == nullptr) return;
    // Each scale is (side - 1) / 127: a width of 320 gives 319/127, about 2.512, which takes
    // 0..127 onto the picture's columns 0..319.
    parser_->ucSetVariableValueDbl(PSXHandle, (static_cast<double>(FrameWidth) - 1.0) / 127.0);
    parser_->ucSetVariableValueDbl(PSYHandle, (static_cast<double>(FrameHeight) - 1.0) / 127.0);
}

PixFrame* PixFrames::frame(int index) {
    // Indices count from 0; an index out of range gives null.
    return index >= 0 && index < frameCount() ? &frames_[static_cast<std::size_t>(index)] : nullptr;
}

PixFrame* PixFrames::byId(int id) {
    // Windows report by id, not index, so a window whose frame was removed finds nothing here.
    for (PixFrame& f : frames_)
        if (f.id == id) return &f;
    return nullptr;
}

QImage& PixFrames::picture(PixFrame& f) {
    if (f.picture.isNull()) {
        // The new picture is at least 1 by 1 and filled with kPixBlank.
        f.picture = QImage(std::max(f.width, 1), std::max(f.height, 1), QImage::Format_RGB32);
        f.picture.fill(kPixBlank);
    }
    return f.picture;
}

void PixFrames::PixSetSize(PixFrame& f) {
    f.width = std::clamp<int>(FrameWidth, 1, kPixMaxSide);
    f.height = std::clamp<int>(FrameHeight, 1, kPixMaxSide);
    // The old picture is discarded, so the frame ends with a blank picture at the new size.
    f.picture = QImage();
    picture(f);
    changed(f);
}

void PixFrames::Pix2Frame(PixFrame& f, double flag) {
    // The shared size takes the window's size first, then the picture is stretched to it without
    // keeping its aspect ratio; a nonzero flag scales smoothly.
    FrameWidth = static_cast<std::int16_t>(f.width);
    FrameHeight = static_cast<std::int16_t>(f.height);
    QImage& pic = picture(f);
    pic = pic.scaled(FrameWidth, FrameHeight, Qt::IgnoreAspectRatio,
                     flag != 0.0 ? Qt::SmoothTransformation : Qt::FastTransformation)
              .convertToFormat(QImage::Format_RGB32);
    changed(f);
}

void PixFrames::Frame2Pix(PixFrame& f) {
    const QImage& pic = picture(f);
    FrameWidth = static_cast<std::int16_t>(pic.width());
    FrameHeight = static_cast<std::int16_t>(pic.height());
    // The reverse of Pix2Frame: the shared size and the window take the picture's size, the
    // window's held to 1..kPixMaxSide.
    f.width = std::clamp<int>(FrameWidth, 1, kPixMaxSide);
    f.height = std::clamp<int>(FrameHeight, 1, kPixMaxSide);
    changed(f);
}

void PixFrames::changed(PixFrame& f, bool pictureOnly) {
    // With autoRepaint off, a picture-only change reaches the window with the next other change or
    // PixRepaint.
    if (pictureOnly && !f.autoRepaint) return;
    if (side_ != nullptr) side_->framesChanged();
}

bool PixFrames::mousePressed(int id, int button, int shift, int x, int y) {
    PixFrame* f = byId(id);
    if (f == nullptr) return true;
    // An unknown id returns true so no drag starts; with neither Freeze nor a recording, false
    // hands the press to the window for dragging.
    if (f->Freeze == 0 && f->PDrawFlag == 0) return false;
    const int px = x, py = y;
    f->MouseButton = static_cast<std::int16_t>(button);
    f->MouseShift = static_cast<std::int16_t>(shift);
    // The press is the origin that later moves measure travel from.
    f->MouseX = 0;
    f->MouseY = 0;
    f->RawX = static_cast<float>(px);
    f->RawY = static_cast<float>(py);
    f->OriginX = f->RawX;
    f->OriginY = f->RawY;
    f->MouseFlag = 1;
    if (f->PDrawFlag != 0) {
        f->LastX = f->RawX;
        f->LastY = f->RawY;
        // The buffer holds x, y pairs from index 0; GuideCount counts the entries used, two per
        // point.
        f->GuidePoints.assign(1001, 0);
        f->GuidePoints[0] = basic::toInteger(f->RawX);
        f->GuidePoints[1] = basic::toInteger(f->RawY);
        f->GuideCount = 2;
    }
    return true;
}

namespace {
// Steps shared by a move and a release: the travel since the press and the position held to the picture.
void track(PixFrame& f, const QImage& pic, int button, int shift, int px, int py) {
    f.MouseButton = static_cast<std::int16_t>(button);
    f.MouseShift = static_cast<std::int16_t>(shift);
    f.MouseX = static_cast<float>(px) - f.OriginX;
    f.MouseY = f.OriginY - static_cast<float>(py);
    f.RawX = static_cast<float>(std::max(std::min(px, pic.width() - 1), 0));
    f.RawY = static_cast<float>(std::max(std::min(py, pic.height() - 1), 0));
}
}  // namespace

void PixFrames::mouseMoved(int id, int button, int shift, int x, int y) {
    PixFrame* f = byId(id);
    // Only moves between a tracked press and its release count.
    if (f == nullptr || f->MouseFlag == 0) return;
    QImage& pic = picture(*f);
    track(*f, pic, button, shift, x, y);
    if (f->PDrawFlag == 0) return;
    drawGuideSegment(*this, *f, f->LastX, f->LastY, f->RawX, f->RawY);
    f->LastX = f->RawX;
    f->LastY = f->RawY;
    const auto at = static_cast<std::size_t>(f->GuideCount);
    f->GuidePoints[at] = basic::toInteger(f->RawX);
    f->GuidePoints[at + 1] = basic::toInteger(f->RawY);
    f->GuideCount += 2;
    // Keeps room for the next pair: at GuideCount 998, 998 + 4 > 1000, so the buffer grows to 1999
    // entries.
    if (static_cast<std::size_t>(f->GuideCount) + 4 > f->GuidePoints.size() - 1)
        f->GuidePoints.resize(static_cast<std::size_t>(f->GuideCount) + 1001, 0);
    changed(*f, true);
}

void PixFrames::mouseReleased(int id, int button, int shift, int x, int y) {
    PixFrame* f = byId(id);
    if (f == nullptr) return;
    if (f->MouseFlag != 0) {
        track(*f, picture(*f), button, shift, x, y);
        if (f->PDrawFlag != 0) {
            // Trimming to GuideCount makes the file hold exactly the recorded points.
            f->GuidePoints.resize(static_cast<std::size_t>(f->GuideCount));
            f->PDrawFlag = 0;
            SaveGuideFile(*f);
            f->recordCursor = false;
            changed(*f);
        }
    }
    // Cleared even when no press was tracked.
    f->MouseFlag = 0;
}

// A failed write leaves no message: the recording ends either way.
void PixFrames::SaveGuideFile(PixFrame& f) {
    std::error_code ignored;
    std::filesystem::remove(f.PSaveFile, ignored);
    std::ofstream out(f.PSaveFile, std::ios::binary | std::ios::trunc);
    if (!out) return;
    for (const std::int16_t v : f.GuidePoints) {
        const auto u = static_cast<std::uint16_t>(v);
        // Each entry is written low byte first whatever the host's byte order, so -2 becomes the
        // bytes FE FF.
        const char bytes[2] = {static_cast<char>(u & 0xFF), static_cast<char>(u >> 8)};
        out.write(bytes, 2);
    }
}

void PixFrames::windowMoved(int id, int left, int top) {
    // moved is set so the next showFrame keeps the window where the user put it.
    if (PixFrame* f = byId(id)) {
        f->left = left;
        f->top = top;
        f->moved = true;
    }
}

void PixFrames::windowResized(int id, int width, int height) {
    if (PixFrame* f = byId(id)) {
        // No notice: the window already has this size.
        f->width = std::clamp(width, 1, kPixMaxSide);
        f->height = std::clamp(height, 1, kPixMaxSide);
    }
}

void PixFrames::windowClosed(int id) {
    if (PixFrame* f = byId(id)) {
        // No notice is needed, as the window is already closing.
        f->shown = false;
        f->onTop = false;
    }
}

void PixFrames::toggleOnTop(int id) {
    if (PixFrame* f = byId(id)) {
        f->onTop = !f->onTop;
        // The notice makes the window side apply the new stay-on-top flag.
        changed(*f);
    }
}

std::filesystem::path PixFrames::filePath(std::string_view folder, std::string_view name) const {
    const std::filesystem::path file{std::string(name)};
    // An empty folder means the process's current folder; the default folder maps to the user's
    // graphics folder, so "c:\graphics\" with "Pix.bmp" gives that folder plus "Pix.bmp". Other
    // folders keep their text with backslashes turned to slashes.
    if (folder.empty()) return std::filesystem::path(QDir::currentPath().toStdString()) / file;
    if (isDefaultFolder(folder)) return engine.folders.user / "graphics" / file;
    std::string dir(folder);
    std::replace(dir.begin(), dir.end(), '\\', '/');
    return std::filesystem::path(dir) / file;
}

}  // namespace veltmark::userfunc
