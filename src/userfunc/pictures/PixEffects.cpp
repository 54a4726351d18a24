#include "userfunc/pictures/PixEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace veltmark::userfunc::effects {

namespace {

int clamp255(int v) { return std::clamp(v, 0, 255); }

// Applies f to each channel of every pixel through a table of the 256 values.
template <class F>
void perChannel(QImage& picture, F f) {
    std::array<QRgb, 256> table{};
    for (int v = 0; v < 256; ++v) table[static_cast<std::size_t>(v)] = static_cast<QRgb>(clamp255(f(v)));
    for (int y = 0; y < picture.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            const QRgb p = line[x];
            line[x] = qRgb(static_cast<int>(table[qRed(p)]), static_cast<int>(table[qGreen(p)]),
                           static_cast<int>(table[qBlue(p)]));
        }
    }
}

int luma(QRgb p) { return (qRed(p) * 77 + qGreen(p) * 150 + qBlue(p) * 29) >> 8; }

// A 3 x 3 kernel with its divisor and offset.
struct Kernel {
    std::array<int, 9> k;
    int divisor;
    int offset;
};

// The built-in filters: smoothing, sharpening, edge and line detection, gradients in eight directions,
// and embossing in eight directions.
constexpr Kernel kKernels[kFilters] = {
    {{1, 1, 1, 1, 1, 1, 1, 1, 1}, 9, 0},          // 0 average
    {{1, 2, 1, 2, 4, 2, 1, 2, 1}, 16, 0},         // 1 gaussian
    {{1, 1, 1, 1, 2, 1, 1, 1, 1}, 10, 0},         // 2 weighted average
    {{0, 1, 0, 1, 4, 1, 0, 1, 0}, 8, 0},          // 3 soft cross
    {{0, -1, 0, -1, 5, -1, 0, -1, 0}, 1, 0},      // 4 sharpen
    {{-1, -1, -1, -1, 9, -1, -1, -1, -1}, 1, 0},  // 5 sharpen strongly
    {{1, -2, 1, -2, 5, -2, 1, -2, 1}, 1, 0},      // 6 sharpen diagonally
    {{-1, -1, -1, -1, 16, -1, -1, -1, -1}, 8, 0}, // 7 sharpen softly
    {{0, -1, 0, -1, 4, -1, 0, -1, 0}, 1, 0},      // 8 laplacian
    {{-1, -1, -1, -1, 8, -1, -1, -1, -1}, 1, 0},  // 9 laplacian, all neighbours
    {{1, -2, 1, -2, 4, -2, 1, -2, 1}, 1, 0},      // 10 laplacian, diagonal
    {{-1, -1, -1, 2, 2, 2, -1, -1, -1}, 1, 0},    // 11 horizontal lines
    {{-1, 2, -1, -1, 2, -1, -1, 2, -1}, 1, 0},    // 12 vertical lines
    {{-1, -1, 2, -1, 2, -1, 2, -1, -1}, 1, 0},    // 13 rising lines
    {{2, -1, -1, -1, 2, -1, -1, -1, 2}, 1, 0},    // 14 falling lines
    {{-1, -2, -1, 0, 0, 0, 1, 2, 1}, 1, 0},       // 15 sobel, north edges
    {{1, 2, 1, 0, 0, 0, -1, -2, -1}, 1, 0},       // 16 sobel, south edges
    {{-1, 0, 1, -2, 0, 2, -1, 0, 1}, 1, 0},       // 17 sobel, west edges
    {{1, 0, -1, 2, 0, -2, 1, 0, -1}, 1, 0},       // 18 sobel, east edges
    {{1, 1, 1, 1, -2, 1, -1, -1, -1}, 1, 0},      // 19 gradient north
    {{1, 1, 1, -1, -2, 1, -1, -1, 1}, 1, 0},      // 20 gradient north-east
    {{-1, 1, 1, -1, -2, 1, -1, 1, 1}, 1, 0},      // 21 gradient east
    {{-1, -1, 1, -1, -2, 1, 1, 1, 1}, 1, 0},      // 22 gradient south-east
    {{-1, -1, -1, 1, -2, 1, 1, 1, 1}, 1, 0},      // 23 gradient south
    {{1, -1, -1, 1, -2, -1, 1, 1, 1}, 1, 0},      // 24 gradient south-west
    {{1, 1, -1, 1, -2, -1, 1, 1, -1}, 1, 0},      // 25 gradient west
    {{1, 1, 1, 1, -2, -1, 1, -1, -1}, 1, 0},      // 26 gradient north-west
    {{-1, 0, 0, 0, 0, 0, 0, 0, 1}, 1, 128},       // 27 emboss south-east
    {{0, -1, 0, 0, 0, 0, 0, 1, 0}, 1, 128},       // 28 emboss south
    {{0, 0, -1, 0, 0, 0, 1, 0, 0}, 1, 128},       // 29 emboss south-west
    {{0, 0, 0, -1, 0, 1, 0, 0, 0}, 1, 128},       // 30 emboss east
    {{-2, -1, 0, -1, 1, 1, 0, 1, 2}, 1, 0},       // 31 relief
    {{0, 0, 0, 0, 1, 0, 0, 0, 0}, 1, 0},          // 32 unchanged
};

