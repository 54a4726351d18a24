/*
 * Keeps the editor's source text of the user functions and brings the shared parser and the
 * library's slot tables into line with it. Loading reads a file into a temporary
 * UserFunctionLists, moves it in and calls RebuildUserFunctions. That call re-registers the
 * library and then defines the variables, the sub functions and the slot expressions, in that
 * order. Variable and sub-function edits define the item in the parser first and change the lists
 * only once the parser accepts it. Slot edits install the handle of the last test. Messages go to
 * ErrorLine with a bumped ErrorSerial for the window to pick up.
 */
#include "userfunc/editor/UserFunctionStore.h"

#include <algorithm>
#include <cctype>

#include "engine/Engine.h"
#include "userfunc/editor/EditText.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

// The editor's test evaluates under the request key of its own (type and index 8, 3), as it always has;
// a module of that key shares its private stores with the test box.
constexpr UFType kTestType = UFType::UCXV;
constexpr int kTestIndex = 3;

// Text before the first `mark`, the whole text when there is none.
std::string_view before(std::string_view text, char mark) { return text.substr(0, text.find(mark)); }

// Only spaces are removed, and only on the left.
std::string leftTrimmed(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    return std::string(text);
}

// Removes every item whose text before `mark` is `name`.
void removeNamed(std::vector<std::string>& items, std::string_view name, char mark) {
    // Every match is removed, so duplicates read from a file go too.
    std::erase_if(items, [&](const std::string& item) { return before(item, mark) == name; });
}

// Stops the clock while the parser is reset and starts it again whatever the outcome.
class ClockHold {
public:
    // Only a clock that was running when the hold began is stopped and later restarted; a stopped
    // clock is left alone both times.
    explicit ClockHold(ClockOps& clock) : clock_(clock), ran_(clock.started()) {
        if (ran_) clock_.StopTimersMIDI();
    }
    // Runs on every return from RebuildUserFunctions, failures included.
    ~ClockHold() {
        if (ran_) clock_.StartTimersMIDI();
    }
    ClockHold(const ClockHold&) = delete;
    ClockHold& operator=(const ClockHold&) = delete;

private:
    ClockOps& clock_;
    bool ran_;
};

}  // namespace

UserFunctionStore::UserFunctionStore(Engine& engine) : engine_(engine) {}

void UserFunctionStore::ShowUFError(std::string message) {
    ErrorLine = std::move(message);
    ++ErrorSerial;
}

std::filesystem::path UserFunctionStore::userFile(const char* name) const { return engine_.folders.user / name; }

void UserFunctionStore::installFileHooks() {
    // The hook returns the load's result to the engine; the save name changes and listsReplaced
    // runs only when the file was read.
    engine_.fileHooks.LoadUserFunctions = [this](const std::filesystem::path& path) {
        if (!LoadUserFunctions(path)) return false;
        SaveName = path.string();
        if (listsReplaced) listsReplaced();
        return true;
    };
    // Here listsReplaced runs even when no default exists, and in that case the save name is kept.
    engine_.fileHooks.LoadDefaultUserFunctions = [this] {
        if (LoadDefaultUserFunctions()) SaveName.clear();
        if (listsReplaced) listsReplaced();
    };
}

// ---- files -------------------------------------------------------------------------------------------

bool UserFunctionStore::LoadUserFunctions(const std::filesystem::path& path) {
    UserFunctionLists read;
    const std::string failure = ReadUfnFile(path, read);
    if (!failure.empty()) {
        ShowUFError(failure);
        return false;
    }
    // Only a file read to its end replaces the lists. A definition the rebuild below rejects still
    // leaves the new lists in place, and the load returns true with the parser's message on the
    // error line.
    lists = std::move(read);
    UserFunctionFile = path.string();
    RebuildUserFunctions();
    Changed = false;
    // Slot 1, not slot 0, becomes current after every successful load.
    CurrentSlot = 1;
    // The window compares this count to know it must refill its lists.
    ++LoadSerial;
    return true;
}

