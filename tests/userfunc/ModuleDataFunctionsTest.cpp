// Functions reaching other modules' data: matrix cells, tables, File bytes, UF Sliders and the UFO pad, and
// the text-set functions reaching real File modules and Info Boxes.
#include <gtest/gtest.h>

#include <numeric>

#include "LibraryFixture.h"
#include "modules/Catalog.h"
#include "modules/display/Info.h"
#include "modules/files/Sfile.h"
#include "modules/matrix/MatrixCells.h"
#include "userfunc/modules/UFO.h"
#include "userfunc/modules/UFSldr.h"

namespace veltmark::userfunc::test {
namespace {

struct ModuleDataFunctionsTest : LibraryFixture {
    // Installing the module types lets create() look each type up by its id.
    ModuleDataFunctionsTest() { installModuleTypes(engine); }

    // Appends a new record to the type and returns its instance. The dynamic_cast to a reference
    // throws if the id names another class.
    template <class T>
    typename T::Instance& create(TypeId id) {
        auto& type = dynamic_cast<T&>(*engine.type(id));
        type.Create();
        return *type.at(static_cast<int>(type.Recs.size()) - 1);
    }

    MatrixCells& cells = engine.state<MatrixCells>();
};

struct Case {
    const char* expr;
    double expected;
};

void expectAll(ModuleDataFunctionsTest& t, std::initializer_list<Case> cases) {
    for (const Case& c : cases) EXPECT_EQ(t.eval(c.expr), c.expected) << c.expr;
}

TEST_F(ModuleDataFunctionsTest, MatrixWritesStoreSevenBitsAndMarkTheirSizeChanged) {
    // Value 200 is stored as 200 & 127 = 72. W's second and third arguments reach cell() swapped,
    // and Changed[0] gets 16, the bit for 16x8.
    EXPECT_EQ(eval("W16x8(0, 2, 3, 200)"), 200);
    EXPECT_EQ(cells.cell(MatrixSize::M16x8, 0, 3, 2), 72);
    EXPECT_EQ(cells.Changed[0], 16);
    // The flag is cleared here so that writing the same value again can be seen to set nothing.
    cells.Changed[0] = 0;
    EXPECT_EQ(eval("W16x8(0, 2, 3, 72)"), 72);
    EXPECT_EQ(cells.Changed[0], 0) << "an unchanged cell sets nothing";

    EXPECT_EQ(eval("W12x8(5, 0, 0, 1)"), 1);
    EXPECT_EQ(cells.Changed[5], 32);
    // Each of the four writes returns 9, making 36. Each also adds its own size's bit: 4x4 1, 8x4
    // 2, 8x8 4, 16x4 8.
    EXPECT_EQ(eval("W4x4(5, 3, 3, 9) + W8x4(5, 3, 7, 9) + W8x8(5, 7, 7, 9) + W16x4(5, 3, 15, 9)"), 36);
    EXPECT_EQ(cells.Changed[5], 32 | 1 | 2 | 4 | 8);
    EXPECT_EQ(cells.cell(MatrixSize::M8x4, 5, 7, 3), 9) << "row and column are not swapped";

    expectAll(*this, {
                         {"R16x8(0, 2, 3)", 72},
                         {"R12x8(5, 0, 0)", 1},
                         {"R8x4(5, 3, 7)", 9},
                         {"R8x4(5, 7, 3)", 0},   // row out of range
                         {"R8x8(5, 7, 8)", 0},   // column out of range
                         {"R16x8(128, 2, 3)", 0},
                         {"R16x8(-1, 2, 3)", 0},
                         {"W4x4(0, 4, 0, 5)", 0},
                         {"W4x4(0, 0, -1, 5)", 0},
                         {"W4x4(128, 0, 0, 5)", 0},
                     });
    // Changed[0] was cleared above and was not touched by the unchanged write, so it still reads 0
    // after the refused writes.
    EXPECT_EQ(cells.Changed[0], 0) << "a rejected write touches nothing";
}

TEST_F(ModuleDataFunctionsTest, FrozenFollowsTheSizesBitOfTheMaskedIndex) {
    engine.xtras.MatrixFrozen[3] = 4;  // the 8x8 matrix of index 3 froze
    // 131 is masked to index 3. F8x8 reads the 8x8 bit (4) and gives -1 when it is set; any other
    // size or index gives 0.
    expectAll(*this, {{"F8x8(3)", -1}, {"F8x8(131)", -1}, {"F8x4(3)", 0}, {"F16x8(3)", 0}, {"F8x8(2)", 0}});
    engine.xtras.MatrixFrozen[3] = 0;
    EXPECT_EQ(eval("F8x8(3)"), 0);
}

TEST_F(ModuleDataFunctionsTest, TablesMaskTableAndStep) {
    // Table 130 is masked to 2 and value 200 to 72. On reading, step 133 is masked to 5.
    EXPECT_EQ(eval("WTbl(130, 5, 200)"), 200);
    EXPECT_EQ(engine.tables.Tables.value(2, 5), 72);
    expectAll(*this, {{"RTbl(130, 5)", 72}, {"RTbl(2, 133)", 72}, {"RTbl(3, 5)", 0}});
}

TEST_F(ModuleDataFunctionsTest, FileStepsWrapOnTheEndAddress) {
    EXPECT_EQ(eval("FFile(0) + RFile(0, 3) + WFile(0, 1, 300)"), 0) << "no File module yet";
    SfileInstance& file = create<Sfile>(TypeId::Sfile);
    std::vector<std::uint8_t> bytes(100);
    std::iota(bytes.begin(), bytes.end(), 0);
    file.takeData(std::move(bytes));
    ASSERT_EQ(file.EndAdr(), 99);
    // Address 250 wraps to 50 past end address 99, and 100 reads byte 0. WFile stores 300 as 300 &
    // 255 = 44 and returns it.
    expectAll(*this, {
                         {"FFile(0)", 99},
                         {"FFile(128)", 99},  // the index is masked to 7 bits
                         {"RFile(0, 250)", 50},
                         {"RFile(0, -5)", 5},
                         {"RFile(0, 99)", 99},
                         {"RFile(0, 100)", 0},
                         {"FFile(1)", 0},     // no such instance
                         {"RFile(1, 3)", 0},
                         {"WFile(0, 1, 300)", 44},
                         {"RFile(0, 1)", 44},
                     });
    EXPECT_EQ(file.data()[1], 44);
}

TEST_F(ModuleDataFunctionsTest, SlidersReadAndSetScaledValues) {
    EXPECT_EQ(eval("GetSlider(0, 3) + PutSlider(0, 3, 1) + SliderRange(0, 3, 10)"), 0) << "no UF Sliders yet";
    UFSldrInstance& bank = create<UFSldr>(TypeId::UFSldr);
    UFSliderRecord& r = bank.rec();
    EXPECT_EQ(eval("SliderRange(0, 3, 0.05)"), 0);
    EXPECT_EQ(r.SliderScale[3], 127.0f) << "a range under 0.1 changes nothing";
    // With range 10 and offset 5, PutSlider(10) stores (10 - 5) / 10 = 0.5, and GetSlider returns
    // 10. Storing 100 the same way gives 9.5, which is kept without being clamped.
    EXPECT_EQ(eval("SliderRange(0, 3, 10, 5) + PutSlider(0, 3, 10)"), 0);
    EXPECT_EQ(r.SliderValue[3], 0.5f);
    EXPECT_EQ(eval("GetSlider(0, 3)"), 10);
    eval("PutSlider(0, 3, 100)");
    EXPECT_EQ(r.SliderValue[3], 9.5f) << "values outside 0..1 stay as stored";
    eval("SliderRange(0, 63, 2, 1)");
    r.SliderValue[63] = 0.25f;
    // With range 2 and offset 1, the stored 0.25 reads as 0.25 * 2 + 1 = 1.5. Slider 64, a
    // negative slider, a negative bank and a missing bank each give 0.
    expectAll(*this, {
                         {"GetSlider(0, 63)", 1.5},
                         {"GetSlider(0, 64)", 0},
                         {"GetSlider(0, -1)", 0},
                         {"GetSlider(-1, 3)", 0},
                         {"GetSlider(1, 3)", 0},
                         {"PutSlider(0, -1, 1) + SliderRange(-1, 3, 50)", 0},
                     });
    // The refused SliderRange with bank -1 left slider 3's scale at 10.
    EXPECT_EQ(r.SliderScale[3], 10.0f);
}

TEST_F(ModuleDataFunctionsTest, UFOMouseReadsThePadsLastMouse) {
    EXPECT_EQ(eval("UFOMouse(0, 3)"), 0) << "no UFO yet";
    UFOInstance& ufo = create<UFO>(TypeId::UCalc7);
    ufo.MouseFlag = 1;
    ufo.MouseButton = 2;
    ufo.MouseShift = 4;
    ufo.MouseX = 12.5f;
    ufo.MouseY = -3;
    // Fields 0..4 are flag, button, shift, X and Y. Field 5, a fractional field and a missing UFO
    // each give 0.
    expectAll(*this, {
                         {"UFOMouse(0, 0)", 1},
                         {"UFOMouse(0, 1)", 2},
                         {"UFOMouse(0, 2)", 4},
                         {"UFOMouse(0, 3)", 12.5},
                         {"UFOMouse(0, 4)", -3},
                         {"UFOMouse(0, 5)", 0},
                         {"UFOMouse(0, 2.5)", 0},
                         {"UFOMouse(-1, 3)", 0},
                         {"UFOMouse(1, 3)", 0},
                     });
}

TEST_F(ModuleDataFunctionsTest, TextSetsReachRealFileModulesAndInfoBoxes) {
    SfileInstance& file = create<Sfile>(TypeId::Sfile);
    file.takeData({9, 9, 9});
    InfoInstance& box = create<Info>(TypeId::Info);
    uf.texts.Sets[0].Lines = {"a", "b", "a", "c", "d"};
    // TxtHash numbers the lines so that equal lines share a number. TxtHashFileSeq then writes the
    // first three, a, b and a, into the three-byte File as 0, 1, 0.
    eval("TxtHash(0, 0, -1)");
    EXPECT_EQ(eval("TxtHashFileSeq(0, 0)"), 0);
    EXPECT_EQ(std::vector<std::uint8_t>(file.data().begin(), file.data().end()),
              (std::vector<std::uint8_t>{0, 1, 0}));
    EXPECT_EQ(eval("TxtHashFileSeq(1, 0)"), 1) << "no second File module";

    engine.utilities.SetModified(false);
    // SetModified(false) clears the patch's changed mark first, so InfoBox can be seen to leave it
    // clear.
    EXPECT_EQ(eval("InfoBox(0, \"from a function\")"), 0);
    EXPECT_EQ(box.text(), "from a function");
    EXPECT_FALSE(engine.utilities.ChangedSinceSave) << "a function's write leaves the patch unchanged";
    box.typeText("typed");
    EXPECT_TRUE(engine.utilities.ChangedSinceSave) << "the user's typing after it still marks the patch";
    EXPECT_EQ(eval("GetInfoBox(s, 0)"), 0);
    EXPECT_EQ(uf.parser.findVariable("s")->text, "typed");
    EXPECT_EQ(eval("TxtInfoBox(0, 0, 4)"), 0);
    EXPECT_EQ(box.text(), "c");
    // Each call on the missing second Info Box returns 1, which makes 2.
    EXPECT_EQ(eval("InfoBox(1, \"x\") + GetInfoBox(s, 1)"), 2) << "no second Info Box";
}

}  // namespace
}  // namespace veltmark::userfunc::test
