// The state of the user-function library: the parser with the library registered in it, the evaluation
// context a panel publishes, the requests the functions leave for the panel, and the private stores the
// functions keep per module. One per engine, kept as engine state; used with the engine lock held.
#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/SerialPort.h"
#include "userfunc/library/TextSets.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark {
class Engine;
class SettingsStore;
}

namespace veltmark::userfunc {

// The user-function panel types, in the order of their UId bases.
enum class UFType : std::uint8_t { ULM, ULR, UC1, UF2, UFV, UCV, UFX, UFO, UCXV, UFXV };
inline constexpr int kUFTypes = 10;
inline constexpr int kUFInstances = 128;
// Requests and compact ids are kept per (type, instance index), so that no two panels share them.
inline constexpr int kRequestKeys = kUFTypes * kUFInstances;

inline constexpr int kSlots = 128;
inline constexpr int kCompactIds = 128;  // 1..127 handed out; 0 is "none yet"
inline constexpr int kVarNames = 600;
inline constexpr int kFormulaFiles = 128;
inline constexpr int kInputs = 16;
inline constexpr int kTipBanks = 17;  // the clock button and inputs 1..16
inline constexpr int kListDepth = 36;
inline constexpr int kMaxLoopRepeat = 32767;  // Loop makes at most this many passes plus one
inline constexpr int kEdgeSlots = 128;
inline constexpr int kFileNameLists = 10;
inline constexpr int kComPorts = 4;

inline constexpr const char* kDefaultSlotText = "out(in1+in2+in3+in4)";
inline constexpr const char* kOutOfIdsMessage = "Out of Module ID allocation, Module ID set to 127.";

// Which requests of a panel are pending.
enum RequestFlag : std::uint8_t {
    kRequestOut = 1,
    kRequestGoto = 2,
    kRequestLed = 4,
    kRequestLedCount = 8,
    kRequestToolTip = 16,
    kRequestLabel = 32,
};

// What a panel publishes before it evaluates a slot.
struct UFContext {
    UFType CurType = UFType::ULM;
    std::uint8_t CurIndex = 0;  // instance index 0..127
    std::uint8_t CurSlot = 0;
    std::uint8_t CurClock = 0;
    std::array<std::uint8_t, kInputs> CurInputs{};

    int key() const { return static_cast<int>(CurType) * kUFInstances + CurIndex; }
};

// The requests of one panel. The flags are cleared by the panel once applied; the values stay, so Prev
// reads the last output requested.
struct ResultRequests {
    std::uint8_t Flags = 0;
    std::uint8_t Out = 0;
    std::uint8_t LedRows = 0;
    std::uint8_t LedCols = 0;
    std::uint32_t Leds = 0;
    std::uint8_t Goto = 0;
    std::array<std::string, kTipBanks> Tips;
    std::string Label;
};

// The beat clock of one compact id.
struct BeatClock {
    std::uint8_t TickCode = 0;
    std::uint8_t TickGate = 0;
    std::uint8_t TickArmed = 0;
    std::uint8_t TickOffPending = 0;
    std::uint8_t TickState = 0;
};

// Definitions, aliases and hooks the last registration made.
struct RegistrationCounts {
    int definitions = 0;
    int aliases = 0;
    int hooks = 0;
};

class UserFunctions {
public:
    explicit UserFunctions(Engine& engine);
    UserFunctions(const UserFunctions&) = delete;
    UserFunctions& operator=(const UserFunctions&) = delete;

    // Resets the parser and the library's state, defines the variables, formulas and functions, and points
    // every slot at the default slot text.
    void RegisterFormulaLibrary();
    void CloseFormulaFiles();
    // The device of each of COM1 .. COM4, from the settings "COM1" .. "COM4".
    void ReadComDevices(const SettingsStore& settings);
    // The variable handle of a name (case ignored), defining it on first use; -1 when the table is full.
    int VarHandleOf(std::string_view name);
    // The compact id (1..127) of the evaluating panel, handed out on its first use.
    int GetFormulaModuleUid();