bool UserFunctionStore::LoadDefaultUserFunctions() {
    const std::filesystem::path path = engine_.folders.findDefault("default.ufn");
    std::error_code ec;
    // An empty path, or one that is not a regular file, is a quiet false that leaves the error
    // line untouched.
    if (path.empty() || !std::filesystem::is_regular_file(path, ec)) return false;
    return LoadUserFunctions(path);
}

bool UserFunctionStore::SaveUserFunctionFile(const std::filesystem::path& path) {
    // The file name is cleared first, so after a failed save the lists belong to no file.
    UserFunctionFile.clear();
    if (!WriteUfnFile(path, lists)) {
        ShowUFError("Error writing to  " + path.string());
        return false;
    }
    UserFunctionFile = path.string();
    Changed = false;
    return true;
}

bool UserFunctionStore::SaveDefault() {
    const std::filesystem::path target = userFile("default.ufn");
    if (engine_.folders.user.empty()) {
        // Without a folder of its own the program has nowhere to keep a default.
        ShowUFError("Error writing to  " + target.string());
        return false;
    }
    std::error_code ec;
    // An error creating the folder is ignored here; it shows up as a failed write further down.
    std::filesystem::create_directories(engine_.folders.user, ec);
    // The default that loading would pick is copied to backup.ufn, overwriting any older backup,
    // before the new default is written.
    const std::filesystem::path old = engine_.folders.findDefault("default.ufn");
    if (!old.empty() && std::filesystem::is_regular_file(old, ec)) {
        std::filesystem::copy_file(old, userFile("backup.ufn"), std::filesystem::copy_options::overwrite_existing, ec);
        if (ec) {
            // Without its backup the old default would be lost: keep it and say so.
            ShowUFError("Error writing to  " + userFile("backup.ufn").string());
            return false;
        }
    }
    return SaveUserFunctionFile(target);
}

void UserFunctionStore::NewLists() {
    lists.clear();
    CurrentSlot = 1;
    // The parser is left with the library alone, without the old variables and sub functions.
    engine_.state<UserFunctions>().RegisterFormulaLibrary();
    // The empty lists count as changed, so leaving them asks whether to save.
    Changed = true;
    UserFunctionFile.clear();
    ++LoadSerial;
}

bool UserFunctionStore::RebuildUserFunctions() {
    // hold stops a running clock until this function returns, on whichever path.
    const ClockHold hold(engine_.clock);
    UserFunctions& library = engine_.state<UserFunctions>();
    UCFastMath& parser = library.parser;
    std::string section = "Initialize: ";
    int counter = 0;
    // The message is the section, the index of the failing item and the parser's text, e.g.
    // "Initialize: (2)" followed by the parser's text when the third variable is rejected.
    const auto failed = [&] {
        ShowUFError(section + "(" + std::to_string(counter) + ")" + parser.GetParserErrorText());
        return false;
    };

    library.RegisterFormulaLibrary();
    for (counter = 0; counter < static_cast<int>(lists.vars.size()); ++counter) {
        // A negative result or a pending parser error counts as a rejection; the first one ends
        // the rebuild, and the items after it stay undefined.
        if (parser.DefineVariable(lists.vars[static_cast<std::size_t>(counter)]) < 0 ||
            parser.GetParserError() != 0)
            return failed();
    }

    section = " UserFuncs: ";
    for (counter = 0; counter < static_cast<int>(lists.subs.size()); ++counter) {
        const std::string_view item = lists.subs[static_cast<std::size_t>(counter)];
        // A stored "F(x) = x*2" splits into head "F(x", rest " = x*2" and body " x*2"; the parser
        // is given "F(x) = fnEval(" plus the stripped body plus ")".
        const std::size_t close = item.find(')');
        const std::string_view head = item.substr(0, close);
        // Without a ")" there is no rest, and the body is empty.
        const std::string_view rest = close == std::string_view::npos ? std::string_view() : item.substr(close + 1);
        const std::size_t eq = rest.find('=');
        const std::string_view body = eq == std::string_view::npos ? std::string_view() : rest.substr(eq + 1);
        const std::string definition = std::string(head) + ") = fnEval(" + StripComments(body) + ")";
        if (!parser.DefineFunction(definition) || parser.GetParserError() != 0) return failed();
    }

    section = " Expressions: ";
    for (counter = 0; counter < kSlots; ++counter) {
        const std::string_view text = lists.slotTexts[static_cast<std::size_t>(counter)];
        // Unused slots are skipped and are not assigned here, so they keep whatever SlotExpr and
        // SlotDesc they already hold.
        if (!slotUsed(text)) continue;
        // The first "." ends the slot number, so "5. Gain = x" leaves " Gain = x"; the description
        // is the trimmed text before the first "=", and the body is everything after it.
        const std::size_t dot = text.find('.');
        const std::string_view after = dot == std::string_view::npos ? text : text.substr(dot + 1);
        const std::size_t eq = after.find('=');
        const int handle = parser.ucParse("fnEval(" + StripComments(after.substr(eq + 1)) + ")");
        // A handle of 0 means the parse produced nothing.
        if (handle == 0 || parser.GetParserError() != 0) return failed();
        library.SlotExpr[static_cast<std::size_t>(counter)] = handle;
        library.SlotDesc[static_cast<std::size_t>(counter)] = trimmedText(after.substr(0, eq));
    }
    return true;
}

