#include "userfunc/pictures/PixEffects.h"

#include <algorithm>
#include <array>
#include <cmath>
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

void convolve(QImage& picture, const Kernel& kernel) {
    const QImage source = picture.copy();
    const int w = picture.width(), h = picture.height();
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int j = 0; j < 3; ++j) {
                const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(std::clamp(y + j - 1, 0, h - 1)));
                for (int i = 0; i < 3; ++i) {
                    const QRgb p = in[std::clamp(x + i - 1, 0, w - 1)];
                    const int k = kernel.k[static_cast<std::size_t>(j * 3 + i)];
                    r += k * qRed(p);
                    g += k * qGreen(p);
                    b += k * qBlue(p);
                }
            }
            out[x] = qRgb(clamp255(r / kernel.divisor + kernel.offset), clamp255(g / kernel.divisor + kernel.offset),
                          clamp255(b / kernel.divisor + kernel.offset));
        }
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

// Each pixel takes the mean colour of the commonest of 16 brightness classes around it. The classes of a
// row's window are kept as it slides, a column leaving and one entering at each step.
void oilify(QImage& picture, int size) {
    const QImage source = picture.copy();
    const int w = picture.width(), h = picture.height();
    const int before = (size - 1) / 2, after = size / 2;
    struct Classes {
        std::array<int, 16> count{}, r{}, g{}, b{};
        void add(QRgb p, int sign) {
            const auto c = static_cast<std::size_t>(luma(p) >> 4);
            count[c] += sign;
            r[c] += sign * qRed(p);
            g[c] += sign * qGreen(p);
            b[c] += sign * qBlue(p);
        }
    };
    for (int y = 0; y < h; ++y) {
        const int y0 = std::max(y - before, 0), y1 = std::min(y + after, h - 1);
        auto column = [&](Classes& k, int x, int sign) {
            if (x < 0 || x >= w) return;
            for (int j = y0; j <= y1; ++j) k.add(reinterpret_cast<const QRgb*>(source.constScanLine(j))[x], sign);
        };
        Classes k;
        for (int x = -before; x <= after; ++x) column(k, x, 1);
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            const auto best = static_cast<std::size_t>(std::max_element(k.count.begin(), k.count.end()) - k.count.begin());
            out[x] = qRgb(k.r[best] / k.count[best], k.g[best] / k.count[best], k.b[best] / k.count[best]);
            column(k, x - before, -1);
            column(k, x + after + 1, 1);
        }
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
