#pragma once
#include <cstdint>
#include <span>
#include <string>

#include "engine/Inputs.h"
#include "engine/TypeRegistry.h"

namespace veltmark {

class Engine;

// One module instance's live state: what a panel window held in the original design (outputs, cached
// inputs, lamps) plus the panel's place on the desktop. Panels are views on it. Every operation runs with
// the engine lock held.
class ModuleInstance {
public:
    ModuleInstance(Engine& engine, const TypeInfo& info, std::int16_t index);
    virtual ~ModuleInstance() = default;
    ModuleInstance(const ModuleInstance&) = delete;
    ModuleInstance& operator=(const ModuleInstance&) = delete;

    std::int16_t mID;       // the instance index: the slot in its type's arrays
    std::int32_t Top = 0;   // panel position in twips
    std::int32_t Left = 0;
    bool Visible = false;   // shown on the current page

    // Called once when the instance is created or loaded, after its record is in place.
    virtual void Form_Load() {}
    // Called once by Create, last: writes the type's defaults into every snapshot of the new record.
    virtual void SetSnapshotDefaults() {}
    // Called just before the instance stops acting: before it is removed (deleted, or cleared with the
    // patch) and before it is disabled. An instance that left something sounding outside the engine, such
    // as a held MIDI note, ends it here, so that nothing hangs once the instance no longer updates.
    virtual void Silence() {}
    // One update: read the inputs at their cached addresses, compute, write the output when it changed.
    // The tick calls it only for live instances, and only for enabled ones unless the type says otherwise
    // (see UpdatesWhileOff).
    virtual void UpdateModule() = 0;
    // Recall the current snapshot's settings and connections from the record.
    virtual void PatchChange() = 0;
    // Store the settings and connections into the record's current snapshot.
    virtual void PatchStore() = 0;
    // Follow the sorted name list after one insertion or removal (see ModLists::PosRemap).
    virtual void ResetInputs();
    // Stage sequencers and pickers: put the current stage's value on the bus.
    virtual void SendOut() {}
    // Fill-capable types: hand the values to the fill editor about to open (see UpdateSeq::openFill).
    virtual void openFill() {}
    // Take back the values handed to the fill editor.
    virtual void UpdateSeq() {}

    // The cached inputs, for the shared input handling; empty for a type without inputs.
    virtual std::span<InputLink> inputLinks() { return {}; }
    // What the connect window does: input k reads the source at list position pos from now on, and the
    // patch counts as changed. The record keeps its stored connection until the next snapshot store.
    // False, changing nothing, for an input or position that does not exist.
    bool connectInput(int input, std::int16_t pos);

    // Unique among the instances of this engine: tells this instance from a later one in the same slot.
    std::uint64_t serial() const { return serial_; }

    const TypeInfo& info() const { return info_; }
    std::int16_t busAddress() const { return info_.busAddress(mID); }
    // The instance's own bus value, as its panel shows it.
    std::uint8_t output() const { return bus_[busAddress()]; }

protected:
    // Takes an input's position from a stored snapshot, and its address afresh from the sorted list.
    void recallInput(InputLink& link, std::int16_t storedPos) const;
    // Stores an input's position and the name at that position.
    void storeInput(const InputLink& link, std::string& name, std::int16_t& pos) const;
    std::uint8_t read(const InputLink& link) const { return bus_[link.addr]; }
    // Writes this instance's own bus value; returns whether it changed.
    bool writeOutput(std::uint8_t value) {
        if (*out_ == value) return false;
        *out_ = value;
        return true;
    }

    Engine& engine_;
    const TypeInfo& info_;
    std::uint8_t* const bus_;  // the engine's value bus, read on every update

private:
    std::uint8_t noOutput_ = 0;  // where a type without a value source writes, so writeOutput needs no test
    // The instance's own bus byte: its address is fixed by its type and slot, so it is worked out once.
    std::uint8_t* const out_;
    const std::uint64_t serial_;
};

}  // namespace veltmark
