/*
 * Turns a stored table name into panel text by blanking its NULs and dropping the blanks at its
 * end.
 */
#include "modules/tables/frmTablePanel.h"

namespace veltmark {

QString shownTableName(const std::string& name) {
    QString text = QString::fromStdString(name);
    text.replace(QChar(u'\0'), QChar(' '));
    while (text.endsWith(QChar(' '))) text.chop(1);
    return text;
}

}  // namespace veltmark
