#pragma once
#include <array>
#include <cstdint>

#include "modules/midi/MIDIKey.h"

namespace veltmark {

// MIDI Voice: the notes of Key Out, and the settings of a voice on its channel slot: program change, pan
// (controller 10) and modulation wheel (controller 1) whenever their inputs change, all three again after
// a reset, and channel volume (controller 7) 112 when the instance is new or its channel was chosen.
class MIDIVoiceInstance final : public KeyNotesInstance<7> {
public:
    enum Input { kPan = 4, kModulation = 5, kProgram = 6 };
    static constexpr std::array<InputDecl, 7> kInputs = [] {
        const auto key = KeyNotes::inputs(" Clock ", " Note ", " Transp ", " Velocity ");
        return std::array<InputDecl, 7>{key[0], key[1], key[2], key[3],
                                        InputDecl{kPan, "Pan", " Pan ", "CC#10: Pan", 4, Source::Mid},
                                        InputDecl{kModulation, "MdWh", " ModWhl ", "CC#1: Modulation Wheel", 5},
                                        InputDecl{kProgram, "Prog", " ProgChg ", "Program Change", 6}};
    }();
    static constexpr int kNewVolume = 112;

    using KeyNotesInstance::KeyNotesInstance;

    bool Resend = false;              // the next update sends volume and the three settings
    VoiceSettings voice;              // program, pan and modulation sent last

    void Form_Load() override;
    // Settings before notes, so that a note plays with the voice's new program.
    void UpdateModule() override;
    // Also sends volume and the settings on the new slot with the next update.
    void chooseChannel(int slot) override;

private:
    void sendSettings();
};

using MIDIVoice = ModuleType<MIDIVoiceInstance>;

}  // namespace veltmark
