#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "engine/SystemSources.h"
#include "modules/InputFrame.h"
#include "modules/files/MidiFileSync.h"
#include "modules/files/TranslationFields.h"

namespace veltmark {

// The translation, then per snapshot the input slots (Tempo, Reset and a spare that files keep but nothing
// connects), the two check boxes and a spare byte.
struct MIDIFileRecord : ModuleRecordHead, TranslationFields {
    InputTable<2> In;
    std::array<std::string, kSnapshots> SpareName;
    std::array<std::int16_t, kSnapshots> SparePos{};
    std::array<std::uint8_t, kSnapshots> LoopOn{};
    std::array<std::uint8_t, kSnapshots> TempoOn{};
    std::array<std::uint8_t, kSnapshots> SpareBytes{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        visitTranslation(io);
        for (int s = 0; s < kSnapshots; ++s) {
            io.str(In.name(0, s));
            io.str(In.name(1, s));
            io.str(SpareName[s]);
        }
        for (int s = 0; s < kSnapshots; ++s) {
            io.i16(In.pos(0, s));
            io.i16(In.pos(1, s));
            io.i16(SparePos[s]);
        }
        io.u8s(LoopOn);
        io.u8s(TempoOn);
        io.u8s(SpareBytes);
    }
};

// MIDI File: plays its translation as values in clock ticks scaled by the Tempo input, at most one entry
// per update, looping or holding at the end; Reset 127 (or a global reset) starts again, other non-zero
// values hold. It publishes its position for the slaves.
class MIDIFileInstance final : public InputFrame<MIDIFileRecord> {
public:
    MIDIFileInstance(Engine& engine, const TypeInfo& info, std::vector<MIDIFileRecord>& recs, std::int16_t index)
        : InputFrame(engine, info, recs, index), sync_(engine.state<MidiFileSync>()) {}

    using FamilyState = MidiFileSync;
    enum Input { kTempo, kReset };
    static constexpr InputDecl kInputs[] = {
        {kTempo, "Tmp", " Tempo", "Tempo: 64 = No change", 0, Source::Mid},
        {kReset, "Rst", " Reset", "127 = Reset; other nz=Hold", 1}};

    bool LoopOn = false;
    bool TempoOn = false;
    int Slider = 0;  // position in percent as last shown

    std::int32_t lastIndex() const { return n_; }
    float playTime() const { return time_; }
    float rate() const { return rate_; }
    // "Get": takes the translation and plays it from time 0; the output stays until the first entry comes.
    bool loadTranslation(const std::string& path);

    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;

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
