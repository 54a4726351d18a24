#include "platform/MidiDeviceNames.h"

#include <gtest/gtest.h>

namespace veltmark {
namespace {

TEST(MidiDeviceNames, LeaveOutTheAlsaClientAndPortNumbersOnly) {
    struct Case {
        const char* raw;
        const char* stable;
    };
    const Case cases[] = {
        {"Midi Through:Midi Through Port-0 14:0", "Midi Through:Midi Through Port-0"},
        {"USB Synth:USB Synth MIDI 1 24:0", "USB Synth:USB Synth MIDI 1"},
        {"Veltmark:Out A 128:12", "Veltmark:Out A"},
        {"vmtest:in", "vmtest:in"},            // a JACK port has no numbers
        {"Synth 24:", "Synth 24:"},            // no port number
        {"Synth :0", "Synth :0"},              // no client number
        {"Synth 2x:0", "Synth 2x:0"},          // not a number
        {"Port 3", "Port 3"},                  // digits that are part of the name
        {"Device24:0", "Device24:0"},          // numbers not set off by a blank
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(withoutAlsaAddress(c.raw), c.stable) << c.raw;
}

TEST(MidiDeviceNames, NumberRepeatedNamesInListOrder) {
    std::vector<std::string> names = {"ALSA: Synth", "JACK: a:b", "ALSA: Synth", "ALSA: Synth"};
    numberDuplicateNames(names);
    EXPECT_EQ(names, (std::vector<std::string>{"ALSA: Synth", "JACK: a:b", "ALSA: Synth #2", "ALSA: Synth #3"}));
}

}  // namespace
}  // namespace veltmark
