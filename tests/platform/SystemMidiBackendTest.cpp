/*
 * Runs the JACK-facing backends with JACK_DEFAULT_SERVER pointed at a server name that is not
 * running, so every open fails and the tests check only which reason the error text carries.
 * JackMidiBackend lists no devices and blames the JACK server. SystemMidiBackend picks the backend
 * by the prefix of the device name.
 */
#include "platform/SystemMidiBackend.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace veltmark {
namespace {

// Points libjack at a server that does not run, for the length of a test.
struct NoJackServer : ::testing::Test {
    // The saved copy is taken in the member initialiser, which runs before the constructor body
    // overwrites the variable.
    std::string saved = std::getenv("JACK_DEFAULT_SERVER") ? std::getenv("JACK_DEFAULT_SERVER") : "";
    NoJackServer() { ::setenv("JACK_DEFAULT_SERVER", "veltmark-no-such-server", 1); }
    ~NoJackServer() override {
        if (saved.empty())
            ::unsetenv("JACK_DEFAULT_SERVER");
        else
            ::setenv("JACK_DEFAULT_SERVER", saved.c_str(), 1);
    }
};

TEST_F(NoJackServer, JackListsNoDevicesAndSaysWhyItCannotOpenOne) {
    JackMidiBackend jack("veltmark-test");
    EXPECT_TRUE(jack.outputDevices().empty());
    EXPECT_TRUE(jack.inputDevices().empty());
    std::string error;
    MidiOutputSignals reports;
    EXPECT_EQ(jack.openOutput("JACK: synth:in", "Out A", reports, error), nullptr);
    EXPECT_NE(error.find("JACK server"), std::string::npos) << error;
    error.clear();
    // A name without the JACK prefix is refused by JackMidiBackend with a reason naming that
    // device, not the server.
    EXPECT_EQ(jack.openInput("ALSA: Synth", "In A", nullptr, nullptr, error), nullptr);
    EXPECT_NE(error.find("ALSA: Synth"), std::string::npos) << "not a JACK device: " << error;
}

TEST_F(NoJackServer, EachDeviceGoesToTheSystemItsNameNames) {
    SystemMidiBackend system("veltmark-test");
    struct Case {
        const char* device;
        const char* reason;
    };
    // Only the "JACK: " name fails on the JACK server; the "ALSA: " and unprefixed names fail with
    // a reason naming the device, for both output and input.
    for (const Case c : {Case{"JACK: synth:in", "JACK server"}, Case{"ALSA: No Such Synth", "No Such Synth"},
                         Case{"No Such Synth", "No Such Synth"}}) {
        std::string error;
        MidiOutputSignals reports;
        EXPECT_EQ(system.openOutput(c.device, "Out A", reports, error), nullptr) << c.device;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.device << ": " << error;
        error.clear();
        EXPECT_EQ(system.openInput(c.device, "In A", nullptr, nullptr, error), nullptr) << c.device;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.device << ": " << error;
    }
}

}  // namespace
}  // namespace veltmark
