#pragma once
// The frame of the value types: hand-operated sources without inputs. Their panels write the output when
// the user acts and when a snapshot is recalled; the tick has nothing to do for most of them. A type is its
// record, its instance on ValueFrame and, where its name is rebuilt from prefix and index, its label
// settings in the record's Name (LabelSettings.h). Its panel stands on frmValueFrame.
#include <array>
#include <cstdint>

#include "engine/ModuleType.h"
#include "modules/values/LabelSettings.h"

namespace veltmark {

// The record of a value type that keeps one byte per snapshot: its value, step or choice.
struct ValueRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> Values{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Values);
    }
};

template <class R>
class ValueFrame : public Instance<R> {
public:
    using Instance<R>::Instance;

    void UpdateModule() override {}

protected:
    // Writes the output whether it changed or not: a recall rewrites what something else put there.
    void send(std::uint8_t value) { this->writeOutput(value); }
};

}  // namespace veltmark
