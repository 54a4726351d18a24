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
//
// A port may also wait for a device that is absent (a saved choice whose server is down): it shows "None
// Selected", but its choice is what the settings keep, and it takes the device when a later list has it.
class MidiDeviceChoice {
public:
    // A new list; every port shows "None Selected" and waits for nothing.
    void setDevices(std::vector<std::string> names);
    // The system's list again: each port keeps its device by name, or waits for it when it is gone; a
    // waiting port takes its device when the list has it and no port shows it. Returns, per port,
    // whether the device it shows changed, so the caller closes and opens those ports.
    std::array<bool, kMidiPorts> relist(std::vector<std::string> names);
    int DevCount() const { return static_cast<int>(devices_.size()); }
    int noneIndex() const { return DevCount(); }
    // The text of list index i: a device name, or "None Selected".
    std::string entry(int index) const;
    // The first index whose entry is exactly name; noneIndex() when there is none.
    int find(std::string_view name) const;

    int shown(int port) const { return shown_[port]; }
    bool holdsDevice(int port) const { return shown_[port] < noneIndex(); }
    // An index outside the list shows "None Selected". The port waits no longer, nor does any other
    // port for the device it now shows.
    void show(int port, int index);
    // The port waits for a device the list does not have.
    void awaitAbsent(int port, std::string name);
    // What the settings keep for the port: the device it shows, else the one it waits for.
    std::string choice(int port) const;

private:
    std::string shownName(int port) const { return holdsDevice(port) ? devices_[shown_[port]] : std::string(); }

    std::vector<std::string> devices_;
    std::array<int, kMidiPorts> shown_{};
    std::array<std::string, kMidiPorts> awaited_;  // empty: waits for nothing
};

}  // namespace veltmark
