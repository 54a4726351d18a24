#pragma once
// An engine's four output ports opened on in-memory devices "Out 0" .. "Out 3", so a test can read what
// each port was sent.
#include <memory>
#include <string>

#include "engine/Engine.h"
#include "platform/LoopbackMidiBackend.h"
#include "support/MidiTestHost.h"

namespace veltmark::test {

inline LoopbackMidiBackend& openLoopbackOutputs(Engine& engine, int ports = kMidiPorts) {
    auto backend = std::make_unique<LoopbackMidiBackend>();
    LoopbackMidiBackend& ref = *backend;
    MapSettings saved;
    for (int p = 0; p < ports; ++p) {
        const std::string name = "Out " + std::to_string(p);
        backend->addDevice(name);
        saved.values["MidiOutPort" + std::to_string(p)] = name;
    }
    engine.setMidiBackend(std::move(backend));
    engine.midiOut.ListMidiOutDevices(&saved);
    return ref;
}

inline std::string outName(int port) { return "Out " + std::to_string(port); }

}  // namespace veltmark::test
