#pragma once
#include <QString>

class QWidget;

namespace veltmark {

// Opens a help page, a document or a web address in the program the desktop chose for it. A failure is
// not reported: help is a convenience, never a reason to stop.
namespace BrowserHelp {
void OpenHelpPage(QWidget* owner, const QString& path);
}

}  // namespace veltmark
