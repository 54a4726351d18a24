#pragma once
// Every group's list of types, one line per group: the core catalog installs them from here, and the
// checks over every type walk them with each type's class in hand.
#include "modules/clocks/ClockCatalog.h"
#include "modules/display/DisplayCatalog.h"
#include "modules/events/EventsCatalog.h"
#include "modules/files/FilesCatalog.h"
#include "modules/fractals/FractalsCatalog.h"
#include "modules/knobs/KnobCatalog.h"
#include "modules/logic/LogicCatalog.h"
#include "modules/matrix/MatrixCatalog.h"
#include "modules/math/MathCatalog.h"
#include "modules/midi/MidiCatalog.h"
#include "modules/pages/PagesCatalog.h"
#include "modules/patterns/PatternCatalog.h"
#include "modules/process/ProcessCatalog.h"
#include "modules/random/RandomCatalog.h"
#include "modules/runs/RunsCatalog.h"
#include "modules/sliders/SlidersCatalog.h"
#include "modules/steps/StepCatalog.h"
#include "modules/switch/SwitchCatalog.h"
#include "modules/tables/TableCatalog.h"
#include "modules/values/ValuesCatalog.h"
#include "userfunc/modules/UserFuncCatalog.h"

namespace veltmark {

// Every group's lists in the order the catalog installs them. A new group adds its list here and makes
// installGroup for it in its own <Group>Install.cpp.
template <class... Lists>
struct GroupList {
    template <class F>
    static void forEachGroup(F&& f) {
        (f.template operator()<Lists>(), ...);
    }
};

using ModuleGroups = GroupList<
    ClockTypes,
    StepTypes,
    PatternTypes,
    MidiTypes,
    MathTypes,
    LogicTypes,
    ProcessTypes,
    TableTypes,
    EventsTypes,
    SwitchSizedTypes,
    SwitchTypes,
    RunTypes,
    PageTypes,
    RandomTypes,
    KnobTypes,
    MatrixTypes,
    MOutTypes,
    SliderTypes,
    ValueTypes,
    FractalsTypes,
    FilesTypes,
    UserFuncTypes,
    DisplayTypes>;

// Calls f.template operator()<Type>(id) for every type of every group.
template <class F>
void forEachModuleType(F&& f) {
    ModuleGroups::forEachGroup([&]<class Types>() { Types::forEach(f); });
}

}  // namespace veltmark
