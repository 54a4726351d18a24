#pragma once
// One instance of every installed type with its panel, as the panel preview draws them and the panel
// checks find them.
#include <QPoint>
#include <algorithm>
#include <vector>

#include "engine/Engine.h"
#include "gui/Desktop.h"
#include "gui/PanelBase.h"
#include "gui/PanelCatalog.h"

namespace veltmark::test {

// Creates one instance of every installed type and its panel, placed row by row, left to right, within
// the desktop's width; the desktop grows to hold them all. The panels come in registry order.
inline std::vector<PanelBase*> placeEveryType(Engine& engine, Desktop& desktop) {
    constexpr int kGap = 8;
    std::vector<PanelBase*> panels;
    QPoint at(kGap, kGap);
    int rowHeight = 0;
    for (const TypeInfo& info : allTypes()) {
        ModuleTypeProcs* type = engine.type(info.id);
        if (!type) continue;
        type->Create();
        PanelBase* panel = makePanel(desktop, info.id, 0);
        panel->refresh();
        if (at.x() > kGap && at.x() + panel->width() > desktop.width()) at = QPoint(kGap, at.y() + rowHeight + kGap);
        if (at.x() == kGap) rowHeight = 0;
        panel->move(at);
        panel->show();
        at.rx() += panel->width() + kGap;
        rowHeight = std::max(rowHeight, panel->height());
        panels.push_back(panel);
    }
    desktop.resize(desktop.width(), at.y() + rowHeight + kGap);
    return panels;
}

}  // namespace veltmark::test
