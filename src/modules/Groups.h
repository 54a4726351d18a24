#pragma once
// Every group's list of types, one line per group: the core catalog installs them from here, and the
// checks over every type walk them with each type's class in hand.
#include "modules/clocks/ClockCatalog.h"
#include "modules/events/EventsCatalog.h"
#include "modules/midi/MidiCatalog.h"
#include "modules/patterns/PatternCatalog.h"
#include "modules/steps/StepCatalog.h"

namespace veltmark {

// Calls f.template operator()<Type>(id) for every type of every group.
template <class F>
void forEachModuleType(F&& f) {
    ClockTypes::forEach(f);
    EventsTypes::forEach(f);
    StepTypes::forEach(f);
    PatternTypes::forEach(f);
    MidiTypes::forEach(f);
}

}  // namespace veltmark
