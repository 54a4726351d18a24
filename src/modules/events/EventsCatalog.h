#pragma once
#include "modules/TypeList.h"
#include "modules/events/Accum.h"
#include "modules/events/DLTap.h"
#include "modules/events/Delay.h"
#include "modules/events/Diff.h"
#include "modules/events/HiLo.h"
#include "modules/events/Kicker.h"
#include "modules/events/Sample.h"
#include "modules/events/Slew.h"
#include "modules/events/Tally.h"
#include "modules/events/Test.h"

namespace veltmark {

// The events group, one line per type: its traits come from its registry row, its behaviour from its class.
using EventsTypes = TypeList<
    Installed<TypeId::Accum, Accum>,
    Installed<TypeId::Diff, Diff>,
    Installed<TypeId::HiLo, HiLo>,
    Installed<TypeId::Tally, Tally>,
    Installed<TypeId::Kicker, Kicker>,
    Installed<TypeId::Test, Test>,
    Installed<TypeId::Sample, Sample>,
    Installed<TypeId::Delay, Delay>,
    Installed<TypeId::DLTap, DLTap>,
    Installed<TypeId::Slew, Slew>>;

}  // namespace veltmark
