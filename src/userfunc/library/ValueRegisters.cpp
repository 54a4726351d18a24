// The ten registers each module keeps from one update to the next, and the setters of the shared
// variables A .. Z.
#include <array>
#include <utility>

#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

constexpr int kValueRegisters = 10;
constexpr int kLetters = 26;

// Each set text goes with setRegister<k> and each get text with getRegister<k>. kGetNames are the
// bare names aliased to the getters.
constexpr const char* kSetDefinitions[kValueRegisters] = {"V0.(1)", "V1.(1)", "V2.(1)", "V3.(1)", "V4.(1)",
                                                          "V5.(1)", "V6.(1)", "V7.(1)", "V8.(1)", "V9.(1)"};
constexpr const char* kGetDefinitions[kValueRegisters] = {"V0()", "V1()", "V2()", "V3()", "V4()",
                                                          "V5()", "V6()", "V7()", "V8()", "V9()"};
constexpr const char* kGetNames[kValueRegisters] = {"V0", "V1", "V2", "V3", "V4", "V5", "V6", "V7", "V8", "V9"};
constexpr const char* kLetterDefinitions[kLetters] = {
    "A.(1)", "B.(1)", "C.(1)", "D.(1)", "E.(1)", "F.(1)", "G.(1)", "H.(1)", "I.(1)", "J.(1)", "K.(1)", "L.(1)", "M.(1)",
    "N.(1)", "O.(1)", "P.(1)", "Q.(1)", "R.(1)", "S.(1)", "T.(1)", "U.(1)", "V.(1)", "W.(1)", "X.(1)", "Y.(1)", "Z.(1)"};

// Register k of the evaluating panel sits at k * 128 + its compact id, so V3 of id 5 is
// VRegisters[389]. The call hands out an id on a panel's first use.
double& registerOf(UserFunctions& uf, int k) {
    return uf.VRegisters[static_cast<std::size_t>(k * kCompactIds + uf.GetFormulaModuleUid())];
}

template <int K>
double setRegister(const CallArgs& call) {
    // Returns the stored value, so a set can sit inside a larger expression.
    return registerOf(library(call), K) = call.args[0];
}

template <int K>
double getRegister(const CallArgs& call) {
    return registerOf(library(call), K);
}

template <int L>
double setLetter(const CallArgs& call) {
    UserFunctions& uf = library(call);
    // Letters are written through the handles saved at registration. A .. Z are therefore the
    // parser's shared variables, the same for every panel, unlike V0 .. V9.
    uf.parser.ucSetVariableValueDbl(uf.LetterVars[L], call.args[0]);
    return call.args[0];
}

template <std::size_t... K>
constexpr std::array<std::pair<Callback, Callback>, kValueRegisters> registerCallbacks(std::index_sequence<K...>) {
    // The pack expansion pairs setRegister<K> with getRegister<K> for K from 0 to 9, all at
    // compile time.
    return {{{setRegister<K>, getRegister<K>}...}};
}

// V0. .. V9., then each of V0() .. V9() with its alias.
constexpr auto kValueRegisterFunctions = [] {
    constexpr auto callbacks = registerCallbacks(std::make_index_sequence<kValueRegisters>{});
    std::array<LibraryEntry, 3 * kValueRegisters> entries{};
    for (std::size_t k = 0; k < kValueRegisters; ++k) {
        entries[k] = fn(kSetDefinitions[k], callbacks[k].first);
        // Entries 0..9 hold the setters. From entry 10 on, each getter is followed by its alias,
        // so k = 2 fills entries 2, 14 and 15.
        entries[kValueRegisters + 2 * k] = fn(kGetDefinitions[k], callbacks[k].second);
        entries[kValueRegisters + 2 * k + 1] = alias(kGetNames[k]);
    }
    return entries;
}();

template <std::size_t... L>
constexpr std::array<LibraryEntry, kLetters> letterEntries(std::index_sequence<L...>) {
    // Entry L sets letter L through LetterVars[L], so "A.(1)" writes the handle of A.
    return {{fn(kLetterDefinitions[L], setLetter<L>)...}};
}

constexpr auto kLetterFunctions = letterEntries(std::make_index_sequence<kLetters>{});

}  // namespace

std::span<const LibraryEntry> valueRegisterFunctions() { return kValueRegisterFunctions; }
std::span<const LibraryEntry> letterFunctions() { return kLetterFunctions; }

}  // namespace veltmark::userfunc
