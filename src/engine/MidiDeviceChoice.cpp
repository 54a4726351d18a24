/*
 * Tracks which list index each MIDI port shows and which absent device it waits for, keeping the
 * two in step as the device list changes. Index DevCount() means "None Selected". show clears
 * other ports' waits for the device it now shows, and relist gives a waited-for device only to a
 * port when no other port shows it.
 */
#include "engine/MidiDeviceChoice.h"

#include <algorithm>

namespace veltmark {

void MidiDeviceChoice::setDevices(std::vector<std::string> names) {
    devices_ = std::move(names);
    shown_.fill(noneIndex());
    awaited_.fill({});
}

std::array<bool, kMidiPorts> MidiDeviceChoice::relist(std::vector<std::string> names) {
    std::array<std::string, kMidiPorts> before;
    for (int p = 0; p < kMidiPorts; ++p) before[p] = shownName(p);
    devices_ = std::move(names);
    for (int p = 0; p < kMidiPorts; ++p) {
        // Ports keep their device by name, not by index, because the new list may order devices
        // differently; a device that is gone starts a wait.
        shown_[p] = before[p].empty() ? noneIndex() : find(before[p]);
        if (!before[p].empty() && !holdsDevice(p)) awaited_[p] = before[p];
    }
    for (int p = 0; p < kMidiPorts; ++p) {
        if (awaited_[p].empty()) continue;
        const int index = find(awaited_[p]);
        // A device already shown on another port is not taken twice, and the waiting port goes on
        // waiting.
        const bool taken = std::find(shown_.begin(), shown_.end(), index) != shown_.end();
        if (index != noneIndex() && !taken) show(p, index);
    }
    std::array<bool, kMidiPorts> changed{};
    // The comparison is by name, so a device that only moved to another index counts as unchanged.
    for (int p = 0; p < kMidiPorts; ++p) changed[p] = shownName(p) != before[p];
    return changed;
}

std::string MidiDeviceChoice::entry(int index) const {
    return index >= 0 && index < DevCount() ? devices_[index] : std::string(kNoneSelected);
}

int MidiDeviceChoice::find(std::string_view name) const {
    const auto it = std::find(devices_.begin(), devices_.end(), name);
    return it == devices_.end() ? noneIndex() : static_cast<int>(it - devices_.begin());
}

void MidiDeviceChoice::show(int port, int index) {
    shown_[port] = index >= 0 && index < DevCount() ? index : noneIndex();
    awaited_[port].clear();
    if (!holdsDevice(port)) return;
    for (std::string& name : awaited_)
        if (name == devices_[shown_[port]]) name.clear();
}

void MidiDeviceChoice::awaitAbsent(int port, std::string name) {
    if (name != kNoneSelected && find(name) == noneIndex()) awaited_[port] = std::move(name);
}

std::string MidiDeviceChoice::choice(int port) const {
    if (holdsDevice(port)) return devices_[shown_[port]];
    return awaited_[port].empty() ? std::string(kNoneSelected) : awaited_[port];
}

}  // namespace veltmark
