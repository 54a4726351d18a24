/*
 * Checks which MIDI status bytes RtMidiBackend passes on under ALSA, and that opening an absent
 * device fails with nullptr and an error text naming the device.
 */
#include "platform/RtMidiBackend.h"

#include <gtest/gtest.h>

namespace veltmark {
namespace {

TEST(RtMidiBackend, LeavesOutOnAlsaOnlyTheSystemBytesItHasNoEventFor) {
    // The counter is unsigned, not unsigned char, so ++ past 0xFF ends the loop instead of
    // wrapping to 0. Every other status byte from 0x80 up must be carried.
    for (unsigned status = 0x80; status <= 0xFF; ++status) {
        const bool undefined = status == 0xF4 || status == 0xF5 || status == 0xF9 || status == 0xFD;
        EXPECT_EQ(RtMidiBackend::alsaCarries(static_cast<unsigned char>(status)), !undefined) << status;
    }
}

TEST(RtMidiBackend, ADeviceThatIsNotPresentFailsToOpenWithAReason) {
    RtMidiBackend backend("veltmark-test");
    std::string error;
    MidiOutputSignals reports;
    EXPECT_EQ(backend.openOutput("ALSA: No Such Synth", "Out A", reports, error), nullptr);
    EXPECT_NE(error.find("No Such Synth"), std::string::npos) << error;
    error.clear();
    EXPECT_EQ(backend.openInput("ALSA: No Such Device", "In A", nullptr, nullptr, error), nullptr);
    EXPECT_NE(error.find("No Such Device"), std::string::npos) << error;
}

}  // namespace
}  // namespace veltmark
