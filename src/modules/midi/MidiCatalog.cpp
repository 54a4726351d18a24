/*
 * Installs every MIDI type listed in MidiTypes into the engine.
 */
#include "modules/midi/MidiCatalog.h"

namespace veltmark {

void installMidiTypes(Engine& engine) { installTypes<MidiTypes>(engine); }

}  // namespace veltmark
