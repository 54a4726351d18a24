#include "engine/MidiDeviceChoice.h"

#include <algorithm>

namespace veltmark {

void MidiDeviceChoice::setDevices(std::vector<std::string> names) {
    devices_ = std::move(names);
    shown_.fill(noneIndex());
}

std::string MidiDeviceChoice::entry(int index) const {
    return index >= 0 && index < DevCount() ? devices_[index] : std::string(kNoneSelected);
}

int MidiDeviceChoice::find(std::string_view name) const {
    const auto it = std::find(devices_.begin(), devices_.end(), name);
    return it == devices_.end() ? noneIndex() : static_cast<int>(it - devices_.begin());
}

}  // namespace veltmark
