// Utilities: the patch's changed state, its file and author names, and the bank and program names.
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace veltmark {

class Engine;

// A byte 0..127 from a 16-bit value: below 0 gives 0, above 127 gives 127. Inline: modules call it on
// every update.
inline std::uint8_t ClampValue(int value) {
    if (value < 0) return 0;
    if (value > 127) return 127;
    return static_cast<std::uint8_t>(value);
}
// A bus value from typed text: a number rounded half to even, then clamped; anything else gives 0.
std::uint8_t ToValue(std::string_view text);
// The same for a box that keeps its value when the text is no number: nothing then.
std::optional<std::uint8_t> ValueOf(std::string_view text);
// Maps a stored priority to the option index of the status dialog and back: swaps 0 and 1, keeps the
// rest; only the low four bits count.
std::int16_t NibbleMap(int x);

// The patch's changed state and the save lamp, its module file and the names it carries, and the bank and
// program names with the bank chosen per MIDI channel slot.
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

    // The module file of the patch and who made it.
    std::string PatchFileName;     // full path of the patch's module file; "" while it has none
    std::string OwnerName;         // the name the program's owner signs patches with; "" for none
    std::string UserName;          // the current user's name, at most 32 characters, set at start-up
    std::string PatchAuthor;       // author of the loaded patch; "" for a new one
    std::string LastModifier;      // who saved the loaded patch last
    std::int16_t FileVersion = 0;  // major * 100 + minor * 10 + revision of the program that wrote it

    // Bank and program names from the name files, read once at start-up.
    std::array<std::string, 128> BankNames;    // by bank: the file of its program names
    std::vector<std::string> ProgramNames = std::vector<std::string>(128 * 128);  // (bank b, program k) at k * 128 + b

private:
    Engine& engine_;
};

}  // namespace veltmark
