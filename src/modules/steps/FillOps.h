#pragma once
#include <array>
#include <cstdint>

#include "modules/steps/FillValues.h"

namespace veltmark {

class FillRandomSource;

// The editor's range and value fields as the operations read them: positions Start..End (inclusive;
// nothing happens when Start is above End), the value parameters Low and High, and Scale, the top of the
// value range.
struct FillFields {
    std::int16_t Start = 0;
    std::int16_t End = kFillValues - 1;
    std::int16_t Low = 0;
    std::int16_t High = 127;
    std::int16_t Scale = 127;
};

// The fill editor's value operations. Each rewrites the values in place, over Start..End unless it says
// otherwise, computing in 16 bits and storing the low byte. The editor pushes an undo step before and
// hands the values back after; these functions only compute.

void FillAddLow(FillValues& values, const FillFields& f);       // + Low, at most Scale
void FillSubtractLow(FillValues& values, const FillFields& f);  // - Low, at least 0
void FillInvert(FillValues& values, const FillFields& f);       // Scale - value, within 0..Scale
void FillRandom(FillValues& values, const FillFields& f, FillRandomSource& random);  // Low..High
void FillQuantize(FillValues& values, const FillFields& f, int scaleOption, FillRandomSource& random);
void FillWithStart(FillValues& values, const FillFields& f);    // every value the value at Start
void FillErase(FillValues& values, const FillFields& f);        // 0
void FillExchange(FillValues& values, const FillFields& f);     // each Low becomes High
void FillReverse(FillValues& values, const FillFields& f);
// Keeps the values below Low, closed up towards Start in their order; the rest of the range becomes 0.
void FillTrim(FillValues& values, const FillFields& f);
// Over all 128: removes every value equal to Low and closes the gaps, zeros at the end.
void FillZap(FillValues& values, const FillFields& f);
// Over all 128: keeps the first of equal values, closed up in order, zeros at the end.
void FillRemoveDuplicates(FillValues& values);
void FillSort(FillValues& values, const FillFields& f);  // ascending
// The range's values in a random order; none is changed or lost.
void FillScatter(FillValues& values, const FillFields& f, FillRandomSource& random);
// Counts from the value at Start in steps of Low (1 for 0), turning before Scale and before 0.
void FillCount(FillValues& values, const FillFields& f);
// Over End + 1 .. 127: copies of the block 0..End, each raised by Low more than the one before (by
// End + 1 when Low equals Scale); a sum above 127 falls back to the raise itself.
void FillPatternAdd(FillValues& values, const FillFields& f);
// The notes of the scale option, walking from Low up to High and back, each new note once.
void FillMakeScale(FillValues& values, const FillFields& f, int scaleOption, FillRandomSource& random);
// Scales the range so that its largest value becomes High and 0 stays Low.
void FillNormalize(FillValues& values, const FillFields& f);
// A weighted average over nine neighbours around the ring of 128 values.
void FillSmooth(FillValues& values, const FillFields& f);
// A random walk from the value at Start in steps of up to Low (4 for 0), kept near Scale/8 .. 7*Scale/8.
void RandomWalk(FillValues& values, const FillFields& f, FillRandomSource& random);
// Regroups the range by pitch class in the order of the key (up to 12 classes, 255 ends it early); each
// group keeps its order and the classes the key does not name follow. Needs End - Start >= 2.
void HarmonicSort(FillValues& values, const FillFields& f, const std::array<std::uint8_t, 12>& key);
// Start..End from the copy buffer's entries 0, 1, ...
void FillPaste(FillValues& values, const FillFields& f, const FillValues& copyBuffer);

// The copy buffer at start-up: a half sine wave, 127 * sin(i * pi / 128) rounded down.
FillValues SineFillTable();

}  // namespace veltmark