// n / d truncated towards zero, as a multiplication: exact for |n| below 2^16 and d up to 2^15.
struct Divider {
    std::int64_t reciprocal;
    explicit Divider(int d) : reciprocal((std::int64_t{1} << 32) / d + 1) {}
    int operator()(int n) const {
        const auto q = static_cast<int>((static_cast<std::int64_t>(n < 0 ? -n : n) * reciprocal) >> 32);
        return n < 0 ? -q : q;
    }
};

// The picture is overwritten row by row: the three source rows a kernel reads are kept aside, each channel
// padded with its edge pixel on both sides, so the inner loop runs without bounds checks. Channels and sums
// are 16-bit (a sum is at most 255 times the kernel's absolute total), which lets the loop work on eight
// pixels at a time.
void convolve(QImage& picture, const Kernel& kernel) {
    const int w = picture.width(), h = picture.height(), stride = w + 2;
    const Divider divide(kernel.divisor);
    // Row r of the source sits in slot (r + 1) % 3; a slot holds red, green and blue one after the other.
    std::vector<std::int16_t> rows(static_cast<std::size_t>(9 * stride));
    auto slot = [&](int r) { return rows.data() + static_cast<std::size_t>((r + 1) % 3) * 3 * stride; };
    auto keep = [&](int r) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(std::clamp(r, 0, h - 1)));
        std::int16_t* red = slot(r);
        for (int x = -1; x <= w; ++x) {
            const QRgb p = in[std::clamp(x, 0, w - 1)];
            red[x + 1] = static_cast<std::int16_t>(qRed(p));
            red[stride + x + 1] = static_cast<std::int16_t>(qGreen(p));
            red[2 * stride + x + 1] = static_cast<std::int16_t>(qBlue(p));
        }
    };
    std::array<std::int16_t, 9> k{};
    for (std::size_t i = 0; i < k.size(); ++i) k[i] = static_cast<std::int16_t>(kernel.k[i]);
    keep(-1);
    keep(0);
    std::vector<std::int16_t> sums(static_cast<std::size_t>(3 * w));
    for (int y = 0; y < h; ++y) {
        keep(y + 1);
        for (int c = 0; c < 3; ++c) {
            const std::int16_t* __restrict above = slot(y - 1) + c * stride;
            const std::int16_t* __restrict here = slot(y) + c * stride;
            const std::int16_t* __restrict below = slot(y + 1) + c * stride;
            std::int16_t* __restrict sum = sums.data() + c * w;
            for (int x = 0; x < w; ++x)
                sum[x] = static_cast<std::int16_t>(k[0] * above[x] + k[1] * above[x + 1] + k[2] * above[x + 2] +
                                                   k[3] * here[x] + k[4] * here[x + 1] + k[5] * here[x + 2] +
                                                   k[6] * below[x] + k[7] * below[x + 1] + k[8] * below[x + 2]);
        }
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x)
            out[x] = qRgb(clamp255(divide(sums[x]) + kernel.offset), clamp255(divide(sums[w + x]) + kernel.offset),
                          clamp255(divide(sums[2 * w + x]) + kernel.offset));
    }
}

// The mean of each channel over size x size, by running sums along the rows and then the columns; the
// edges repeat their outer pixels.
void boxBlur(QImage& picture, int size) {
    const int w = picture.width(), h = picture.height();
    const int before = (size - 1) / 2, after = size / 2;
    std::vector<int> rows(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        int r = 0, g = 0, b = 0;
        for (int i = -before; i <= after; ++i) {
            const QRgb p = in[std::clamp(i, 0, w - 1)];
            r += qRed(p), g += qGreen(p), b += qBlue(p);
        }
        for (int x = 0; x < w; ++x) {
            int* a = &rows[(static_cast<std::size_t>(y) * w + x) * 3];
            a[0] = r, a[1] = g, a[2] = b;
            const QRgb out = in[std::clamp(x - before, 0, w - 1)], in2 = in[std::clamp(x + after + 1, 0, w - 1)];
            r += qRed(in2) - qRed(out), g += qGreen(in2) - qGreen(out), b += qBlue(in2) - qBlue(out);
        }
    }
    const int area = size * size;
    std::vector<int> sums(static_cast<std::size_t>(w) * 3, 0);
    auto row = [&](int y) { return &rows[static_cast<std::size_t>(std::clamp(y, 0, h - 1)) * w * 3]; };
    for (int j = -before; j <= after; ++j)
        for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += row(j)[k];
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const int* s3 = &sums[static_cast<std::size_t>(x) * 3];
            out[x] = qRgb(s3[0] / area, s3[1] / area, s3[2] / area);
        }
        const int* leaving = row(y - before);
        const int* entering = row(y + after + 1);
        for (std::size_t k = 0; k < sums.size(); ++k) sums[k] += entering[k] - leaving[k];
    }
}

}  // namespace

