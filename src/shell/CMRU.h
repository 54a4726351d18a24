#pragma once
#include <QList>
#include <QString>

class QAction;
class QSettings;

namespace veltmark {

// The recent-file list: the last files opened or saved, newest first, kept in the user's settings and
// shown as numbered items at the end of the File menu. It knows nothing of module files. Nothing is
// cached: the settings are the one store, read again on every call.
class CMRU {
public:
    // `settings` must outlive the list; entries live in group `group` as Prefix + n and TagPrefix + n.
    CMRU(QSettings& settings, QString group, QString prefix = QStringLiteral("MRU"),
         QString tagPrefix = QStringLiteral("MRUTag"), int maxItems = 4);

    // Item 0 is the separator above the entries, items 1..max show them.
    void setMenuItem(int index, QAction* item);

    struct Entry {
        QString file;
        QString tag;
    };
    // The stored entries in order, empty values squeezed out.
    QList<Entry> entries() const;

    // Reads the list and shows it in the menu items: "&1. path", ...; the separator only when any exist.
    void GetMRUList();
    // Puts a file at the top (a same name in any letter case is dropped) or, for an empty name, clears
    // the list; then shows it.
    void SetMRUList(const QString& newFile, const QString& tag);

private:
    QString key(const QString& prefix, int n) const;

    QSettings& settings_;
    QString group_, prefix_, tagPrefix_;
    int maxItems_;
    QList<QAction*> items_;
};

}  // namespace veltmark
