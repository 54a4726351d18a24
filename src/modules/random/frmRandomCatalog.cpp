/*
 * Picks the panel for a random-group instance. The three check-box types get the choice panel with
 * their own box row, caption and tip. MRand Out and Probability get their own panels, and the rest
 * get the generic input panel on the random face.
 */
#include "modules/random/frmRandomCatalog.h"

#include "modules/random/RandomCatalog.h"
#include "modules/random/frmChoicePanel.h"
#include "modules/random/frmProb.h"
#include "modules/random/frmURanOut.h"

namespace veltmark {
namespace {

// Row 3 is one past Rpt Rand's three inputs, so the panel grows a row for the box; row 6 does the
// same for Pattern Rand's six inputs.
constexpr ChoiceFace kRand3Choice{3, "", "Click in for non repeating random"};
constexpr ChoiceFace kRanPatChoice{6, "", "Click in for 1/f; out for random"};
// Corruption's box stands where the Offset input's caption would.
constexpr ChoiceFace kCoruptChoice{CoruptInstance::kOffset, "Ofst", "Click in to substitute Offset, out to add"};

}  // namespace

PanelBase* makeRandomPanel(Desktop& desktop, TypeId type, int index) {
    switch (type) {
    case TypeId::Rand3: return new frmChoicePanel<Rand3Instance>(desktop, type, index, kRand3Choice);
    case TypeId::RanPat: return new frmChoicePanel<RanPatInstance>(desktop, type, index, kRanPatChoice);
    case TypeId::Corupt: return new frmChoicePanel<CoruptInstance>(desktop, type, index, kCoruptChoice);
    case TypeId::URanOut: return new frmURanOut(desktop, type, index);
    case TypeId::Prob: return new frmProb(desktop, type, index);
    default: return makeInputPanel<RandomTypes>(desktop, type, index, kRandomFace);
    }
}

}  // namespace veltmark
