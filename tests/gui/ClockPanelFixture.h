#pragma once
// A desktop over an engine with every module type, and the clock panels made the way the desktop makes
// them, through the panel catalog.
#include <gtest/gtest.h>

#include <QPalette>
#include <stdexcept>
#include <string_view>

#include "engine/Engine.h"
#include "gui/Desktop.h"
#include "gui/PanelBase.h"
#include "gui/PanelCatalog.h"
#include "modules/Catalog.h"

namespace veltmark::test {

struct ClockPanelFixture : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    Desktop desktop{engine};

    ClockPanelFixture() {
        installModuleTypes(engine);
        engine.timers.SnapshotCount = 1;
        desktop.resize(800, 600);
        desktop.show();
    }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    // The panel of instance `index` as the catalog makes it, shown and drawn.
    template <class Panel>
    Panel& panel(TypeId id, int index = 0) {
        auto* panel = dynamic_cast<Panel*>(makePanel(desktop, id, index));
        if (!panel) throw std::logic_error("the catalog made another panel");
        panel->show();
        panel->refresh();
        return *panel;
    }
    std::int16_t pos(std::string_view name) const { return static_cast<std::int16_t>(lists.findSorted(name)); }
    void connect(ModuleInstance& m, int input, std::string_view name) { m.connectInput(input, pos(name)); }
};

inline QColor textColour(const QWidget& w) { return w.palette().color(QPalette::WindowText); }

}  // namespace veltmark::test
