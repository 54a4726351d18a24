// The panel check written once over every installed type, so that a type is covered by being installed.
#include <gtest/gtest.h>

#include <QList>
#include <algorithm>
#include <typeinfo>

#include "gui/ClockPanelFixture.h"
#include "gui/widgets/SourceButton.h"
#include "support/EveryTypePanels.h"

namespace veltmark {
namespace {

struct AllTypesPanelsTest : test::ClockPanelFixture {};

// Each type's panel is its own or the generic input panel, with one button per declared input that
// shows its source and names the input, and the preview shows it whole on the desktop.
TEST_F(AllTypesPanelsTest, EveryTypesPanelHasAButtonPerDeclaredInputAndShowsInThePreview) {
    desktop.resize(1000, 600);
    const std::vector<PanelBase*> panels = test::placeEveryType(engine, desktop);
    int installed = 0;
    for (const TypeInfo& info : allTypes()) installed += engine.type(info.id) ? 1 : 0;
    ASSERT_EQ(static_cast<int>(panels.size()), installed);

    for (PanelBase* panel : panels) {
        ModuleTypeProcs& t = *engine.type(panel->type());
        SCOPED_TRACE(t.info().caption);
        EXPECT_NE(typeid(*panel), typeid(PanelBase));
        const QList<QWidget*> children = panel->findChildren<QWidget*>();
        const auto buttons = std::count_if(children.begin(), children.end(),
                                           [](QWidget* w) { return typeid(*w) == typeid(SourceButton); });
        ASSERT_EQ(static_cast<std::size_t>(buttons), t.inputs().size());
        const std::span<InputLink> links = t.instance(0)->inputLinks();
        for (const InputDecl& in : t.inputs()) {
            SourceButton* button = panel->inputButton(in.index);
            EXPECT_EQ(button->toolTip(), QString::fromLatin1(in.tip));
            EXPECT_EQ(button->text().toStdString(), lists.SortedNames[links[in.index].pos]);
        }
        EXPECT_TRUE(desktop.rect().contains(panel->geometry()));
    }
}

}  // namespace
}  // namespace veltmark