// ---- variables and sub functions -----------------------------------------------------------------------

bool UserFunctionStore::addVariable(std::string& name, std::string_view value) {
    // A blank name and an empty value are refused before the parser sees anything. name is then
    // rewritten to its name-rule form so the caller can show it.
    if (trimmedText(name).empty()) {
        ShowUFError("No var name given.");
        return false;
    }
    if (value.empty()) {
        ShowUFError("No var value given.");
        return false;
    }
    name = nameRule(name);
    const std::string definition = name + "=" + std::string(value);
    UCFastMath& parser = engine_.state<UserFunctions>().parser;
    // The parser takes the definition first; only when it accepts it does the list change.
    if (parser.DefineVariable(definition) < 0 || parser.GetParserError() != 0) {
        ShowUFError(parser.GetParserErrorText(-1));
        return false;
    }
    // Any entry of the same name is removed and the new one appended, so a changed variable moves
    // to the end of the list.
    removeNamed(lists.vars, name, '=');
    lists.vars.push_back(definition);
    Changed = true;
    return true;
}

void UserFunctionStore::deleteVariable(int index) {
    // Out-of-range indices, including -1 for no selection, do nothing; the parser is not touched
    // either way.
    if (index < 0 || index >= static_cast<int>(lists.vars.size())) return;
    lists.vars.erase(lists.vars.begin() + index);
    Changed = true;
}

bool UserFunctionStore::addSubFunction(std::string& name, std::string& args, std::string_view body, bool tryOnly,
                                       std::string& definition) {
    if (trimmedText(name).empty()) {
        ShowUFError("No fn name given.");
        return false;
    }
    if (body.empty()) {
        ShowUFError("No fn body given.");
        return false;
    }
    // The error line is cleared up front, which also bumps ErrorSerial so the window hides an
    // older message.
    ShowUFError({});
    name = nameRule(name);
    args = squeezed(args);
    const std::string head = name + "(" + args + ") = ";
    // The parser gets the body wrapped in fnEval after comments are stripped, e.g. name "F" and
    // args "x" give "F(x) = fnEval(" plus the stripped body plus ")".
    definition = head + "fnEval(" + StripComments(body) + ")";
    UCFastMath& parser = engine_.state<UserFunctions>().parser;
    if (!parser.DefineFunction(definition) || parser.GetParserError() != 0) {
        ShowUFError(parser.GetParserErrorText(-1));
        return false;
    }
    // With tryOnly the parser has still taken the definition; only the list stays as it was.
    if (!tryOnly) {
        removeNamed(lists.subs, name, '(');
        // The list keeps the body in stored form, with its comments, not the fnEval definition.
        lists.subs.push_back(head + toStoredBody(body));
        Changed = true;
    }
    return true;
}

void UserFunctionStore::deleteSubFunction(int index) {
    if (index < 0 || index >= static_cast<int>(lists.subs.size())) return;
    lists.subs.erase(lists.subs.begin() + index);
    Changed = true;
}

