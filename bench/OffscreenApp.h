#pragma once
// The one application the benchmarks that draw widgets share, on the offscreen platform.
#include <QApplication>
#include <QByteArray>

namespace veltmark {

inline QApplication& offscreenApp() {
    static int argc = 1;
    static char name[] = "veltmark_bench";
    static char* argv[] = {name, nullptr};
    static QApplication* app = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        return new QApplication(argc, argv);
    }();
    return *app;
}

}  // namespace veltmark
