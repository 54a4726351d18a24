// Whole pictures: copying and combining frames, protecting a colour, rotating, shearing and the effects;
// palettes read from a picture of swatches; guides recorded with the mouse and followed point by point.
#include <QTransform>
#include <cmath>
#include <fstream>

#include "userfunc/pictures/PixEffects.h"
#include "userfunc/pictures/PixFunctions.h"

namespace veltmark::userfunc {

namespace {

// Runs an effect on the current picture, keeping the pixels of its protected region.
template <class F>
double withEffect(const CallArgs& call, F effect) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    QImage& picture = frames.picture(f);
    // The protected region counts only while it holds exactly one entry per pixel; a region
    // recorded at another size, or one cleared by PixProtect with a negative flag, leaves the
    // whole effect in place.
    const bool keep = f.region.size() == static_cast<std::size_t>(picture.width()) * picture.height();
    // The untouched copy is taken before the effect runs so protected pixels can be put back
    // afterwards; without a region no copy is made.
    const QImage before = keep ? picture.copy() : QImage();
    // The effect replaces or edits the picture in place through the reference, so the restore loop
    // below works on its result.
    effect(picture);
    if (keep) {
        for (int y = 0; y < picture.height(); ++y) {
            auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
            const auto* in = reinterpret_cast<const QRgb*>(before.constScanLine(y));
            for (int x = 0; x < picture.width(); ++x)
                if (f.region[static_cast<std::size_t>(y) * picture.width() + x]) out[x] = in[x];
        }
    }
    frames.changed(f, true);
    return 0;
}

// The first argument numbers frames from 1, so 1 asks for index 0; callers return 0 when no frame
// answers.
PixFrame* sourceFrame(const CallArgs& call) { return pix(call).frame(i16(call.args[0] - 1)); }

// The ways two pictures join, by operation code; an unknown code copies.
QPainter::CompositionMode combineMode(std::int32_t op) {
    switch (op) {
        case 801: return QPainter::CompositionMode_Plus;
        case 802: return QPainter::CompositionMode_Difference;
        case 803: return QPainter::CompositionMode_Multiply;
        case 804: return QPainter::RasterOp_SourceAndDestination;
        case 805: return QPainter::RasterOp_SourceOrDestination;
        case 806: return QPainter::RasterOp_SourceXorDestination;
        case 807: return QPainter::CompositionMode_Darken;
        case 808: return QPainter::CompositionMode_Lighten;
        // 800, which PixCombine uses when no operation is given, lands here and simply copies the
        // source over the destination.
        default: return QPainter::CompositionMode_Source;
    }
}

std::filesystem::path namedFile(const CallArgs& call, const char* ext) {
    // The extension is appended to the first text argument, so "warm" with ".bmp" asks for
    // "warm.bmp"; the second text goes to filePath with it.
    return pix(call).filePath(call.text(2), std::string(call.text(1)) + ext);
}

// Clamps a number to 0..last before converting it, so 12 with a last of 9 gives slot 9 and -3
// gives slot 0.
int slotOf(double num, int last) { return i16(std::clamp(num, 0.0, static_cast<double>(last))); }

void showFrame(PixFrames& frames, PixFrame& f) {
    // A frame already shown is left alone, so repeated guide calls do not report a change again.
    if (f.shown) return;
    frames.picture(f);
    f.shown = true;
    frames.changed(f);
}

}  // namespace

double PixCopy(const CallArgs& call) {
    PixFrames& frames = pix(call);
    // Frame numbers start at 1, so the argument is shifted to an index.
    const int i = i16(call.args[0] - 1);
    PixFrame* source = frames.frame(i);
    // Copying the current frame onto itself, or from a frame that does not exist, changes nothing.
    if (source == nullptr || i == frames.CurFrame) return 0;
    PixFrame& f = frames.current();
    // Compared before the picture is replaced, while f still has its own size.
    const bool sameSize = source->width == f.width && source->height == f.height;
    f.picture = frames.picture(*source).copy();
    if (!sameSize) {
        f.width = source->width;
        f.height = source->height;
        // Only a size change needs the frame's dimensions and scale variables brought into line
        // with the new picture.
        frames.Frame2Pix(f);
        frames.UpdateScaleVars();
    }
    frames.changed(f, true);
    return 0;
}