    // Publishes the panel and evaluates slot `slot` for it: the way a panel runs an update.
    double evaluateFor(UFType type, int index, int slot);
    // Evaluates slot n inside a running evaluation, with CurSlot set to n and restored afterwards.
    double evaluateSlot(int slot);

    Engine& engine;
    UCFastMath parser;

    UFContext context;
    std::array<ResultRequests, kRequestKeys> Results;
    ResultRequests& results() { return Results[static_cast<std::size_t>(context.key())]; }

    // Compact ids per request key; UidCount is the last id handed out.
    std::array<std::uint8_t, kRequestKeys> UidTable{};
    std::uint8_t UidCount = 0;

    // Registration state.
    std::array<std::string, kVarNames> VarNames;
    std::array<int, kVarNames> VarHandles{};
    std::int16_t VarCount = 0;
    bool AutoStart = true;
    bool UFRunning = true;  // false while a module file loads
    std::array<std::unique_ptr<std::fstream>, kFormulaFiles> FormulaFiles;
    int DefaultExpr = 0;
    std::array<int, kSlots> SlotExpr{};
    std::array<std::string, kSlots> SlotDesc;
    int RunVar = -1;
    int StartVar = -1;
    std::array<int, 26> LetterVars{};  // handles of A .. Z
    RegistrationCounts Registered;

    // Private stores per compact id, cleared by every registration: register k of id i at k * 128 + i.
    std::array<double, 10 * kCompactIds> VRegisters{};
    std::array<double, 16 * kCompactIds> PutRegisters{};
    std::array<std::string, 10 * kCompactIds> TextRegisters;
    std::array<std::uint32_t, 32 * kCompactIds> LedMatrix{};  // row r of id i at r * 128 + i

    // Shared by every module and kept across registrations.
    std::int32_t Carry = 0;
    std::int16_t RRanIndex = 0;
    std::int16_t RWIndex = 0;

    // Flow: position in the slot list per List depth, pass per Loop depth; entry 0 is never written.
    int ListDepth = 0;
    int LoopDepth = 0;
    std::array<std::int32_t, kListDepth + 1> IxStack{};
    std::array<std::int32_t, kListDepth + 1> JxStack{};

    // Clocks and edges, kept for the whole run.
    std::array<BeatClock, kCompactIds> BeatClocks{};
    std::array<std::int16_t, kEdgeSlots> EdgeSlots{};

    // Global stores, made on first use and never cleared.
    std::vector<float> StoreTable;  // 32 pages of 1024
    std::vector<float> XTables;     // 128 tables of 128

    // Texts: the shared 128 x 128 text array (made on first use), the file-name lists and the text sets,
    // kept for the whole run.
    std::vector<std::string> TextArrayX;
    std::array<std::vector<std::string>, kFileNameLists> FileNameLists;
    TextSets texts;

    // The recording track of everything the functions send, taken once at the first registration.
    std::int16_t UFTrack = -1;

    // Element kind of each open formula file: 0 byte, 1 word, 2 long, 3 single, 4 double.
    std::array<std::uint8_t, kFormulaFiles> FormulaFileKinds{};
    // Relative file names are taken from here; empty for the process's working folder.
    std::filesystem::path WorkingFolder;

    // COM1 .. COM4 and the devices they open (a setting each).
    std::array<SerialPort, kComPorts> ComPorts;
    std::array<std::string, kComPorts> ComDevices = {"/dev/ttyS0", "/dev/ttyS1", "/dev/ttyS2", "/dev/ttyS3"};

    // The file dialog a GetFileName call asked for has not answered yet.
    bool FileNamePending = false;
    // Shows the file dialog for the variable of that handle; set by the window side, run on the window
    // thread after the tick. Without it the dialog answers as cancelled.
    std::function<void(int handle)> chooseFileName;

    // Shows the transport button pressed or released; set by the main window, run on the window thread.
    std::function<void(bool)> showRunStop;

private:
    void defineLibrary();
};

// The pre-parse hook of the functions whose first argument names a variable: the callback gets the
// variable's handle as a number, so that it can set the variable. A name the table cannot take stays.
void VarNameHook(UCFastMath& parser, void* library);

}  // namespace veltmark::userfunc
