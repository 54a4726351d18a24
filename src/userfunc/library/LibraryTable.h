// The library's functions as data: each group lists its definitions, aliases and hooks in the order they
// are registered, and the groups are registered in their numbered order.
#pragma once
#include <cstdint>
#include <span>

#include "engine/BasicMath.h"
#include "userfunc/parser/ExprProgram.h"

namespace veltmark::userfunc {

class UserFunctions;

struct LibraryEntry {
    enum class Kind : std::uint8_t { Function, Alias, Hook };
    Kind kind;
    const char* text;  // the definition, or the name an alias or hook is for
    Callback callback = nullptr;
};

constexpr LibraryEntry fn(const char* definition, Callback callback) {
    return {LibraryEntry::Kind::Function, definition, callback};
}
// The bare name stands for the call without arguments.
constexpr LibraryEntry alias(const char* name) { return {LibraryEntry::Kind::Alias, name}; }
constexpr LibraryEntry hook(const char* name) { return {LibraryEntry::Kind::Hook, name}; }

struct LibraryGroup {
    int number;
    std::span<const LibraryEntry> entries;
};

// Groups 2 and up, in the order they are registered after the formulas.
std::span<const LibraryGroup> libraryGroups();

// The groups, each from the file of its functions.
std::span<const LibraryEntry> textVariableFunctions();  // 1
std::span<const LibraryEntry> ledFunctions();       // 2
std::span<const LibraryEntry> edgeFunctions();      // 3
std::span<const LibraryEntry> caseExFunctions();    // 4
std::span<const LibraryEntry> gotoFunctions();      // 5
std::span<const LibraryEntry> listFunctions();      // 6
std::span<const LibraryEntry> clockFunctions();     // 7
std::span<const LibraryEntry> storeFunctions();     // 8
std::span<const LibraryEntry> ledMatrixFunctions();  // 9
std::span<const LibraryEntry> fitScaleFunctions();  // 10
std::span<const LibraryEntry> registerStoreFunctions();  // 11
std::span<const LibraryEntry> contextFunctions();   // 12
std::span<const LibraryEntry> randomFunctions();    // 13
std::span<const LibraryEntry> midiFunctions();      // 14
std::span<const LibraryEntry> fileFunctions();      // 15
std::span<const LibraryEntry> textSetFunctions();   // 16
std::span<const LibraryEntry> stringFunctions();    // 17
std::span<const LibraryEntry> sliderFunctions();    // 18
std::span<const LibraryEntry> textArrayFunctions();  // 19
std::span<const LibraryEntry> textRegisterFunctions();  // 20
std::span<const LibraryEntry> ufoFunctions();       // 21
std::span<const LibraryEntry> moduleDataFunctions();  // 22
std::span<const LibraryEntry> modulePixelFunctions();  // 23
std::span<const LibraryEntry> bitFunctions();       // 24
std::span<const LibraryEntry> valueRegisterFunctions();  // 25
std::span<const LibraryEntry> letterFunctions();    // 26

// Points the text sets at the File modules and Info Boxes of the library's engine.
void linkTextSetModules(UserFunctions& uf);

// The library's state, for a callback.
inline UserFunctions& library(const CallArgs& call) { return *static_cast<UserFunctions*>(call.user); }

// An argument as an index into 0..last: limited first, then rounded half to even; NaN gives 0.
inline int indexIn(double x, int last) {
    return basic::toLong(x < 0.0 ? 0.0 : x > last ? static_cast<double>(last) : x);
}

}  // namespace veltmark::userfunc
