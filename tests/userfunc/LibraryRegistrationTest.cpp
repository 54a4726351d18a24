// Registration: the library's starting state, its order and counts, variables and hooked names.
#include <cmath>
#include <string>

#include "userfunc/library/LibraryTable.h"
#include "userfunc/parser/ParserErrors.h"
#include "LibraryFixture.h"

namespace veltmark::userfunc {
namespace {

using Registration = test::LibraryFixture;

TEST_F(Registration, EverySlotRunsTheDefaultTextForItsPanel) {
    // Inputs are set so every panel's default text has something to read. Each panel's Flags are
    // cleared so that only the OUT request of the default text remains.
    uf.context.CurInputs = {1, 2, 3, 4, 100};
    for (int slot = 0; slot < kSlots; ++slot) {
        EXPECT_EQ(uf.SlotDesc[static_cast<std::size_t>(slot)], "");
        requests(UFType::UFV, slot).Flags = 0;
        EXPECT_EQ(uf.evaluateFor(UFType::UFV, slot, slot), 10) << slot;
        EXPECT_EQ(requests(UFType::UFV, slot).Out, 10);
        EXPECT_EQ(requests(UFType::UFV, slot).Flags, kRequestOut);
    }
}

TEST_F(Registration, DefinesTheVariablesLettersAndFormulas) {
    EXPECT_EQ(eval("A + B + M + Z + Run + Start"), 0);
    EXPECT_DOUBLE_EQ(eval("Pi"), 3.14159265358979);
    EXPECT_DOUBLE_EQ(eval("_e + Phi"), 2.718281828459 + 1.61803398875);
    EXPECT_EQ(uf.parser.ucEvalStr("CRLF"), "\r\n");
    EXPECT_EQ(uf.parser.ucEvalStr("Tab"), "\t");
    EXPECT_EQ(uf.LetterVars[0], 599);
    EXPECT_EQ(uf.LetterVars[25], 574);
    // Lim(200) gives 127, Wrap(130) gives 2 and pRed(259) gives 3, which sum to 132.
    EXPECT_EQ(eval("Lim(200) + Wrap(130) + pRed(259)"), 127 + 2 + 3);

    // The clock's reset pulse sets Start; the letters' setters reach every expression.
    engine.clock.setStartVariable(1.0);
    EXPECT_EQ(eval("B.(7), Start + B"), 8);
    EXPECT_EQ(eval("b", UFType::ULM, 5), 7);
    uf.RegisterFormulaLibrary();
    // Registering again sets both Start and B back to 0.
    EXPECT_EQ(eval("B + Start"), 0);
}

TEST_F(Registration, ASlotTextIsAListWhoseValueIsTheLastOne) {
    EXPECT_EQ(eval("V0.(5), V0*2"), 10);
    EXPECT_EQ(eval("7, 8, 9"), 9);
}

// The hook replaces the name argument before the call, so returning the first argument shows the
// handle the name received.
double handleOf(const CallArgs& call) { return call.args[0]; }

TEST_F(Registration, AHookedNameGetsOneHandleUntilTheNextRegistration) {
    ASSERT_TRUE(uf.parser.DefineFunction("Probe(name, x)", handleOf, &uf));
    uf.parser.DefinePreParse("Probe", VarNameHook, &uf);
    // The same name, even with blanks and another case, keeps its handle; a new name gets a new
    // one. Each name also becomes a parser variable, which makes two names in VarCount.
    const double first = eval("Probe(Speed, 1)");
    EXPECT_GE(first, 0);
    EXPECT_EQ(eval("Probe( SPEED , 2)"), first);
    EXPECT_NE(eval("Probe(Other, 2)"), first);
    EXPECT_EQ(uf.VarCount, 2);
    EXPECT_NE(uf.parser.findVariable("speed"), nullptr);

    // Registration forgets the hooked names and their variables.
    uf.RegisterFormulaLibrary();
    EXPECT_EQ(uf.VarCount, 0);
    EXPECT_EQ(uf.parser.findVariable("speed"), nullptr);
}

TEST_F(Registration, TheNameTableHoldsSixHundredNames) {
    // Every one of the kVarNames names gets a handle and the next is refused with -1. Names are
    // matched in any case, so NAME7 and name7 share one handle.
    for (int i = 0; i < kVarNames; ++i) {
        ASSERT_GE(uf.VarHandleOf("name" + std::to_string(i)), 0) << i;
    }
    EXPECT_EQ(uf.VarHandleOf("oneMore"), -1);
    EXPECT_EQ(uf.VarHandleOf("NAME7"), uf.VarHandleOf("name7"));
}

// Per group of the registration: definitions, aliases and hooks.
struct GroupCounts {
    int group, definitions, aliases, hooks;
    const char* first;  // the first definition's name
};
// The rows are ordered by group number, so group n is found at kGroups[n - 1].
constexpr GroupCounts kGroups[] = {
    {1, 5, 0, 5, "LETStr"},   {2, 3, 0, 0, "LED"},     {3, 1, 0, 0, "Edge"},       {4, 2, 0, 0, "Case"},
    {5, 1, 0, 0, "GOTO"},     {6, 5, 2, 0, "Switch"},  {7, 13, 2, 0, "Tick"},      {8, 5, 0, 0, "Store"},
    {9, 13, 4, 0, "LM."},     {10, 1, 0, 0, "FitScale"}, {11, 3, 0, 0, "Get"},     {12, 29, 21, 0, "CPS"},
    {13, 8, 6, 0, "RRSeed"},  {14, 8, 0, 0, "MIDIMsg"}, {15, 9, 0, 2, "GetFileName"}, {16, 12, 0, 2, "TxtOpen"},
    {17, 3, 0, 1, "SubStr"},  {18, 3, 0, 0, "GetSlider"}, {19, 4, 0, 2, "TxtStoreX"}, {20, 20, 0, 10, "TX0."},
    {21, 1, 0, 0, "UFOMouse"}, {22, 22, 0, 0, "R16x8"}, {23, 6, 0, 0, "PEN"},       {24, 43, 0, 0, "RBIT"},
    {25, 20, 10, 0, "V0."},   {26, 26, 0, 0, "A."},
};
constexpr int kFormulas = 6;

TEST_F(Registration, GroupsComeInOrderWithTheirCounts) {
    // The kFormulas formulas and the RAN alias are registered outside the groups, so both tallies
    // start from them.
    RegistrationCounts all{kFormulas, 1, 0};  // the formulas and the alias of RAN
    for (const GroupCounts& g : kGroups) {
        all.definitions += g.definitions;
        all.aliases += g.aliases;
        all.hooks += g.hooks;
    }
    EXPECT_EQ(all.definitions, 272);
    EXPECT_EQ(all.aliases, 46);
    EXPECT_EQ(all.hooks, 22);

    RegistrationCounts landed{kFormulas, 1, 0};
    int previous = 0;
    // Group numbers must rise strictly, and each must lie in 1..26 to index kGroups.
    for (const LibraryGroup& group : libraryGroups()) {
        EXPECT_GT(group.number, previous);
        previous = group.number;
        const GroupCounts& expected = kGroups[group.number - 1];
        RegistrationCounts counted;
        for (const LibraryEntry& entry : group.entries) {
            (entry.kind == LibraryEntry::Kind::Function ? counted.definitions
             : entry.kind == LibraryEntry::Kind::Alias  ? counted.aliases
                                                        : counted.hooks)++;
        }
        EXPECT_EQ(counted.definitions, expected.definitions) << "group " << group.number;
        EXPECT_EQ(counted.aliases, expected.aliases) << "group " << group.number;
        EXPECT_EQ(counted.hooks, expected.hooks) << "group " << group.number;
        const std::string firstText = group.entries.front().text;
        // The entry's text up to '(' is its name; "LM." has no parenthesis, so it is compared
        // whole.
        EXPECT_EQ(firstText.substr(0, firstText.find('(')), expected.first);
        landed.definitions += counted.definitions;
        landed.aliases += counted.aliases;
        landed.hooks += counted.hooks;
    }
    // Every definition read: the library registered all it holds.
    EXPECT_EQ(uf.Registered.definitions, landed.definitions);
    EXPECT_EQ(uf.Registered.aliases, landed.aliases);
    EXPECT_EQ(uf.Registered.hooks, landed.hooks);
}

TEST_F(Registration, StopsTheUserClocksAndClearsThePrivateStores) {
    // This sets a user clock, a timer, a register, V2, a text register and the page store, then
    // registers again.
    eval("SetAClock(2, 100), SetTimer(4, 50), Put(3, 9), V2.(4), Store(1, 1, 6)");
    uf.TextRegisters[5] = "kept?";
    uf.RegisterFormulaLibrary();
    // Ticking 200 after the registration proves that the clock and timer stayed stopped rather
    // than only being reset.
    ticks(200);
    EXPECT_EQ(eval("AClock(2) + Timer(4) + Get(3) + V2"), 0);
    EXPECT_EQ(uf.TextRegisters[5], "");
    EXPECT_EQ(eval("Fetch(1, 1)"), 6);  // the page store outlives registrations
}

TEST_F(Registration, ClosesTheFormulaFiles) {
    // An empty stream in slot 3 is enough to see that CloseFormulaFiles resets the pointer.
    uf.FormulaFiles[3] = std::make_unique<std::fstream>();
    uf.CloseFormulaFiles();
    EXPECT_EQ(uf.FormulaFiles[3], nullptr);
}

}  // namespace
}  // namespace veltmark::userfunc