void emboss(QImage& picture, int direction, int depth) {
    static constexpr int kDx[] = {1, 1, 0, -1, -1, -1, 0, 1};
    static constexpr int kDy[] = {0, -1, -1, -1, 0, 1, 1, 1};
    const int d = (direction % 8 + 8) % 8;
    const QImage source = picture.copy();
    const int w = picture.width(), h = picture.height();
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* here = reinterpret_cast<const QRgb*>(source.constScanLine(y));
        const auto* there = reinterpret_cast<const QRgb*>(source.constScanLine(std::clamp(y + kDy[d], 0, h - 1)));
        for (int x = 0; x < w; ++x) {
            const int v = clamp255(128 + (luma(here[x]) - luma(there[std::clamp(x + kDx[d], 0, w - 1)])) * depth / 100);
            out[x] = qRgb(v, v, v);
        }
    }
}

void mosaic(QImage& picture, int tile) {
    const int w = picture.width(), h = picture.height();
    for (int ty = 0; ty < h; ty += tile) {
        for (int tx = 0; tx < w; tx += tile) {
            const int ye = std::min(ty + tile, h), xe = std::min(tx + tile, w);
            long r = 0, g = 0, b = 0, n = 0;
            for (int y = ty; y < ye; ++y) {
                const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
                for (int x = tx; x < xe; ++x, ++n) {
                    r += qRed(in[x]);
                    g += qGreen(in[x]);
                    b += qBlue(in[x]);
                }
            }
            const QRgb c = qRgb(static_cast<int>(r / n), static_cast<int>(g / n), static_cast<int>(b / n));
            for (int y = ty; y < ye; ++y) {
                auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
                std::fill(out + tx, out + xe, c);
            }
        }
    }
}

// total / n for 0 <= total < 2^24 and 0 < n <= 2^16 without a division: total + 1/2 lies at least 1/(2n)
// from a multiple of n on either side, far more than the product's rounding error, so truncation gives the
// exact quotient.
inline int quotient(int total, double reciprocalOfN) { return static_cast<int>((total + 0.5) * reciprocalOfN); }

