#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>

namespace veltmark {

inline constexpr int kPlayListSteps = 1000;
inline constexpr int kFloatingSliders = 16;
// What every slot of a cleared play list stores: 7, a step of 8 measures.
inline constexpr std::int16_t kClearedStepMeasures = 7;

// The play list of the composer: step k recalls snapshot SongSnapshot[k] for SongMeasures[k] + 1 measures.
// Slots above SongSteps keep what they hold and are saved with the patch. A new list is the cleared one:
// one step of snapshot 0, every slot storing 8 measures.
struct PlayList {
    std::array<std::uint8_t, kPlayListSteps> SongSnapshot{};
    std::array<std::int16_t, kPlayListSteps> SongMeasures = [] {
        std::array<std::int16_t, kPlayListSteps> m{};
        m.fill(kClearedStepMeasures);
        return m;
    }();
    std::int16_t SongSteps = 0;  // index of the last step
    std::int16_t SongEnd = 0;    // End and Begin marker steps
    std::int16_t SongBegin = 0;
    std::int16_t SongStep = 0;   // the step playing

    // A list of one step: every slot recalls snapshot 0 for 8 measures.
    void ClearPlayList() { *this = PlayList{}; }
};

// The sixteen floating sliders ("~ slider  1" .. "~ slider 16") and their MIDI settings.
struct FloatingSliders {
    std::array<std::uint8_t, kFloatingSliders> Values{};
    std::array<std::string, kFloatingSliders> Labels;  // at most 32 characters each
    std::int32_t Top = 0;  // window position in twips; 0 and 0 when it was never placed
    std::int32_t Left = 0;
    std::uint8_t SendCtrl = 0;     // send each change as a MIDI controller
    std::uint8_t Channel = 16;     // channel box: channel slot + 1, 1..64
    std::uint8_t CtrlGroup1 = 102; // controller number of sliders 1..8
    std::uint8_t CtrlGroup2 = 110; // controller number of sliders 9..16
};

// The lock boxes of the Options window that a module file carries, and which of them may be changed.
struct PageLocks {
    bool PageHide = false;            // "Lock Page Change"
    bool LockModules = false;         // "Lock Modules"
    bool LockPageHide = false;        // "Lock Page Hide"
    bool LockPageHideEnabled = true;  // false: only the patch's author may clear "Lock Page Hide"
    // false: "Lock Page Hide" holds this lock on until it is cleared.
    bool PageHideEnabled = true;
    bool LockModulesEnabled = true;
};

// Patch-wide settings that a module file carries for parts of the program that keep their own state (the
// clock's tempo, the composer, the floating sliders, the Options window, the main window). Owned by the
// engine; the module-file reader writes them and the writer reads them, and the hooks below tell the
// owners when to take them or hand them over.
struct PatchSettings {
    std::int32_t MainWidth = 0;  // main window size in twips; 0: not known, keep the current size
    std::int32_t MainHeight = 0;
    PlayList playList;
    FloatingSliders sliders;
    PageLocks locks;
};

// What loading and saving a module file ask of parts of the program outside the engine. Every hook may be
// left empty; the comment says what happens then. Hooks run on the window thread with the engine lock held.
struct PatchFileHooks {
    // Store the live panels into snapshot 0, "AutoSave" (the snapshot bar). Empty: the engine's own
    // version of the same steps.
    std::function<void()> doPatchAuto;
    // Recall the current snapshot into every panel (the snapshot bar). Empty: the engine's own version.
    std::function<void()> SetNewPatch;
    // Before a save: copy tempo, window sizes, sliders and lock boxes into PatchSettings. Empty: the
    // settings are saved as they stand.
    std::function<void()> gatherSettings;
    // After a file's header has been taken (before its sections): show and apply PatchSettings, the
    // snapshot list and the absolute clocks.
    std::function<void()> applySettings;
    // At the end of a successful load: the reset pulse may raise "~ TLoad", the Run/Stop button follows
    // "~ Run".
    std::function<void()> afterLoad;

    // The side files whose stores live elsewhere: bio sequences (".bst") and user functions (".ufn").
    // A loader returns false when the file could not be read; the store then stays as it was.
    std::function<bool(const std::filesystem::path&)> LoadBioSequenceFile;
    std::function<void()> LoadDefaultBioSequences;
    std::function<bool(const std::filesystem::path&)> LoadUserFunctions;
    std::function<void()> LoadDefaultUserFunctions;
};

}  // namespace veltmark
