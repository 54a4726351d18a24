/*
 * Stores each key as "group/key" in a shared QSettings, converting UTF-8 text between std::string
 * and QString.
 */
#include "platform/QtSettingsStore.h"

namespace veltmark {
namespace {

QString toQString(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

}  // namespace

QString QtSettingsStore::path(std::string_view key) const { return group_ + '/' + toQString(key); }

std::string QtSettingsStore::value(std::string_view key, std::string_view fallback) const {
    const QVariant v = settings_.value(path(key));
    // An invalid QVariant means the key is absent, which gives the fallback. A stored empty string
    // is valid and is returned as "", not as the fallback.
    return v.isValid() ? v.toString().toStdString() : std::string(fallback);
}

void QtSettingsStore::setValue(std::string_view key, std::string_view value) {
    settings_.setValue(path(key), toQString(value));
}

}  // namespace veltmark
