// Drawing on the current frame: dots with mirror symmetry and colour masks, lines, ellipses, rectangles,
// ready-made shapes, the settings they draw with, and text.
#include <QGuiApplication>
#include <QPainterPath>
#include <array>
#include <cmath>
#include <numbers>

#include "userfunc/pictures/PixFunctions.h"

namespace veltmark::userfunc {

namespace {

QColor colourOf(std::int32_t c) { return QColor::fromRgb(toRgb(c)); }

constexpr Qt::PenStyle kPenStyles[] = {Qt::SolidLine, Qt::DashLine, Qt::DotLine, Qt::DashDotLine,
                                       Qt::DashDotDotLine, Qt::NoPen, Qt::SolidLine};
constexpr Qt::BrushStyle kHatches[] = {Qt::HorPattern, Qt::VerPattern, Qt::FDiagPattern,
                                       Qt::BDiagPattern, Qt::CrossPattern, Qt::DiagCrossPattern};
// Pattern styles of shape backs: none, the six hatches, and a fine dither.
constexpr Qt::BrushStyle kPatterns[] = {Qt::SolidPattern, Qt::HorPattern,    Qt::VerPattern,
                                        Qt::FDiagPattern, Qt::BDiagPattern,  Qt::CrossPattern,
                                        Qt::DiagCrossPattern, Qt::Dense4Pattern};

// The binary raster operations 1..16 as the painter's modes; 1 and 16 paint black and white, 11 and 13
// are handled by the caller.
constexpr QPainter::CompositionMode kRasterOps[] = {
    QPainter::CompositionMode_Source,                      // 1 black
    QPainter::RasterOp_NotSourceAndNotDestination,         // 2 not (pen or dest)
    QPainter::RasterOp_NotSourceAndDestination,            // 3 dest and not pen
    QPainter::RasterOp_NotSource,                          // 4 not pen
    QPainter::RasterOp_SourceAndNotDestination,            // 5 pen and not dest
    QPainter::RasterOp_NotDestination,                     // 6 not dest
    QPainter::RasterOp_SourceXorDestination,               // 7 pen xor dest
    QPainter::RasterOp_NotSourceOrNotDestination,          // 8 not (pen and dest)
    QPainter::RasterOp_SourceAndDestination,               // 9 pen and dest
    QPainter::RasterOp_NotSourceXorDestination,            // 10 not (pen xor dest)
    QPainter::CompositionMode_Destination,                 // 11 nothing
    QPainter::RasterOp_NotSourceOrDestination,             // 12 not pen or dest
    QPainter::CompositionMode_Source,                      // 13 pen
    QPainter::RasterOp_SourceOrNotDestination,             // 14 pen or not dest
    QPainter::RasterOp_SourceOrDestination,                // 15 pen or dest
    QPainter::CompositionMode_Source,                      // 16 white
};

QPen penOf(const PixPen& p, QColor colour) {
    QPen pen(colour, std::max(p.penWidth, 0), kPenStyles[std::clamp(p.penStyle, 0, 6)]);
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

// The symmetric points of (x, y) on the current frame: the centre point, both centre lines, then the same
// for the point reflected on the diagonal, held to the frame.
std::array<QPointF, 8> mirrorPoints(const PixFrames& frames, double x, double y) {
    const double wm = frames.FrameWidth - 1, hm = frames.FrameHeight - 1;
    const double xd = y > wm ? wm : y, yd = x > hm ? hm : x;
    return {QPointF(x, y),         QPointF(wm - x, hm - y),   QPointF(x, hm - y),   QPointF(wm - x, y),
            QPointF(xd, yd),       QPointF(wm - xd, hm - yd), QPointF(xd, hm - yd), QPointF(wm - xd, yd)};
}

// How many symmetric copies a count asks for: 1, 2, 4 or 8, or 0 for a count that draws nothing.
int copiesOf(double s) {
    if (s <= 1) return 1;
    if (s == 2 || s == 4 || s == 8) return static_cast<int>(s);
    return 0;
}

// Draws once per symmetric copy of the corner (x, y).
template <class Draw>
void withSymmetry(PixFrames& frames, double x, double y, double s, Draw draw) {
    const int copies = copiesOf(s);
    if (copies == 0) return;
    if (copies == 1) {
        draw(QPointF(x, y), 0);
        return;
    }
    const auto points = mirrorPoints(frames, x, y);
    for (int i = 0; i < copies; ++i) draw(points[static_cast<std::size_t>(i)], i);
}

// A shape outline in a unit box, (-1, -1) to (1, 1): families 1..11 of the shape numbers.
QPainterPath unitShape(int family) {
    QPainterPath path;
    auto polygon = [&](int corners, double start, double inner = 0.0) {
        QPolygonF poly;
        const int points = inner > 0 ? corners * 2 : corners;
        for (int i = 0; i < points; ++i) {
            const double r = inner > 0 && i % 2 == 1 ? inner : 1.0;
            const double a = start + 2.0 * std::numbers::pi * i / points;
            poly << QPointF(r * std::cos(a), r * std::sin(a));
        }
        path.addPolygon(poly);
        path.closeSubpath();
    };
    constexpr double up = -std::numbers::pi / 2;
    switch (family) {
        case 1: path.addRect(QRectF(-1, -1, 2, 2)); break;
        case 2: path.addRoundedRect(QRectF(-1, -1, 2, 2), 0.4, 0.4); break;
        case 3: path.addEllipse(QRectF(-1, -1, 2, 2)); break;
        case 4: polygon(3, up); break;
        case 5: polygon(4, up); break;
        case 6: polygon(5, up); break;
        case 7: polygon(6, 0); break;
        case 8: polygon(8, std::numbers::pi / 8); break;
        case 9: polygon(5, up, 0.4); break;
        case 10:
            path.addPolygon(QPolygonF({QPointF(-1, -0.4), QPointF(0.2, -0.4), QPointF(0.2, -1), QPointF(1, 0),
                                       QPointF(0.2, 1), QPointF(0.2, 0.4), QPointF(-1, 0.4)}));
            path.closeSubpath();
            break;
        default:
            path.addPolygon(QPolygonF({QPointF(-0.35, -1), QPointF(0.35, -1), QPointF(0.35, -0.35), QPointF(1, -0.35),
                                       QPointF(1, 0.35), QPointF(0.35, 0.35), QPointF(0.35, 1), QPointF(-0.35, 1),
                                       QPointF(-0.35, 0.35), QPointF(-1, 0.35), QPointF(-1, -0.35),
                                       QPointF(-0.35, -0.35)}));
            path.closeSubpath();
            break;
    }
    return path;
}

QColor mix(QColor a, QColor b, double t) {
    auto channel = [t](int x, int y) { return static_cast<int>(std::lround(x + (y - x) * t)); };
    return QColor(channel(a.red(), b.red()), channel(a.green(), b.green()), channel(a.blue(), b.blue()));
}

// Shape number s in the box: the family is s \ 1000 (1..11), the rest (0..14) turns it by 24-degree steps.
// The shadow comes first, then the back (fill colour, or the pattern over its background), the band of
// colours inside the edge, and the border.
void drawShape(PixPainter& p, const PixPen& set, int s, const QRectF& box) {
    const int family = s / 1000, turn = s % 1000;
    if (family < 1 || family > 11 || turn < 0 || turn > 14) return;
    QTransform t;
    t.translate(box.center().x(), box.center().y());
    t.scale(box.width() / 2, box.height() / 2);
    t.rotate(turn * 24.0);
    const QPainterPath path = t.map(unitShape(family));
    QPainter& g = p.painter;
    if (set.shadowX != 0 || set.shadowY != 0) {
        g.fillPath(path.translated(set.shadowX, set.shadowY), colourOf(set.shadowColor));
    }
    if (set.shapeBack == 0) {
        if (set.patternStyle > 0) {
            g.fillPath(path, colourOf(set.patternBack));
            g.fillPath(path, QBrush(colourOf(set.patternColor), kPatterns[set.patternStyle]));
        } else {
            g.fillPath(path, colourOf(set.fillColor));
        }
    }
    const int band = static_cast<int>(std::lround(set.bandWidth));
    if (band > 0) {
        g.save();
        g.setClipPath(path);
        g.setBrush(Qt::NoBrush);
        for (int k = band; k >= 1; --k) {
            const double along = band == 1 ? 0.0 : static_cast<double>(k - 1) / (band - 1);
            g.setPen(QPen(mix(colourOf(set.bandOuter), colourOf(set.bandInner), along), 2.0 * k));
            g.drawPath(path);
        }
        g.restore();
    }
    if (set.shapeStyle != 5 && set.shapeWidth > 0) {
        QPen border(colourOf(set.shapeColor), set.shapeWidth, kPenStyles[std::clamp(set.shapeStyle, 0, 6)]);
        g.strokePath(path, border);
    }
}

}  // namespace

PixPainter::PixPainter(PixFrames& frames, PixFrame& frame) {
    const PixPen& p = frame.pen;
    const int mode = std::clamp(p.drawMode, 1, 16);
    if (mode == 11) return;
    painter.begin(&frames.picture(frame));
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setCompositionMode(kRasterOps[mode - 1]);
    QColor pen = colourOf(p.penColor), fill = colourOf(p.fillColor);
    if (mode == 1 || mode == 16) pen = fill = mode == 1 ? Qt::black : Qt::white;
    painter.setPen(penOf(p, pen));
    if (p.fillStyle == 1) {
        painter.setBrush(Qt::NoBrush);
    } else {
        painter.setBrush(QBrush(fill, p.fillStyle == 0 ? Qt::SolidPattern : kHatches[std::clamp(p.fillStyle, 2, 7) - 2]));
    }
}

// Each pixel from the start up to, not including, the end is inverted, so that the segments of a path
// meet without inverting their shared points twice.
void drawGuideSegment(PixFrames& frames, PixFrame& frame, float x1, float y1, float x2, float y2) {
    QImage& picture = frames.picture(frame);
    int x = i32(x1), y = i32(y1);
    const int xe = i32(x2), ye = i32(y2);
    const int dx = std::abs(xe - x), dy = -std::abs(ye - y);
    const int sx = x < xe ? 1 : -1, sy = y < ye ? 1 : -1;
    int err = dx + dy;
    while (x != xe || y != ye) {
        if (picture.valid(x, y)) picture.setPixel(x, y, picture.pixel(x, y) ^ 0x00FFFFFF);
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

double PixFill(const CallArgs& call) {
    PixFrames& frames = pix(call);
    frames.picture(frames.current()).fill(toRgb(i32(call.args[0])));
    frames.changed(frames.current(), true);
    return 0;
}

// A dot with a mask takes the pixel's colour and inverts the channels the mask names: 1 red, 2 green,
// 4 blue. Dots outside the picture are ignored.
double PixDot(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    QImage& picture = frames.picture(f);
    const std::int32_t mask = i32(call.args[3]);
    std::int32_t flip = 0;
    if (mask & 1) flip |= 0xFF;
    if (mask & 2) flip |= 0xFF00;
    if (mask & 4) flip |= 0xFF0000;
    withSymmetry(frames, call.args[0], call.args[1], call.args[2], [&](QPointF at, int) {
        const int x = i32(at.x()), y = i32(at.y());
        if (!picture.valid(x, y)) return;
        std::int32_t colour = frames.PenColor;
        if (mask != 0) colour = fromRgb(picture.pixel(x, y)) ^ flip;
        picture.setPixel(x, y, toRgb(colour));
    });
    frames.changed(f, true);
    return 0;
}

double PixRDot(const CallArgs& call) {
    PixFrames& frames = pix(call);
    const QImage& picture = frames.picture(frames.current());
    const int x = i32(call.args[0]), y = i32(call.args[1]);
    return picture.valid(x, y) ? fromRgb(picture.pixel(x, y)) : -1;
}

double PixDrawMode(const CallArgs& call) {
    const int m = i16(call.args[0]);
    pix(call).current().pen.drawMode = m >= 1 && m <= 16 ? m : 13;
    return 0;
}

double PixPenStyle(const CallArgs& call) {
    const int s = i16(call.args[0]);
    pix(call).current().pen.penStyle = s >= 0 && s <= 6 ? s : 0;
    return 0;
}

double PixPenWidth(const CallArgs& call) {
    pix(call).current().pen.penWidth = i16(call.args[0]);
    return 0;
}

double PixPenColor(const CallArgs& call) {
    pix(call).PenColor = i32(call.args[0]);
    pix(call).current().pen.penColor = pix(call).PenColor;
    return 0;
}

double PixFillColor(const CallArgs& call) {
    pix(call).current().pen.fillColor = i32(call.args[0]);
    return 0;
}

double PixFillStyle(const CallArgs& call) {
    const int s = i16(call.args[0]);
    pix(call).current().pen.fillStyle = s >= 0 && s <= 7 ? s : 0;
    return 0;
}

double PixLine(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    PixPainter p(frames, f);
    if (!p.active()) return 0;
    const int copies = copiesOf(call.args[4]);
    if (copies == 1) {
        p.painter.drawLine(QPointF(call.args[0], call.args[1]), QPointF(call.args[2], call.args[3]));
    } else if (copies > 1) {
        const auto from = mirrorPoints(frames, call.args[0], call.args[1]);
        const auto to = mirrorPoints(frames, call.args[2], call.args[3]);
        for (int i = 0; i < copies; ++i)
            p.painter.drawLine(from[static_cast<std::size_t>(i)], to[static_cast<std::size_t>(i)]);
    }
    frames.changed(f, true);
    return 0;
}

double PixEllipse(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    PixPainter p(frames, f);
    if (!p.active()) return 0;
    const QSizeF size(call.args[2], call.args[3]);
    withSymmetry(frames, call.args[0], call.args[1], call.args[4],
                 [&](QPointF at, int) { p.painter.drawEllipse(QRectF(at, size)); });
    frames.changed(f, true);
    return 0;
}

double PixRect(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    PixPainter p(frames, f);
    if (!p.active()) return 0;
    const QSizeF size(call.args[2] - 1, call.args[3] - 1);
    withSymmetry(frames, call.args[0], call.args[1], call.args[4],
                 [&](QPointF at, int) { p.painter.drawRect(QRectF(at, size)); });
    frames.changed(f, true);
    return 0;
}

double PixShape(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    PixPainter p(frames, f);
    if (!p.active()) return 0;
    const QSizeF size(call.args[2], call.args[3]);
    const int shape = i16(call.args[4]);
    withSymmetry(frames, call.args[0], call.args[1], call.args[5],
                 [&](QPointF at, int) { drawShape(p, f.pen, shape, QRectF(at, size)); });
    frames.changed(f, true);
    return 0;
}

double PixShapeSet(const CallArgs& call) {
    PixPen& p = pix(call).current().pen;
    p.shapeStyle = i16(call.args[0]);
    p.shapeBack = i16(call.args[1]);
    p.shapeWidth = basic::toSingle(call.args[2]);
    p.shapeColor = i32(call.args[3]);
    return 0;
}

double PixShapeBand(const CallArgs& call) {
    PixPen& p = pix(call).current().pen;
    p.shapeStyle = i16(call.args[0]);
    p.bandWidth = basic::toSingle(call.args[1]);
    p.bandInner = i32(call.args[2]);
    p.bandOuter = i32(call.args[3]);
    return 0;
}

double PixPatternSet(const CallArgs& call) {
    PixPen& p = pix(call).current().pen;
    const int s = i16(call.args[0]);
    p.patternStyle = s >= 0 && s <= 7 ? s : 0;
    p.patternColor = i32(call.args[1]);
    p.patternBack = i32(call.args[2]);
    return 0;
}

double PixShadow(const CallArgs& call) {
    PixPen& p = pix(call).current().pen;
    p.shadowX = basic::toSingle(call.args[0]);
    p.shadowY = basic::toSingle(call.args[1]);
    p.shadowColor = i32(call.args[2]);
    return 0;
}

double PixFont(const CallArgs& call) {
    PixPen& p = pix(call).current().pen;
    const std::string_view name = call.text(1);
    if (!name.empty()) p.fontName = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    if (call.args[1] != 999) p.fontSize = call.args[1];
    bool* flags[] = {&p.bold, &p.italic, &p.underline, &p.strikeOut};
    for (int i = 0; i < 4; ++i)
        if (call.args[2 + i] != 999) *flags[i] = call.args[2 + i] > 0;
    return 0;
}

double PixFontColor(const CallArgs& call) {
    pix(call).current().pen.fontColor = call.args[0];
    return 0;
}

// The defaults stand for "as last time", so a call without arguments repeats the last text in its place.
double PixText(const CallArgs& call) {
    PixFrames& frames = pix(call);
    if (call.args[0] != 0.001) frames.TextX = basic::toSingle(call.args[0]);
    if (call.args[1] != 0.001) frames.TextY = basic::toSingle(call.args[1]);
    const std::string_view text = call.text(3);
    if (text != "aFvTz9") frames.TextState = std::string(text);
    // Text needs the application's fonts; without an application there is nothing to draw with.
    if (frames.TextState.empty() || qGuiApp == nullptr) return 0;
    PixFrame& f = frames.current();
    PixPainter p(frames, f);
    if (!p.active()) return 0;
    const PixPen& set = f.pen;
    QFont font(set.fontName);
    if (set.fontSize > 0) font.setPointSizeF(set.fontSize);
    font.setBold(set.bold);
    font.setItalic(set.italic);
    font.setUnderline(set.underline);
    font.setStrikeOut(set.strikeOut);
    font.setStyleStrategy(QFont::NoAntialias);
    p.painter.setFont(font);
    p.painter.setPen(colourOf(i32(set.fontColor)));
    const QFontMetricsF metrics(font);
    p.painter.drawText(QPointF(frames.TextX, frames.TextY + metrics.ascent()),
                       QString::fromStdString(frames.TextState));
    frames.changed(f, true);
    return 0;
}

}  // namespace veltmark::userfunc
