/*
 * Stores up to maxItems file names with tags in QSettings, under the keys group/prefixN and
 * group/tagPrefixN for N from 1. It mirrors them into menu actions registered with setMenuItem.
 * Every read goes back to the settings.
 */
#include "shell/CMRU.h"

#include <QAction>
#include <QSettings>

namespace veltmark {

// items_ has maxItems + 1 slots: index 0 for the separator and 1..maxItems for entries, all null
// until set.
CMRU::CMRU(QSettings& settings, QString group, QString prefix, QString tagPrefix, int maxItems)
    : settings_(settings), group_(std::move(group)), prefix_(std::move(prefix)), tagPrefix_(std::move(tagPrefix)),
      maxItems_(maxItems), items_(maxItems + 1, nullptr) {}

void CMRU::setMenuItem(int index, QAction* item) {
    if (index >= 0 && index <= maxItems_) items_[index] = item;
}

QString CMRU::key(const QString& prefix, int n) const { return group_ + QLatin1Char('/') + prefix + QString::number(n); }

QList<CMRU::Entry> CMRU::entries() const {
    QList<Entry> list;
    for (int n = 1; n <= maxItems_; ++n) {
        const QString file = settings_.value(key(prefix_, n)).toString();
        if (!file.isEmpty()) list.append({file, settings_.value(key(tagPrefix_, n)).toString()});
    }
    return list;
}

void CMRU::GetMRUList() {
    const QList<Entry> list = entries();
    // All items are hidden first, so an entry that vanished from the settings leaves no stale item
    // visible.
    for (QAction* item : items_)
        if (item) item->setVisible(false);
    if (list.isEmpty()) return;
    if (items_[0]) items_[0]->setVisible(true);
    for (int c = 1; c <= list.size(); ++c) {
        QAction* item = items_[c];
        if (!item) continue;
        item->setText(QStringLiteral("&%1. %2").arg(c).arg(list[c - 1].file));
        item->setData(list[c - 1].tag);
        item->setVisible(true);
    }
}

void CMRU::SetMRUList(const QString& newFile, const QString& tag) {
    if (newFile.isEmpty()) {
        for (int n = 1; n <= maxItems_; ++n) {
            settings_.setValue(key(prefix_, n), QString());
            settings_.setValue(key(tagPrefix_, n), QString());
        }
        GetMRUList();
        return;
    }
    QList<Entry> list{{newFile, tag}};
    for (const Entry& e : entries())
        if (e.file.compare(newFile, Qt::CaseInsensitive) != 0) list.append(e);
    // Example: stored A, B, C, D with maxItems 4. Adding c, a case-insensitive match of C, writes
    // c, A, B, D. Adding E instead writes E, A, B, C, and D drops off.
    for (int i = 1; i <= std::min<int>(list.size(), maxItems_); ++i) {
        settings_.setValue(key(prefix_, i), list[i - 1].file);
        settings_.setValue(key(tagPrefix_, i), list[i - 1].tag);
    }
    GetMRUList();
}

}  // namespace veltmark
