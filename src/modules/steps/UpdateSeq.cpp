/*
 * Maps each fill-capable type to a fixed slot and moves values through the one shared buffer.
 * openFill records the opening instance as its type's owner, marks the type pending and copies the
 * values in; closeFill clears the mark. In between, ReturnFillValues hands the buffer to the first
 * pending type's owner through that instance's UpdateSeq hook. Since owner and mark are kept per
 * type, two instances of one type share a slot and the later opener becomes the owner.
 */
#include "modules/steps/UpdateSeq.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/ModuleInstance.h"

namespace veltmark {
namespace {

// The order in which ReturnFillValues looks for a pending type; when several are pending, the earliest wins.
constexpr TypeId kFillOrder[kFillTypes] = {
    TypeId::Page128,    TypeId::Page64,     TypeId::Page32,     TypeId::Page24,    TypeId::Page16,
    TypeId::Page12,     TypeId::Page08,     TypeId::Knob2,      TypeId::Knob4,     TypeId::Knob8,
    TypeId::Knob12,     TypeId::Knob16,     TypeId::Knob24,     TypeId::Matrix12x8, TypeId::Matrix16x8,
    TypeId::Matrix16x4, TypeId::Matrix8x8,  TypeId::Matrix8x4,  TypeId::Matrix4x4, TypeId::Step2,
    TypeId::Step4,      TypeId::Step8,      TypeId::Step12,     TypeId::Step16,    TypeId::Step24,
    TypeId::Step32,     TypeId::Run128,     TypeId::Run64,      TypeId::Run48,     TypeId::Run32,
    TypeId::Run24,      TypeId::Run16,      TypeId::Run12,      TypeId::Run8,      TypeId::Slide4,
    TypeId::Slide8,     TypeId::Slide16,    TypeId::Slide32,    TypeId::Slide48,   TypeId::Slide64,
    TypeId::Slide128,   TypeId::Slide12,    TypeId::Slide24,    TypeId::Tablx,     TypeId::TFit,
    TypeId::TWrite,     TypeId::Prob,       TypeId::SysEx,      TypeId::Pick04,    TypeId::Pick08,
    TypeId::Pick16,     TypeId::Pick24,     TypeId::Radio,      TypeId::UFSldr,
};

}  // namespace

// The position in kFillOrder is also the index into FillOwner and FillPending: Step2 gives 19.
int fillSlot(TypeId type) {
    const TypeId* found = std::find(std::begin(kFillOrder), std::end(kFillOrder), type);
    return found == std::end(kFillOrder) ? -1 : static_cast<int>(found - std::begin(kFillOrder));
}

void UpdateSeq::openFill(TypeId type, std::int16_t owner, std::span<const std::uint8_t> values) {
    const int slot = fillSlot(type);
    // An unknown type, no values or more than 128 values leave every field as it was.
    if (slot < 0 || values.empty() || values.size() > FillBuffer.size()) return;
    FillOwner[slot] = owner;
    FillPending[slot] = true;
    // Sixteen values give 15; bytes past the count keep what earlier openers left.
    FillLastIndex = static_cast<std::int16_t>(values.size() - 1);
    std::copy(values.begin(), values.end(), FillBuffer.begin());
}

void UpdateSeq::closeFill(TypeId type) {
    const int slot = fillSlot(type);
    if (slot >= 0) FillPending[slot] = false;
}

void UpdateSeq::ReturnFillValues() {
    for (int slot = 0; slot < kFillTypes; ++slot) {
        if (!FillPending[slot]) continue;
        // A type not built yet, or an owner deleted while its editor was open, has nobody to take the values.
        ModuleTypeProcs* type = engine_.type(kFillOrder[slot]);
        const int owner = FillOwner[slot];
        if (!type || owner < 0 || owner >= type->slotCount()) continue;
        ModuleInstance* instance = type->instance(owner);
        if (!instance) continue;
        instance->UpdateSeq();
        // Only one instance is served per call.
        return;
    }
}

}  // namespace veltmark
