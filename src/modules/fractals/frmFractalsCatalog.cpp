/*
 * Maps a fractals type to its panel. Fractal, Frac Out, Image and ImgOut get their own panel
 * classes, and FunGen and Chaos share the list panel template. Num Gen uses the choice panel, with
 * a box in place of its Seed caption.
 */
#include "modules/fractals/frmFractalsCatalog.h"

#include "modules/fractals/FractalsCatalog.h"
#include "modules/fractals/frmFracOut.h"
#include "modules/fractals/frmFractal.h"
#include "modules/fractals/frmImage.h"
#include "modules/fractals/frmImgOut.h"
#include "modules/fractals/frmListPanel.h"
#include "modules/random/frmChoicePanel.h"

namespace veltmark {
namespace {

// Num Gen's box stands where the Seed input's caption would, and serves as it.
constexpr ChoiceFace kNumGenChoice{NumGenInstance::kSeed, "Strt", "Click in to multiply start by 8192"};

}  // namespace

PanelBase* makeFractalsPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Fractal: return new frmFractal(desktop, type, index);
    case TypeId::FracOut: return new frmFracOut(desktop, type, index);
    case TypeId::Imagex: return new frmImage(desktop, type, index);
    case TypeId::ImgOut: return new frmImgOut(desktop, type, index);
    case TypeId::FunGen: return new frmListPanel<FunGenInstance>(desktop, type, index);
    case TypeId::Chaos: return new frmListPanel<ChaosInstance>(desktop, type, index);
    case TypeId::NumGen: return new frmChoicePanel<NumGenInstance>(desktop, type, index, kNumGenChoice);
    // Every other type gets the generic input panel built from FractalsTypes on the fractals face.
    default: return makeInputPanel<FractalsTypes>(desktop, type, index, kFractalsFace);
    }
}

}  // namespace veltmark
