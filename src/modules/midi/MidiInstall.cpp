// Makes the installer of the midi group's types in a source file of its own.
#include "modules/InstallGroup.h"
#include "modules/midi/MidiCatalog.h"

namespace veltmark {

template void installGroup<MidiTypes>(Engine&);

}  // namespace veltmark
