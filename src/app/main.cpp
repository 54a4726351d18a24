#include <QApplication>
#include <QSettings>

#include "engine/Engine.h"
#include "shell/fMain.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltmark"));
    QApplication::setOrganizationName(QStringLiteral("Veltmark"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    QSettings settings;
    veltmark::Engine engine;
    veltmark::fMain window(engine, settings);
    QStringList args = QApplication::arguments();
    args.removeFirst();
    window.MDIForm_Load(args.join(QLatin1Char(' ')));
    window.show();
    return QApplication::exec();
}