double PixCombine(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame* source = sourceFrame(call);
    if (source == nullptr) return 0;
    // -1 in any of these arguments means the default: a plain copy, and the whole width and height
    // of the source.
    const std::int32_t op = call.args[1] == -1 ? 800 : i32(call.args[1]);
    const double w = call.args[4] == -1 ? source->width : call.args[4];
    const double h = call.args[5] == -1 ? source->height : call.args[5];
    const QImage from = frames.picture(*source).copy();  // the source may be the current picture itself
    QPainter painter(&frames.picture(frames.current()));
    painter.setCompositionMode(combineMode(op));
    // The target rectangle at arguments 2 and 3 and the source rectangle at arguments 6 and 7
    // share one size, so nothing is scaled; e.g. w 40, h 30 copies a 40 by 30 block.
    painter.drawImage(QRectF(call.args[2], call.args[3], w, h), from, QRectF(call.args[6], call.args[7], w, h));
    // The painter is ended before the change is reported so the drawing is complete.
    painter.end();
    frames.changed(frames.current(), true);
    return 0;
}

// Mode 1 shows the source wherever the current picture is blank; mode 0 keeps the darker of the two.
double PixUnderlay(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame* source = sourceFrame(call);
    if (source == nullptr) return 0;
    const QImage beneath = frames.picture(*source).copy();
    QImage& picture = frames.picture(frames.current());
    // An argument of 0 replaces only blank pixels; any other value keeps the darker of each
    // channel.
    const bool blankOnly = call.args[1] == 0;
    // Only the overlap of the two sizes is visited, so pictures of different sizes combine in
    // their common top-left area.
    for (int y = 0; y < std::min(picture.height(), beneath.height()); ++y) {
        auto* out = reinterpret_cast<QRgb*>(picture.scanLine(y));
        const auto* in = reinterpret_cast<const QRgb*>(beneath.constScanLine(y));
        for (int x = 0; x < std::min(picture.width(), beneath.width()); ++x) {
            if (blankOnly) {
                // Only the colour bytes are compared; the top byte of the pixel plays no part.
                if ((out[x] & 0xFFFFFF) == (kPixBlank & 0xFFFFFF)) out[x] = in[x];
            } else {
                // Each channel keeps the smaller value: (200, 50, 90) over (100, 120, 90) gives
                // (100, 50, 90).
                out[x] = qRgb(std::min(qRed(out[x]), qRed(in[x])), std::min(qGreen(out[x]), qGreen(in[x])),
                              std::min(qBlue(out[x]), qBlue(in[x])));
            }
        }
    }
    frames.changed(frames.current(), true);
    return 0;
}

// Flags 0 makes the pixels of the colour the region, other flags add them to it, below 0 removes it.
double PixProtect(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    // A negative flag drops the region, so later effects change every pixel.
    if (call.args[0] < 0) {
        f.region.clear();
        return 0;
    }
    const QImage& picture = frames.picture(f);
    const std::size_t pixels = static_cast<std::size_t>(picture.width()) * picture.height();
    // Flag 0, or a region recorded at another picture size, starts from an empty region; otherwise
    // matching pixels are added to the ones already protected.
    if (call.args[0] == 0 || f.region.size() != pixels) f.region.assign(pixels, 0);
    // The colour is compared without its top byte, as in the loop below.
    const QRgb colour = toRgb(i32(call.args[1])) & 0xFFFFFF;
    for (int y = 0; y < picture.height(); ++y) {
        const auto* in = reinterpret_cast<const QRgb*>(picture.constScanLine(y));
        for (int x = 0; x < picture.width(); ++x)
            if ((in[x] & 0xFFFFFF) == colour) f.region[static_cast<std::size_t>(y) * picture.width() + x] = 1;
    }
    return 0;
}

