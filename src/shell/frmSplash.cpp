/*
 * A frameless, fixed 466 by 282 splash window centred on the primary screen, painted entirely in
 * paintEvent: a dark gradient, sixteen bars, the name and the version.
 */
#include "shell/frmSplash.h"

#include <QGuiApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QScreen>

#include "shell/frmAbout.h"

namespace veltmark {

frmSplash::frmSplash() : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setFixedSize(466, 282);
    // Without a primary screen the window keeps its default place.
    if (QScreen* screen = QGuiApplication::primaryScreen()) move(screen->geometry().center() - rect().center());
}

void frmSplash::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, height());
    sky.setColorAt(0, QColor(24, 32, 56));
    sky.setColorAt(1, QColor(60, 84, 132));
    p.fillRect(rect(), sky);
    // A row of step bars, the program's mark.
    for (int i = 0; i < 16; ++i) {
        // Heights follow 20 + (i * 37) % 90, so i = 0, 1, 3 give 20, 57 and 41; every bar is 16
        // wide, 24 apart from x 40, standing on y 210, with opacity cycling 150, 175, 200, 225.
        const int h = 20 + ((i * 37) % 90);
        p.fillRect(QRect(40 + i * 24, 210 - h, 16, h), QColor(120, 190, 255, 150 + (i % 4) * 25));
    }
    p.setPen(Qt::white);
    QFont f = font();
    f.setPointSize(30);
    f.setBold(true);
    p.setFont(f);
    p.drawText(QRect(0, 40, width(), 60), Qt::AlignCenter, QStringLiteral("Veltmark"));
    f.setPointSize(10);
    f.setBold(false);
    p.setFont(f);
    p.drawText(QRect(0, 236, width(), 30), Qt::AlignCenter, QStringLiteral("Version ") + frmAbout::versionText());
}

}  // namespace veltmark
