/*
 * Builds and rebuilds the user-function library inside the parser, then runs slots against it.
 * RegisterFormulaLibrary clears every per-registration store and stops the user timers.
 * defineLibrary then fills the parser in a fixed order: the RAN alias, group 1, the placeholders,
 * A .. Z, Run, Start, the constants, the inline formulas and the other groups. evaluateFor
 * publishes the panel in context before it evaluates, so that functions reach per-panel state
 * through context.key() and GetFormulaModuleUid. evaluateSlot nests one slot inside a running
 * evaluation.
 */
#include "userfunc/library/UserFunctions.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "platform/SettingsStore.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/pictures/PixFrames.h"

namespace veltmark::userfunc {

namespace {

constexpr const char* kParserSettings = "8000,802,800,1200,800";

// The variables defined at every registration after A .. Z; Run and Start come first, their handles kept.
constexpr const char* kConstants[] = {"Pi=3.14159265358979", "_e=2.718281828459", "Phi=1.61803398875",
                                      "CRLF$=\r\n", "Tab$=\t"};

constexpr const char* kFormulas[] = {
    "LIM(n)=min(max(0,n),127)",
    "Wrap(n)=int(n) mod 128",
    "Frac(x)=abs(abs(x)-int(abs(x)))",
    "pBlue(color)=(color \\ 65536) Mod 256",
    "pGreen(color)=(color \\ 256) Mod 256",
    "pRed(color)=color Mod 256",
};

// The placeholder variables whose release puts A .. Z on the handles 599 down to 574.
constexpr int kPlaceholders = 600;

bool sameName(std::string_view a, std::string_view b) {
    // The two-range std::equal is false when the lengths differ, so a name that is only a prefix
    // of another never matches. Case is folded byte by byte, so "run" and "RUN" are the same name.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](char x, char y) { return std::toupper(static_cast<unsigned char>(x)) ==
                                                  std::toupper(static_cast<unsigned char>(y)); });
}

}  // namespace

void VarNameHook(UCFastMath& parser, void* library) {
    // Argument 1 holds the variable name as written and is replaced by a space and the handle:
    // "Count" with handle 612 becomes " 612". On -1 the text is left as it was.
    const int handle = static_cast<UserFunctions*>(library)->VarHandleOf(parser.GetParamStr(1));
    if (handle >= 0) {
        parser.SetParamStr(1, " " + std::to_string(handle));
    }
}

UserFunctions::UserFunctions(Engine& owner) : engine(owner) {
    // StartVar is -1 until the first registration and gets a new handle at each one. The lambda
    // reads the member when it is called, so it always writes the current handle.
    engine.clock.setStartVariable = [this](double value) { parser.ucSetVariableValueDbl(StartVar, value); };
}

void UserFunctions::RegisterFormulaLibrary() {
    // Clearing UidTable and UidCount together restarts compact ids at 1 for whichever panel
    // evaluates first after a registration.
    UidTable.fill(0);
    UidCount = 0;
    // The parser reset drops every defined variable, so VarNames, VarHandles and VarCount are
    // cleared with it; otherwise VarHandleOf would return handles that no longer exist.
    parser.ResetParser(kParserSettings);
    for (std::string& name : VarNames) {
        name.clear();
    }
    VarHandles.fill(0);
    VarCount = 0;
    AutoStart = true;
    // The track is taken only while UFTrack is still -1, so later registrations keep the first
    // track.
    if (UFTrack < 0) UFTrack = engine.midiRecorder.PopTrackNumber();
    CloseFormulaFiles();
    UserFunctionTimers& timers = engine.clock.userTimers;
    for (int i = 0; i < UserFunctionTimers::kTimers; ++i) {
        timers.setClockInterval(i, 0);
        timers.stopCountdown(i);
        timers.UFTimerDone[static_cast<std::size_t>(i)] = 0;
        timers.UFClockFlag[static_cast<std::size_t>(i)] = 0;
    }
    PutRegisters.fill(0.0);
    VRegisters.fill(0.0);
    for (std::string& text : TextRegisters) {
        text.clear();
    }
    LedMatrix.fill(0);
    linkTextSetModules(*this);
    defineLibrary();
    // All 128 slots share the one parsed expression of kDefaultSlotText until a slot is given its
    // own.
    DefaultExpr = parser.ucParse(kDefaultSlotText);
    SlotExpr.fill(DefaultExpr);
    for (std::string& desc : SlotDesc) {
        desc.clear();
    }
    RegisterPixFunctions(*this);
}

