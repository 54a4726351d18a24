// The functions by which one slot evaluates others: chosen by a condition, by number, by an index, a list
// in order, or a list several times over. Nested slots run for the same panel, so their requests are the
// panel's; CurSlot names the nested slot while it runs and the caller again afterwards.
#include <algorithm>

#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

int slotOf(double x) { return indexIn(x, kSlots - 1); }

double Switch(const CallArgs& call) {
    const int slot = slotOf(call.args[0] != 0.0 ? call.args[1] : call.args[2]);
    return slot == 0 ? 0.0 : library(call).evaluateSlot(slot);
}

double Ex(const CallArgs& call) { return library(call).evaluateSlot(slotOf(call.args[0])); }

double Case(const CallArgs& call) {
    const auto count = static_cast<std::int32_t>(call.args.size());
    if (count < 2) {
        return 0.0;
    }
    const std::int32_t chosen = basic::toLong(call.args[0] + 1.0);
    if (chosen < 2 || chosen > count) {
        return 0.0;
    }
    return library(call).evaluateSlot(slotOf(call.args[static_cast<std::size_t>(chosen - 1)]));
}

// Runs the slots of the list `passes` times, with Ix the position in the list and, for a Loop, Jx the
// pass. The argument span lives on the caller's stack, which nested evaluations leave alone.
double runList(UserFunctions& uf, std::span<const double> slots, std::int32_t passes, bool loop) {
    if (uf.ListDepth >= kListDepth) {
        return 0.0;  // no stack entry left for another level
    }
    const std::uint8_t caller = uf.context.CurSlot;
    ++uf.ListDepth;
    uf.LoopDepth += loop ? 1 : 0;
    double value = 0.0;
    for (std::int32_t pass = 0; pass < passes; ++pass) {
        if (loop) {
            uf.JxStack[static_cast<std::size_t>(uf.LoopDepth)] = pass;
        }
        for (std::size_t p = 0; p < slots.size(); ++p) {
            uf.IxStack[static_cast<std::size_t>(uf.ListDepth)] = static_cast<std::int32_t>(p);
            const int slot = slotOf(slots[p]);
            uf.context.CurSlot = static_cast<std::uint8_t>(slot);
            value = uf.parser.ucEvaluate(uf.SlotExpr[static_cast<std::size_t>(slot)]);
        }
    }
    uf.LoopDepth -= loop ? 1 : 0;
    --uf.ListDepth;
    uf.context.CurSlot = caller;
    return value;
}

double List(const CallArgs& call) {
    return call.args.empty() ? 0.0 : runList(library(call), call.args, 1, false);
}

// r + 1 passes; a count above kMaxLoopRepeat would hold the clock, and every module with it, too long.
double Loop(const CallArgs& call) {
    if (call.args.size() < 2) {
        return 0.0;
    }
    const std::int32_t repeat = basic::toLong(call.args[0]);
    if (repeat < 0) {
        return 0.0;
    }
    return runList(library(call), call.args.subspan(1), std::min(repeat, kMaxLoopRepeat) + 1, true);
}

double Ix(const CallArgs& call) {
    const UserFunctions& uf = library(call);
    return uf.IxStack[static_cast<std::size_t>(uf.ListDepth)];
}

double Jx(const CallArgs& call) {
    const UserFunctions& uf = library(call);
    return uf.JxStack[static_cast<std::size_t>(uf.LoopDepth)];
}

constexpr LibraryEntry kCaseExFunctions[] = {fn("Case()", Case), fn("Ex(1)", Ex)};
constexpr LibraryEntry kListFunctions[] = {
    fn("Switch(s,t,f=0)", Switch),
    fn("List()", List),
    fn("Loop()", Loop),
    fn("Ix()", Ix), alias("Ix"),
    fn("Jx()", Jx), alias("Jx"),
};

}  // namespace

std::span<const LibraryEntry> caseExFunctions() { return kCaseExFunctions; }
std::span<const LibraryEntry> listFunctions() { return kListFunctions; }

}  // namespace veltmark::userfunc
