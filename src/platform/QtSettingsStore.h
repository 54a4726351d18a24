#pragma once
#include <QSettings>
#include <QString>

#include "platform/SettingsStore.h"

namespace veltmark {

// Settings kept by QSettings, in one group (the program uses "Settings").
class QtSettingsStore final : public SettingsStore {
public:
    QtSettingsStore(QSettings& settings, QString group) : settings_(settings), group_(std::move(group)) {}

    std::string value(std::string_view key, std::string_view fallback) const override;
    void setValue(std::string_view key, std::string_view value) override;

private:
    QString path(std::string_view key) const;

    QSettings& settings_;
    QString group_;
};

}  // namespace veltmark