double PixClobber(const CallArgs& call) {
    const int lo = limited(call.args[0], 0, 255), hi = limited(call.args[1], 0, 255);
    return withEffect(call, [&](QImage& p) { effects::clobber(p, lo, hi); });
}

// Turns the picture about its centre. Flag 1 grows the picture to hold the whole turned one, 2 resamples,
// 4 keeps the old picture in the corners instead of filling them.
double PixRotate(const CallArgs& call) {
    // The angle is held to ±360 degrees and kept in hundredths, so 30.5 becomes 3050; an angle of
    // zero hundredths returns before anything is marked changed.
    const std::int32_t hundredths = i32(std::clamp(call.args[0], -360.0, 360.0) * 100);
    if (hundredths == 0) return 0;
    // The third argument sets bit 1; the fourth gives 2 when it is exactly 1 and 4 when it is any
    // other positive value, so resampling and keeping corners never combine; arguments 1 and 3
    // give 5.
    const int flags = (call.args[2] != 0 ? 1 : 0) + (call.args[3] == 1 ? 2 : call.args[3] > 0 ? 4 : 0);
    const QRgb fill = toRgb(i32(call.args[1]));
    return withEffect(call, [&](QImage& picture) {
        QTransform turn;
        turn.rotate(hundredths / 100.0);
        // The box of the turned picture; a 100 by 50 picture turned 90 degrees gives a 50 by 100
        // box.
        const QRect bounds = turn.mapRect(QRectF(picture.rect())).toAlignedRect();
        // Growing is capped at kPixMaxSide on each side; without flag 1 the size stays the same
        // and the turned corners are cut off.
        const QSize size = flags & 1 ? bounds.size().boundedTo(QSize(kPixMaxSide, kPixMaxSide)) : picture.size();
        QImage out(size, QImage::Format_RGB32);
        if (flags & 4) {
            out = picture.copy(QRect(QPoint(0, 0), size));
        } else {
            out.fill(fill);
        }
        QPainter painter(&out);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, (flags & 2) != 0);
        // Moving the origin to the centre of the output and drawing the picture offset by half its
        // size turns it about its own centre.
        painter.translate(size.width() / 2.0, size.height() / 2.0);
        painter.rotate(hundredths / 100.0);
        painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
        painter.end();
        // The turned image replaces the picture; withEffect then puts back the protected pixels.
        picture = out;
    });
}

// Slants the picture by the angle, sideways or, with flags, up and down; the uncovered part is filled.
double PixShear(const CallArgs& call) {
    // Held to ±45 degrees so the slope stays between -1 and 1; zero returns without change.
    const std::int32_t hundredths = i32(std::clamp(call.args[0], -45.0, 45.0) * 100);
    if (hundredths == 0) return 0;
    const bool vertical = call.args[2] != 0;
    const QRgb fill = toRgb(i32(call.args[1]));
    return withEffect(call, [&](QImage& picture) {
        // At 45 degrees the slope is 1, so a row 10 pixels from the centre moves 10 pixels
        // sideways.
        const double slope = std::tan(hundredths / 100.0 * M_PI / 180.0);
        QImage out(picture.size(), QImage::Format_RGB32);
        out.fill(fill);
        QPainter painter(&out);
        painter.translate(picture.width() / 2.0, picture.height() / 2.0);
        // The shear is combined with the centring translation, so it slants about the picture's
        // centre and keeps the size; parts pushed past the edges are cut off.
        painter.setTransform(QTransform().shear(vertical ? 0 : slope, vertical ? slope : 0), true);
        painter.drawImage(QPointF(-picture.width() / 2.0, -picture.height() / 2.0), picture);
        painter.end();
        picture = out;
    });
}

