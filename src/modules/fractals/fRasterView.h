#pragma once
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QRect>
#include <QWidget>
#include <functional>
#include <optional>

#include "modules/fractals/Raster128.h"

namespace veltmark {

// A 128 x 128 picture box on a panel or dialog: paints its image as last copied from a frame, an outline
// over it while one is set, and hands the mouse to its owner.
class RasterView final : public QWidget {
public:
    explicit RasterView(QWidget* parent) : QWidget(parent), image(Raster128::kSide, Raster128::kSide, QImage::Format_RGB32) {
        image.fill(Qt::black);
        setFixedSize(Raster128::kSide, Raster128::kSide);
    }

    // Copies a frame (colours red + 256 green + 65536 blue) into an image of its size.
    static void copy(const Raster128& frame, QImage& into) {
        for (int y = 0; y < Raster128::kSide; ++y) {
            auto* line = reinterpret_cast<QRgb*>(into.scanLine(y));
            for (int x = 0; x < Raster128::kSide; ++x) {
                const std::int32_t c = frame.pixel(x, y);
                line[x] = qRgb(c & 255, (c >> 8) & 255, (c >> 16) & 255);
            }
        }
    }

    std::function<void(QMouseEvent*)> pressed;
    std::function<void(QMouseEvent*)> moved;
    std::function<void(QMouseEvent*)> released;
    QImage image;
    std::optional<QRect> outline;

    // The pixel under the mouse.
    static QPoint pixelAt(const QMouseEvent* event) { return event->position().toPoint(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.drawImage(0, 0, image);
        if (outline) {
            painter.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
            painter.setPen(Qt::white);
            painter.drawRect(outline->normalized());
        }
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (pressed) pressed(event);
        event->accept();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        if (moved) moved(event);
        event->accept();
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        if (released) released(event);
        event->accept();
    }
};

}  // namespace veltmark
