#pragma once
// What the MIDI panel tests share: an engine with every built type, its four output ports on in-memory
// devices, and a desktop that shows the panels.
#include <gtest/gtest.h>

#include <vector>

#include "gui/Desktop.h"
#include "gui/PanelBase.h"
#include "gui/PanelCatalog.h"
#include "modules/Catalog.h"
#include "support/LoopbackPorts.h"

namespace veltmark::test {

using Messages = std::vector<std::vector<std::uint8_t>>;

struct MidiPanelDesktop : ::testing::Test {
    Engine engine;
    LoopbackMidiBackend& backend = openLoopbackOutputs(engine);
    Desktop desktop{engine};

    MidiPanelDesktop() {
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
        desktop.resize(800, 600);
        desktop.show();
    }

    template <class Type>
    auto& instance(TypeId id) {
        return *dynamic_cast<Type&>(*engine.type(id)).at(0);
    }
    // The panel the program makes for instance 0 of the type, shown and drawn; nullptr when it is not a Panel.
    template <class Panel>
    Panel* open(TypeId type) {
        auto* panel = dynamic_cast<Panel*>(makePanel(desktop, type, 0));
        if (!panel) return nullptr;
        panel->show();
        panel->refresh();
        return panel;
    }
    std::int16_t source(const char* name) { return static_cast<std::int16_t>(engine.modLists.findSorted(name)); }
    // What port was sent since the last call.
    Messages sent(int port = 0) {
        Messages m;
        for (const MidiMessage& message : backend.sentMessages(outName(port))) m.push_back(message.bytes);
        backend.clearSent(outName(port));
        return m;
    }
};

}  // namespace veltmark::test