double PixEmboss(const CallArgs& call) {
    // The remainder keeps the sign of the argument: 10 gives 2, -3 stays -3.
    const int direction = i32(call.args[0]) % 8;
    const int depth = limited(call.args[1], 0, 1000);
    return withEffect(call, [&](QImage& p) { effects::emboss(p, direction, depth); });
}

double PixMosaic(const CallArgs& call) {
    const int n = limited(call.args[0], 2, 256);
    return withEffect(call, [&](QImage& p) { effects::mosaic(p, n); });
}

double PixOilify(const CallArgs& call) {
    const int n = limited(call.args[0], 2, 256);
    return withEffect(call, [&](QImage& p) { effects::oilify(p, n); });
}

double PixPosterize(const CallArgs& call) {
    const int n = limited(call.args[0], 2, 64);
    return withEffect(call, [&](QImage& p) { effects::posterize(p, n); });
}

double PixSolarize(const CallArgs& call) {
    const int n = limited(call.args[0], 0, 255);
    return withEffect(call, [&](QImage& p) { effects::solarize(p, n); });
}

double PixSharpen(const CallArgs& call) {
    const int n = limited(call.args[0], -1000, 1000);
    return withEffect(call, [&](QImage& p) { effects::sharpen(p, n); });
}

double PixSoften(const CallArgs& call) {
    const int n = limited(call.args[0], 2, 256);
    return withEffect(call, [&](QImage& p) { effects::soften(p, n); });
}

double PixFilter(const CallArgs& call) {
    const int n = limited(call.args[0], 0, effects::kFilters - 1);
    return withEffect(call, [&](QImage& p) { effects::filter(p, n); });
}

double PixGamma(const CallArgs& call) {
    // The argument is taken in hundredths, so 1.5 becomes 150, held to 0..2000; a zero gamma
    // returns unchanged.
    const int g = std::clamp<int>(i16(call.args[0] * 100), 0, 2000);
    if (g == 0) return 0;
    return withEffect(call, [&](QImage& p) { effects::gamma(p, g); });
}

double PixIntensity(const CallArgs& call) {
    const int n = limited(call.args[0], -1000, 1000);
    return withEffect(call, [&](QImage& p) { effects::intensity(p, n); });
}

double PixContrast(const CallArgs& call) {
    const int n = limited(call.args[0], -1000, 1000);
    return withEffect(call, [&](QImage& p) { effects::contrast(p, n); });
}

// A palette picture is a grid of square cells of one colour each, read at the cells' centres.
double PixPalMake(const CallArgs& call) {
    PixFrames& frames = pix(call);
    const std::filesystem::path path = namedFile(call, ".bmp");
    std::error_code ec;
    // The error-code overload reports a missing file as false instead of throwing.
    if (!std::filesystem::is_regular_file(path, ec)) return 0;
    const QImage picture(QString::fromStdString(path.string()));
    // Cells larger than 64 pixels are read as 64.
    const double b = std::min(call.args[3], 64.0);
    const int cell = i16(b);
    if (picture.isNull() || cell <= 0) return 0;
    // A 100 by 40 picture with 12-pixel cells gives 8 columns and 3 rows; the remainder at the
    // edges is ignored.
    const int columns = i16(picture.width() / b), rows = i16(picture.height() / b);
    // At least four cells are needed.
    if (!(columns * rows > 3 && columns > 0 && rows > 0)) return 0;
    // Ten palette slots, 0..9.
    PixPalette& palette = frames.Palettes[static_cast<std::size_t>(slotOf(call.args[2], 9))];
    palette.columns = static_cast<std::int16_t>(columns);
    palette.rows = static_cast<std::int16_t>(rows);
    palette.cell = static_cast<std::int16_t>(cell);
    // last is the index of the final cell; colours holds one more entry than there are cells.
    palette.last = static_cast<std::int16_t>(columns * rows - 1);
    palette.colours.assign(static_cast<std::size_t>(columns * rows + 1), 0);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            // Each cell is sampled at its centre: with 12-pixel cells, column 2 of row 1 reads
            // (30, 18).
            const QPoint at(cell * c + cell / 2, cell * r + cell / 2);
            palette.colours[static_cast<std::size_t>(columns * r + c)] =
                picture.valid(at) ? fromRgb(picture.pixel(at)) : 0;
        }
    // Returns the number of cells, 24 in the example above.
    return columns * rows;
}

