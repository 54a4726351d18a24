/*
 * Reads one value of one mouse pad from the shared pad tables on each pass and puts it on the bus
 * only when it differs from the last value sent. OutputSel picks the puck (OutputSel / 3) and the
 * channel (OutputSel % 3: across, up or buttons), and PadSel picks the pad. A recall sets both and
 * rebuilds the pad list; a store writes them back as bytes.
 */
#include "modules/values/MouseOut.h"

#include "engine/BasicMath.h"
#include "engine/Engine.h"

namespace veltmark {

void MouseOutInstance::UpdateModule() {
    const MousePadTables& t = engine_.state<MousePadTables>();
    // A pad number beyond the tables (a damaged file) reads the pad it wraps to.
    const int at = MousePadTables::at(PadSel & (MousePadTables::kPads - 1), OutputSel / 3);
    int v = 0;
    switch (OutputSel % 3) {
    case 0: v = basic::toInteger(t.MousePadX[at] * 127.0); break;
    case 1: v = basic::toInteger(t.MousePadY[at] * 127.0); break;
    default: v = t.MousePadPuck[at]; break;
    }
    // The low seven bits are kept, so a place of 1.0 gives 127 and the buttons 0..7 pass
    // unchanged.
    const auto out = static_cast<std::uint8_t>(v & 127);
    if (out == LastOut) return;
    writeOutput(out);
    LastOut = out;
}

void MouseOutInstance::ResetInputs() {
    const ModuleTypeProcs* pads = engine_.type(TypeId::Mousexy);
    PadItems = pads && pads->HasInstances() ? pads->slotCount() : 1;
    // A pad chosen beyond the list keeps PadSel but has no list position.
    PadListPos = PadSel < PadItems ? PadSel : -1;
}

void MouseOutInstance::choosePad(int pos) {
    if (pos < 0 || pos >= PadItems) return;
    PadSel = pos;
    PadListPos = pos;
}

void MouseOutInstance::PatchChange() {
    const int s = snapshot();
    chooseOutput(rec().OutputSel(s));
    PadSel = rec().PadSel(s);
    ResetInputs();
}

void MouseOutInstance::PatchStore() {
    const int s = snapshot();
    rec().OutputSel(s) = static_cast<std::uint8_t>(OutputSel);
    rec().PadSel(s) = static_cast<std::uint8_t>(PadSel);
}

}  // namespace veltmark
