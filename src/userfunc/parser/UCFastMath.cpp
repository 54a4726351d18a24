/*
 * Implements the parser object. Functions, aliases, pre-parse hooks and variables are kept in maps
 * keyed by nameKey; a variable maps to a handle that indexes variables_. ucParse compiles a text
 * into programs_ and returns a handle from 1, and ucEvaluate runs it with evaluateProgram. Errors
 * go to error_ and errorData_. depth_ counts nested evaluations, and currentCall_ or hookArgs_
 * tell GetParamStr which argument texts to read.
 */
#include "userfunc/parser/UCFastMath.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "userfunc/parser/ExprCompiler.h"
#include "userfunc/parser/ParserErrors.h"

namespace veltmark::userfunc {

double evaluateProgram(UCFastMath& parser, const Program& program);

namespace {

// Length of the name at the start of text: letters, digits and "_", then an optional "." or "$".
std::size_t nameLength(std::string_view text) {
    // For example "sin$(x)" gives 4 and "a.b" gives 2; at most one "." or "$" is taken, and a
    // leading digit gives 0.
    if (text.empty() || !(std::isalpha(static_cast<unsigned char>(text[0])) || text[0] == '_')) {
        return 0;
    }
    std::size_t end = 1;
    while (end < text.size() && (std::isalnum(static_cast<unsigned char>(text[end])) || text[end] == '_')) {
        ++end;
    }
    if (end < text.size() && (text[end] == '.' || text[end] == '$')) {
        ++end;
    }
    return end;
}

bool sameShape(const FunctionDef& a, const FunctionDef& b) {
    // Two definitions are the same overload when their argument ranges match, whatever their form.
    return a.minArgs == b.minArgs && a.maxArgs == b.maxArgs;
}

}  // namespace

std::string nameKey(std::string_view name, bool dropDollar) {
    // Dropping one "$" lets "name$" and "NAME" share a key, so text and number variables share one
    // set of names. Function keys keep the "$", so "F$" and "F" are different functions.
    if (dropDollar && !name.empty() && name.back() == '$') {
        name.remove_suffix(1);
    }
    std::string key(name);
    for (char& c : key) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return key;
}

std::string_view CallArgs::text(int n) const {
    // When the call has no text argument, texts is empty, so every n gives an empty text.
    if (site == nullptr || n < 1 || static_cast<std::size_t>(n) > site->texts.size()) {
        return {};
    }
    const TextRef& ref = site->texts[static_cast<std::size_t>(n - 1)];
    // A variable is read now, so the callback sees its text at the time of the call, not at
    // compile time.
    if (ref.variable != nullptr) {
        return ref.variable->text;
    }
    return ref.constant != nullptr ? std::string_view(*ref.constant) : std::string_view();
}

UCFastMath::UCFastMath() {
    errorData_.reserve(256);  // so that a run-time error does not allocate
}

void UCFastMath::ResetParser(std::string_view /*settings*/) {
    // Every handle returned so far becomes invalid, including program handles. The random state is
    // left as it is.
    functions_.clear();
    aliases_.clear();
    hooks_.clear();
    variableHandles_.clear();
    variables_.clear();
    freeHandles_.clear();
    programs_.clear();
    trigMode_ = TrigMode::Radian;
    error_ = kNoError;
    errorData_.clear();
}

void UCFastMath::setError(int code, std::string_view data) {
    error_ = code;
    errorData_.assign(data);
}

bool UCFastMath::DefineFunction(std::string_view definition, Callback callback, void* user) {
    error_ = kNoError;
    const std::string_view text = trimmed(definition);
    const std::size_t nameEnd = nameLength(text);
    // The "(" is searched for after the name. The check below makes sure only blanks lie between
    // the two, so "f (x)" is read but "f x(y)" is refused.
    const std::size_t open = text.find('(', nameEnd);
    // Quotes of both kinds are skipped, so a ")" inside a default text such as 'a)' does not close
    // the list.
    const std::size_t close = open == std::string_view::npos ? open : closingParenthesis(text, open, "\"'");
    if (nameEnd == 0 || close == std::string_view::npos ||
        !trimmed(text.substr(nameEnd, open - nameEnd)).empty()) {
        setError(kInvalidExpression, definition);
        return false;
    }
    const std::string_view inside = trimmed(text.substr(open + 1, close - open - 1));
    const std::string_view rest = trimmed(text.substr(close + 1));
    FunctionDef def;
    def.callback = callback;
    def.user = user;
    if (!rest.empty()) {
        // Only a definition without a callback can have a body after "=", and one without a body
        // needs a callback.
        if (rest.front() != '=' || callback != nullptr) {
            setError(kInvalidExpression, definition);
            return false;
        }
        def.form = FunctionDef::Form::Formula;
        def.body = std::string(trimmed(rest.substr(1)));
    } else if (callback == nullptr) {
        setError(kInvalidExpression, definition);
        return false;
    }

    // A list of digits alone, as in "f(3)", gives a fixed count of arguments. For a formula it
    // falls to the parameter list below, where "3" is not a name and is refused.
    const bool isCount = !inside.empty() && inside.find_first_not_of("0123456789") == std::string_view::npos;
    if (isCount && def.form != FunctionDef::Form::Formula) {
        def.form = FunctionDef::Form::Count;
        std::uint32_t count = 0;
        for (const char digit : inside) {
            // The clamp at each step keeps a long digit string from overflowing: "99999" gives
            // 256.
            count = std::min<std::uint32_t>(count * 10 + static_cast<std::uint32_t>(digit - '0'), kStackSize);
        }
        def.minArgs = def.maxArgs = count;
    } else if (inside.empty() && def.form != FunctionDef::Form::Formula) {
        def.form = FunctionDef::Form::Open;
        def.minArgs = 0;
        def.maxArgs = kStackSize;
    } else {
        if (def.form != FunctionDef::Form::Formula) {
            def.form = FunctionDef::Form::Named;
        }
        std::vector<std::string_view> parts;
        if (splitTopLevel(inside, parts, "\"'") != kNoError) {
            setError(kInvalidExpression, definition);
            return false;
        }
        for (const std::string_view part : parts) {
            const std::string_view item = trimmed(part);
            const std::size_t length = nameLength(item);
            const std::string_view after = trimmed(item.substr(length));
            if (length == 0 || (!after.empty() && after.front() != '=')) {
                setError(kInvalidExpression, definition);
                return false;
            }
            FunctionParam& param = def.params.emplace_back();
            param.isText = item[length - 1] == '$';
            param.key = nameKey(item.substr(0, length), true);
            if (after.empty()) {
                // minArgs becomes the position of the last parameter without a default. "f(a,
                // b=2)" takes 1 or 2 arguments, while in "f(a, b=2, c)" the default of b changes
                // nothing.
                def.minArgs = static_cast<std::uint32_t>(def.params.size());
                continue;
            }
            const std::string_view value = trimmed(after.substr(1));
            const VarCell* variable = nullptr;
            // A text default must be quoted, not a variable name. A numeric default is evaluated
            // once here, with the variables' values at this moment.
            if (param.isText ? !readTextOperand(*this, value, param.text, variable) || variable != nullptr
                             : !evaluateOnce(value, param.number)) {
                setError(kInvalidExpression, definition);
                return false;
            }
        }
        def.maxArgs = static_cast<std::uint32_t>(def.params.size());
    }

    if (def.form == FunctionDef::Form::Formula) {
        Program scratch;
        Compiler compiler(*this, scratch);
        // The scratch program is thrown away; compiling it only reports a bad body now, with the
        // compiler's error.
        if (!compiler.checkFormula(def)) {
            return false;
        }
    }
    // Overloads live under one name. A new definition replaces one of the same shape, so "f(2)"
    // after "f(a, b)" replaces it, and otherwise it is added.
    std::vector<FunctionDef>& defs = functions_[nameKey(text.substr(0, nameEnd))];
    for (FunctionDef& existing : defs) {
        if (sameShape(existing, def)) {
            existing = std::move(def);
            return true;
        }
    }
    defs.push_back(std::move(def));
    return true;
}

void UCFastMath::DefinePreParse(std::string_view name, PreParseHook hook, void* user) {
    // A second hook for the same name replaces the first.
    hooks_[nameKey(trimmed(name))] = Hook{hook, user};
}

void UCFastMath::ucAlias(std::string_view alias, std::string_view definition) {
    aliases_[nameKey(trimmed(alias))] = std::string(trimmed(definition));
}

int UCFastMath::allocateVariable(const std::string& key) {
    int handle = 0;
    // The handle released last is reused first. The cell is reset so that no stale text or value
    // carries over.
    if (!freeHandles_.empty()) {
        handle = freeHandles_.back();
        freeHandles_.pop_back();
    } else {
        handle = static_cast<int>(variables_.size());
        variables_.emplace_back();
    }
    VarCell& cell = variables_[static_cast<std::size_t>(handle)];
    cell = VarCell{};
    cell.inUse = true;
    cell.key = key;
    variableHandles_[key] = handle;
    return handle;
}

int UCFastMath::DefineVariable(std::string_view definition, std::string_view value) {
    error_ = kNoError;
    std::string joined;
    if (!value.empty()) {
        // A value given separately makes a text variable: ("name", "abc") becomes "name$=abc".
        joined = std::string(definition) + "$=" + std::string(value);
        definition = joined;
    }
    std::string_view text = definition;
    // Only leading blanks are dropped, so a text keeps its trailing blanks.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    const std::size_t length = nameLength(text);
    if (length == 0 || text[length - 1] == '.') {
        setError(kInvalidExpression, definition);
        return -1;
    }
    const bool isText = text[length - 1] == '$';
    std::string_view rest = text.substr(length);
    double number = 0.0;
    std::string content;
    const std::string_view head = trimmed(rest);
    if (!head.empty()) {
        if (head.front() != '=') {
            setError(kInvalidExpression, definition);
            return -1;
        }
        // A text keeps every character after the "=", blanks and tabs included.
        rest = rest.substr(rest.find('=') + 1);
        // "a$= x" stores " x".
        if (isText) {
            content = std::string(rest);
        } else if (!evaluateOnce(rest, number)) {
            return -1;
        }
    }
    const std::string key = nameKey(text.substr(0, length), true);
    const auto found = variableHandles_.find(key);
    // Redefining a name keeps its handle and cell, so compiled programs see the new value, and the
    // cell may switch between text and number.
    const int handle = found != variableHandles_.end() ? found->second : allocateVariable(key);
    VarCell& cell = variables_[static_cast<std::size_t>(handle)];
    cell.isText = isText;
    cell.value = number;
    cell.text = std::move(content);
    return handle;
}

void UCFastMath::ucReleaseVariable(int handle) {
    if (handle < 0 || static_cast<std::size_t>(handle) >= variables_.size()) {
        return;
    }
    VarCell& cell = variables_[static_cast<std::size_t>(handle)];
    // A handle that is already released is ignored, so it never enters freeHandles_ twice.
    if (!cell.inUse) {
        return;
    }
    variableHandles_.erase(cell.key);
    // Compiled code holding this cell's address reads 0 from now on, until the handle is reused.
    cell = VarCell{};
    freeHandles_.push_back(handle);
}

void UCFastMath::ucSetVariableValueDbl(int handle, double value) {
    if (handle >= 0 && static_cast<std::size_t>(handle) < variables_.size()) {
        // Only the number changes; isText stays as it was.
        variables_[static_cast<std::size_t>(handle)].value = value;
    }
}

void UCFastMath::ucSetVariableValueStr(int handle, std::string_view text) {
    if (handle >= 0 && static_cast<std::size_t>(handle) < variables_.size()) {
        VarCell& cell = variables_[static_cast<std::size_t>(handle)];
        // The number is left as it was.
        cell.text.assign(text);
        cell.isText = true;
    }
}

double UCFastMath::VariableValue(int handle) const {
    return handle >= 0 && static_cast<std::size_t>(handle) < variables_.size()
               ? variables_[static_cast<std::size_t>(handle)].value
               : 0.0;
}

std::string_view UCFastMath::VariableText(int handle) const {
    return handle >= 0 && static_cast<std::size_t>(handle) < variables_.size()
               ? std::string_view(variables_[static_cast<std::size_t>(handle)].text)
               : std::string_view();
}

const VarCell* UCFastMath::findVariable(std::string_view name) const {
    const auto found = variableHandles_.find(nameKey(name, true));
    // The pointer is into variables_, and "A$" and "a" find the same cell.
    return found == variableHandles_.end() ? nullptr : &variables_[static_cast<std::size_t>(found->second)];
}

const std::vector<FunctionDef>* UCFastMath::findFunction(std::string_view name) const {
    const auto found = functions_.find(nameKey(name));
    return found == functions_.end() ? nullptr : &found->second;
}

const std::string* UCFastMath::findAlias(std::string_view name) const {
    const auto found = aliases_.find(nameKey(name));
    return found == aliases_.end() ? nullptr : &found->second;
}

const UCFastMath::Hook* UCFastMath::findHook(std::string_view name) const {
    const auto found = hooks_.find(nameKey(name));
    return found == hooks_.end() ? nullptr : &found->second;
}

int UCFastMath::ucParse(std::string_view text) {
    error_ = kNoError;
    // Each Program is held through a unique_ptr, so its address stays put as programs_ grows.
    auto program = std::make_unique<Program>();
    Compiler compiler(*this, *program);
    if (!compiler.compileProgram(text)) {
        return 0;
    }
    error_ = kNoError;  // a hook's own definitions may have failed; the text read
    programs_.push_back(std::move(program));
    // Handles count from 1, so 0 means the text did not compile.
    return static_cast<int>(programs_.size());
}

double UCFastMath::ucEvaluate(int handle) {
    // The error is cleared only at the outermost level, so an error from an evaluation nested
    // inside a callback stays visible to the outer caller.
    if (depth_ == 0) {
        error_ = kNoError;
    }
    if (handle < 1 || static_cast<std::size_t>(handle) > programs_.size()) {
        setError(kInvalidExpression);
        return 0.0;
    }
    // A callback that evaluates programs in turn could otherwise recurse without end.
    if (depth_ >= kMaxEvaluationDepth) {
        setError(kMessage, "Evaluations nested too deeply");
        return 0.0;
    }
    ++depth_;
    const double value = evaluateProgram(*this, *programs_[static_cast<std::size_t>(handle - 1)]);
    --depth_;
    return value;
}

// The index is ignored; the result is a copy of the data of the last error.
std::string UCFastMath::GetParserErrorData(int /*index*/) const { return errorData_; }

std::string UCFastMath::GetParserErrorText(int code) const {
    // -1 asks for the current error, so with error_ at kUndefinedVariable and data "X" the result
    // is "Undefined variable: X".
    if (code == -1) {
        code = error_;
    }
    return parserErrorText(code, errorData_);
}

void UCFastMath::ucSetTrigMode(int mode) {
    // A mode outside Radian to Grad is ignored.
    if (mode >= static_cast<int>(TrigMode::Radian) && mode <= static_cast<int>(TrigMode::Grad)) {
        trigMode_ = static_cast<TrigMode>(mode);
    }
}

int UCFastMath::ucIsString(std::string_view text) {
    std::string content;
    const VarCell* variable = nullptr;
    // Without anyVariable, the name of a numeric variable is numeric here.
    if (!readTextOperand(*this, text, content, variable)) {
        return kNumeric;
    }
    return variable != nullptr ? kStringVariable : kQuotedString;
}

bool UCFastMath::evaluateOnce(std::string_view text, double& value) {
    Program program;
    Compiler compiler(*this, program);
    if (!compiler.compileProgram(text)) {
        return false;
    }
    // The nesting count makes ucEvaluate calls from callbacks in this run keep error_ and count
    // toward the depth limit.
    ++depth_;
    value = evaluateProgram(*this, program);
    --depth_;
    // Success is read from error_, which the evaluation sets on a run-time error.
    return error_ == kNoError;
}

std::string UCFastMath::ucEvalStr(std::string_view text) {
    error_ = kNoError;
    std::string content;
    const VarCell* variable = nullptr;
    if (readTextOperand(*this, text, content, variable)) {
        // A text variable gives its current text, and a quoted text gives its content.
        return variable != nullptr ? variable->text : content;
    }
    double value = 0.0;
    if (!evaluateOnce(text, value)) {
        return {};
    }
    // Up to 15 significant digits, with a point whatever the locale.
    char buffer[32];
    // 2 gives "2", 1.0/3 gives "0.333333333333333" and 1e20 gives "1e+20".
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return std::string(buffer, written.ptr);
}

std::string UCFastMath::GetParamStr(int n) const {
    // While a pre-parse hook runs, hookArgs_ holds its argument texts. Otherwise n counts the
    // arguments of the callback now running, and out of range gives an empty text.
    if (hookArgs_ != nullptr) {
        return n >= 1 && static_cast<std::size_t>(n) <= hookArgs_->size() ? (*hookArgs_)[static_cast<std::size_t>(n - 1)]
                                                                         : std::string();
    }
    return currentCall_ != nullptr ? std::string(currentCall_->text(n)) : std::string();
}

void UCFastMath::SetParamStr(int n, std::string_view text) {
    // Only a hook's argument texts can be rewritten; outside a hook this does nothing.
    if (hookArgs_ != nullptr && n >= 1 && static_cast<std::size_t>(n) <= hookArgs_->size()) {
        (*hookArgs_)[static_cast<std::size_t>(n - 1)] = std::string(text);
    }
}

// xorshift64*: fast, and a patch's random values do not depend on the C library.
double UCFastMath::random() {
    // The state must not be zero, since these steps map zero to zero.
    randomState_ ^= randomState_ >> 12;
    randomState_ ^= randomState_ << 25;
    randomState_ ^= randomState_ >> 27;
    const std::uint64_t bits = randomState_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits scaled by 2^-53 give a value in [0, 1) in steps of 2^-53.
    return static_cast<double>(bits >> 11) * 0x1.0p-53;
}

}  // namespace veltmark::userfunc
