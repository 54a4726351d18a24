#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/ModuleType.h"
#include "modules/files/MidiFileSync.h"
#include "modules/files/TranslationFields.h"

namespace veltmark {

// The translation, then per snapshot the master's instance index and a spare byte.
struct MIDIFileSlaveRecord : ModuleRecordHead, TranslationFields {
    std::array<std::uint8_t, kSnapshots> MasterIndex{};
    std::array<std::uint8_t, kSnapshots> SpareBytes{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        visitTranslation(io);
        io.u8s(MasterIndex);
        io.u8s(SpareBytes);
    }
};

// MIDI File Slave: plays a translation of its own on the position, reset and wrap its master MIDI File
// publishes, so several translations of one file play together. No inputs, no clock of its own.
class MIDIFileSlaveInstance final : public Instance<MIDIFileSlaveRecord> {
public:
    MIDIFileSlaveInstance(Engine& engine, const TypeInfo& info, std::vector<MIDIFileSlaveRecord>& recs,
                          std::int16_t index)
        : Instance(engine, info, recs, index), sync_(engine.state<MidiFileSync>()) {}

    using FamilyState = MidiFileSync;

    std::uint8_t Master = 0;  // instance index of the MIDI File followed
    std::uint8_t Out = 0;     // the output as last written and shown

    // The master list: one line per MIDI File slot, free ones included; "1" alone without any.
    int masterCount() const;
    // A pick of the master list; positions outside it are ignored.
    void chooseMaster(int line);
    bool loadTranslation(const std::string& path);

    void Form_Load() override { n_ = rec().settle(); }
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override { rec().MasterIndex[snapshot()] = Master; }

private:
    MidiFileSync& sync_;
    std::int32_t n_ = 0;
    std::int32_t next_ = 0;
    std::uint8_t current_ = 0;
};

using MIDIFileSlave = ModuleType<MIDIFileSlaveInstance>;

}  // namespace veltmark
