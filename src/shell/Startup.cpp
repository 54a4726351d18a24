/*
 * Starts the program. It notes whether another copy holds the instance lock and whether the screen
 * is not at 96 dpi, then sets up the engine behind a splash. Finally it builds the main window,
 * loads it with the command line and runs the event loop.
 */
#include "shell/Startup.h"

#include <QApplication>
#include <QDir>
#include <QLockFile>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>

#include "engine/Engine.h"
#include "modules/Catalog.h"
#include "modules/files/BioData.h"
#include "platform/DataFolders.h"
#include "platform/SystemMidiBackend.h"
#include "platform/XtrnAPI.h"
#include "shell/fMain.h"
#include "shell/frmSplash.h"

namespace veltmark::Startup {

int Main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Veltmark"));
    // These names must be set before the QSettings below, which takes its storage location from
    // them.
    QApplication::setOrganizationName(QStringLiteral("Veltmark"));
    QApplication::setStyle(QStringLiteral("Fusion"));

    // A second running copy writes no settings at exit, so the first one's are kept.
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation);
    QDir().mkpath(runtime);
    QLockFile instanceLock(runtime + QStringLiteral("/veltmark.lock"));
    // tryLock(0) returns at once; the lock stays held until Main returns, because instanceLock
    // lives in this scope.
    const bool previousInstance = !instanceLock.tryLock(0);

    const QScreen* screen = QGuiApplication::primaryScreen();
    // With no primary screen the check is skipped; a logical 120 dpi counts as large.
    const bool largeFonts = screen && qRound(screen->logicalDotsPerInchX()) != 96;

    frmSplash splash;
    splash.show();
    // Lets the splash paint before the slow loading below.
    QApplication::processEvents();

    QSettings settings;
    Engine engine;
    engine.folders = DataFolders::standard();
    engine.utilities.DataFolderWritable = XtrnAPI::CheckProgramDrive(engine.folders.program);
    engine.setMidiBackend(std::make_unique<SystemMidiBackend>());
    installModuleTypes(engine);
    installBioSequenceLoaders(engine);
    LoadDefaultBioSequences(engine);
    fMain window(engine, settings);
    window.PrevInstanceFlag = previousInstance;
    window.LargeFonts = largeFonts;
    // The program name is dropped and the rest rejoined with spaces, so a path that was split at
    // its spaces becomes one string again.
    QStringList args = QApplication::arguments();
    args.removeFirst();
    window.MDIForm_Load(args.join(QLatin1Char(' ')));
    splash.close();
    window.show();
    return QApplication::exec();
}

}  // namespace veltmark::Startup
