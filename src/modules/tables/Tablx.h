#pragma once
#include "modules/tables/TableFrame.h"

namespace veltmark {

// Table: puts one step of one table of the store on the bus, read afresh on every update, so an edit or a
// TWrite write of that step shows at the next one.
class TablxInstance final : public TableFrame<InputsRecord<2>> {
public:
    using TableFrame::TableFrame;

    enum Input { kStep, kTable };
    static constexpr InputDecl kInputs[] = {{kStep, "", " Step Number", "Step Number", 0},
                                            {kTable, "", " Select Tabla Number", "Select Table Number", 1}};

    void UpdateModule() override {
        takeTable(input(kTable));
        sendOnChange(stored(input(kStep)));
        followTable();
    }
};

using Tablx = ModuleType<TablxInstance>;

}  // namespace veltmark
