#pragma once
#include <QImage>

namespace veltmark::KnobPictures {

// The knob picture sets every knob row and knob grid draws from (Xtras::KnobStyles of them): each is
// one picture of 128 frames of Xtras::KnobPixels square side by side, frame f showing the pointer turned
// f/128 of a turn clockwise from 9 o'clock, so value v shows as frame (v + 96) mod 128. Set 0 has white
// knobs with the value printed, set 1 knobs coloured by value with the value printed, set 2 marbled knobs
// without numbers. Drawn once, on first use; GUI thread only.
inline constexpr int kFrames = 128;

const QImage& set(int set);
// Frame f of a set as a picture of its own.
QImage frame(int set, int f);
// The frame that shows value v.
constexpr int frameFor(int value) { return (value + 96) % kFrames; }

}  // namespace veltmark::KnobPictures
