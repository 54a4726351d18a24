// The generic input panel on a type shaped like the math types: a box for the output and, beside it, a
// named lamp kept apart from the output; the clock types cover the lamp that shows the output.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/SystemSources.h"
#include "gui/ClockPanelFixture.h"
#include "gui/InputColumnPanel.h"
#include "gui/widgets/SourceButton.h"
#include "modules/clocks/frmClockFrame.h"
#include "support/TestTypes.h"

namespace veltmark {
namespace {

// The product of its inputs, capped at 127, with an overflow lamp; Factor B's caption reads "Zero",
// marked, while B is 0.
class ProductInstance final : public InputFrame<InputsRecord<2>> {
public:
    using InputFrame::InputFrame;

    enum Input { kA, kB };
    static constexpr InputDecl kInputs[] = {
        {kA, "A", " Factor A", "First factor", 0},
        {kB, "B", " Factor B", "Second factor", 1, Source::Mid},
    };
    static constexpr OutputShown kShows = OutputShown::BoxAndLamp;
    static constexpr const char* kLampCaption = "Ovr";

    void UpdateModule() override {
        const int product = input(kA) * input(kB);
        sendOnChange(static_cast<std::uint8_t>(std::min(product, 127)));
        setLamp(product > 127);
    }
    CaptionMark captionMark(int k) const { return k == kB && input(kB) == 0 ? CaptionMark{true, "Zero"} : CaptionMark{}; }
};

using Product = ModuleType<ProductInstance>;

constexpr InputFace kFace = [] {
    InputFace face = kClockFace;
    face.lampCaptionPlace = PanelStyle::twips(990, 540, 225, 165);
    return face;
}();

struct InputColumnPanelTest : test::ClockPanelFixture {
    Product& products = test::install<Product>(engine, TypeId::Mult);
    InputColumnPanel<ProductInstance>* face = nullptr;

    InputColumnPanelTest() {
        products.Create();
        face = new InputColumnPanel<ProductInstance>(desktop, TypeId::Mult, 0, kFace);
        face->show();
    }

    void run(int a, int b) {
        connect(*products.at(0), ProductInstance::kA, systemSourceName(Source::Constant0 + a));
        connect(*products.at(0), ProductInstance::kB, systemSourceName(Source::Constant0 + b));
        lists.ClockTick();
        face->refresh();
    }
};

TEST_F(InputColumnPanelTest, TheFaceComesFromTheInputTable) {
    face->refresh();
    for (const InputDecl& in : ProductInstance::kInputs) {
        EXPECT_EQ(face->caption(in.index)->text(), in.caption);
        EXPECT_EQ(face->inputButton(in.index)->toolTip(), in.tip);
        EXPECT_LT(face->caption(in.index)->geometry().left(), face->inputButton(in.index)->geometry().left());
    }
    EXPECT_LT(face->inputButton(0)->y(), face->inputButton(1)->y());
    EXPECT_EQ(face->inputButton(1)->text(), " mid (64)");
    ASSERT_NE(face->outBox(), nullptr);
    ASSERT_NE(face->lamp(), nullptr);
    const QList<QLabel*> labels = face->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [](QLabel* l) { return l->text() == "Ovr"; }));
}

TEST_F(InputColumnPanelTest, TheBoxShowsTheOutputAndTheLampItsOwnState) {
    run(11, 11);
    EXPECT_EQ(face->outBox()->text(), "121");
    EXPECT_FALSE(face->lamp()->lit());
    run(12, 11);
    EXPECT_EQ(face->outBox()->text(), "127");
    EXPECT_TRUE(face->lamp()->lit());
    EXPECT_EQ(face->lamp()->colour(), QColor(255, 0, 0));
    // The output stays at 127 while the lamp goes dark.
    run(127, 1);
    EXPECT_EQ(face->outBox()->text(), "127");
    EXPECT_FALSE(face->lamp()->lit());
    EXPECT_EQ(face->lamp()->colour(), QColor(128, 0, 0));
}

TEST_F(InputColumnPanelTest, ACaptionFollowsItsMark) {
    run(5, 0);
    EXPECT_EQ(face->caption(ProductInstance::kB)->text(), "Zero");
    EXPECT_EQ(test::textColour(*face->caption(ProductInstance::kB)), QColor(255, 255, 0));
    run(5, 1);
    EXPECT_EQ(face->caption(ProductInstance::kB)->text(), "B");
    EXPECT_EQ(test::textColour(*face->caption(ProductInstance::kB)), QColor(255, 255, 255));
}

}  // namespace
}  // namespace veltmark