// ---- the test box --------------------------------------------------------------------------------------

bool UserFunctionStore::testExpression(std::string_view text, bool install, std::string& caption) {
    ShowUFError({});
    UserFunctions& library = engine_.state<UserFunctions>();
    UCFastMath& parser = library.parser;
    library.context.CurType = kTestType;
    library.context.CurIndex = kTestIndex;
    // With no slot selected (-1) the test evaluates as slot 0.
    library.context.CurSlot = static_cast<std::uint8_t>(std::max(CurrentSlot, 0));
    library.context.CurClock = 0;
    std::fill_n(library.context.CurInputs.begin(), 4, std::uint8_t{0});

    const auto failed = [&] {
        LastTestFailed = true;
        ShowUFError(parser.GetParserErrorText(-1));
        caption = "User Defined Functions";
        return false;
    };
    // TestExpr holds the last parse, 0 when it failed; updateSlot later installs whatever it holds
    // into a slot.
    TestExpr = parser.ucParse("fnEval(" + StripComments(text) + ")");
    if (TestExpr == 0 || parser.GetParserError() != 0) return failed();
    const double value = parser.ucEvaluate(TestExpr);
    // The expression is evaluated once here, and an error during evaluation counts as a failure
    // too.
    if (parser.GetParserError() != 0) return failed();
    // With no slot selected the test touches no live slot.
    if (install && CurrentSlot >= 0) library.SlotExpr[static_cast<std::size_t>(CurrentSlot)] = TestExpr;
    caption = testCaption(value);
    LastTestFailed = false;
    return true;
}

bool UserFunctionStore::testHighlighted(std::string_view text, std::string& caption) {
    ShowUFError({});
    UCFastMath& parser = engine_.state<UserFunctions>().parser;
    static constexpr const char* kPrefixes[] = {"Numeric: ", "Quoted String: ", "String Variable: ",
                                                "String Function: ", "String Token: "};
    // kind picks one of the five caption prefixes; a kind outside 0..4 gets no prefix.
    const int kind = parser.ucIsString(text);
    const std::string result = parser.ucEvalStr(text);
    // Only an error left by the evaluation is checked; the kind query is not checked on its own.
    if (parser.GetParserError() != 0) {
        LastTestFailed = true;
        ShowUFError(parser.GetParserErrorText(-1));
        caption = "Error in Highlighted Expression";
        return false;
    }
    caption = (kind >= 0 && kind < 5 ? std::string(kPrefixes[kind]) : std::string()) + result;
    return true;
}

// ---- slots ---------------------------------------------------------------------------------------------

bool UserFunctionStore::updateSlot(int slot, std::string_view name, std::string_view body) {
    if (slot < 0 || slot >= kSlots) return false;
    if (name.find('=') != std::string_view::npos) {
        ShowUFError("A Formula name may not contain \"=\".");
        return false;
    }
    UserFunctions& library = engine_.state<UserFunctions>();
    lists.slotTexts[static_cast<std::size_t>(slot)] =
        std::to_string(slot) + ". " + std::string(name) + " = " + toStoredBody(body);
    // The slot takes the expression of the last test, not a parse of body, so the caller must test
    // this body first.
    library.SlotExpr[static_cast<std::size_t>(slot)] = TestExpr;
    library.SlotDesc[static_cast<std::size_t>(slot)] = std::string(name);
    Changed = true;
    return true;
}

void UserFunctionStore::clearSlot(int slot, std::string text) {
    UserFunctions& library = engine_.state<UserFunctions>();
    lists.slotTexts[static_cast<std::size_t>(slot)] = std::move(text);
    // The slot runs the library's default expression and loses its description. There is no range
    // check here; each caller checks the slot first.
    library.SlotExpr[static_cast<std::size_t>(slot)] = library.DefaultExpr;
    library.SlotDesc[static_cast<std::size_t>(slot)].clear();
    Changed = true;
}

