#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "engine/TypeId.h"

namespace veltmark {

// Which group of the tick updates a type (see ModLists::ClockTick). Source, display and output types update
// every instance; processing types only the instances of the pass being run. None: never updated.
enum class Tick : std::uint8_t { Source, Processing, Display, Output, None };

// Groups of the "&Modules" menu.
enum class Menu : std::uint8_t {
    Values, Clocks, Logic, UserFunc, Patterns, Matrix, Knobs, Steps, Sliders, Runs,
    Pages, Files, Random, Fractals, Events, Switch, Math, Process, Display, MIDI,
};

// A module file counts its sections in two tables, old (slots 0..128) then new (slots 0..67).
enum class FileTable : std::uint8_t { Old, New };

struct FileSlot {
    FileTable table;
    std::int16_t slot;
};

// The traits of one module type: one row of the registry, from which creation, the menu, the file
// sections, the tick groups and the patch-wide operations all take what they need.
struct TypeInfo {
    TypeId id;
    std::string_view name;    // the type's own name, as "Div"
    std::string_view prefix;  // instance names are prefix + (index + 1), as "Div-3"
    bool twoDigitNames;       // the number is written with at least two digits, as "ULR-01"
    std::int16_t typeBlock;   // value-bus block of its outputs; -1 for a type without a value source
    Tick tick;
    bool relinkInputs;     // stored connections are looked up again when the name list changes
    bool resetInputs;      // cached input positions are remapped when the name list changes
    bool patchChangeEach;  // recalls and stores snapshots
    Menu menu;
    std::string_view caption;  // the entry of the "&Modules" menu, also the type's name for the user
    FileSlot fileSlot;

    bool hasValueSource() const { return typeBlock >= 0; }
    std::int16_t busAddress(int index) const { return static_cast<std::int16_t>(typeBlock * 128 + index); }
};

// All 189 rows in id order; typeInfo(id) is row id - 1.
std::span<const TypeInfo> allTypes();
const TypeInfo& typeInfo(TypeId id);
// The row with the given type name, or nullptr.
const TypeInfo* findType(std::string_view name);

// The fixed update orders of the tick.
std::span<const TypeId> sourceOrder();      // 26 source and panel types; the last six are the MIDI inputs
std::span<const TypeId> processingOrder();  // 147 processing types, the order of every priority pass
std::span<const TypeId> displayOrder();     // 5 display types
std::span<const TypeId> outputOrder();      // 10 output types; MIDI input runs the first nine
inline constexpr int kMidiInputTypeCount = 6;
inline constexpr int kMidiInputOutputCount = 9;

// The "&Modules" menu, group by group in menu order.
struct MenuGroupLayout {
    Menu menu;
    std::string_view caption;
    bool separatorBefore;            // a separator line stands above this group's header
    std::span<const TypeId> entries;
    std::string_view submenu;        // caption of the submenu that holds the entries from submenuStart on
    int submenuStart;                // -1: no submenu
    int separatorAt;                 // a separator stands before this entry; -1: none
};
std::span<const MenuGroupLayout> modulesMenu();

}  // namespace veltmark
