#pragma once
#include <string>
#include <string_view>

namespace veltmark {

// The program's per-user settings as keys and text values, so that engine state can be loaded and saved
// without knowing where the settings live.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;
    virtual std::string value(std::string_view key, std::string_view fallback) const = 0;
    virtual void setValue(std::string_view key, std::string_view value) = 0;
};

}  // namespace veltmark
