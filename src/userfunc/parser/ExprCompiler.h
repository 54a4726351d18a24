// Turns an expression text into a Program, resolving every name against the parser's definitions.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "userfunc/parser/ExprProgram.h"
#include "userfunc/parser/UCFastMath.h"

namespace veltmark::userfunc {

// A text argument written as a quoted text or as the name of a text variable (of any variable when
// anyVariable: a text parameter takes a variable that a hooked call makes a text only when it runs);
// false for anything else. On success text is the quoted content (doubled quotes undone), or variable
// points at the cell.
bool readTextOperand(const UCFastMath& parser, std::string_view source, std::string& text, const VarCell*& variable,
                     bool anyVariable = false);

// Splits "a, (b, c), "d,e"" at its top-level commas. Returns 0 or the error code of a quote left open
// or a parenthesis that does not close. Definitions also quote their default texts with "'".
int splitTopLevel(std::string_view source, std::vector<std::string_view>& parts, std::string_view quotes = "\"");

// Position of the ")" that closes the "(" at open, skipping quoted texts, or npos.
std::size_t closingParenthesis(std::string_view source, std::size_t open, std::string_view quotes = "\"");

std::string_view trimmed(std::string_view text);

class Compiler {
public:
    Compiler(UCFastMath& parser, Program& program) : parser_(parser), program_(program) {}

    // Compiles the text as a whole program; false with the parser's error set when it does not read.
    bool compileProgram(std::string_view text);

    // Compiles a formula body with its parameters as the first values on the stack, to check it.
    bool checkFormula(const FunctionDef& def);

private:
    enum class Tok { End, Number, Name, Text, LParen, RParen, Comma, Op, Bad };
    struct Token {
        Tok kind = Tok::End;
        std::string_view text;  // as written
        double number = 0.0;
        OpCode op = OpCode::End;  // binary or unary operator
        bool isNot = false;
        std::size_t end = 0;      // position after the token
    };
    struct Scope {
        const std::vector<FunctionParam>* params = nullptr;
        std::uint32_t base = 0;
    };

    bool fail(int code, std::string_view data = {});
    void next();
    void lexNumber(std::size_t& pos);
    bool lexBased(std::size_t& pos);

    bool compileSub(std::string_view text, Scope scope);
    bool parseExpression();
    bool parseBinaryLevel(int level);
    bool parseNot();
    bool parseUnary();
    bool parsePower();
    bool parsePostfix();
    bool parsePrimary();
    bool parseName(std::string_view name);
    bool parseCall(std::string_view name);
    bool emitCall(std::string_view name, const FunctionDef& def, const std::vector<std::string_view>& args);
    bool emitBuiltin(std::string_view name, OpCode code, BuiltinFn fn, const std::vector<std::string_view>& args);
    bool compileNumericArgument(std::string_view name, std::string_view arg);

    void emit(Op op, int depthChange);
    void emitBinary(OpCode code, std::size_t rightStart);
    void emitConst(double value);

    UCFastMath& parser_;
    Program& program_;
    std::string_view source_;
    std::size_t pos_ = 0;
    Token token_;
    Scope scope_;
    std::uint32_t depth_ = 0;
    int nesting_ = 0;
    bool failed_ = false;
};

}  // namespace veltmark::userfunc
