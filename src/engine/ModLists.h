// ModLists: the value bus, the source names and numbers, and the operations over every installed type.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ModuleTypeProcs.h"

namespace veltmark {

class Engine;

inline constexpr int kBusSize = 25600;        // 200 blocks of 128 values
inline constexpr int kModuleNumbers = 25600;  // entries of the name tables
inline constexpr int kSystemSources = 159;    // the fixed sources, numbers and addresses 0..158
inline constexpr std::string_view kFreeName = "~~";

// The value bus, the names and numbers of the value sources, the sorted name list that the connect window
// shows and that inputs are cached against, and the operations that fan out over every module type.
// Every member runs with the engine lock held.
class ModLists {
public:
    explicit ModLists(Engine& engine);

    // ---- value bus and source names -------------------------------------------------------------
    std::array<std::uint8_t, kBusSize> ValueBus{};
    std::vector<std::string> ModNames;   // by module number: the name, "~~" when given back, "" never used
    std::vector<std::int16_t> ModCode;   // by module number: the source's bus address
    std::int16_t TopModuleNumber = 0;    // highest number handed out so far
    std::vector<std::string> SortedNames;   // every name in use, in the order of their Windows-1252 bytes
    std::vector<std::int16_t> SortedCodes;  // bus address at each position of SortedNames
    std::vector<std::int16_t> PosRemap;     // old position -> new position after the last single change

    // Empties the name tables, installs the fixed sources with their reset values, and fills the clock's
    // note-length menu and note names.
    void ResetModuleTable();
    void BuildSortedNameList();
    // The name at ModNames[n] was just written: inserts it, relinks every stored connection.
    void AddModuleName(std::int16_t n);
    // Loading enters many names whose ModNames entries are all written before the first insertion. Between
    // these two calls AddModuleName only takes note; the end rebuilds the list once. The caller then runs
    // RelinkAll once, which gives the same list and connections as one insertion at a time.
    void beginNameBatch();
    void endNameBatch();
    // The name at ModNames[n] is about to be given back: removes it, relinks every stored connection.
    void RemoveModuleName(std::int16_t n);
    // The lowest number holding exactly this name; 0 when none.
    std::int16_t FindModuleNumber(std::string_view name) const;
    // The lowest free number, else the next above the highest in use.
    std::int16_t AllocModuleNumber();
    // Position of a name in the sorted list, -1 when absent.
    int findSorted(std::string_view name) const;

    // ---- patch-wide operations ------------------------------------------------------------------
    bool Closing = false;  // instances are being unloaded wholesale: unloading leaves the names alone
    std::int16_t CurrentPage = 0;
    bool PlaceAtMouse = false;  // the next created panel goes to NewPanelX, NewPanelY (twips)
    std::int32_t NewPanelX = 0;
    std::int32_t NewPanelY = 0;
    // Pages a panel dragged past an edge goes to (North, East, South, West of the current bank), and the
    // right and bottom edges of the desktop in twips.
    std::array<std::int16_t, 4> EdgePages{0, 1, 2, 3};
    std::int32_t EdgeRight = 0;
    std::int32_t EdgeBottom = 0;

    void ClearPatch();
    void ResetInputsAll();
    void PatchChangeAll();
    void PatchStoreAll();
    void RelinkAll();
    void ShowPageAll();

    // ---- tick passes ----------------------------------------------------------------------------
    bool SkipPass6 = false;  // MIDI input ran pass 6 since the last tick

    void ClockTick();
    void MidiInTick();
    void PhaseUpdate(std::int16_t pass);
    // A type's run lists changed, or a type was installed: the tick takes its type lists afresh.
    void RunListsChanged() { tickOrdersStale_ = true; }

private:
    // Of each order the tick walks, only the types with instances to update in it, so that an installed
    // type without instances costs the tick nothing. Sized for every type once, so a refresh never allocates.
    struct TickOrders {
        explicit TickOrders(std::size_t types);
        std::vector<ModuleTypeProcs*> sources, displays, outputs, midiInputs, midiOutputs;
        std::array<std::vector<ModuleTypeProcs*>, ModuleTypeProcs::kPasses> passes;
    };
    void refreshTickOrders();

    Engine& engine_;
    TickOrders tick_;
    bool tickOrdersStale_ = true;
    bool batchingNames_ = false;
    bool batchedNames_ = false;
};

}  // namespace veltmark
