#include "modules/Catalog.h"

#include "modules/clocks/ClockCatalog.h"
#include "modules/events/EventsCatalog.h"
#include "modules/logic/LogicCatalog.h"
#include "modules/math/MathCatalog.h"
#include "modules/midi/MidiCatalog.h"
#include "modules/patterns/PatternCatalog.h"
#include "modules/process/ProcessCatalog.h"
#include "modules/steps/StepCatalog.h"
#include "modules/switch/SwitchCatalog.h"

namespace veltmark {

// One line per group: each installs its own types.
void installModuleTypes(Engine& engine) {
    installClockTypes(engine);
    installStepTypes(engine);
    installPatternTypes(engine);
    installMidiTypes(engine);
    installMathTypes(engine);
    installLogicTypes(engine);
    installProcessTypes(engine);
    installEventsTypes(engine);
    installSwitchTypes(engine);
}

}  // namespace veltmark
