/*
 * Makes the panel for a math instance: AddDiv and Carry get their own panel classes, Add a plain
 * input column with its own output tooltip, and every other type the generic input panel on the
 * face faceOf picks for it.
 */
#include "modules/math/frmMathCatalog.h"

#include "modules/math/MathCatalog.h"
#include "modules/math/frmAddDiv.h"
#include "modules/math/frmCarry.h"
#include "modules/math/frmMathFaces.h"

namespace veltmark {
namespace {

// Holds a reference, so each entry points at a MathFace constant instead of copying it.
struct TypeFace {
    TypeId type;
    const InputFace& face;
};

// The types whose inputs are not a plain column at the left edge.
constexpr TypeFace kFaces[] = {
    {TypeId::Div, MathFace::kCaptioned},     {TypeId::Modu, MathFace::kCaptioned},
    {TypeId::Percent, MathFace::kCaptioned}, {TypeId::MulAdd, MathFace::kOperators},
    {TypeId::MulDiv, MathFace::kOperators},
};

// A linear search of kFaces; a type not listed, such as Minus or Unity, gets kPlain.
const InputFace& faceOf(TypeId type) {
    for (const TypeFace& f : kFaces)
        if (f.type == type) return f.face;
    return MathFace::kPlain;
}

}  // namespace

PanelBase* makeMathPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::AddDiv: return new frmAddDiv(desktop, type, index);
    case TypeId::Carry: return new frmCarry(desktop, type, index);
    case TypeId::Add: {
        auto* panel = new InputColumnPanel<AddInstance>(desktop, type, index, MathFace::kPlain);
        panel->outBox()->setToolTip(QStringLiteral("Sum of the 3 inputs"));
        return panel;
    }
    default: return makeInputPanel<MathTypes>(desktop, type, index, faceOf(type));
    }
}

}  // namespace veltmark
