// The library with its picture frames, a user folder of its own, and a way to read a frame's picture.
#pragma once
#include <QTemporaryDir>
#include <filesystem>

#include "LibraryFixture.h"
#include "userfunc/pictures/PixFrames.h"

namespace veltmark::userfunc::test {

struct PixFixture : LibraryFixture {
    PixFixture() { engine.folders.user = temp.path().toStdString(); }

    PixFrames& frames() { return engine.state<PixFrames>(); }
    PixFrame& current() { return frames().current(); }
    QImage& picture() { return frames().picture(current()); }
    std::int32_t at(int x, int y) { return fromRgb(picture().pixel(x, y)); }
    std::filesystem::path graphics() const { return std::filesystem::path(temp.path().toStdString()) / "graphics"; }
    double psx() { return eval("PSX"); }
    double psy() { return eval("PSY"); }

    QTemporaryDir temp;
};

}  // namespace veltmark::userfunc::test
