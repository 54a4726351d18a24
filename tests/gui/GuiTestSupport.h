#pragma once
// Helpers of the main-window tests.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace veltmark::test {

// The application object that the test program's environment made before the first test.
inline QApplication& qtApp() { return *qApp; }

// Runs `f` on the active modal window (a message box or a popup menu) as soon as one shows.
template <class F>
void whenModalShows(F f) {
    // Owned by the application, so a timer whose modal never showed goes with it.
    auto* timer = new QTimer(&qtApp());
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal) modal = QApplication::activePopupWidget();
        if (!modal) return;
        timer->stop();
        timer->deleteLater();
        f(modal);
    });
    timer->start(10);
}

}  // namespace veltmark::test
