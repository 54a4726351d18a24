#pragma once
// Window tests need one QApplication for the whole test program (offscreen platform).
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace veltmark::test {

inline QApplication& qtApp() {
    static int argc = 1;
    static char name[] = "gui_tests";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

// Runs `f` on the active modal window (a message box or a popup menu) as soon as one shows.
template <class F>
void whenModalShows(F f) {
    auto* timer = new QTimer;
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
