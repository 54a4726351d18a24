#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>

#include "engine/Inputs.h"
#include "engine/ModuleType.h"
#include "modules/files/MidiFileSync.h"
#include "modules/files/TranslationFields.h"

namespace veltmark {

// The translation, then per snapshot the three input slots (Tempo, Reset and a spare kept for the file),
// the two check boxes and a spare byte.
struct MIDIFileRecord : ModuleRecordHead, TranslationFields {
    InputTable<3> In;
    std::array<std::uint8_t, kSnapshots> LoopOn{};
    std::array<std::uint8_t, kSnapshots> TempoOn{};
    std::array<std::uint8_t, kSnapshots> SpareBytes{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        visitTranslation(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(LoopOn);
        io.u8s(TempoOn);
        io.u8s(SpareBytes);
    }
};

// MIDI File: plays its translation as values in clock ticks scaled by the Tempo input, at most one entry
// per update, looping or holding at the end; Reset 127 (or a global reset) starts again, other non-zero
// values hold. It publishes its position for the slaves.
class MIDIFileInstance final : public Instance<MIDIFileRecord> {
public:
    MIDIFileInstance(Engine& engine, const TypeInfo& info, std::vector<MIDIFileRecord>& recs, std::int16_t index)
        : Instance(engine, info, recs, index), sync_(engine.state<MidiFileSync>()) {}

    using FamilyState = MidiFileSync;
    enum Input { kTempo, kReset, kSpare };
    static constexpr int kShownInputs = 2;  // the spare slot is stored but never connected

    std::array<InputLink, 3> In;
    bool LoopOn = false;
    bool TempoOn = false;
    std::uint8_t Out = 0;      // the output as last written and shown
    int Slider = 0;            // position in percent as last shown

    std::int32_t lastIndex() const { return n_; }
    float playTime() const { return time_; }
    float rate() const { return rate_; }
    // "Get": takes the translation and plays it from time 0; the output stays until the first entry comes.
    bool loadTranslation(const std::string& path);

    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;
    std::span<InputLink> inputLinks() override { return std::span(In).first(kShownInputs); }

private:
    MidiFileSync& sync_;
    std::int32_t n_ = 0;
    float time_ = 0.0f;
    std::int32_t next_ = 0;
    float rate_ = 1.0f;
    std::uint8_t current_ = 0;
    std::uint8_t tempoSeen_ = 0;  // starts at 0, so an input at 0 from the start leaves the rate at 1
    bool tempoArmed_ = false;     // a global reset arms one program-tempo change
};

using MIDIFile = ModuleType<MIDIFileInstance>;

}  // namespace veltmark
