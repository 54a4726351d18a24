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

// Box sums of each channel over size x size, by running sums along rows and then columns.
void boxBlur(QImage& picture, int size) {
    const int w = picture.width(), h = picture.height();
    const int before = (size - 1) / 2, after = size / 2;
    std::vector<int> acc(static_cast<std::size_t>(w) * h * 3);
    for (int y = 0; y < h; ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            int r = 0, g = 0, b = 0;
            for (int i = x - before; i <= x + after; ++i) {
                const QRgb p = in[std::clamp(i, 0, w - 1)];
                r += qRed(p);
                g += qGreen(p);
                b += qBlue(p);
            }
            int* a = &acc[(static_cast<std::size_t>(y) * w + x) * 3];
            a[0] = r;
            a[1] = g;
            a[2] = b;
        }
    }
    const int area = size * size;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            int s[3] = {0, 0, 0};
            for (int j = y - before; j <= y + after; ++j) {
                const int* a = &acc[(static_cast<std::size_t>(std::clamp(j, 0, h - 1)) * w + x) * 3];
                s[0] += a[0];
                s[1] += a[1];
                s[2] += a[2];
            }
            out[x] = qRgb(s[0] / area, s[1] / area, s[2] / area);
        }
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

// Each pixel takes the mean colour of the commonest of 16 brightness classes around it.
void oilify(QImage& picture, int size) {
    const QImage source = picture.copy();
    const int w = picture.width(), h = picture.height();
    const int before = (size - 1) / 2, after = size / 2;
    for (int y = 0; y < h; ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        for (int x = 0; x < w; ++x) {
            std::array<int, 16> count{}, r{}, g{}, b{};
            for (int j = std::max(y - before, 0); j <= std::min(y + after, h - 1); ++j) {
                const auto* in = reinterpret_cast<const QRgb*>(source.constScanLine(j));
                for (int i = std::max(x - before, 0); i <= std::min(x + after, w - 1); ++i) {
                    const QRgb p = in[i];
                    const auto c = static_cast<std::size_t>(luma(p) >> 4);
                    ++count[c];
                    r[c] += qRed(p);
                    g[c] += qGreen(p);
                    b[c] += qBlue(p);
                }
            }
            const auto best = static_cast<std::size_t>(std::max_element(count.begin(), count.end()) - count.begin());
            out[x] = qRgb(r[best] / count[best], g[best] / count[best], b[best] / count[best]);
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
