#include "gui/widgets/KnobPictures.h"

#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "engine/Xtras.h"
#include "gui/PanelStyle.h"

namespace veltmark::KnobPictures {
namespace {

constexpr int kSize = Xtras::KnobPixels;
constexpr double kCentre = kSize / 2.0;
constexpr double kRadius = kCentre - 1.0;
constexpr double kDotReach = kRadius - 3.0;  // the pointer dot sits just inside the rim
const QColor kRim(70, 70, 70);
const QColor kPointer(230, 0, 0);

// The pointer's direction on frame f: 9 o'clock at frame 0, turning clockwise on the screen.
QPointF pointerAt(int f) {
    const double turn = 2 * std::numbers::pi * f / kFrames;
    return {-std::cos(turn), -std::sin(turn)};
}

// The printed value of frame f; frame (v + 96) mod 128 shows v.
int valueOf(int f) { return (f + 32) % kFrames; }

void drawNumber(QPainter& p, int value, const QColor& ink) {
    QFont font = PanelStyle::smallFont();
    font.setPixelSize(8);
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRectF(0, 0, kSize, kSize), Qt::AlignCenter, QString::number(value));
}

void drawPointer(QPainter& p, int f) {
    p.setPen(Qt::NoPen);
    p.setBrush(kPointer);
    p.drawEllipse(QPointF(kCentre, kCentre) + pointerAt(f) * kDotReach, 1.8, 1.8);
}

void drawBody(QPainter& p, const QColor& light, const QColor& dark) {
    QRadialGradient shade(QPointF(kCentre - 3, kCentre - 3), kRadius * 1.4);
    shade.setColorAt(0, light);
    shade.setColorAt(1, dark);
    p.setPen(QPen(kRim, 1));
    p.setBrush(shade);
    p.drawEllipse(QPointF(kCentre, kCentre), kRadius, kRadius);
}

// Veins of a marble slab turned with the knob, so the stone turns as the pointer does; the edge is
// blended by coverage, as the painter blends the other sets' edges.
QImage marble(int f) {
    QImage stone(kSize, kSize, QImage::Format_ARGB32_Premultiplied);
    stone.fill(Qt::transparent);
    const QPointF dir = pointerAt(f);
    const QColor pale(232, 224, 208);
    const QColor vein(142, 118, 104);
    for (int y = 0; y < kSize; ++y) {
        for (int x = 0; x < kSize; ++x) {
            const double dx = x + 0.5 - kCentre;
            const double dy = y + 0.5 - kCentre;
            const double cover = std::clamp(kRadius - std::hypot(dx, dy) + 0.5, 0.0, 1.0);
            if (cover <= 0) continue;
            // Knob coordinates: the slab turns with the pointer.
            const double u = dx * dir.x() + dy * dir.y();
            const double w = dy * dir.x() - dx * dir.y();
            const double swirl = std::sin(0.45 * u + 1.3) + 0.5 * std::sin(0.6 * w - 0.4);
            const double band = std::pow(std::fabs(std::sin(0.3 * (u + 0.6 * w) + 1.2 * swirl)), 0.3);
            const int r = static_cast<int>(vein.red() + (pale.red() - vein.red()) * band);
            const int g = static_cast<int>(vein.green() + (pale.green() - vein.green()) * band);
            const int b = static_cast<int>(vein.blue() + (pale.blue() - vein.blue()) * band);
            stone.setPixelColor(x, y, QColor(r, g, b, static_cast<int>(255 * cover)));
        }
    }
    return stone;
}

void drawFrame(QPainter& p, int set, int f) {
    p.fillRect(QRect(0, 0, kSize, kSize), PanelStyle::kFace);
    switch (set) {
    case 0:
        drawBody(p, QColor(255, 255, 255), QColor(196, 196, 196));
        drawNumber(p, valueOf(f), Qt::black);
        break;
    case 1: {
        // Blue for low values through green and yellow to red for high ones.
        const QColor hue = QColor::fromHsv(240 - valueOf(f) * 240 / 127, 150, 245);
        drawBody(p, hue.lighter(115), hue.darker(125));
        drawNumber(p, valueOf(f), Qt::black);
        break;
    }
    default:
        p.drawImage(0, 0, marble(f));
        p.setPen(QPen(kRim, 1));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(kCentre, kCentre), kRadius, kRadius);
        break;
    }
    drawPointer(p, f);
}

QImage drawSet(int set) {
    QImage picture(kSize * kFrames, kSize, QImage::Format_RGB32);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    for (int f = 0; f < kFrames; ++f) {
        p.save();
        p.translate(f * kSize, 0);
        p.setClipRect(QRect(0, 0, kSize, kSize));
        drawFrame(p, set, f);
        p.restore();
    }
    return picture;
}

}  // namespace

const QImage& set(int s) {
    static const std::array<QImage, Xtras::KnobStyles> sets = [] {
        std::array<QImage, Xtras::KnobStyles> made;
        for (int k = 0; k < Xtras::KnobStyles; ++k) made[k] = drawSet(k);
        return made;
    }();
    return sets[std::clamp(s, 0, Xtras::KnobStyles - 1)];
}

QImage frame(int s, int f) { return set(s).copy(f * kSize, 0, kSize, kSize); }

}  // namespace veltmark::KnobPictures
