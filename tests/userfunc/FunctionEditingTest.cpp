// Editing the user's functions: variables, sub functions, the test box, slot moves and the import.
#include <gtest/gtest.h>

#include "userfunc/editor/UserFunctionStore.h"
#include "userfunc/LibraryFixture.h"

namespace veltmark::userfunc::test {
namespace {

struct EditingFixture : LibraryFixture {
    // Runs the slot's live expression for panel UC1 at index 0, the same panel eval() uses.
    double runSlot(int slot) { return uf.evaluateFor(UFType::UC1, 0, slot); }
    // Tests the text in the current slot and stores it under name, as the "Add Fn" button does.
    void put(int slot, const std::string& name, const std::string& body) {
        // The slot is selected first because testExpression installs a passing text into
        // CurrentSlot. The ASSERTs only leave this helper, so a failure here does not stop the
        // calling test.
        store.CurrentSlot = slot;
        std::string caption;
        ASSERT_TRUE(store.testExpression(body, false, caption)) << body;
        ASSERT_TRUE(store.updateSlot(slot, name, body));
    }
    UserFunctionStore& store = engine.state<UserFunctionStore>();
};

TEST_F(EditingFixture, VariablesAreNamedByTheNameRuleAndReplaceTheirNamesake) {
    // addVariable upper-cases the name in place. A second COUNT replaces the "COUNT=5" entry
    // instead of appending one, and the parser then reads the name in any case: count + 1 gives 8.
    std::string name = "count";
    ASSERT_TRUE(store.addVariable(name, "5"));
    EXPECT_EQ(name, "COUNT");
    name = "count";
    ASSERT_TRUE(store.addVariable(name, "7"));
    EXPECT_EQ(store.lists.vars, std::vector<std::string>{"COUNT=7"});
    EXPECT_TRUE(store.Changed);
    EXPECT_EQ(eval("count + 1"), 8.0);

    // The leading blank is dropped and the name ends at the next blank, so " my var" becomes "MY".
    name = " my var";
    ASSERT_TRUE(store.addVariable(name, "2"));
    EXPECT_EQ(name, "MY");

    name = "";
    EXPECT_FALSE(store.addVariable(name, "1"));
    EXPECT_EQ(store.ErrorLine, "No var name given.");
    name = "X";
    EXPECT_FALSE(store.addVariable(name, ""));
    EXPECT_EQ(store.ErrorLine, "No var value given.");
    // A value that fails to parse is refused; the list keeps its two entries, COUNT and MY.
    EXPECT_FALSE(store.addVariable(name, "1 +"));
    EXPECT_EQ(store.lists.vars.size(), 2u);
}

TEST_F(EditingFixture, SubFunctionsKeepTheirRemarkInTheListOnly) {
    std::string name = "twice", args = " a ", definition;
    // The name is upper-cased and the argument trimmed. The "; doubles" remark is cut up to the
    // newline, and the lines are joined with a space inside fnEval(...). With the flag set,
    // nothing is added to lists.subs.
    ASSERT_TRUE(store.addSubFunction(name, args, "a * 2 ; doubles\n+ 0", true, definition));
    EXPECT_EQ(definition, "TWICE(a) = fnEval(a * 2 + 0)");
    EXPECT_TRUE(store.lists.subs.empty());
    EXPECT_EQ(eval("twice(4)"), 8.0);

    ASSERT_TRUE(store.addSubFunction(name, args, "a * 2 ; doubles\n+ 0", false, definition));
    // Adding TWICE again replaces the listed namesake, so one entry remains and twice(4) now gives
    // 12.
    ASSERT_TRUE(store.addSubFunction(name, args, "a * 3", false, definition));
    EXPECT_EQ(store.lists.subs, std::vector<std::string>{"TWICE(a) = a * 3"});
    EXPECT_EQ(eval("twice(4)"), 12.0);
    EXPECT_FALSE(store.addSubFunction(name, args, "a * (", false, definition));
    EXPECT_EQ(store.lists.subs.size(), 1u);
}

TEST_F(EditingFixture, TheTestBoxShowsPatternAndDecimal) {
    const struct {
        const char* text;
        const char* caption;
    } cases[] = {
        {"1/3", "Hex: 0   Bin: 0  Decimal: 0.333333333333333"},
        {"2^31", "Hex: 80000000   Bin: 10000000000000000000000000000000  Decimal: 2147483648"},
        {"-2^32", "Hex: 0   Bin: 0  Decimal: -2147483648"},
        {"2.5", "Hex: 2   Bin: 10  Decimal: 2.5"},
        {"3.5", "Hex: 4   Bin: 100  Decimal: 3.5"},
        {"-1", "Hex: FFFFFFFF   Bin: 11111111111111111111111111111111  Decimal: -1"},
    };
    // Hex and Bin show a rounded 32-bit pattern: 1/3 shows 0, 2.5 rounds to 2 and 3.5 to 4 (halves
    // go to even), and -1 shows all 32 ones. -2^32 shows pattern 0 with decimal -2147483648.
    for (const auto& c : cases) {
        std::string caption;
        EXPECT_TRUE(store.testExpression(c.text, true, caption)) << c.text;
        EXPECT_EQ(caption, c.caption);
    }
    std::string caption;
    // A failed test puts back the window's title caption, sets LastTestFailed and fills ErrorLine.
    EXPECT_FALSE(store.testExpression("1 +", true, caption));
    EXPECT_EQ(caption, "User Defined Functions");
    EXPECT_TRUE(store.LastTestFailed);
    EXPECT_FALSE(store.ErrorLine.empty());
}

TEST_F(EditingFixture, ATestedExpressionRunsInTheSelectedSlotOnly) {
    store.CurrentSlot = 4;
    std::string caption;
    ASSERT_TRUE(store.testExpression("40 + 2", true, caption));
    EXPECT_EQ(runSlot(4), 42.0);
    // The test made slot 4 run 42, but its list text stays empty until updateSlot stores it.
    EXPECT_EQ(store.lists.slotTexts[4], "4. ");

    // Nothing selected: the test runs, no live slot changes.
    store.CurrentSlot = -1;
    // With CurrentSlot at -1, the whole SlotExpr array is compared to prove that no slot took the
    // tested text.
    const auto before = uf.SlotExpr;
    ASSERT_TRUE(store.testExpression("7", true, caption));
    EXPECT_EQ(uf.SlotExpr, before);

    put(6, "six", "3 *\n2");
    // A newline in the body shows as "~" in the list text, and the name goes to SlotDesc as well.
    EXPECT_EQ(store.lists.slotTexts[6], "6. six = 3 *~2");
    EXPECT_EQ(uf.SlotDesc[6], "six");
    EXPECT_EQ(runSlot(6), 6.0);
    // A name holding '=' is refused, and slot 6 keeps its old text.
    EXPECT_FALSE(store.updateSlot(6, "a=b", "1"));
    EXPECT_EQ(store.lists.slotTexts[6], "6. six = 3 *~2");
}

TEST_F(EditingFixture, OpeningAndClosingSlotsMoveTextsWithTheirExpressions) {
    put(5, "five", "5");
    put(6, "six", "6");
    put(127, "last", "127");
    // Opening slot 5 moves the texts, expressions and names of slots 5..126 up by one. Slot 5 gets
    // the default expression, and slot 127's old content is lost.
    store.openSlot(5);
    EXPECT_EQ(store.lists.slotTexts[5], "5.");
    EXPECT_EQ(uf.SlotExpr[5], uf.DefaultExpr);
    EXPECT_EQ(store.lists.slotTexts[6], "6. five = 5");
    EXPECT_EQ(store.lists.slotTexts[7], "7. six = 6");
    EXPECT_EQ(runSlot(7), 6.0);
    EXPECT_EQ(uf.SlotDesc[7], "six");
    EXPECT_EQ(store.lists.slotTexts[127], "127. ");  // the old last slot is gone

    // Closing slot 5 moves everything back down one, and slot 127 is left empty as "127.".
    store.closeSlot(5);
    EXPECT_EQ(store.lists.slotTexts[5], "5. five = 5");
    EXPECT_EQ(runSlot(6), 6.0);
    EXPECT_EQ(store.lists.slotTexts[127], "127.");

    put(127, "last", "1");
    // Closing the last slot has nothing to pull down, so it only resets it to the default
    // expression.
    store.closeSlot(127);
    EXPECT_EQ(store.lists.slotTexts[127], "127.");
    EXPECT_EQ(uf.SlotExpr[127], uf.DefaultExpr);
    store.openSlot(127);  // refused: the last slot can only be erased
    EXPECT_EQ(store.lists.slotTexts[126], "126. ");

    // copySlot returns the name and body as a pair. An empty slot gives an empty result and sets
    // ErrorLine.
    const auto copied = store.copySlot(5);
    ASSERT_TRUE(copied);
    EXPECT_EQ(copied->first, "five");
    EXPECT_EQ(copied->second, "5");
    EXPECT_FALSE(store.copySlot(4));
    EXPECT_EQ(store.ErrorLine, "Nothing to copy.");
}

TEST_F(EditingFixture, ImportRenumbersSlotsAndReplacesNamesakes) {
    UserFunctionLists file;
    for (int i = 0; i < 12; ++i) file.slotTexts[static_cast<std::size_t>(i)] = std::to_string(i) + ". f" + std::to_string(i) + " = " + std::to_string(i);
    file.slotTexts[7] = "7. ";
    file.subs = {"F(A) = a", "G(A) = a * 2"};
    file.vars = {"K=9"};
    store.lists.subs = {"G(X) = x", "H(X) = 0"};
    store.lists.vars = {"K=1", "L=2"};
    store.lists.slotTexts[21] = "21. old = 1";

    store.CurrentSlot = 20;
    const int rows[] = {5, 9, 7};
    const int subs[] = {1};
    const int vars[] = {0};
    // The rows land from CurrentSlot on, in the given order and renumbered: row 5 at 20, row 9
    // overwriting 21, and empty row 7 at 22. An imported sub or variable removes its namesake,
    // matched by name alone, and is appended after the entries kept.
    store.importItems(file, rows, subs, vars);
    EXPECT_EQ(store.lists.slotTexts[20], "20. f5 = 5");
    EXPECT_EQ(store.lists.slotTexts[21], "21. f9 = 9");
    EXPECT_EQ(store.lists.slotTexts[22], "22. ");
    EXPECT_EQ(store.lists.subs, (std::vector<std::string>{"H(X) = 0", "G(A) = a * 2"}));
    EXPECT_EQ(store.lists.vars, (std::vector<std::string>{"L=2", "K=9"}));

    store.CurrentSlot = 126;
    const int four[] = {1, 2, 3, 4};
    // Rows that would go past slot 127 are dropped; the import does not wrap to slot 0.
    store.importItems(file, four, {}, {});
    EXPECT_EQ(store.lists.slotTexts[126], "126. f1 = 1");
    EXPECT_EQ(store.lists.slotTexts[127], "127. f2 = 2");
    EXPECT_EQ(store.lists.slotTexts[0], "0. ");
}

}  // namespace
}  // namespace veltmark::userfunc::test