double PixPalShow(const CallArgs& call) {
    PixFrames& frames = pix(call);
    const PixPalette& palette = frames.Palettes[static_cast<std::size_t>(slotOf(call.args[0], 9))];
    // A palette with no positive cell size is not drawn.
    if (palette.cell <= 0) return 0;
    PixFrame& f = frames.current();
    // One extra pixel lets the right and bottom outlines fit: 8 columns of 12 make a width of 97.
    frames.FrameWidth = static_cast<std::int16_t>(std::min(palette.columns * palette.cell + 1, kPixMaxSide));
    frames.FrameHeight = static_cast<std::int16_t>(std::min(palette.rows * palette.cell + 1, kPixMaxSide));
    frames.PixSetSize(f);
    frames.UpdateScaleVars();
    // Draw mode 13 paints the pen colour, so the swatches show their true colours.
    f.pen.drawMode = 13;
    f.pen.fillStyle = 0;
    f.pen.penStyle = 0;
    f.pen.penColor = 0;
    QPainter painter(&frames.picture(f));
    painter.setPen(QPen(Qt::black, 1));
    for (int r = 0; r < palette.rows; ++r)
        for (int c = 0; c < palette.columns; ++c) {
            painter.setBrush(QColor::fromRgb(toRgb(palette.colours[static_cast<std::size_t>(palette.columns * r + c)])));
            painter.drawRect(palette.cell * c, palette.cell * r, palette.cell, palette.cell);
        }
    painter.end();
    frames.changed(f, true);
    return 0;
}

double PixPalFetch(const CallArgs& call) {
    const PixPalette& palette = pix(call).Palettes[static_cast<std::size_t>(slotOf(call.args[1], 9))];
    // Palettes of fewer than three cells give 0.
    if (palette.last < 2) return 0;
    // The index is clamped to the palette's cells, so a too-large index reads the last cell.
    return palette.colours[static_cast<std::size_t>(slotOf(call.args[0], palette.last))];
}

double PixPalStore(const CallArgs& call) {
    PixPalette& palette = pix(call).Palettes[static_cast<std::size_t>(slotOf(call.args[2], 9))];
    const double x = call.args[3], y = call.args[4];
    // A size whose product is above 4 starts a new palette of 12-pixel cells, all colours 0;
    // smaller sizes store into the palette as it stands.
    if (x * y > 4) {
        // Negative sides would make a palette of no cells.
        if (x * y > 32767 || x < 0 || y < 0) return 0;
        palette.columns = i16(x);
        palette.rows = i16(y);
        palette.cell = 12;
        palette.last = static_cast<std::int16_t>(palette.columns * palette.rows - 1);
        palette.colours.assign(static_cast<std::size_t>(palette.columns * palette.rows + 1), 0);
    }
    if (palette.last < 2) return 0;
    // The colour goes to the clamped index, and the cell count is returned.
    palette.colours[static_cast<std::size_t>(slotOf(call.args[1], palette.last))] = i32(call.args[0]);
    return palette.last + 1;
}

