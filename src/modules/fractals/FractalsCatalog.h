#pragma once
#include "modules/TypeList.h"
#include "modules/fractals/Chaos.h"
#include "modules/fractals/FracOut.h"
#include "modules/fractals/Fractal.h"
#include "modules/fractals/FunGen.h"
#include "modules/fractals/ImgOut.h"
#include "modules/fractals/Imagex.h"
#include "modules/fractals/NumGen.h"

namespace veltmark {

// The fractals group, one line per type: its traits come from its registry row, its behaviour from its class.
using FractalsTypes = TypeList<
    Installed<TypeId::Fractal, Fractal>,
    Installed<TypeId::FracOut, FracOut>,
    Installed<TypeId::FunGen, FunGen>,
    Installed<TypeId::NumGen, NumGen>,
    Installed<TypeId::Chaos, Chaos>,
    Installed<TypeId::Imagex, Imagex>,
    Installed<TypeId::ImgOut, ImgOut>>;

}  // namespace veltmark
