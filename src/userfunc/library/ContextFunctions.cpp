// The functions that read what the panel published and leave requests for it to apply: output, lamps,
// the next slot, tips and label; with them the random tables, the angle mode and the scale fit.
#include <array>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/Engine.h"
#include "engine/ScaleQuantizers.h"
#include "engine/SystemSources.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/parser/BitPattern.h"

namespace veltmark::userfunc {

namespace {

// nLED limits the row or column count to 0..32.
constexpr int kLedCountLimit = 32;
// Positions wrap with & this mask, which spans the whole table only when kRandomTableSize is a
// power of two.
constexpr int kRandomMask = kRandomTableSize - 1;
constexpr int kFloatingSliders = 16;

// A value as a bus byte: limited first, then rounded half to even.
std::uint8_t busValue(double x) { return static_cast<std::uint8_t>(indexIn(x, 127)); }

// Stores the value's 32-bit pattern as the lamp request and flags it; the answer is that pattern
// read back as a signed number, not x itself.
double setLeds(UserFunctions& uf, double x) {
    const std::uint32_t pattern = bitPattern32(x);
    ResultRequests& r = uf.results();
    r.Leds = pattern;
    r.Flags |= kRequestLed;
    return patternValue(pattern);
}

double LED(const CallArgs& call) { return setLeds(library(call), call.args[0]); }

double ClkLED(const CallArgs& call) {
    // The clock lamp is bit 16 of the pattern.
    const double x = call.args[1];
    // Adding 65536 sets bit 16 only when it is clear in x; when it is already set, the sum carries
    // into bit 17. The answer is x, not the pattern.
    setLeds(library(call), call.args[0] != 0.0 ? x + 65536.0 : x);
    return x;
}

double nLED(const CallArgs& call) {
    const double n = call.args[0];
    ResultRequests& r = library(call).results();
    // The sign picks the target: n >= 0 sets the rows and a negative n sets |n| columns, e.g. -5
    // gives 5 columns; the other count stays.
    const auto k = static_cast<std::uint8_t>(indexIn(n >= 0.0 ? n : std::abs(n), kLedCountLimit));
    (n >= 0.0 ? r.LedRows : r.LedCols) = k;
    r.Flags |= kRequestLedCount;
    return k;
}

double GOTO(const CallArgs& call) {
    ResultRequests& r = library(call).results();
    // Stored as a byte limited to 0..127; the answer is that byte, not the argument.
    r.Goto = busValue(call.args[0]);
    r.Flags |= kRequestGoto;
    return r.Goto;
}

double OUT(const CallArgs& call) {
    ResultRequests& r = library(call).results();
    r.Out = busValue(call.args[0]);
    r.Flags |= kRequestOut;
    return r.Out;
}

// A slot text is a list of expressions; its value is the last one's.
double fnEval(const CallArgs& call) { return call.args.empty() ? 0.0 : call.args.back(); }

double FitScale(const CallArgs& call) {
    const int b = indexIn(call.args[0], 255);
    const int scale = basic::toLong(call.args[1]);
    // b is the note limited to 0..255; scales count from 1, and an unknown scale answers b
    // unchanged. For example b 61 with scale 2 gives 60 plus entry 1 of the second map.
    if (scale < 1 || scale > static_cast<int>(kScaleMaps.size())) {
        return b;
    }
    // The scale's pitch-class map directly: notes above 127 keep their octave here.
    return b - b % 12 + kScaleMaps[static_cast<std::size_t>(scale - 1)][static_cast<std::size_t>(b % 12)];
}

double CPS(const CallArgs& call) {
    // The slider number is limited to 0..15 and offset from Source::Slider1 on the value bus.
    const int address = Source::Slider1 + indexIn(call.args[0], kFloatingSliders - 1);
    return library(call).engine.modLists.ValueBus[static_cast<std::size_t>(address)];
}

// Runs from the observer after the tick; it does nothing while the window has set no showRunStop.
void showRunStop(Engine& engine, int pressed) {
    UserFunctions& uf = engine.state<UserFunctions>();
    if (uf.showRunStop) {
        uf.showRunStop(pressed != 0);
    }
}

double RunStop(const CallArgs& call) {
    Engine& engine = library(call).engine;
    const bool run = call.args[0] != 0.0;
    auto& bus = engine.modLists.ValueBus;
    // The Run and Stop sources change at once and are always opposite, 127 and 0.
    bus[Source::Run] = run ? 127 : 0;
    bus[Source::Stop] = run ? 0 : 127;
    // The button belongs to the window; it follows after the tick.
    engine.observer().afterTick({showRunStop, run ? 1 : 0});
    return 0.0;
}

// Reads back the Out request stored in the current results, which is the last value OUT put there.
double Prev(const CallArgs& call) { return library(call).results().Out; }
double Me(const CallArgs& call) { return library(call).context.CurSlot; }
double UID(const CallArgs& call) { return library(call).GetFormulaModuleUid(); }
double InC(const CallArgs& call) { return library(call).context.CurClock; }
double mID(const CallArgs& call) { return library(call).context.CurIndex; }

// In1() reads CurInputs[0]; a template per input gives each input its own plain callback for the
// compile-time table.
template <int K>
double input(const CallArgs& call) {
    return library(call).context.CurInputs[K];
}

template <std::size_t... K>
constexpr std::array<Callback, kInputs> inputCallbacks(std::index_sequence<K...>) {
    return {&input<K>...};
}

double ToolTip(const CallArgs& call) {
    ResultRequests& r = library(call).results();
    // Bank b takes text argument b + 1, the numbering TxtLabel uses for its only text, so bank 0
    // gets Clk$ and the later banks follow the parameter list in order.
    for (int bank = 0; bank < kTipBanks; ++bank) {
        r.Tips[static_cast<std::size_t>(bank)].assign(call.text(bank + 1));
    }
    r.Flags |= kRequestToolTip;
    return 0.0;
}

double TxtLabel(const CallArgs& call) {
    ResultRequests& r = library(call).results();
    r.Label.assign(call.text(1));
    r.Flags |= kRequestLabel;
    return 0.0;
}

double NumLabel(const CallArgs& call) {
    char buffer[32];
    // General format with 15 significant digits: 0.1 gives 0.1 and 1e20 gives 1e+20; the label is
    // only the written part of the buffer.
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, call.args[0], std::chars_format::general, 15);
    ResultRequests& r = library(call).results();
    r.Label.assign(buffer, written.ptr);
    r.Flags |= kRequestLabel;
    return 0.0;
}

// A seed below the table starts at its end, one above it at its start.
std::int16_t seedPosition(double n) {
    if (n < 0.0) {
        return kRandomMask;
    }
    // Between the ends, toLong turns the seed into a whole position and the mask keeps it inside
    // the table.
    return static_cast<std::int16_t>(n > kRandomMask ? 0 : basic::toLong(n) & kRandomMask);
}

// Any position outside the stored table reads 0, including a negative one, which becomes huge
// through the unsigned cast.
double tableAt(const std::vector<float>& table, int position) {
    return static_cast<std::size_t>(position) < table.size() ? table[static_cast<std::size_t>(position)] : 0.0;
}

double RRSeed(const CallArgs& call) {
    UserFunctions& uf = library(call);
    // The value returned here is also the first one the next RRAN returns, since RRAN reads before
    // it advances.
    uf.RRanIndex = seedPosition(call.args[0]);
    return tableAt(uf.engine.ranFunTable.RandomTable, uf.RRanIndex);
}

double RWSeed(const CallArgs& call) {
    UserFunctions& uf = library(call);
    // The same holds for the smooth table and RW.
    uf.RWIndex = seedPosition(call.args[0]);
    return tableAt(uf.engine.ranFunTable.SmoothRandomTable, uf.RWIndex);
}

double nextOf(const std::vector<float>& table, std::int16_t& position) {
    const double value = tableAt(table, position);
    // After the last position the next one is 0.
    position = static_cast<std::int16_t>((position + 1) & kRandomMask);
    return value;
}

double RRAN(const CallArgs& call) {
    UserFunctions& uf = library(call);
    return nextOf(uf.engine.ranFunTable.RandomTable, uf.RRanIndex);
}

double RW(const CallArgs& call) {
    UserFunctions& uf = library(call);
    return nextOf(uf.engine.ranFunTable.SmoothRandomTable, uf.RWIndex);
}

double trigModeNow(const CallArgs& call) { return call.parser->ucGetTrigMode(); }

template <TrigMode Mode>
double setTrigMode(const CallArgs& call) {
    // Sets the parser's angle mode and answers the mode it then reports.
    call.parser->ucSetTrigMode(static_cast<int>(Mode));
    return call.parser->ucGetTrigMode();
}

constexpr LibraryEntry kLedFunctions[] = {fn("LED(1)", LED), fn("nLED(1)", nLED), fn("ClkLED(2)", ClkLED)};
constexpr LibraryEntry kGotoFunctions[] = {fn("GOTO(1)", GOTO)};
constexpr LibraryEntry kFitScaleFunctions[] = {fn("FitScale(2)", FitScale)};

constexpr const char* kInputDefinitions[kInputs] = {"In1()", "In2()", "In3()", "In4()", "In5()", "In6()",
                                                    "In7()", "In8()", "In9()", "In10()", "In11()", "In12()",
                                                    "In13()", "In14()", "In15()", "In16()"};
constexpr const char* kInputNames[kInputs] = {"In1", "In2", "In3", "In4", "In5", "In6", "In7", "In8",
                                              "In9", "In10", "In11", "In12", "In13", "In14", "In15", "In16"};

// The fixed head of the context table; the entries for the inputs and mID are appended after it.
constexpr LibraryEntry kContextHead[] = {
    fn("CPS(1)", CPS),
    fn("RunStop(1)", RunStop),
    fn("OUT(1)", OUT),
    fn("fnEval()", fnEval),
    fn("OUT(1)", OUT),
    fn("Prev()", Prev), alias("Prev"),
    fn("Me()", Me), alias("Me"),
    fn("UID()", UID), alias("UID"),
    fn("ToolTip(Clk$='Strobe', In1$='In1', In2$='In2', In3$='In3', In4$='In4', In5$='In5', In6$='In6', "
       "In7$='In7', In8$='In8', In9$='In9', In10$='In10', In11$='In11', In12$='In12', In13$='In13', "
       "In14$='In14', In15$='In15', In16$='In16')",
       ToolTip),
    fn("TxtLabel(s$)", TxtLabel),
    fn("NumLabel(n)", NumLabel),
    fn("InC()", InC), alias("InC"),
};

// Built at compile time: the head, then each input's function followed by its alias, then mID and
// its alias. In3() lands at head + 4 and its alias at head + 5.
constexpr auto kContextFunctions = [] {
    constexpr std::size_t head = std::size(kContextHead);
    // The size is head, plus 2 per input, plus 2 for mID, so every element is assigned.
    std::array<LibraryEntry, head + 2 * kInputs + 2> entries{};
    for (std::size_t i = 0; i < head; ++i) {
        entries[i] = kContextHead[i];
    }
    constexpr auto callbacks = inputCallbacks(std::make_index_sequence<kInputs>{});
    for (std::size_t k = 0; k < kInputs; ++k) {
        entries[head + 2 * k] = fn(kInputDefinitions[k], callbacks[k]);
        entries[head + 2 * k + 1] = alias(kInputNames[k]);
    }
    entries[head + 2 * kInputs] = fn("mID()", mID);
    entries[head + 2 * kInputs + 1] = alias("mID");
    return entries;
}();

// The random sequences and the angle mode are handed out together by randomFunctions.
constexpr LibraryEntry kRandomFunctions[] = {
    fn("RRSeed(1)", RRSeed),
    fn("RWSeed(1)", RWSeed),
    fn("RRAN()", RRAN), alias("RRAN"),
    fn("RW()", RW), alias("RW"),
    fn("TrigMode()", trigModeNow), alias("TrigMode"),
    fn("Radian()", setTrigMode<TrigMode::Radian>), alias("Radian"),
    fn("Degree()", setTrigMode<TrigMode::Degree>), alias("Degree"),
    fn("Grad()", setTrigMode<TrigMode::Grad>), alias("Grad"),
};

}  // namespace

std::span<const LibraryEntry> ledFunctions() { return kLedFunctions; }
std::span<const LibraryEntry> gotoFunctions() { return kGotoFunctions; }
std::span<const LibraryEntry> fitScaleFunctions() { return kFitScaleFunctions; }
std::span<const LibraryEntry> contextFunctions() { return kContextFunctions; }
std::span<const LibraryEntry> randomFunctions() { return kRandomFunctions; }

}  // namespace veltmark::userfunc