// Each pixel takes the mean colour of the commonest of 16 brightness classes around it. Every column keeps
// the classes of its part of the window as the window moves down a row.
void oilify(QImage& picture, int size) {
    const int w = picture.width(), h = picture.height();
    const int before = (size - 1) / 2, after = size / 2;
    constexpr int kClasses = 16;
    // Per class: the count, then the red, green and blue totals.
    using Classes = std::array<int, 4 * kClasses>;
    // The working buffers stay with the thread between calls, so that an effect run in a tick allocates
    // only when a frame or a size grows (a fresh allocation each call cost a third of the time).
    // The rows already overwritten that the window still holds, as they were: row r in slot r % kept. Rows
    // below the one being written are read from the picture itself.
    const int kept = before + 1;
    thread_local std::vector<QRgb> written;
    written.resize(static_cast<std::size_t>(kept) * w);
    int firstUnwritten = 0;
    auto original = [&](int y) -> const QRgb* {
        return y >= firstUnwritten ? reinterpret_cast<const QRgb*>(picture.constScanLine(y))
                                   : &written[static_cast<std::size_t>(y % kept) * w];
    };
    // Columns -before .. w + after, those outside the picture staying empty, so a slide needs no checks.
    thread_local std::vector<Classes> columns;
    columns.assign(static_cast<std::size_t>(w + size), Classes{});
    auto column = [&](int x) -> Classes& { return columns[static_cast<std::size_t>(x + before)]; };
    auto addRow = [&](int y, int sign) {
        const QRgb* in = original(y);
        for (int x = 0; x < w; ++x) {
            const QRgb p = in[x];
            const auto c = static_cast<std::size_t>(luma(p) >> 4);
            Classes& k = column(x);
            k[c] += sign;
            k[kClasses + c] += sign * qRed(p);
            k[2 * kClasses + c] += sign * qGreen(p);
            k[3 * kClasses + c] += sign * qBlue(p);
        }
    };
    // A window holds at most this many pixels; the reciprocals of the counts spare a division per pixel.
    const int largest = std::min(size, w) * std::min(size, h);
    thread_local std::vector<double> reciprocals;
    reciprocals.resize(static_cast<std::size_t>(largest) + 1);
    for (int n = 1; n <= largest; ++n) reciprocals[static_cast<std::size_t>(n)] = 1.0 / n;
    // Along a row the window slides only its counts. The colour totals are needed for one class per pixel,
    // and the commonest class seldom changes from one pixel to the next: each class keeps its totals for
    // the window where it last won and brings them up to date only when it wins again.
    struct Totals {
        int x;  // the window the totals are for, by its centre column
        int r, g, b;
    };
    std::array<Totals, kClasses> totals{};
    for (int y = 0; y <= std::min(after, h - 1); ++y) addRow(y, 1);
    for (int y = 0; y < h; ++y) {
        std::array<int, kClasses> count{};
        for (int x = -before; x <= after; ++x)
            for (std::size_t c = 0; c < kClasses; ++c) count[c] += column(x)[c];
        for (Totals& t : totals) t.x = -size - 1;  // out of date everywhere in the row
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        std::copy(out, out + w, written.begin() + static_cast<std::ptrdiff_t>(y % kept) * w);
        firstUnwritten = y + 1;
        for (int x = 0; x < w; ++x) {
            // The first class of the largest count: the largest count first, a reduction that vectorises,
            // then its first place.
            int most = 0;
            for (std::size_t c = 0; c < kClasses; ++c) most = std::max(most, count[c]);
            std::size_t best = 0;
            while (count[best] != most) ++best;
            Totals& t = totals[best];
            const std::size_t r = kClasses + best, g = 2 * kClasses + best, b = 3 * kClasses + best;
            if (x - t.x > size / 2) {
                t = {x, 0, 0, 0};
                for (int j = x - before; j <= x + after; ++j) {
                    const Classes& k = column(j);
                    t.r += k[r], t.g += k[g], t.b += k[b];
                }
            }
            for (; t.x < x; ++t.x) {
                const Classes& leaving = column(t.x - before);
                const Classes& entering = column(t.x + after + 1);
                t.r += entering[r] - leaving[r], t.g += entering[g] - leaving[g], t.b += entering[b] - leaving[b];
            }
            const double reciprocal = reciprocals[static_cast<std::size_t>(most)];
            out[x] = qRgb(quotient(t.r, reciprocal), quotient(t.g, reciprocal), quotient(t.b, reciprocal));
            const Classes& leaving = column(x - before);
            const Classes& entering = column(x + after + 1);
            for (std::size_t c = 0; c < kClasses; ++c) count[c] += entering[c] - leaving[c];
        }
        if (y - before >= 0) addRow(y - before, -1);
        if (y + after + 1 < h) addRow(y + after + 1, 1);
    }
}

void posterize(QImage& picture, int levels) {
    perChannel(picture, [levels](int v) { return (v * levels / 256) * 255 / (levels - 1); });
}

void solarize(QImage& picture, int threshold) {
    perChannel(picture, [threshold](int v) { return v > threshold ? 255 - v : v; });
}

// A positive amount adds the difference from the softened picture, a negative one blends towards it.
void sharpen(QImage& picture, int amount) {
    QImage soft = picture.copy();
    boxBlur(soft, 3);
    for (int y = 0; y < picture.height(); ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* s = reinterpret_cast<const QRgb*>(soft.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x) {
            auto mix = [amount](int p, int q) { return clamp255(p + (p - q) * amount / 1000); };
            out[x] = qRgb(mix(qRed(out[x]), qRed(s[x])), mix(qGreen(out[x]), qGreen(s[x])), mix(qBlue(out[x]), qBlue(s[x])));
        }
    }
}

void soften(QImage& picture, int size) { boxBlur(picture, size); }

void filter(QImage& picture, int number) { convolve(picture, kKernels[std::clamp(number, 0, kFilters - 1)]); }

void gamma(QImage& picture, int gammaTimes100) {
    const double exponent = 100.0 / gammaTimes100;
    perChannel(picture, [exponent](int v) { return static_cast<int>(std::lround(255.0 * std::pow(v / 255.0, exponent))); });
}

void intensity(QImage& picture, int amount) {
    perChannel(picture, [amount](int v) { return v + 255 * amount / 1000; });
}

void contrast(QImage& picture, int amount) {
    perChannel(picture, [amount](int v) { return 128 + (v - 128) * (1000 + amount) / 1000; });
}

// Channels are held to the range lo..hi.
void clobber(QImage& picture, int lo, int hi) {
    perChannel(picture, [lo, hi](int v) { return std::clamp(v, std::min(lo, hi), std::max(lo, hi)); });
}

}  // namespace veltmark::userfunc::effects
