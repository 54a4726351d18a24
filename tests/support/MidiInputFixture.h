#pragma once
// The MIDI module test engine with its four input ports open on in-memory devices "In 0" .. "In 3". A test
// plays messages into a port and runs the input handler itself, as the clock thread would on their notice.
#include <initializer_list>
#include <string>

#include "support/MidiModuleFixture.h"
#include "support/MidiTestHost.h"

namespace veltmark::test {

inline std::string inName(int port) { return "In " + std::to_string(port); }

struct MidiInputFixture : MidiModuleFixture {
    MidiTestHost host;  // its option word ticks "Note On Trigs" only

    MidiInputFixture() {
        engine.setMidiHost(&host);
        engine.midiIn.setDataNotice({});
        MapSettings saved;
        for (int p = 0; p < kMidiPorts; ++p) {
            backend.addDevice(inName(p));
            saved.values["MidiInPort" + std::to_string(p)] = inName(p);
        }
        engine.midiIn.ListMidiInDevices(&saved);
    }

    // The message kinds that run the MIDI-input pass, as the Options window's trigger boxes set them.
    void triggers(int kinds) { host.sysFlags = (host.sysFlags & 0xFFFF) | (kinds << 16); }

    // The messages arrive on input port p, and the input handler takes them in one go.
    void play(int port, std::initializer_list<Bytes> messages) {
        for (const Bytes& m : messages) ASSERT_TRUE(backend.receive(inName(port), m)) << inName(port);
        engine.midiIn.OnMidiInput(port);
    }
};

}  // namespace veltmark::test
