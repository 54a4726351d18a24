#pragma once
// A test engine with every built type, four in-memory output ports "Out 0" .. "Out 3" whose messages a
// test reads, and value sources whose levels each test sets.
#include <string>
#include <vector>

#include "engine/SystemSources.h"
#include "support/LoopbackPorts.h"
#include "support/ModuleFixture.h"

namespace veltmark::test {

using Bytes = std::vector<std::uint8_t>;
using Messages = std::vector<Bytes>;

struct MidiModuleFixture : ModuleFixture {
    LoopbackMidiBackend& backend = openLoopbackOutputs(engine);

    MidiModuleFixture() {
        engine.timers.SnapshotCount = 1;
        for (int i = 1; i < 4; ++i) driver.Create();  // Val-1 .. Val-4
        // Opening the ports asked for a reset; the tests ask for their own.
        engine.timers.ResetPending = false;
    }

    // A new instance of the type, in the lowest free slot as Create takes it.
    template <class Type>
    auto& create(TypeId id) {
        Type& t = type<Type>(id);
        int i = 0;
        while (i < t.slotCount() && t.Recs[i].live()) ++i;
        t.Create();
        return *t.at(i);
    }

    // The list position of the constant source "~ n".
    std::int16_t constant(int n) const { return pos(systemSourceName(Source::Constant0 + n)); }
    // The list position of value source k (Val-1 is 0), whose level `level(k, v)` sets.
    std::int16_t val(int k) const { return pos("Val-" + std::to_string(k + 1)); }
    void level(int k, std::uint8_t v) { driver.at(k)->level = v; }

    void tick() { lists.ClockTick(); }
    // What port p was sent since the last call, as bytes.
    Messages sent(int port = 0) {
        Messages m;
        for (const MidiMessage& message : backend.sentMessages(outName(port))) m.push_back(message.bytes);
        backend.clearSent(outName(port));
        return m;
    }
    // One tick, and what port 0 was sent in it.
    Messages tickSent(int port = 0) {
        tick();
        return sent(port);
    }
};

}  // namespace veltmark::test
