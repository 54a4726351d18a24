/*
 * Holds the fixed order in which a module file's record sections follow its header, and turns it
 * into SectionSlot values on first use. Each row of kRows names a module type, or none for an
 * obsolete slot, with a byte count and a record shape. buildSlots resolves the name with findType
 * and the shape with parseShape, and tags the row with its count table and its position in that
 * table. patchSectionOrder hands out the built list, which the reader walks in this order to read
 * and then post-load each section. sectionSlot finds a slot from its header position. Both the
 * order and the number of rows are part of the file format.
 */
#include "files/PatchSectionOrder.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace veltmark {
namespace {

// One row of the compile-time table: two string_views and an int, so the whole table can be
// constexpr and costs nothing until buildSlots runs.
struct SlotRow {
    // A non-empty name goes to findType and must be known there, or building the order throws.
    std::string_view type;  // "" for an obsolete slot
    // Copied unchanged into the slot's SectionSlot; nothing in this file works it out from the
    // shape.
    int fixedBytes;
    // Parsed once by parseShape when the order is first built. For an obsolete slot it is the
    // layout that the reader's readShaped uses to step over each record, so it must still match
    // what was written even though no type reads those records.
    std::string_view shape;
};

// The slots in file order. Obsolete slots carry the shape in which an earlier writer stored them: 9 to 13
// that of Level, 67 that of Add, 87 that of ImgOut and 88 that of Button.
// clang-format off
constexpr SlotRow kRows[kSectionSlots] = {
    {"Add",          1556,  "18 S Sx384 768"},                       // old 0
    {"Bar",          148,   "18 S 128"},                             // old 1
    {"Bounds",       1556,  "18 S Sx384 768"},                       // old 2
    {"Button",       404,   "18 S 384"},                             // old 3
    {"Clock",        1556,  "18 S Sx384 768"},                       // old 4
    {"Number",       148,   "18 S 128"},                             // old 5
    {"Counter",      2580,  "18 S Sx640 1280"},                      // old 6
    {"Delay",        1172,  "18 S Sx256 640"},                       // old 7
    {"Div",          1044,  "18 S Sx256 512"},                       // old 8
    {"",             1044,  "18 S Sx128 768"},                       // old 9
    {"",             1044,  "18 S Sx128 768"},                       // old 10
    {"",             1044,  "18 S Sx128 768"},                       // old 11
    {"",             1044,  "18 S Sx128 768"},                       // old 12
    {"",             1044,  "18 S Sx128 768"},                       // old 13
    {"Knob16",       2580,  "18 S Sx128 2304"},                      // old 14
    {"Knob2",        788,   "18 S Sx128 512"},                       // old 15
    {"Knob4",        1044,  "18 S Sx128 768"},                       // old 16
    {"Knob8",        1556,  "18 S Sx128 1280"},                      // old 17
    {"Latest",       1556,  "18 S Sx384 768"},                       // old 18
    {"Level",        1044,  "18 S Sx128 768"},                       // old 19
    {"LogiAND",      1044,  "18 S Sx256 512"},                       // old 20
    {"LogiEQ0",      532,   "18 S Sx128 256"},                       // old 21
    {"LogiNE0",      532,   "18 S Sx128 256"},                       // old 22
    {"LogiOR",       1556,  "18 S Sx384 768"},                       // old 23
    {"LogiXOR",      1044,  "18 S Sx256 512"},                       // old 24
    {"Meter",        2068,  "18 S Sx512 1024"},                      // old 25
    {"MIDICtrl",     788,   "18 S Sx128 512"},                       // old 26
    {"Minus",        1044,  "18 S Sx256 512"},                       // old 27
    {"Mixer",        2708,  "18 S Sx512 1664"},                      // old 28
    {"Modu",         1044,  "18 S Sx256 512"},                       // old 29
    {"Mult",         1044,  "18 S Sx256 512"},                       // old 30
    {"Notes",        148,   "18 S 128"},                             // old 31
    {"Percent",      1044,  "18 S Sx256 512"},                       // old 32
    {"Radio",        1172,  "18 S 1152"},                            // old 33
    {"Rand",         1556,  "18 S Sx384 768"},                       // old 34
    {"Relay2",       1556,  "18 S Sx384 768"},                       // old 35
    {"Sample",       1044,  "18 S Sx256 512"},                       // old 36
    {"Step16",       2580,  "18 S Sx128 2304"},                      // old 37
    {"Step2",        788,   "18 S Sx128 512"},                       // old 38
    {"Step32",       4628,  "18 S Sx128 4352"},                      // old 39
    {"Step4",        1044,  "18 S Sx128 768"},                       // old 40
    {"Step8",        1556,  "18 S Sx128 1280"},                      // old 41
    {"Stepper",      2580,  "18 S Sx640 1280"},                      // old 42
    {"Switch16",     8724,  "18 S Sx2176 4352"},                     // old 43
    {"Switch2",      1556,  "18 S Sx384 768"},                       // old 44
    {"Switch4",      2580,  "18 S Sx640 1280"},                      // old 45
    {"Switch8",      4628,  "18 S Sx1152 2304"},                     // old 46
    {"Test",         1172,  "18 S Sx256 640"},                       // old 47
    {"Value",        148,   "18 S 128"},                             // old 48
    {"MIDIChan",     3732,  "18 S Sx896 1920"},                      // old 49
    {"MIDIKey",      2324,  "18 S Sx512 1280"},                      // old 50
    {"Slew",         1044,  "18 S Sx256 512"},                       // old 51
    {"Qscale",       1044,  "18 S Sx256 512"},                       // old 52
    {"Run128",       16916, "18 S Sx128 16640"},                     // old 53
    {"Slide4",       1172,  "18 S Sx128 896"},                       // old 54
    {"Slide8",       1684,  "18 S Sx128 1408"},                      // old 55
    {"Slide16",      2708,  "18 S Sx128 2432"},                      // old 56
    {"Slide32",      4756,  "18 S Sx128 4480"},                      // old 57
    {"Pitch",        532,   "18 S Sx128 256"},                       // old 58
    {"Sfile",        2082,  "22 S Sx512 1024 A1"},                   // old 59
    {"Slide12",      2196,  "18 S Sx128 1920"},                      // old 60
    {"Slide24",      3732,  "18 S Sx128 3456"},                      // old 61
    {"Info",         34,    "30 S S"},                               // old 62
    {"MIDIVoice",    3860,  "18 S Sx896 2048"},                      // old 63
    {"Rhythm",       5780,  "18 S Sx256 5248"},                      // old 64
    {"Mask",         660,   "18 S Sx128 384"},                       // old 65
    {"Ball",         788,   "18 S 768"},                             // old 66
    {"",             1556,  "18 S Sx384 768"},                       // old 67
    {"Sync",         1044,  "18 S Sx256 512"},                       // old 68
    {"Run64",        8724,  "18 S Sx128 8448"},                      // old 69
    {"Run32",        4628,  "18 S Sx128 4352"},                      // old 70
    {"Run24",        3604,  "18 S Sx128 3328"},                      // old 71
    {"Run16",        2580,  "18 S Sx128 2304"},                      // old 72
    {"Run12",        2068,  "18 S Sx128 1792"},                      // old 73
    {"Flip",         1172,  "18 S Sx256 640"},                       // old 74
    {"Unity",        532,   "18 S Sx128 256"},                       // old 75
    {"Invert",       660,   "18 S Sx128 384"},                       // old 76
    {"Bits",         532,   "18 S Sx128 256"},                       // old 77
    {"MIDICCIn",     276,   "18 S 256"},                             // old 78
    {"MIDIPCIn",     148,   "18 S 128"},                             // old 79
    {"MIDIPBend",    660,   "18 S Sx128 384"},                       // old 80
    {"MIDIKeyNum",   276,   "18 S 256"},                             // old 81
    {"MIDIKeyVel",   276,   "18 S 256"},                             // old 82
    {"Tablx",        1044,  "18 S Sx256 512"},                       // old 83
    {"Kicker",       1556,  "18 S Sx384 768"},                       // old 84
    {"TWrite",       2068,  "18 S Sx512 1024"},                      // old 85
    {"Strobe",       20,    "18 S"},                                 // old 86
    {"",             2580,  "18 S Sx512 1536"},                      // old 87
    {"",             404,   "18 S 384"},                             // old 88
    {"Gates",        4116,  "18 S Sx1024 2048"},                     // old 89
    {"Prob",         1044,  "18 S Sx256 512"},                       // old 90
    {"SysEx",        1556,  "18 S Sx384 768"},                       // old 91
    {"Keybd",        276,   "18 S 256"},                             // old 92
    {"Selct",        1172,  "18 S Sx256 640"},                       // old 93
    {"SelOut",       276,   "18 S 256"},                             // old 94
    {"Accum",        3220,  "18 S Sx768 1664"},                      // old 95
    {"Shift",        1300,  "18 S Sx256 768"},                       // old 96
    {"URanOut",      276,   "18 S 256"},                             // old 97
    {"URand",        1556,  "18 S Sx384 768"},                       // old 98
    {"Scaler",       1556,  "18 S Sx384 768"},                       // old 99
    {"DLTap",        660,   "18 S Sx128 384"},                       // old 100
    {"FunGen",       2196,  "18 S Sx512 1152"},                      // old 101
    {"Rand3",        1812,  "18 S Sx384 1024"},                      // old 102
    {"RanPat",       3220,  "18 S Sx768 1664"},                      // old 103
    {"Octave",       1556,  "18 S Sx384 768"},                       // old 104
    {"Diff",         532,   "18 S Sx128 256"},                       // old 105
    {"Imagex",       35222, "18 S 32770 Sx512 1408"},                // old 106
    {"ImgOut",       2580,  "18 S Sx512 1536"},                      // old 107
    {"Fractal",      3092,  "18 S Sx640 1792"},                      // old 108
    {"FracOut",      1428,  "18 S Sx256 896"},                       // old 109
    {"NumGen",       3860,  "18 S Sx896 2048"},                      // old 110
    {"Chaos",        2964,  "18 S Sx640 1664"},                      // old 111
    {"HiLo",         1172,  "18 S Sx256 640"},                       // old 112
    {"Tally",        1684,  "18 S Sx384 896"},                       // old 113
    {"SysExFile",    1048,  "18 S S S Sx256 512"},                   // old 114
    {"Mousexy",      3226,  "3226"},                                 // old 115
    {"MouseOut",     276,   "18 S 256"},                             // old 116
    {"Arpeg",        2068,  "18 S Sx512 1024"},                      // old 117
    {"VBar",         148,   "18 S 128"},                             // old 118
    {"Pulse",        532,   "18 S Sx128 256"},                       // old 119
    {"Chain",        1048,  "18 S S S Sx256 512"},                   // old 120
    {"BioSeq",       3220,  "18 S Sx768 1664"},                      // old 121
    {"BioFlag",      660,   "18 S Sx128 384"},                       // old 122
    {"BallCtrl",     1300,  "18 S Sx256 768"},                       // old 123
    {"Corupt",       2324,  "18 S Sx512 1280"},                      // old 124
    {"Pick04",       670,   "18 S S Sx4 640"},                       // old 125
    {"Pick08",       1190,  "18 S S Sx8 1152"},                      // old 126
    {"Pick16",       2230,  "18 S S Sx16 2176"},                     // old 127
    {"Pick24",       3270,  "18 S S Sx24 3200"},                     // old 128
    {"Gatex08",      1684,  "18 S 512 Sx256 640"},                   // new 0
    {"Gatex16",      1684,  "18 S 512 Sx256 640"},                   // new 1
    {"Gatex32",      1684,  "18 S 512 Sx256 640"},                   // new 2
    {"Page128",      20116, "18 S 16384 F20x128 Sx256 640"},         // new 3
    {"Page64",       11924, "18 S 8192 F20x128 Sx256 640"},          // new 4
    {"Page32",       7828,  "18 S 4096 F20x128 Sx256 640"},          // new 5
    {"Page24",       6804,  "18 S 3072 F20x128 Sx256 640"},          // new 6
    {"Page16",       5780,  "18 S 2048 F20x128 Sx256 640"},          // new 7
    {"Page12",       5268,  "18 S 1536 F20x128 Sx256 640"},          // new 8
    {"Page08",       4756,  "18 S 1024 F20x128 Sx256 640"},          // new 9
    {"MIDIPBIn",     148,   "18 S 128"},                             // new 10
    {"GHold",        1684,  "18 S Sx384 896"},                       // new 11
    {"Carry",        276,   "18 S 256"},                             // new 12
    {"MulDiv",       1556,  "18 S Sx384 768"},                       // new 13
    {"AddDiv",       2324,  "18 S Sx512 1280"},                      // new 14
    {"MIDIFile",     2049,  "18 S 2 A1 A4 F20 F3 64 Sx384 1152"},    // new 15
    {"MIDIFileSlave", 385,   "18 S 2 A1 A4 F20 F3 320"},              // new 16
    {"Tempox",       2196,  "18 S Sx512 1152"},                      // new 17
    {"XNote",        660,   "18 S Sx128 384"},                       // new 18
    {"Tnames",       3220,  "18 S F20x128 Sx128 384"},               // new 19
    {"InfoButton",   34,    "30 S S"},                               // new 20
    {"TFit",         1174,  "18 S 2 Sx256 640"},                     // new 21
    {"IPLink",       1172,  "18 S Sx256 640"},                       // new 22
    {"MIDITone",     5140,  "18 S Sx1152 2816"},                     // new 23
    {"ToneTbl",      660,   "18 S Sx128 384"},                       // new 24
    {"UCalc5",       3222,  "18 S 2 Sx768 1664"},                    // new 25
    {"Slide48",      6804,  "18 S Sx128 6528"},                      // new 26
    {"Matrix16x8",   37780, "18 S 16384 F20x128 Sx512 17792"},       // new 27
    {"MOut16x8",     1300,  "18 S Sx256 768"},                       // new 28
    {"Matrix16x4",   21268, "18 S 8192 F20x128 Sx512 9472"},         // new 29
    {"MOut16x4",     1300,  "18 S Sx256 768"},                       // new 30
    {"Matrix8x8",    21396, "18 S 8192 F20x128 Sx512 9600"},         // new 31
    {"MOut8x8",      1300,  "18 S Sx256 768"},                       // new 32
    {"Matrix8x4",    13076, "18 S 4096 F20x128 Sx512 5376"},         // new 33
    {"MOut8x4",      1300,  "18 S Sx256 768"},                       // new 34
    {"Matrix4x4",    8980,  "18 S 2048 F20x128 Sx512 3328"},         // new 35
    {"MOut4x4",      1300,  "18 S Sx256 768"},                       // new 36
    {"MOut12x8",     1300,  "18 S Sx256 768"},                       // new 37
    {"Slide64",      8852,  "18 S Sx128 8576"},                      // new 38
    {"Slide128",     17044, "18 S Sx128 16768"},                     // new 39
    {"Run8",         1556,  "18 S Sx128 1280"},                      // new 40
    {"Run48",        6676,  "18 S Sx128 6400"},                      // new 41
    {"Knob12",       2068,  "18 S Sx128 1792"},                      // new 42
    {"Knob24",       3604,  "18 S Sx128 3328"},                      // new 43
    {"Step12",       2068,  "18 S Sx128 1792"},                      // new 44
    {"Step24",       3604,  "18 S Sx128 3328"},                      // new 45
    {"UCalc0",       278,   "18 S 258"},                             // new 46
    {"UCalc1",       1302,  "18 S 2 Sx256 768"},                     // new 47
    {"UCalc2",       1302,  "18 S 2 Sx256 768"},                     // new 48
    {"UCalc3",       2839,  "18 S 3 Sx640 1536"},                    // new 49
    {"UCalc4",       2327,  "18 S 3 Sx512 1280"},                    // new 50
    {"UCalc6",       1558,  "18 S 130 Sx256 896"},                   // new 51
    {"Matrix12x8",   29460, "18 S 12288 F20x128 Sx512 13568"},       // new 52
    {"UCalc7",       278,   "18 S 258"},                             // new 53
    {"CtrlOut32",    4440,  "18 S S Sx32 4354"},                     // new 54
    {"MIDIPoly",     788,   "18 S Sx128 512"},                       // new 55
    {"MIDIPPIn",     276,   "18 S 256"},                             // new 56
    {"UCalcXC",      8983,  "18 S 3 Sx2176 4608"},                   // new 57
    {"UCalcXV",      8471,  "18 S 3 Sx2048 4352"},                   // new 58
    {"InfoPic",      34,    "30 S S"},                               // new 59
    {"InfoButPic",   34,    "30 S S"},                               // new 60
    {"MulAdd",       1556,  "18 S Sx384 768"},                       // new 61
    {"Add2",         1044,  "18 S Sx256 512"},                       // new 62
    {"UFSldr",       9758,  "24 S S 2 Sx64 9600"},                   // new 63
    {"Free",         2324,  "18 S Sx512 1280"},                      // new 64
    {"MIDICIn",      788,   "18 S Sx128 512"},                       // new 65
    {"MIDIPIn",      788,   "18 S Sx128 512"},                       // new 66
    {"T127",         148,   "18 S 128"},                             // new 67
};
// clang-format on

std::vector<SectionSlot> buildSlots() {
    // One entry per row, in row order, so an entry's index equals its row number and its place in
    // the read order.
    std::vector<SectionSlot> slots;
    slots.reserve(kSectionSlots);
    // kRows is declared with kSectionSlots entries, so more initializers than that fail to
    // compile, and the loop covers exactly the declared rows.
    for (int i = 0; i < kSectionSlots; ++i) {
        const SlotRow& row = kRows[i];
        // The first kOldSlots rows belong to the old count table and the rest to the new one,
        // numbered from 0 again. For example, row kOldSlots + 3 becomes {New, 3}, which
        // PatchHeader::count maps to NewTypeCounts[3].
        const FileSlot file = i < kOldSlots ? FileSlot{FileTable::Old, static_cast<std::int16_t>(i)}
                                            : FileSlot{FileTable::New, static_cast<std::int16_t>(i - kOldSlots)};
        // A null type marks the slot as obsolete, and only an empty name leaves it null.
        const TypeInfo* type = nullptr;
        if (!row.type.empty()) {
            type = findType(row.type);
            // A misspelt or removed name does not become an obsolete slot. A type that is named
            // but not built by the engine still resolves here, and the reader keeps its records
            // through UnbuiltRecords. The exception leaves patchSectionOrder's static unbuilt;
            // under the language rules the next call tries again and throws again.
            if (!type) throw std::logic_error("section table names an unknown type: " + std::string(row.type));
        }
        // The row's index i becomes the slot's place in file order. The shape is parsed here, once
        // for the program's life, rather than on every load.
        slots.push_back({i, file, type, row.fixedBytes, parseShape(row.shape)});
    }
    // The list is only stored after it is complete, so a throw part way through leaves no
    // half-filled order in use.
    return slots;
}

}  // namespace

// Moving a row changes both the header count it takes and its place in the read order, so files
// already written would be read as the wrong types.
std::span<const SectionSlot> patchSectionOrder() {
    // A function-local static: built on the first call, initialized thread-safely by the language,
    // and kept for the rest of the program, so the returned span never dangles.
    static const std::vector<SectionSlot> slots = buildSlots();
    return slots;
}

// This reverses the mapping in buildSlots: {Old, k} gives row k and {New, k} gives row kOldSlots +
// k, so {New, 0} is the row after the last old one.
const SectionSlot& sectionSlot(FileSlot file) {
    // The index is used as given, so file.slot must lie within its own table's count.
    return patchSectionOrder()[file.table == FileTable::Old ? file.slot : kOldSlots + file.slot];
}

}  // namespace veltmark
