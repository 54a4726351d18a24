#pragma once
#include "engine/MidiLimits.h"
#include <array>
#include <string>
#include <string_view>
#include <vector>

namespace veltmark {

inline constexpr std::string_view kNoneSelected = "None Selected";

// The device list of the four output (or input) ports and the list index each port shows: 0..DevCount()-1
// a device, DevCount() "None Selected". Only the list: opening and closing is the caller's.
class MidiDeviceChoice {
public:
    // A new list; every port shows "None Selected".
    void setDevices(std::vector<std::string> names);
    int DevCount() const { return static_cast<int>(devices_.size()); }
    int noneIndex() const { return DevCount(); }
    // The text of list index i: a device name, or "None Selected".
    std::string entry(int index) const;
    // The first index whose entry is exactly name; noneIndex() when there is none.
    int find(std::string_view name) const;

    int shown(int port) const { return shown_[port]; }
    bool holdsDevice(int port) const { return shown_[port] < noneIndex(); }
    // An index outside the list shows "None Selected".
    void show(int port, int index) { shown_[port] = index >= 0 && index < DevCount() ? index : noneIndex(); }

private:
    std::vector<std::string> devices_;
    std::array<int, kMidiPorts> shown_{};
};

}  // namespace veltmark