void UserFunctions::defineLibrary() {
    // Registered is reset so that its counts describe this registration only. A Function entry
    // counts only when DefineFunction succeeds, while every alias and hook counts.
    Registered = {};
    auto define = [this](const LibraryEntry& entry) {
        switch (entry.kind) {
            case LibraryEntry::Kind::Function:
                Registered.definitions += parser.DefineFunction(entry.text, entry.callback, this) ? 1 : 0;
                break;
            case LibraryEntry::Kind::Alias:
                // Maps the bare name to the same name with "()" appended, e.g. "V0" to "V0()".
                parser.ucAlias(entry.text, std::string(entry.text) + "()");
                ++Registered.aliases;
                break;
            case LibraryEntry::Kind::Hook:
                parser.DefinePreParse(entry.text, VarNameHook, this);
                ++Registered.hooks;
                break;
        }
    };
    // Group 1 (the text-variable functions) comes before the variables, the others after the formulas.
    auto defineGroups = [&](bool first) {
        for (const LibraryGroup& group : libraryGroups()) {
            // Passing true selects group 1 alone and false every other group, so the two calls
            // define each group exactly once.
            if ((group.number == 1) == first) {
                std::for_each(group.entries.begin(), group.entries.end(), define);
            }
        }
    };

    parser.ucAlias("RAN", "RND()");
    ++Registered.aliases;
    defineGroups(true);
    for (int i = 0; i <= kPlaceholders; ++i) {
        parser.DefineVariable("xigx" + std::to_string(i));
    }
    for (int h = 0; h < kPlaceholders; ++h) {
        parser.ucReleaseVariable(h);
    }
    // The letters follow the release directly so that they take the handles it freed. Their
    // handles are kept in LetterVars for the A. .. Z. setters.
    for (int letter = 0; letter < 26; ++letter) {
        const std::string name(1, static_cast<char>('A' + letter));
        LetterVars[static_cast<std::size_t>(letter)] = parser.DefineVariable(name + "=0");
    }
    RunVar = parser.DefineVariable("Run=0");
    // This is the handle that the clock setter installed in the constructor writes.
    StartVar = parser.DefineVariable("Start=0");
    for (const char* constant : kConstants) {
        parser.DefineVariable(constant);
    }
    for (const char* formula : kFormulas) {
        Registered.definitions += parser.DefineFunction(formula) ? 1 : 0;
    }
    defineGroups(false);
}

void UserFunctions::CloseFormulaFiles() {
    // Closing a stream reports nothing that could stop the loop.
    for (std::unique_ptr<std::fstream>& file : FormulaFiles) {
        // Resetting destroys the stream, which closes its file; empty entries stay empty.
        file.reset();
    }
}

void UserFunctions::ReadComDevices(const SettingsStore& settings) {
    for (int n = 0; n < kComPorts; ++n) {
        std::string& device = ComDevices[static_cast<std::size_t>(n)];
        // The current device serves as the default, so a missing setting keeps the built-in or
        // previously read device. COM1 is index 0.
        device = settings.value("COM" + std::to_string(n + 1), device);
    }
}

int UserFunctions::VarHandleOf(std::string_view name) {
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
    while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
    // Whitespace is trimmed first, so " x " and "X" find the same entry. The search is linear over
    // the VarCount names defined so far.
    for (int i = 0; i < VarCount; ++i) {
        if (sameName(VarNames[static_cast<std::size_t>(i)], name)) {
            return VarHandles[static_cast<std::size_t>(i)];
        }
    }
    // A full table and a failed definition both answer -1 and record nothing, so VarNames and
    // VarHandles stay in step at the same index.
    if (VarCount >= kVarNames) {
        return -1;
    }
    const int handle = parser.DefineVariable(name);
    if (handle < 0) {
        return -1;
    }
    VarNames[static_cast<std::size_t>(VarCount)] = std::string(name);
    VarHandles[static_cast<std::size_t>(VarCount)] = handle;
    ++VarCount;
    return handle;
}

int UserFunctions::GetFormulaModuleUid() {
    // This reference into UidTable records the panel's id when written. The key is type * 128 +
    // index: UFO (7) instance 3 is key 899.
    std::uint8_t& id = UidTable[static_cast<std::size_t>(context.key())];
    if (id == 0) {
        // Ids grow from 1. With UidCount at 127, the next new panel computes 128, which is capped
        // back to 127.
        UidCount = static_cast<std::uint8_t>(UidCount + 1);
        if (UidCount >= kCompactIds) {
            // Every panel after the 127th shares the last id, and says so once.
            UidCount = kCompactIds - 1;
            engine.observer().showMessage(kOutOfIdsMessage);
        }
        id = UidCount;
    }
    return id;
}

double UserFunctions::evaluateFor(UFType type, int index, int slot) {
    context.CurType = type;
    // Index and slot are clamped to 0..127 before being stored as bytes, so slot 200 evaluates
    // slot 127 and slot -5 evaluates slot 0.
    context.CurIndex = static_cast<std::uint8_t>(std::clamp(index, 0, kUFInstances - 1));
    context.CurSlot = static_cast<std::uint8_t>(std::clamp(slot, 0, kSlots - 1));
    return parser.ucEvaluate(SlotExpr[context.CurSlot]);
}

double UserFunctions::evaluateSlot(int slot) {
    // CurSlot is saved and restored so that the caller's functions see their own slot again after
    // slot n returns. Slot must lie in 0..127, since it is not clamped here.
    const std::uint8_t caller = context.CurSlot;
    context.CurSlot = static_cast<std::uint8_t>(slot);
    const double value = parser.ucEvaluate(SlotExpr[static_cast<std::size_t>(slot)]);
    context.CurSlot = caller;
    return value;
}

}  // namespace veltmark::userfunc
