/*
 * Implements the fill editor's in-place operations on the 128 values. Most run through
 * forEachInRange, which clamps Start..End with rangeOf, passes each old value to a per-value rule
 * and stores the low byte of the result. Trim, zap, duplicate removal, smoothing and harmonic sort
 * instead work from copies of the array, while count, pattern add, make scale and random walk
 * carry a running value from position to position. Randomness comes only from the FillRandomSource
 * passed in, and scale moves only through QuantizeValue.
 */
#include "modules/steps/FillOps.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/BasicMath.h"
#include "modules/steps/FillRandomSource.h"
#include "modules/steps/FillScales.h"

namespace veltmark {
namespace {

struct Range {
    int first;
    int last;
    // Start 10 with End 5 gives an empty range.
    bool empty() const { return first > last; }
};

// Start..End within the 128 positions: the knobs keep them there, this keeps a stray caller in bounds.
Range rangeOf(const FillFields& f) { return {std::max<int>(f.Start, 0), std::min<int>(f.End, kFillValues - 1)}; }

std::uint8_t lowByte(int x) { return static_cast<std::uint8_t>(x & 255); }

// x within 0..top, for a top that may be below 0.
int limit(int x, int top) { return std::max(0, std::min(x, top)); }

template <class F>
void forEachInRange(FillValues& values, const FillFields& f, F&& valueFor) {
    const Range r = rangeOf(f);
    // Each result is cut to its low byte, so 300 is stored as 44.
    for (int i = r.first; i <= r.last; ++i) values[i] = lowByte(valueFor(values[i]));
}

}  // namespace

void FillAddLow(FillValues& values, const FillFields& f) {
    // With Low 20 and Scale 127, a value of 120 becomes 127.
    forEachInRange(values, f, [&](int v) { return std::min(v + f.Low, static_cast<int>(f.Scale)); });
}

void FillSubtractLow(FillValues& values, const FillFields& f) {
    forEachInRange(values, f, [&](int v) { return std::max(v - f.Low, 0); });
}

void FillInvert(FillValues& values, const FillFields& f) {
    // With Scale 100, a value of 120 gives -20, which is stored as 0.
    forEachInRange(values, f, [&](int v) { return limit(f.Scale - v, f.Scale); });
}

void FillRandom(FillValues& values, const FillFields& f, FillRandomSource& random) {
    const int low = static_cast<std::uint16_t>(f.Low);
    const int high = static_cast<std::uint16_t>(f.High);
    // min and max order the two bounds, so a High below Low still draws from the span between
    // them.
    forEachInRange(values, f, [&](int) { return random.between(std::min(low, high), std::max(low, high)); });
}

void FillQuantize(FillValues& values, const FillFields& f, int scaleOption, FillRandomSource& random) {
    forEachInRange(values, f, [&](int v) { return QuantizeValue(lowByte(v), scaleOption, random); });
}

void FillWithStart(FillValues& values, const FillFields& f) {
    const Range r = rangeOf(f);
    if (r.empty()) return;
    // The value at Start is read once, before any writes.
    const int first = values[r.first];
    forEachInRange(values, f, [&](int) { return first; });
}

void FillErase(FillValues& values, const FillFields& f) {
    forEachInRange(values, f, [](int) { return 0; });
}

void FillExchange(FillValues& values, const FillFields& f) {
    forEachInRange(values, f, [&](int v) { return v == f.Low ? static_cast<int>(f.High) : v; });
}

void FillReverse(FillValues& values, const FillFields& f) {
    const Range r = rangeOf(f);
    if (r.empty()) return;
    std::reverse(values.begin() + r.first, values.begin() + r.last + 1);
}

void FillTrim(FillValues& values, const FillFields& f) {
    const Range r = rangeOf(f);
    // The copy is read while values is rewritten from Start. The range is zeroed first, so the
    // positions past the kept values end up 0: with Low 5, [7, 3, 9, 1] becomes [3, 1, 0, 0].
    const FillValues work = values;
    int k = r.first;
    for (int i = r.first; i <= r.last; ++i) values[i] = 0;
    for (int i = r.first; i <= r.last; ++i)
        if (work[i] < f.Low) values[k++] = work[i];
}

void FillZap(FillValues& values, const FillFields& f) {
    // Start and End play no part here; only Low is read from f.
    const FillValues work = values;
    values.fill(0);
    int k = 0;
    for (std::uint8_t v : work)
        if (v != f.Low) values[k++] = v;
}

void FillRemoveDuplicates(FillValues& values) {
    // 255 marks a removed value, so a stored 255 counts as removed too.
    constexpr std::uint8_t kRemoved = 255;
    // Each later copy of a value is marked, so [4, 7, 4, 2, 7] leaves [4, 7, 2, 0, 0].
    FillValues marked = values;
    for (int i = 0; i < kFillValues; ++i)
        for (int j = i + 1; j < kFillValues; ++j)
            if (marked[j] == marked[i]) marked[j] = kRemoved;
    values.fill(0);
    int k = 0;
    for (std::uint8_t v : marked)
        if (v != kRemoved) values[k++] = v;
}

void FillSort(FillValues& values, const FillFields& f) {
    const Range r = rangeOf(f);
    // A range of fewer than two positions is left as it is.
    if (r.first >= r.last) return;
    std::sort(values.begin() + r.first, values.begin() + r.last + 1);
}

void FillScatter(FillValues& values, const FillFields& f, FillRandomSource& random) {
    const Range r = rangeOf(f);
    if (r.last - r.first < 1) return;
    // Each position draws one of the source positions not yet taken, so every order is equally likely.
    std::vector<std::uint8_t> untaken(values.begin() + r.first, values.begin() + r.last + 1);
    for (int i = r.first; i <= r.last; ++i) {
        // The pick indexes the values still untaken, which shrink by one per position; with three
        // left, the pick is 0..2.
        const int pick = random.between(0, static_cast<int>(untaken.size()) - 1);
        values[i] = untaken[pick];
        untaken.erase(untaken.begin() + pick);
    }
}

void FillCount(FillValues& values, const FillFields& f) {
    const Range r = rangeOf(f);
    if (r.empty()) return;
    const int step = f.Low == 0 ? 1 : f.Low;
    int v = values[r.first];
    bool up = true;
    // The direction turns at the ends. From 125 with step 2 and Scale 127 the values are 125, 127,
    // 125, 123.
    for (int i = r.first; i <= r.last; ++i) {
        values[i] = lowByte(v);
        if (v + step > f.Scale) up = false;
        if (v - step < 0) up = true;  // tested second, so it wins
        v = basic::wrap16(up ? v + step : v - step);
    }
}

void FillPatternAdd(FillValues& values, const FillFields& f) {
    const int end = std::min<int>(f.End, kFillValues - 1);
    // An End of 0 or below does nothing.
    if (end <= 0) return;
    const int step = f.Low == f.Scale ? end + 1 : f.Low;
    int add = step;
    int w = end;
    for (;;) {
        for (int s = 0; s <= end; ++s) {
            // w starts at End and is raised before each write, so writing begins at End + 1 and
            // stops past 127. With End 3 and Low 10, positions 4..7 get values 0..3 plus 10, and
            // 8..11 get them plus 20.
            if (++w > kFillValues - 1) return;
            int x = values[s] + add;
            // A sum above 127 falls back to the raise itself, and a raise above 127 gives 127.
            if (x > 127) x = add;
            if (x > 127) x = 127;
            values[w] = lowByte(x);
        }
        add = basic::wrap16(add + step);
    }
}

void FillMakeScale(FillValues& values, const FillFields& f, int scaleOption, FillRandomSource& random) {
    const Range r = rangeOf(f);
    if (r.empty()) return;
    // Between Low and High the walk repeats every 2 * (High - Low) steps, and a walk that never turns
    // passes every byte within 256 steps; so that many steps without a new note means none will come
    // (Low 0 and High 1 in Major give the one note 0).
    const int idleLimit = std::max(2 * (f.High - f.Low), 256);
    // The walk starts one below Low, so its first step lands on Low.
    int c = basic::wrap16(f.Low - 1);
    bool up = true;
    // 255 as the last note means that a first quantized note within 0..127 is always written.
    int last = 255;
    int idle = 0;
    int w = r.first;
    for (;;) {
        c = basic::wrap16(up ? c + 1 : c - 1);
        if (c == f.Low) up = true;
        if (c == f.High) up = false;  // tested second, so it wins
        // The walk ends where it leaves the note range.
        if (lowByte(c) > 127) return;
        const int q = QuantizeValue(lowByte(c), scaleOption, random);
        // A quantized note equal to the one before is skipped, and the skips are counted against
        // idleLimit.
        if (q == last) {
            if (++idle > idleLimit) return;
            continue;
        }
        idle = 0;
        last = q;
        values[w] = lowByte(q);
        if (++w > r.last) return;
    }
}

void FillNormalize(FillValues& values, const FillFields& f) {
    const Range r = rangeOf(f);
    const int range = f.High - f.Low;
    if (range == 0 || r.empty()) return;
    const int largest = *std::max_element(values.begin() + r.first, values.begin() + r.last + 1);
    // An all-zero range has no largest value to scale by.
    if (largest == 0) return;
    // Kept in single precision like the factor it stands for, so halves round as they always have.
    const float factor = static_cast<float>(range) / static_cast<float>(largest);
    forEachInRange(values, f, [&](int v) {
        const float scaled = static_cast<float>(v) * factor;
        // With Low 10, High 60 and a largest value of 100, the factor is 0.5, so 100 becomes 60
        // and 0 becomes 10.
        return lowByte(limit(basic::toInteger(scaled), f.Scale)) + f.Low;
    });
}

void FillSmooth(FillValues& values, const FillFields& f) {
    static constexpr int kWeights[5] = {256, 64, 16, 4, 1};  // centre, then each pair of neighbours
    constexpr int kWeightSum = 426;
    const FillValues s = values;
    const Range r = rangeOf(f);
    for (int i = r.first; i <= r.last; ++i) {
        int sum = kWeights[0] * s[i];
        // Neighbours are read from the copy s, so earlier results never feed later ones. The & 127
        // wraps them around the ring, so position 0 also reads positions 124..127. Equal values v
        // give 426 * v / 426 = v.
        for (int d = 1; d <= 4; ++d) sum += kWeights[d] * (s[(i - d) & 127] + s[(i + d) & 127]);
        values[i] = static_cast<std::uint8_t>(basic::toLong(static_cast<double>(sum) / kWeightSum) % 128);
    }
}

void RandomWalk(FillValues& values, const FillFields& f, FillRandomSource& random) {
    const Range r = rangeOf(f);
    if (r.empty()) return;
    const int s = f.Low == 0 ? 4 : f.Low;
    const int lo = f.Scale / 8;
    const int hi = 7 * lo;
    int v = values[r.first];
    for (int i = r.first; i <= r.last; ++i) {
        int step;
        // With Scale 127, lo is 15 and hi is 105. Below 15 the walk only climbs, at exactly 15 or
        // at 105 and above it only falls, and in between it moves either way.
        if (v < lo) step = random.between(0, s);
        else if (v == lo || v >= hi) step = random.between(-s, 0);
        else step = random.between(-s, s);
        v = basic::wrap16(v + step);
        values[i] = lowByte(limit(v, f.Scale));
    }
}

void HarmonicSort(FillValues& values, const FillFields& f, const std::array<std::uint8_t, 12>& key) {
    constexpr std::uint8_t kTaken = 254;  // a stored 254 counts as taken as well
    constexpr std::uint8_t kKeyEnd = 255;
    const Range r = rangeOf(f);
    // A range of fewer than three positions is left as it is.
    if (r.last - r.first < 2) return;
    FillValues marks = values;
    FillValues out{};
    int k = r.first;
    // A class named twice is taken twice, so the range can fill before every value had its turn.
    for (std::uint8_t c : key) {
        if (c == kKeyEnd || k > r.last) break;
        // The key {0, 7, 255, ...} over [7, 12, 3, 0] first takes 12 and 0 (class 0), then 7, and
        // the untaken 3 follows, giving [12, 0, 7, 3].
        for (int i = r.first; i <= r.last && k <= r.last; ++i) {
            if (values[i] % 12 != c) continue;
            out[k++] = values[i];
            marks[i] = kTaken;
        }
    }
    for (int i = r.first; i <= r.last && k <= r.last; ++i)
        if (marks[i] != kTaken) out[k++] = values[i];
    std::copy(out.begin() + r.first, out.begin() + r.last + 1, values.begin() + r.first);
}

void FillPaste(FillValues& values, const FillFields& f, const FillValues& copyBuffer) {
    const Range r = rangeOf(f);
    // The buffer is read from entry 0 whatever the Start, so with Start 10, values[10] gets
    // copyBuffer[0].
    for (int i = r.first, k = 0; i <= r.last; ++i, ++k) values[i] = copyBuffer[k];
}

FillValues SineFillTable() {
    FillValues table{};
    for (int i = 0; i < kFillValues; ++i)
        table[i] = static_cast<std::uint8_t>(std::floor(127.0 * std::sin(i * (180.0 / 128.0) * (3.14159265358979 / 180.0))));
    return table;
}

}  // namespace veltmark
