#pragma once
#include <array>
#include <cstdint>
#include <span>

#include "engine/Engine.h"
#include "engine/ModuleType.h"
#include "modules/clocks/ClockFrame.h"

namespace veltmark {

// What SysEx Out and SysEx File share: an output port (A..D) kept in the record head's module-number
// field, which neither type needs for a number; their connections per snapshot; and a Strobe input that
// sends once per rise from 0. They take no recording track: system-exclusive messages are not recorded.
template <class R>
class SysExPortInstance : public Instance<R> {
public:
    static constexpr int kInputCount = decltype(R::In)::kInputCount;

    using Instance<R>::Instance;

    std::array<InputLink, kInputCount> In;
    // A Strobe that is non-zero from the start does not send until it has been 0.
    ClockEdge Strobe = ClockEdge::unarmed();

    std::span<InputLink> inputLinks() override { return In; }

    int port() const { return this->rec().ModNum & 3; }
    // The port button: the next port, back to A after D.
    void cyclePort() {
        this->rec().ModNum = static_cast<std::int16_t>((port() + 1) & 3);
        this->engine_.utilities.SetModified(true);
    }

    // Recalls the connections; the strobe and the port stay.
    void PatchChange() override {
        R& r = this->rec();
        for (int k = 0; k < kInputCount; ++k) this->recallInput(In[k], r.In.pos(k, this->snapshot()));
    }
    void PatchStore() override {
        R& r = this->rec();
        const int s = this->snapshot();
        for (int k = 0; k < kInputCount; ++k) this->storeInput(In[k], r.In.name(k, s), r.In.pos(k, s));
    }

protected:
    std::uint8_t input(int k) const { return this->read(In[k]); }
};

}  // namespace veltmark
