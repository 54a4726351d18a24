/*
 * Opens an existing path as a local file address and anything else as an address, in the desktop's
 * handler.
 */
#include "gui/BrowserHelp.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace veltmark::BrowserHelp {

void OpenHelpPage(QWidget*, const QString& path) {
    const QUrl url = QFileInfo::exists(path) ? QUrl::fromLocalFile(path) : QUrl(path);
    QDesktopServices::openUrl(url);
}

}  // namespace veltmark::BrowserHelp
