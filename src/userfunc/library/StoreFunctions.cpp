// Numbers kept beyond one evaluation: a global store of pages, global curve tables, and sixteen registers
// per module. Every index is limited to its range, so no call fails on one.
#include <algorithm>
#include <cmath>

#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

constexpr int kPages = 32;
constexpr int kPageSize = 1024;
constexpr int kXTables = 128;
constexpr int kXTableSize = 128;
constexpr int kPutRegisters = 16;

// The global stores are made on first use: most patches never touch them.
float& pageEntry(const CallArgs& call) {
    std::vector<float>& table = library(call).StoreTable;
    if (table.empty()) {
        table.assign(kPages * kPageSize, 0.0f);
    }
    const int entry = indexIn(call.args[0], kPages - 1) * kPageSize + indexIn(call.args[1], kPageSize - 1);
    return table[static_cast<std::size_t>(entry)];
}

std::vector<float>& xTables(const CallArgs& call) {
    std::vector<float>& tables = library(call).XTables;
    if (tables.empty()) {
        tables.assign(kXTables * kXTableSize, 0.0f);
    }
    return tables;
}

float& xEntry(const CallArgs& call) {
    return xTables(call)[static_cast<std::size_t>(indexIn(call.args[0], kXTables - 1) * kXTableSize +
                                                  indexIn(call.args[1], kXTableSize - 1))];
}

double Store(const CallArgs& call) {
    pageEntry(call) = basic::toSingle(call.args[2]);
    return call.args[2];
}

double Fetch(const CallArgs& call) { return pageEntry(call); }

double StoreX(const CallArgs& call) {
    xEntry(call) = basic::toSingle(call.args[2]);
    return call.args[2];
}

double FetchX(const CallArgs& call) { return xEntry(call); }

// Table t rises geometrically from 1 to k over its 128 entries.
double MakeXTable(const CallArgs& call) {
    const double k = call.args[1];
    if (!(k >= 1.0)) {
        return -1.0;
    }
    float* table = &xTables(call)[static_cast<std::size_t>(indexIn(call.args[0], kXTables - 1) * kXTableSize)];
    const double ratio = std::exp(std::log(k) / (kXTableSize - 1));
    double entry = 1.0;
    table[0] = 1.0f;
    for (int i = 1; i < kXTableSize; ++i) {
        entry *= ratio;
        table[i] = basic::toSingle(entry);
    }
    return 0.0;
}

double& putRegister(UserFunctions& uf, int n) {
    return uf.PutRegisters[static_cast<std::size_t>(n * kCompactIds + uf.GetFormulaModuleUid())];
}

double Put(const CallArgs& call) {
    return putRegister(library(call), indexIn(call.args[0], kPutRegisters - 1)) = call.args[1];
}

double Get(const CallArgs& call) { return putRegister(library(call), indexIn(call.args[0], kPutRegisters - 1)); }

// Register 0 takes the value, each other register its lower neighbour's; the top one's is lost.
double Ins(const CallArgs& call) {
    UserFunctions& uf = library(call);
    for (int n = kPutRegisters - 1; n > 0; --n) {
        putRegister(uf, n) = putRegister(uf, n - 1);
    }
    return putRegister(uf, 0) = call.args[0];
}

constexpr LibraryEntry kStoreFunctions[] = {
    fn("Store(P, I, V)", Store),
    fn("Fetch(2)", Fetch),
    fn("MakeXTable(2)", MakeXTable),
    fn("StoreX(P, I, V)", StoreX),
    fn("FetchX(2)", FetchX),
};

constexpr LibraryEntry kRegisterStoreFunctions[] = {fn("Get(1)", Get), fn("Put(2)", Put), fn("Ins(1)", Ins)};

}  // namespace

std::span<const LibraryEntry> storeFunctions() { return kStoreFunctions; }
std::span<const LibraryEntry> registerStoreFunctions() { return kRegisterStoreFunctions; }

}  // namespace veltmark::userfunc
