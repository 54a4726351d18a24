#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace veltmark {

// A device name without the ALSA client and port numbers at its end ("Synth:Synth MIDI 1 24:0" gives
// "Synth:Synth MIDI 1"): the numbers change from run to run, the rest names the device.
std::string withoutAlsaAddress(std::string_view name);

// Makes every name of the list unique, in order: the second "X" becomes "X #2", the third "X #3".
void numberDuplicateNames(std::vector<std::string>& names);

}  // namespace veltmark