void UserFunctionStore::moveSlot(int to, int from) {
    UserFunctions& library = engine_.state<UserFunctions>();
    const auto t = static_cast<std::size_t>(to), f = static_cast<std::size_t>(from);
    // Only the part after the old number moves, renumbered to its new slot. Changed is left to the
    // clearSlot that ends each shift.
    lists.slotTexts[t] = std::to_string(to) + ". " + afterSlotNumber(lists.slotTexts[f]);
    library.SlotExpr[t] = library.SlotExpr[f];
    library.SlotDesc[t] = library.SlotDesc[f];
}

void UserFunctionStore::eraseSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    clearSlot(slot, emptySlotText(slot));
}

void UserFunctionStore::openSlot(int slot) {
    // The last slot cannot be opened, since nothing could move into its place.
    if (slot < 0 || slot >= kSlots - 1) return;
    // Copies run from the top down so each slot is read before it is overwritten. With slot 10,
    // kSlots - 2 goes to kSlots - 1 first and 10 goes to 11 last; the old last slot is lost.
    for (int i = kSlots - 1; i > slot; --i) moveSlot(i, i - 1);
    // The opened slot's text is the number and a dot, without the trailing blank that
    // emptySlotText adds.
    clearSlot(slot, std::to_string(slot) + ".");
}

void UserFunctionStore::closeSlot(int slot) {
    if (slot < 0 || slot >= kSlots) return;
    // Copies run upward, so each slot is read before the move below it overwrites it.
    for (int i = slot; i < kSlots - 1; ++i) moveSlot(i, i + 1);
    clearSlot(kSlots - 1, std::to_string(kSlots - 1) + ".");
}

std::optional<std::pair<std::string, std::string>> UserFunctionStore::copySlot(int slot) {
    if (slot < 0 || slot >= kSlots) return std::nullopt;
    // The stored body is turned back into edit-box form before it is split.
    const std::string text = fromStoredBody(lists.slotTexts[static_cast<std::size_t>(slot)]);
    if (!slotUsed(text)) {
        ShowUFError("Nothing to copy.");
        return std::nullopt;
    }
    const std::size_t dot = text.find('.');
    const std::string_view rest = std::string_view(text).substr(dot == std::string::npos ? 0 : dot + 1);
    const std::size_t eq = rest.find('=');
    // Line breaks at the ends of the body go with the blanks.
    const auto trim = [](std::string_view s) {
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
        while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
        return std::string(s);
    };
    // "3. Gain = x*2" gives {"Gain", "x*2"}.
    return std::pair{trim(rest.substr(0, eq)), trim(rest.substr(eq + 1))};
}

// ---- import --------------------------------------------------------------------------------------------

void UserFunctionStore::importItems(const UserFunctionLists& from, std::span<const int> slotRows,
                                    std::span<const int> subs, std::span<const int> vars) {
    // With no current slot there is nowhere to put slots; the rest still comes in.
    int target = CurrentSlot;
    // The first out-of-range row, or running past the last slot, ends the slot import; the rows
    // after it are dropped.
    for (const int index : slotRows) {
        if (target < 0 || target >= kSlots || index < 0 || index >= kSlots) break;
        const std::string_view text = from.slotTexts[static_cast<std::size_t>(index)];
        const std::size_t dot = text.find('.');
        lists.slotTexts[static_cast<std::size_t>(target)] =
            std::to_string(target) + ". " + leftTrimmed(dot == std::string_view::npos ? text : text.substr(dot + 1));
        ++target;
    }
    for (const int index : subs) {
        if (index < 0 || index >= static_cast<int>(from.subs.size())) continue;
        const std::string& item = from.subs[static_cast<std::size_t>(index)];
        // An existing sub function of the same name is replaced, and the imported one goes to the
        // end.
        removeNamed(lists.subs, before(item, '('), '(');
        lists.subs.push_back(item);
    }
    for (const int index : vars) {
        if (index < 0 || index >= static_cast<int>(from.vars.size())) continue;
        const std::string& item = from.vars[static_cast<std::size_t>(index)];
        removeNamed(lists.vars, before(item, '='), '=');
        // The lists change here without a rebuild and without setting Changed; the caller does
        // both.
        lists.vars.push_back(item);
    }
}

}  // namespace veltmark::userfunc
