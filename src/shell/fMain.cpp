#include "shell/fMain.h"

#include <QMdiArea>

#include "engine/Engine.h"

namespace veltmark {

fMain::fMain(Engine& engine, QWidget* parent) : QMainWindow(parent), engine_(engine), desktop_(new QMdiArea(this)) {
    setWindowTitle(QStringLiteral("Veltmark"));
    setCentralWidget(desktop_);
    // 11490 x 7500 twips at 15 twips per pixel.
    resize(766, 500);
}

}  // namespace veltmark
