#pragma once
// Helpers of the main-window tests.
#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace veltmark::test {

// The application object that the test program's environment made before the first test.
inline QApplication& qtApp() { return *qApp; }

// The parent of the modal watchers still waiting; QtApplication.cpp deletes its children after each test.
QObject& modalWatchers();

// Runs `f` on the active modal window (a message box or a popup menu) as soon as one shows.
template <class F>
void whenModalShows(F f) {
    // Owned by this watcher object, which the test program clears after each test: a watcher whose modal
    // never showed would otherwise answer the next test's modal with this test's gone locals.
    auto* timer = new QTimer(&modalWatchers());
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
