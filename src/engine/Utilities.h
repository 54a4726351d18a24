#pragma once
#include <array>
#include <cstdint>
#include <string_view>

namespace veltmark {

class Engine;

// A byte 0..127 from a 16-bit value: below 0 gives 0, above 127 gives 127.
std::uint8_t ClampValue(int value);
// A bus value from typed text: a number rounded half to even, then clamped; anything else gives 0.
std::uint8_t ToValue(std::string_view text);
// Maps a stored priority to the option index of the status dialog and back: swaps 0 and 1, keeps the
// rest; only the low four bits count.
std::int16_t NibbleMap(int x);

// The patch's changed state and the save lamp, plus the bank chosen per MIDI channel slot.
class Utilities {
public:
    explicit Utilities(Engine& engine) : engine_(engine) {}

    bool ChangedSinceSave = false;  // changed since loaded, saved or cleared
    bool SaveWarning = false;       // ask before losing changes
    bool PatchChanged = false;      // changed while the save warning was on
    int SaveStateShown = 0;         // lamp state shown last (1..3); 0 before the first call
    bool PageFlip = false;          // a panel dragged past a desktop edge takes the user to the next page
    // Set at start-up from XtrnAPI::CheckProgramDrive: layout files are written into the data folder only
    // while this is set, so a read-only or shared install is never written to.
    bool DataFolderWritable = false;

    // The bank chosen per channel slot (port * 16 + channel), whose program names the panels show.
    std::array<std::int16_t, 64> ChannelBank{};

    // The final tick run by stopping the clock: note-playing outputs send their note-offs.
    bool StopTick = false;
    // The table editor loaded tables; modules see the notice as TablesChanged (and AllTablesChanged when
    // every table changed) for exactly one tick.
    bool TablesChangePending = false;
    bool AllTablesChangePending = false;
    bool TablesChanged = false;
    bool AllTablesChanged = false;
    // The processor meter runs: the clock shows the processor use every whole note.
    bool CpuMeterOn = false;

    // Marks the patch changed (true) or unchanged (false) and updates the save lamp.
    void SetModified(bool flag);

private:
    Engine& engine_;
};

}  // namespace veltmark