double PixCreateGuide(const CallArgs& call) {
    PixFrames& frames = pix(call);
    PixFrame& f = frames.current();
    // The guide file's path is kept on the frame.
    f.PSaveFile = namedFile(call, ".bin").string();
    showFrame(frames, f);
    f.PDrawFlag = -1;
    // Draw mode 6 inverts the picture, so drawing the guide again takes it back off.
    f.pen.drawMode = 6;
    f.pen.penWidth = 1;
    f.recordCursor = true;
    frames.changed(f);
    return 0;
}

// A file of an odd number of values keeps its whole points only.
double PixLoadGuide(const CallArgs& call) {
    PixFrames& frames = pix(call);
    // Guides have 128 slots, 0..127.
    const auto slot = static_cast<std::size_t>(slotOf(call.args[2], 127));
    const std::filesystem::path path = namedFile(call, ".bin");
    std::error_code ec;
    const auto bytes = std::filesystem::file_size(path, ec);
    // A missing file gives 1, while a failed read below gives 0.
    if (ec) return 1;
    // Each point takes 4 bytes as two 16-bit values; 10 bytes give 4 values and the last 2 bytes
    // are skipped.
    const auto values = static_cast<std::size_t>(bytes / 4 * 2);
    if (values < 2) return 1;
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> raw(values * 2);
    if (!in.read(reinterpret_cast<char*>(raw.data()), static_cast<std::streamsize>(raw.size()))) return 0;
    std::vector<std::int16_t> guide(values);
    for (std::size_t i = 0; i < values; ++i)
        guide[i] = static_cast<std::int16_t>(raw[2 * i] | raw[2 * i + 1] << 8);
    frames.Guides[slot] = std::move(guide);
    // The index of the last point: 4 values make points 0 and 1, so 1.
    frames.GuideLast[slot] = static_cast<std::int32_t>((values - 1) / 2);
    return frames.GuideLast[slot];
}

double PixShowGuide(const CallArgs& call) {
    PixFrames& frames = pix(call);
    const auto slot = static_cast<std::size_t>(slotOf(call.args[0], 127));
    const std::vector<std::int16_t>& guide = frames.Guides[slot];
    // At least two points are needed to draw a segment.
    if (frames.GuideLast[slot] <= 0 || guide.size() < 3) return 0;
    PixFrame& f = frames.current();
    showFrame(frames, f);
    f.pen.drawMode = 6;
    f.pen.penWidth = 1;
    // Starting at the first point makes the first segment empty, so the line begins from point 0
    // without inverting it.
    QPointF previous(guide[0], guide[1]);
    for (std::size_t i = 0; i + 1 < guide.size(); i += 2) {
        const QPointF point(guide[i], guide[i + 1]);
        // Each segment leaves its end pixel to the next one, so shared points are inverted only
        // once.
        drawGuideSegment(frames, f, static_cast<float>(previous.x()), static_cast<float>(previous.y()),
                         static_cast<float>(point.x()), static_cast<float>(point.y()));
        previous = point;
    }
    frames.changed(f, true);
    return 0;
}

namespace {
double guideValue(const CallArgs& call, int offset) {
    PixFrames& frames = pix(call);
    // The slot is clamped to 0..127 as in PixLoadGuide.
    const auto slot = static_cast<std::size_t>(i16(std::clamp(call.args[1], 0.0, 127.0)));
    const std::int32_t last = frames.GuideLast[slot];
    const double n = call.args[0];
    // Point numbers outside 0..last give 0.
    if (last <= 0 || n < 0 || n > last) return 0;
    // Point n's x is value 2n and its y value 2n + 1: the y of point 3 is value 7.
    const auto at = static_cast<std::size_t>(i16(n)) * 2 + static_cast<std::size_t>(offset);
    // The index is checked against the stored values before reading.
    return at < frames.Guides[slot].size() ? frames.Guides[slot][at] : 0;
}
}  // namespace

double PixGuideX(const CallArgs& call) { return guideValue(call, 0); }
double PixGuideY(const CallArgs& call) { return guideValue(call, 1); }

}  // namespace veltmark::userfunc
