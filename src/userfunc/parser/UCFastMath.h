// The expression parser of the user functions: definitions of functions, formulas, aliases, pre-parse
// hooks and variables; parsing a text once into a program; evaluating programs by handle; error codes.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "userfunc/parser/ExprProgram.h"

namespace veltmark::userfunc {

// Runs while a text calling its function is parsed; reads and replaces argument texts with
// GetParamStr and SetParamStr.
using PreParseHook = void (*)(UCFastMath& parser, void* user);

enum class TrigMode { Radian = 1, Degree = 2, Grad = 3 };

// Kinds that ucIsString reports for a text.
enum StringKind { kNumeric = 0, kQuotedString = 1, kStringVariable = 2, kStringFunction = 3, kStringToken = 4 };

// Evaluations that call back into evaluation go no deeper than this; deeper ones end with an error.
inline constexpr int kMaxEvaluationDepth = 64;

struct FunctionParam {
    std::string key;  // upper case, without "$"
    bool isText = false;
    double number = 0.0;
    std::string text;
};

struct FunctionDef {
    enum class Form { Count, Named, Open, Formula };
    Form form = Form::Count;
    std::uint32_t minArgs = 0;
    std::uint32_t maxArgs = 0;
    std::vector<FunctionParam> params;  // named forms and formulas
    Callback callback = nullptr;
    void* user = nullptr;
    std::string body;  // formulas
};

class UCFastMath {
public:
    UCFastMath();

    // Clears every definition, variable, alias, hook and parsed program. The settings text of the
    // registration is accepted and not needed: nothing here has a fixed size to configure.
    void ResetParser(std::string_view settings = {});

    // "LED(1)", "Switch(s,t,f=0)", "Case()" with a callback, or "LIM(n)=min(max(0,n),127)" without.
    // False, with the error set, when the definition does not read.
    bool DefineFunction(std::string_view definition, Callback callback = nullptr, void* user = nullptr);
    void DefinePreParse(std::string_view name, PreParseHook hook, void* user = nullptr);
    void ucAlias(std::string_view alias, std::string_view definition);

    // "Pi=3.14", "Tab$=" + text, or a bare name; with a value, name + "$=" + value. Returns the handle,
    // or -1 with the error set.
    int DefineVariable(std::string_view definition, std::string_view value = {});
    void ucReleaseVariable(int handle);
    void ucSetVariableValueDbl(int handle, double value);
    void ucSetVariableValueStr(int handle, std::string_view text);
    double VariableValue(int handle) const;
    std::string_view VariableText(int handle) const;

    // A handle (from 1) of the parsed text, or 0 with the error set.
    int ucParse(std::string_view text);
    // The value, or 0 with the error set when the evaluation failed. Callbacks may evaluate again.
    double ucEvaluate(int handle);

    int GetParserError() const { return error_; }
    std::string GetParserErrorData(int index = 0) const;
    std::string GetParserErrorText(int code = -1) const;

    void ucSetTrigMode(int mode);
    int ucGetTrigMode() const { return static_cast<int>(trigMode_); }
    TrigMode trigMode() const { return trigMode_; }

    int ucIsString(std::string_view text);
    std::string ucEvalStr(std::string_view text);

    // Text of argument n (from 1) of the hook or callback that is running; empty outside them.
    std::string GetParamStr(int n) const;
    void SetParamStr(int n, std::string_view text);

    // The parser's own random number, 0 <= r < 1.
    double random();

    // The variable of that name (case ignored, "$" optional), or nullptr.
    const VarCell* findVariable(std::string_view name) const;

private:
    friend class Compiler;
    friend double evaluateProgram(UCFastMath& parser, const Program& program);

    struct Hook {
        PreParseHook hook = nullptr;
        void* user = nullptr;
    };

    void setError(int code, std::string_view data = {});
    int allocateVariable(const std::string& key);
    const std::vector<FunctionDef>* findFunction(std::string_view name) const;
    const std::string* findAlias(std::string_view name) const;
    const Hook* findHook(std::string_view name) const;
    // Compiles and evaluates a text that is not kept, for the values of definitions.
    bool evaluateOnce(std::string_view text, double& value);

    std::unordered_map<std::string, std::vector<FunctionDef>> functions_;
    std::unordered_map<std::string, std::string> aliases_;
    std::unordered_map<std::string, Hook> hooks_;
    std::unordered_map<std::string, int> variableHandles_;
    std::deque<VarCell> variables_;
    std::vector<int> freeHandles_;  // released handles, reused last released first
    std::vector<std::unique_ptr<Program>> programs_;

    TrigMode trigMode_ = TrigMode::Radian;
    std::uint64_t randomState_ = 0x9E3779B97F4A7C15ull;
    int depth_ = 0;
    int error_ = 0;
    std::string errorData_;

    std::vector<std::string>* hookArgs_ = nullptr;  // argument texts while a hook runs
    const CallArgs* currentCall_ = nullptr;          // the callback that is running
};

// Upper-case ASCII key of a name; "$" dropped when dropDollar, since a text variable may be written both ways.
std::string nameKey(std::string_view name, bool dropDollar = false);

}  // namespace veltmark::userfunc
