#pragma once
#include "modules/TypeList.h"
#include "modules/random/Corupt.h"
#include "modules/random/Prob.h"
#include "modules/random/Rand.h"
#include "modules/random/Rand3.h"
#include "modules/random/RanPat.h"
#include "modules/random/URanOut.h"
#include "modules/random/URand.h"

namespace veltmark {

// The random group, one line per type: its traits come from its registry row, its behaviour from its class.
using RandomTypes = TypeList<
    Installed<TypeId::Rand, Rand>,
    Installed<TypeId::Rand3, Rand3>,
    Installed<TypeId::URand, URand>,
    Installed<TypeId::URanOut, URanOut>,
    Installed<TypeId::RanPat, RanPat>,
    Installed<TypeId::Prob, Prob>,
    Installed<TypeId::Corupt, Corupt>>;

}  // namespace veltmark
