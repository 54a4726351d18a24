#pragma once
#include "modules/TypeList.h"
#include "modules/clocks/Arpeg.h"
#include "modules/clocks/Ball.h"
#include "modules/clocks/BallCtrl.h"
#include "modules/clocks/Clock.h"
#include "modules/clocks/Counter.h"
#include "modules/clocks/Free.h"
#include "modules/clocks/Rhythm.h"
#include "modules/clocks/Stepper.h"

namespace veltmark {

// The clock group, one line per type: its traits come from its registry row, its behaviour from its class.
using ClockTypes = TypeList<
    Installed<TypeId::Arpeg, Arpeg>,
    Installed<TypeId::Ball, Ball>,
    Installed<TypeId::BallCtrl, BallCtrl>,
    Installed<TypeId::Clock, Clock>,
    Installed<TypeId::Counter, Counter>,
    Installed<TypeId::Free, Free>,
    Installed<TypeId::Rhythm, Rhythm>,
    Installed<TypeId::Stepper, Stepper>>;

}  // namespace veltmark
