#include <QApplication>

#include "engine/Engine.h"
#include "shell/fMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltmark"));
    veltmark::Engine engine;
    veltmark::fMain window(engine);
    window.show();
    return QApplication::exec();
}
