#include "modules/midi/SysEx.h"

#include <algorithm>

namespace veltmark {

void SysExInstance::UpdateModule() {
    Table = input(kTable) & 127;
    if (!Strobe.rises(input(kStrobe))) return;
    // Length counts from 0: Length 0 sends table step 0 alone, 127 the whole table.
    const int last = input(kLength) & 127;
    const std::uint8_t* bytes = &engine_.tables.Tables.value(Table, 0);
    message_[0] = 0xF0;
    std::copy(bytes, bytes + last + 1, message_.begin() + 1);
    message_[last + 2] = 0xF7;
    engine_.midiOut.SendMIDISysEx(port(), std::span(message_.data(), static_cast<std::size_t>(last + 3)));
    DataBytes = static_cast<std::int16_t>(last + 1);
}

void SysExInstance::openFill() {
    FillTable = Table;
    engine_.state<veltmark::UpdateSeq>().openFill(info().id, mID, std::span(&engine_.tables.Tables.value(FillTable, 0), kTableSteps));
}

void SysExInstance::UpdateSeq() {
    // A table holds bytes: they go back as they are, so that a table with higher bytes survives a Cancel.
    const FillValues& values = engine_.state<veltmark::UpdateSeq>().FillBuffer;
    std::copy(values.begin(), values.begin() + kTableSteps, &engine_.tables.Tables.value(FillTable, 0));
}

}  // namespace veltmark
