// The user's functions as the editor keeps them: the variable, sub-function and slot lists, the file they
// came from, and the operations that change them and bring the parser in line. One per engine, kept as
// engine state, so a window opened again finds the same functions; used with the engine lock held.
//
// The parsed slots the user-function modules run live in the library (UserFunctions::SlotExpr and
// SlotDesc, evaluated by UserFunctions::evaluateFor); this store is their source text.
#pragma once
#include <filesystem>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "userfunc/editor/UfnFile.h"

namespace veltmark {
class Engine;
}

namespace veltmark::userfunc {

class UserFunctionStore {
public:
    explicit UserFunctionStore(Engine& engine);
    UserFunctionStore(const UserFunctionStore&) = delete;
    UserFunctionStore& operator=(const UserFunctionStore&) = delete;

    UserFunctionLists lists;
    int CurrentSlot = -1;           // the selected slot, -1 when none is
    std::string UserFunctionFile;   // the file the lists were loaded from or saved to; empty when none
    std::string ImportFile;         // the file the import dialog read last
    bool Changed = false;           // the lists differ from the file
    std::string SaveName;           // where File Save writes; empty: it asks for a name

    // Fills the engine's side-file hooks: a patch's ".ufn" is loaded and becomes the save name; a patch
    // without one after one with one brings the default back. listsReplaced then runs (lock held).
    void installFileHooks();
    std::function<void()> listsReplaced;

    // The error line: its message (empty: hidden) and a count of every time it was set, so a window can
    // tell a new message from one it has shown.
    std::string ErrorLine;
    int ErrorSerial = 0;
    void ShowUFError(std::string message);

    // Counts every load that replaced the lists, so a window knows to show them again.
    int LoadSerial = 0;

    // ---- files -------------------------------------------------------------------------------------
    // Reads the file and rebuilds the parser. A file that cannot be read leaves the lists and the parser
    // as they were and shows why on the error line. Slot 1 becomes current after a load.
    bool LoadUserFunctions(const std::filesystem::path& path);
    // The user's saved default, else the shipped one; false, saying nothing, when there is none.
    bool LoadDefaultUserFunctions();
    // Writes the lists; shows "Error writing to  " and the path on failure, when the old file stays.
    bool SaveUserFunctionFile(const std::filesystem::path& path);
    // The previous default goes to "backup.ufn", the lists to "default.ufn", both in the user's folder.
    bool SaveDefault();

    // File New: empty lists, slot 1 current, the library registered alone; counts as changed.
    void NewLists();

    // Registers the library again and defines the variables, sub functions and slots, stopping the clock
    // meanwhile when it runs. The first definition the parser rejects ends it on the error line; the
    // slots from there on run the default expression. Returns false then.
    bool RebuildUserFunctions();

    // ---- editing -----------------------------------------------------------------------------------
    // Each shows its refusal or the parser's error on the error line and returns false then.

    // name takes the name rule; the variable is defined at once and replaces one of the same name.
    bool addVariable(std::string& name, std::string_view value);
    void deleteVariable(int index);

    // name takes the name rule, args are squeezed. Defines the sub function at once; unless tryOnly it
    // replaces the list's one of that name. definition is what the parser was given.
    bool addSubFunction(std::string& name, std::string& args, std::string_view body, bool tryOnly,
                        std::string& definition);
    void deleteSubFunction(int index);

    // Parses and evaluates the text as the current slot of the editor's test module. When install, the
    // current slot (if any) runs the tested expression from now on. caption: the result or the failure.
    bool testExpression(std::string_view text, bool install, std::string& caption);
    // Evaluates a highlighted part of an expression as typed: its kind and value, or the failure.
    bool testHighlighted(std::string_view text, std::string& caption);
    bool LastTestFailed = false;
    int TestExpr = 0;

    // Stores the slot text "n. name = body" with the expression the last test parsed. Refused when the
    // name holds a "=", which would cut the text in the wrong place.
    bool updateSlot(int slot, std::string_view name, std::string_view body);
    void eraseSlot(int slot);
    // Moves slots slot..126 down by one (127 is lost) and leaves slot empty; slot 127 cannot be opened.
    void openSlot(int slot);
    // Moves slots slot+1..127 up by one and empties 127.
    void closeSlot(int slot);
    // The slot's name and body as the edit boxes show them; nothing for an empty slot.
    std::optional<std::pair<std::string, std::string>> copySlot(int slot);

    // Copies chosen items of another file's lists: slots to consecutive slots from the current one on,
    // renumbered, as far as slot 127; sub functions and variables replacing those of the same name.
    void importItems(const UserFunctionLists& from, std::span<const int> slotRows, std::span<const int> subs,
                     std::span<const int> vars);

private:
    std::filesystem::path userFile(const char* name) const;
    void moveSlot(int to, int from);
    void clearSlot(int slot, std::string text);

    Engine& engine_;
};

}  // namespace veltmark::userfunc
