#include "modules/display/ToneTbl.h"

#include <algorithm>

namespace veltmark {

void ToneTblInstance::UpdateModule() {
    const int table = input(0);
    if (table == lastTable_) return;
    const TableSet& tuning = engine_.tables.Tuning;
    // A table file may hold any byte there, and "Num" adds one: the output stays a value 0..127.
    send(static_cast<std::uint8_t>(std::min(127, tuning.value(table, 127) + (num_ ? 1 : 0))));
    TableName = tuning.Names[table];
    lastTable_ = table;
}

void ToneTblInstance::setCounts(bool num) {
    num_ = num;
    lastTable_ = -1;
}

// A recall that changes the choice puts the output out again, as a click on the box does.
void ToneTblInstance::PatchChange() {
    recallInputs();
    const bool num = rec().Offset[snapshot()] != 0;
    if (num != num_) setCounts(num);
}

void ToneTblInstance::PatchStore() {
    storeInputs();
    rec().Offset[snapshot()] = num_ ? 1 : 0;
}

}  // namespace veltmark
