#include "modules/Catalog.h"

#include "modules/clocks/ClockCatalog.h"
#include "modules/events/EventsCatalog.h"
#include "modules/midi/MidiCatalog.h"
#include "modules/patterns/PatternCatalog.h"
#include "modules/steps/StepCatalog.h"

namespace veltmark {

// One line per group: each installs its own types.
void installModuleTypes(Engine& engine) {
    installClockTypes(engine);
    installEventsTypes(engine);
    installStepTypes(engine);
    installPatternTypes(engine);
    installMidiTypes(engine);
}

}  // namespace veltmark
