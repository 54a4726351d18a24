/*
 * Compiles an expression text into a flat stack program. A recursive-descent parser with one token
 * of lookahead appends Ops to program_.code and tracks the stack depth, so compileProgram can
 * check the peak against kStackSize. A call is compiled by finding its closing parenthesis,
 * splitting the argument texts and compiling each one through compileSub as an expression of its
 * own. source_, pos_, token_ and scope_ are saved around every such nested compile. Only the first
 * failure is passed to the parser.
 */
#include "userfunc/parser/ExprCompiler.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cstdint>
#include <limits>
#include <system_error>

#include "userfunc/parser/Builtins.h"
#include "userfunc/parser/ParserErrors.h"

namespace veltmark::userfunc {

namespace {

// Parentheses, formulas and aliases may nest this deep; deeper texts are refused rather than
// exhausting the stack of the compiler.
constexpr int kMaxNesting = 200;

// The values are cast to unsigned char because the <cctype> functions are undefined for negative
// char values other than EOF.
bool isNameStart(char c) { return std::isalpha(static_cast<unsigned char>(c)) || c == '_'; }
bool isNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
// Accepts only ASCII digits, whatever the locale.
bool isDigit(char c) { return c >= '0' && c <= '9'; }

struct Keyword {
    std::string_view name;
    OpCode op;
};
// These are matched against the name's key in next(), so nameKey decides whether case matters.
constexpr std::array kKeywords{
    Keyword{"MOD", OpCode::Mod}, Keyword{"AND", OpCode::And}, Keyword{"OR", OpCode::Or},
    Keyword{"XOR", OpCode::Xor}, Keyword{"EQV", OpCode::Eqv}, Keyword{"IMP", OpCode::Imp},
    Keyword{"NOT", OpCode::Not},
};

// Binary operators by level, lowest first; Not stands between And and the comparisons.
constexpr int kNotLevel = 6;
// The highest binary level; parseBinaryLevel hands levels above it to parseUnary.
constexpr int kTopLevel = 11;
int levelOf(OpCode op) {
    switch (op) {
        case OpCode::Imp: return 1;
        case OpCode::Eqv: return 2;
        case OpCode::Xor: return 3;
        case OpCode::Or: return 4;
        case OpCode::And: return 5;
        case OpCode::Eq: case OpCode::Ne: case OpCode::Lt: case OpCode::Le: case OpCode::Gt: case OpCode::Ge: return 7;
        case OpCode::Add: case OpCode::Sub: return 8;
        case OpCode::Mod: return 9;
        case OpCode::IntDiv: return 10;
        case OpCode::Mul: case OpCode::Div: return 11;
        default: return 0;
    }
}

// Position after the quoted text starting at pos (a doubled quote stands for one), or npos when it
// never closes.
std::size_t skipQuoted(std::string_view text, std::size_t pos) {
    // pos must index the opening quote, and the same character closes the text.
    const char quote = text[pos];
    for (std::size_t i = pos + 1; i < text.size(); ++i) {
        if (text[i] == quote) {
            // For the text "a""b" the doubled quote is stepped over, and the result is the index
            // just past the final quote.
            if (i + 1 < text.size() && text[i + 1] == quote) {
                ++i;
                continue;
            }
            return i + 1;
        }
    }
    return std::string_view::npos;
}

}  // namespace

// Removes whitespace from both ends; text made only of whitespace becomes empty.
std::string_view trimmed(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    return text;
}

// The first '(' raises depth to 1, and its partner brings it back to 0. Quoted texts are skipped,
// so a parenthesis inside a text is not counted. An unclosed parenthesis or quote gives npos.
std::size_t closingParenthesis(std::string_view source, std::size_t open, std::string_view quotes) {
    int depth = 0;
    for (std::size_t i = open; i < source.size(); ++i) {
        const char c = source[i];
        if (quotes.find(c) != std::string_view::npos) {
            i = skipQuoted(source, i);
            if (i == std::string_view::npos) {
                return i;
            }
            // skipQuoted returns the index past the quote, so stepping back one lets the loop's
            // ++i land on it.
            --i;
        } else if (c == '(') {
            ++depth;
        } else if (c == ')' && --depth == 0) {
            return i;
        }
    }
    return std::string_view::npos;
}

// Splits at commas that are outside parentheses and quotes. The parts are views into source, so
// source must outlive them. For "a, (b,c), 'x,y'" the parts are "a", " (b,c)" and " 'x,y'", with
// their spaces kept. The function returns an error code.
int splitTopLevel(std::string_view source, std::vector<std::string_view>& parts, std::string_view quotes) {
    parts.clear();
    int open = 0;
    std::size_t start = 0;
    for (std::size_t i = 0; i < source.size(); ++i) {
        const char c = source[i];
        if (quotes.find(c) != std::string_view::npos) {
            const std::size_t end = skipQuoted(source, i);
            if (end == std::string_view::npos) {
                return kMismatchedQuotes;
            }
            // The loop's ++i then resumes just after the closing quote.
            i = end - 1;
        } else if (c == '(') {
            ++open;
        } else if (c == ')') {
            // A ')' before its '(' is an error straight away.
            if (--open < 0) {
                return kMismatchedParenthesis;
            }
        } else if (c == ',' && open == 0) {
            parts.push_back(source.substr(start, i - start));
            start = i + 1;
        }
    }
    if (open != 0) {
        return kMismatchedParenthesis;
    }
    parts.push_back(source.substr(start));
    // Only a single blank part is dropped. "f(,)" still gives two empty parts, and parseCall
    // rejects them.
    if (parts.size() == 1 && trimmed(parts[0]).empty()) {
        parts.clear();  // "f()" has no arguments
    }
    return kNoError;
}

// Returns true for a quoted literal that spans the whole trimmed text, decoded into text with
// variable left null. It also returns true for a lone name, optionally ending in '$', naming a
// variable that is text, or any variable when anyVariable is set; variable then points to it.
// Every other operand gives false.
bool readTextOperand(const UCFastMath& parser, std::string_view source, std::string& text, const VarCell*& variable,
                     bool anyVariable) {
    source = trimmed(source);
    variable = nullptr;
    if (source.empty()) {
        return false;
    }
    const char first = source.front();
    if (first == '"' || first == '\'') {
        // "'a' + 'b'" fails here, because its first text closes before the end.
        if (skipQuoted(source, 0) != source.size()) {
            return false;
        }
        text.clear();
        // Decodes between the outer quotes, keeping one of each doubled quote: 'it''s' becomes
        // it's.
        for (std::size_t i = 1; i + 1 < source.size(); ++i) {
            text += source[i];
            if (source[i] == first) {
                ++i;  // the second of a doubled quote
            }
        }
        return true;
    }
    std::size_t end = 0;
    while (end < source.size() && isNameChar(source[end])) {
        ++end;
    }
    // The whole text must be one name, starting with a letter or '_', and may end in a single '$'.
    if (!isNameStart(first) || (end < source.size() && !(end + 1 == source.size() && source[end] == '$'))) {
        return false;
    }
    const VarCell* cell = parser.findVariable(source);
    if (cell == nullptr || !(cell->isText || anyVariable)) {
        return false;
    }
    variable = cell;
    return true;
}

// Always returns false, so callers can write return fail(...).
bool Compiler::fail(int code, std::string_view data) {
    if (!failed_) {
        failed_ = true;
        parser_.setError(code, data);
    }
    return false;
}

void Compiler::emit(Op op, int depthChange) {
    program_.code.push_back(op);
    // The count goes through int so that negative changes subtract; maxDepth records the peak.
    depth_ = static_cast<std::uint32_t>(static_cast<int>(depth_) + depthChange);
    if (depth_ > program_.maxDepth) {
        program_.maxDepth = depth_;
    }
}

void Compiler::emitConst(double value) {
    Op op;
    op.code = OpCode::Const;
    op.value = value;
    emit(op, 1);
}

// Reads digits, an optional fraction and an optional exponent, starting from a digit or a leading
// '.' as in ".5".
void Compiler::lexNumber(std::size_t& pos) {
    const std::size_t start = pos;
    while (pos < source_.size() && isDigit(source_[pos])) {
        ++pos;
    }
    if (pos < source_.size() && source_[pos] == '.') {
        ++pos;
        while (pos < source_.size() && isDigit(source_[pos])) {
            ++pos;
        }
    }
    // An exponent only when digits follow, so that "2Eqv 3" still reads as 2 Eqv 3.
    if (pos < source_.size() && (source_[pos] == 'e' || source_[pos] == 'E')) {
        std::size_t at = pos + 1;
        if (at < source_.size() && (source_[at] == '+' || source_[at] == '-')) {
            ++at;
        }
        if (at < source_.size() && isDigit(source_[at])) {
            pos = at;
            while (pos < source_.size() && isDigit(source_[pos])) {
                ++pos;
            }
        }
    }
    // from_chars reads the same whatever locale the program runs in.
    const std::string_view digits = source_.substr(start, pos - start);
    // from_chars leaves the value unchanged when it is out of range. A negative exponent is then
    // taken as underflow to 0, and anything else as overflow to infinity.
    if (std::from_chars(digits.data(), digits.data() + digits.size(), token_.number).ec == std::errc::result_out_of_range) {
        const bool tiny = digits.find("e-") != std::string_view::npos || digits.find("E-") != std::string_view::npos;
        token_.number = tiny ? 0.0 : std::numeric_limits<double>::infinity();
    }
}

// "#h7F" and "#b1110": up to 32 bits, read as a signed Long so that #hFFFFFFFF is -1, the pattern of
// all bits set.
bool Compiler::lexBased(std::size_t& pos) {
    // A '#' at the end of the text has no base letter.
    if (pos + 1 >= source_.size()) {
        return fail(kInvalidExpression, "#");
    }
    const char base = static_cast<char>(std::toupper(static_cast<unsigned char>(source_[pos + 1])));
    const int bitsPerDigit = base == 'H' ? 4 : (base == 'B' ? 1 : 0);
    if (bitsPerDigit == 0) {
        return fail(kInvalidExpression, source_.substr(pos, 2));
    }
    const int error = bitsPerDigit == 4 ? kInvalidHex : kInvalidBinary;
    const std::size_t start = pos;
    pos += 2;
    std::uint64_t value = 0;
    int digits = 0;
    // Reads every name character, so a letter that is not a digit of the base, such as G in
    // "#h1G", fails and reports the text up to that letter.
    while (pos < source_.size() && isNameChar(source_[pos])) {
        const int c = std::toupper(static_cast<unsigned char>(source_[pos]));
        const int digit = isDigit(static_cast<char>(c)) ? c - '0' : (c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99);
        if (digit >= (1 << bitsPerDigit)) {
            return fail(error, source_.substr(start, pos + 1 - start));
        }
        // The length is only checked after the loop. Unsigned shifts wrap without undefined
        // behaviour, and any value that long is rejected anyway.
        value = (value << bitsPerDigit) | static_cast<std::uint64_t>(digit);
        ++digits;
        ++pos;
    }
    // "#h" with no digits fails, as do 9 hex digits or 33 binary digits, which exceed 32 bits.
    if (digits == 0 || digits * bitsPerDigit > 32) {
        return fail(error, source_.substr(start, pos - start));
    }
    token_.number = static_cast<double>(static_cast<std::int32_t>(static_cast<std::uint32_t>(value)));
    return true;
}

// Skips whitespace, reads one token into token_, and moves pos_ and token_.end past it.
void Compiler::next() {
    std::size_t pos = pos_;
    while (pos < source_.size() && std::isspace(static_cast<unsigned char>(source_[pos]))) {
        ++pos;
    }
    token_ = Token{};
    const std::size_t start = pos;
    if (pos >= source_.size()) {
        token_.kind = Tok::End;
        token_.end = pos_ = pos;
        return;
    }
    const char c = source_[pos];
    const auto op = [&](OpCode code, std::size_t length) {
        token_.kind = Tok::Op;
        token_.op = code;
        pos += length;
    };
    const char after = pos + 1 < source_.size() ? source_[pos + 1] : '\0';
    // A lone '.' not followed by a digit falls through to the Bad token.
    if (isDigit(c) || (c == '.' && isDigit(after))) {
        token_.kind = Tok::Number;
        lexNumber(pos);
    } else if (c == '#') {
        // lexBased has already recorded its error, so parsePrimary leaves it in place for a Bad
        // token.
        token_.kind = lexBased(pos) ? Tok::Number : Tok::Bad;
    } else if (isNameStart(c)) {
        while (pos < source_.size() && isNameChar(source_[pos])) {
            ++pos;
        }
        // One trailing '.' or '$' becomes part of the name.
        if (pos < source_.size() && (source_[pos] == '.' || source_[pos] == '$')) {
            ++pos;
        }
        token_.kind = Tok::Name;
        const std::string key = nameKey(source_.substr(start, pos - start));
        for (const Keyword& keyword : kKeywords) {
            if (keyword.name == key) {
                token_.kind = Tok::Op;
                token_.op = keyword.op;
                // isNot marks Not, the only keyword used as a prefix rather than a binary
                // operator.
                token_.isNot = keyword.op == OpCode::Not;
            }
        }
    } else if (c == '"') {
        const std::size_t end = skipQuoted(source_, pos);
        if (end == std::string_view::npos) {
            fail(kMismatchedQuotes, source_.substr(pos));
            token_.kind = Tok::Bad;
            // An unclosed quote uses up the rest of the source.
            pos = source_.size();
        } else {
            token_.kind = Tok::Text;
            pos = end;
        }
    } else {
        switch (c) {
            case '(': token_.kind = Tok::LParen; ++pos; break;
            case ')': token_.kind = Tok::RParen; ++pos; break;
            case ',': token_.kind = Tok::Comma; ++pos; break;
            case '+': op(OpCode::Add, 1); break;
            case '-': op(OpCode::Sub, 1); break;
            case '*': op(OpCode::Mul, 1); break;
            case '/': op(OpCode::Div, 1); break;
            case '\\': op(OpCode::IntDiv, 1); break;
            case '^': op(OpCode::Pow, 1); break;
            case '%': op(OpCode::Percent, 1); break;
            case '!': op(OpCode::Fact, 1); break;
            case '=': op(OpCode::Eq, 1); break;
            case '<':
                if (after == '>') {
                    op(OpCode::Ne, 2);
                } else if (after == '=') {
                    op(OpCode::Le, 2);
                } else {
                    op(OpCode::Lt, 1);
                }
                break;
            case '>':
                if (after == '=') {
                    op(OpCode::Ge, 2);
                } else {
                    op(OpCode::Gt, 1);
                }
                break;
            // An unknown character becomes Bad. In "1 ; 2" it is left over after the expression,
            // and compileSub reports ";".
            default: token_.kind = Tok::Bad; ++pos; break;
        }
    }
    token_.text = source_.substr(start, pos - start);
    token_.end = pos_ = pos;
}

// The stack limit can only be checked once the whole text has been compiled and the peak depth is
// known.
bool Compiler::compileProgram(std::string_view text) {
    if (!compileSub(text, Scope{})) {
        return false;
    }
    Op end;
    end.code = OpCode::End;
    program_.code.push_back(end);
    if (program_.maxDepth > kStackSize) {
        return fail(kDefinitionSpaceFull);
    }
    return true;
}

// Pushes one 0 for each parameter, so that the body's Slot ops, with base 0, have values to read;
// only whether the body compiles is checked.
bool Compiler::checkFormula(const FunctionDef& def) {
    for (std::size_t i = 0; i < def.params.size(); ++i) {
        emitConst(0.0);
    }
    return compileSub(def.body, Scope{&def.params, 0});
}

// Compiles a whole text as one expression (the program's text, an argument, a formula body or an
// alias), leaving one value on the stack.
bool Compiler::compileSub(std::string_view text, Scope scope) {
    // nesting_ is shared with the parenthesis, sign and Not recursion, so the total depth of
    // recursion is bounded. A self-referencing alias fails here instead of overflowing the stack.
    if (++nesting_ > kMaxNesting) {
        return fail(kMessage, "Expression nested too deeply");
    }
    // These are saved so that a nested compile of an argument or an alias returns the outer token
    // stream to where it stopped.
    const std::string_view savedSource = source_;
    const std::size_t savedPos = pos_;
    const Token savedToken = token_;
    const Scope savedScope = scope_;
    source_ = text;
    pos_ = 0;
    scope_ = scope;
    next();
    // An empty or blank text is an invalid expression.
    bool ok = token_.kind != Tok::End || fail(kInvalidExpression, text);
    ok = ok && parseExpression();
    // A token left over after a full expression is an error, and a stray ')' is reported as a
    // mismatched parenthesis.
    if (ok && token_.kind != Tok::End) {
        ok = token_.kind == Tok::RParen ? fail(kMismatchedParenthesis, token_.text)
                                        : fail(kInvalidExpression, token_.text);
    }
    source_ = savedSource;
    pos_ = savedPos;
    token_ = savedToken;
    scope_ = savedScope;
    --nesting_;
    // Also fails when a step such as the lexer or a hook recorded an error that ok did not carry.
    return ok && !failed_;
}

bool Compiler::parseExpression() { return parseBinaryLevel(1); }

// Left associative: "1 - 2 - 3" compiles as (1 - 2) - 3.
bool Compiler::parseBinaryLevel(int level) {
    if (level == kNotLevel) {
        return parseNot();
    }
    if (level > kTopLevel) {
        return parseUnary();
    }
    if (!parseBinaryLevel(level + 1)) {
        return false;
    }
    while (token_.kind == Tok::Op && levelOf(token_.op) == level) {
        const OpCode code = token_.op;
        next();
        // The start of the right operand's code, which lets emitBinary see whether that operand
        // compiled to exactly one op.
        const std::size_t rightStart = program_.code.size();
        if (!parseBinaryLevel(level + 1)) {
            return false;
        }
        emitBinary(code, rightStart);
    }
    return true;
}

// A right operand that is a lone constant or variable goes into the operator itself.
void Compiler::emitBinary(OpCode code, std::size_t rightStart) {
    Op& last = program_.code.back();
    const bool single = program_.code.size() == rightStart + 1;
    // The cast below requires the Const forms and the Var forms each to follow AddConst and AddVar
    // in the order Add, Sub, Mul, Div.
    const int arithmetic = code == OpCode::Add ? 0 : code == OpCode::Sub ? 1 : code == OpCode::Mul ? 2 : code == OpCode::Div ? 3 : -1;
    if (single && arithmetic >= 0 && (last.code == OpCode::Const || last.code == OpCode::Var)) {
        const OpCode first = last.code == OpCode::Const ? OpCode::AddConst : OpCode::AddVar;
        last.code = static_cast<OpCode>(static_cast<int>(first) + arithmetic);
        // For "x + 2": Var x (depth 1), then Const 2 (depth 2), folded into AddConst, so the depth
        // goes back to 1.
        --depth_;
        return;
    }
    Op op;
    op.code = code;
    emit(op, -1);
}

// The operand of Not is a comparison or anything tighter. So "NOT a = b" is NOT (a = b), while
// "NOT a AND b" is (NOT a) AND b; Not may repeat.
bool Compiler::parseNot() {
    if (token_.kind == Tok::Op && token_.isNot) {
        if (++nesting_ > kMaxNesting) {
            return fail(kMessage, "Expression nested too deeply");
        }
        next();
        const bool ok = parseNot();
        --nesting_;
        if (!ok) {
            return false;
        }
        Op op;
        op.code = OpCode::Not;
        emit(op, 0);
        return true;
    }
    return parseBinaryLevel(kNotLevel + 1);
}

// A sign applies to a whole power, so "-2 ^ 2" is -(2 ^ 2) = -4. A plus sign emits nothing.
bool Compiler::parseUnary() {
    if (token_.kind == Tok::Op && (token_.op == OpCode::Sub || token_.op == OpCode::Add)) {
        const bool negate = token_.op == OpCode::Sub;
        if (++nesting_ > kMaxNesting) {
            return fail(kMessage, "Expression nested too deeply");
        }
        next();
        const std::size_t before = program_.code.size();
        const bool ok = parseUnary();
        --nesting_;
        if (!ok) {
            return false;
        }
        if (negate) {
            // A negative literal is a constant, not a negation at every evaluation.
            Op& last = program_.code.back();
            // "-3" and "-(3)" both become Const -3, and "--3" is folded twice to 3.
            if (program_.code.size() == before + 1 && last.code == OpCode::Const) {
                last.value = 0.0 - last.value;
            } else {
                Op op;
                op.code = OpCode::Neg;
                emit(op, 0);
            }
        }
        return true;
    }
    return parsePower();
}

// Left associative: "2 ^ 3 ^ 2" is (2 ^ 3) ^ 2 = 64. Signs of the exponent collapse, so "2 ^ --1"
// is 2 ^ 1. The Neg follows the postfix operators, so "2 ^ -3!" is 2 ^ -(3!).
bool Compiler::parsePower() {
    if (!parsePostfix()) {
        return false;
    }
    while (token_.kind == Tok::Op && token_.op == OpCode::Pow) {
        next();
        // The exponent may carry its own sign: 2 ^ -1.
        bool negate = false;
        while (token_.kind == Tok::Op && (token_.op == OpCode::Sub || token_.op == OpCode::Add)) {
            negate ^= token_.op == OpCode::Sub;
            next();
        }
        if (!parsePostfix()) {
            return false;
        }
        Op op;
        if (negate) {
            op.code = OpCode::Neg;
            emit(op, 0);
        }
        op.code = OpCode::Pow;
        emit(op, -1);
    }
    return true;
}

// Postfix operators repeat: "3!!" is (3!)! = 720.
bool Compiler::parsePostfix() {
    if (!parsePrimary()) {
        return false;
    }
    while (token_.kind == Tok::Op && (token_.op == OpCode::Percent || token_.op == OpCode::Fact)) {
        Op op;
        op.code = token_.op;
        emit(op, 0);
        next();
    }
    return true;
}

bool Compiler::parsePrimary() {
    switch (token_.kind) {
        case Tok::Number:
            emitConst(token_.number);
            next();
            return true;
        case Tok::LParen: {
            if (++nesting_ > kMaxNesting) {
                return fail(kMessage, "Expression nested too deeply");
            }
            next();
            const bool ok = parseExpression();
            --nesting_;
            if (!ok) {
                return false;
            }
            // A missing ')' at the end of the text reports "("; any other token there is an
            // invalid expression.
            if (token_.kind != Tok::RParen) {
                return token_.kind == Tok::End ? fail(kMismatchedParenthesis, "(") : fail(kInvalidExpression, token_.text);
            }
            next();
            return true;
        }
        case Tok::Name: {
            const std::string_view name = token_.text;
            std::size_t pos = token_.end;
            while (pos < source_.size() && std::isspace(static_cast<unsigned char>(source_[pos]))) {
                ++pos;
            }
            // pos_ is moved to the '(' so that parseCall reads the argument texts from there
            // without tokenizing them.
            if (pos < source_.size() && source_[pos] == '(') {
                pos_ = pos;
                return parseCall(name);
            }
            next();
            return parseName(name);
        }
        case Tok::RParen:
            return fail(kMismatchedParenthesis, token_.text);
        case Tok::Bad:
            // A Bad token from the lexer may already carry its own error, which is not
            // overwritten.
            return failed_ ? false : fail(kInvalidExpression, token_.text);
        case Tok::End:
            // An operand is missing at the end, as in "1 +"; the whole source is reported.
            return fail(kInvalidExpression, source_);
        default:
            return fail(kInvalidExpression, token_.text);
    }
}

// A name is looked up as a formula parameter first, then as a numeric variable, then as an alias.
// An alias is compiled inline in the current scope.
bool Compiler::parseName(std::string_view name) {
    if (scope_.params != nullptr) {
        const std::string key = nameKey(name, true);
        for (std::size_t i = 0; i < scope_.params->size(); ++i) {
            if ((*scope_.params)[i].key == key) {
                Op op;
                op.code = OpCode::Slot;
                // base is the stack depth where the call's arguments start, so parameter i is read
                // from slot base + i.
                op.arg = scope_.base + static_cast<std::uint32_t>(i);
                emit(op, 1);
                return true;
            }
        }
    }
    if (const VarCell* cell = parser_.findVariable(name)) {
        if (cell->isText) {
            return fail(kIncorrectArgType, name);
        }
        Op op;
        op.code = OpCode::Var;
        // The op keeps a pointer to the variable's stored value, so the cell must outlive the
        // program.
        op.cell = &cell->value;
        emit(op, 1);
        return true;
    }
    if (const std::string* alias = parser_.findAlias(name)) {
        return compileSub(*alias, scope_);
    }
    return fail(kUndefinedVariable, name);
}

bool Compiler::parseCall(std::string_view name) {
    // pos_ is at the "(": find its ")" and the arguments between.
    const std::size_t open = pos_;
    const std::size_t close = closingParenthesis(source_, open);
    if (close == std::string_view::npos) {
        std::vector<std::string_view> unused;
        // The text is split again only to tell an unclosed quote from an unclosed parenthesis.
        const int error = splitTopLevel(source_.substr(open + 1), unused);
        return fail(error == kMismatchedQuotes ? kMismatchedQuotes : kMismatchedParenthesis, name);
    }
    std::vector<std::string_view> args;
    if (const int error = splitTopLevel(source_.substr(open + 1, close - open - 1), args); error != kNoError) {
        return fail(error, name);
    }
    // Past the ')', so the next() after the call is emitted reads the token that follows.
    pos_ = close + 1;

    // A hook may rewrite the argument texts before they are read.
    std::vector<std::string> rewritten;
    // hookArgs_ points at the rewritten copies while the hook runs and is then restored, which
    // allows nested hooks. After this, args views strings owned by rewritten, which lives until
    // the function returns.
    if (const UCFastMath::Hook* hook = parser_.findHook(name)) {
        rewritten.assign(args.begin(), args.end());
        std::vector<std::string>* savedArgs = parser_.hookArgs_;
        parser_.hookArgs_ = &rewritten;
        hook->hook(parser_, hook->user);
        parser_.hookArgs_ = savedArgs;
        args.assign(rewritten.begin(), rewritten.end());
    }
    // Rejects an empty argument, as in "f(1,,2)".
    for (const std::string_view arg : args) {
        if (trimmed(arg).empty()) {
            return fail(kInvalidExpression, name);
        }
    }

    std::string_view target = name;
    // Tries the name, then at most one alias target; errors always report the original name.
    for (int redirects = 0; redirects < 2; ++redirects) {
        if (const auto* defs = parser_.findFunction(target)) {
            // Of two definitions that take this many arguments, the one with fewer parameters answers.
            const FunctionDef* chosen = nullptr;
            // Of two definitions with maxArgs 3 and 5 that both accept 2 arguments, the one with
            // maxArgs 3 is chosen.
            for (const FunctionDef& def : *defs) {
                if (args.size() >= def.minArgs && args.size() <= def.maxArgs &&
                    (chosen == nullptr || def.maxArgs < chosen->maxArgs)) {
                    chosen = &def;
                }
            }
            if (chosen == nullptr) {
                return fail(kInvalidArgCount, name);
            }
            // A copy: a hook run while the arguments compile may add definitions and move this one.
            const FunctionDef def = *chosen;
            const bool ok = emitCall(name, def, args);
            next();
            return ok;
        }
        // Built-ins are looked up only after user definitions, so a definition named SIN takes the
        // place of the built-in.
        if (const Builtin* builtin = findBuiltin(nameKey(target))) {
            if (args.size() < builtin->minArgs || args.size() > builtin->maxArgs) {
                return fail(kInvalidArgCount, name);
            }
            const bool ok = emitBuiltin(name, builtin->code, builtin->fn, args);
            next();
            return ok;
        }
        // An alias of the form "Name()" names another function, which takes the arguments.
        const std::string* alias = parser_.findAlias(target);
        // The alias must end in "()" with at least one character before it.
        if (alias == nullptr || alias->size() < 3 || alias->substr(alias->size() - 2) != "()") {
            break;
        }
        target = std::string_view(*alias).substr(0, alias->size() - 2);
    }
    return fail(kUndefinedFunction, name);
}

// A quoted text or a text variable passed to a built-in is an argument type error.
bool Compiler::compileNumericArgument(std::string_view name, std::string_view arg) {
    std::string text;
    const VarCell* variable = nullptr;
    if (readTextOperand(parser_, arg, text, variable)) {
        return fail(kIncorrectArgType, name);
    }
    return compileSub(arg, scope_);
}

bool Compiler::emitBuiltin(std::string_view name, OpCode code, BuiltinFn fn, const std::vector<std::string_view>& args) {
    for (const std::string_view arg : args) {
        if (!compileNumericArgument(name, arg)) {
            return false;
        }
    }
    Op op;
    op.code = code;
    op.arg = static_cast<std::uint32_t>(args.size());
    // A one-argument fn replaces the top value, and RND pushes one value. MIN, MAX and IIF pop
    // their arguments and push one result: MAX(1,2,3) changes the depth by -2.
    switch (code) {
        case OpCode::Builtin:
            op.fn = fn;
            emit(op, 0);
            break;
        case OpCode::Rnd: emit(op, 1); break;
        default: emit(op, 1 - static_cast<int>(args.size())); break;
    }
    return true;
}

bool Compiler::emitCall(std::string_view name, const FunctionDef& def, const std::vector<std::string_view>& args) {
    // An Open form passes as many arguments as the call has, and a Count form always passes
    // maxArgs values. Any other form passes one value per parameter.
    const std::size_t count = def.form == FunctionDef::Form::Open ? args.size()
                              : def.form == FunctionDef::Form::Count ? def.maxArgs
                                                                      : def.params.size();
    // The depth before the first argument, which is where argument i lies: slot base + i.
    const std::uint32_t base = depth_;
    std::vector<TextRef> texts(count);
    bool anyText = false;
    for (std::size_t i = 0; i < count; ++i) {
        const FunctionParam* param = i < def.params.size() ? &def.params[i] : nullptr;
        const bool wantsText = param != nullptr && param->isText;
        if (i >= args.size()) {
            // Missing arguments of a named form take their defaults.
            if (wantsText) {
                texts[i].constant = &program_.texts.emplace_back(param->text);
                anyText = true;
            }
            emitConst(param->number);
            continue;
        }
        std::string text;
        const VarCell* variable = nullptr;
        const bool isText = readTextOperand(parser_, args[i], text, variable, wantsText);
        // Text is accepted only by Open forms or text parameters. A 0 is pushed in its place, so
        // the later arguments keep their slots.
        if (isText && (def.form == FunctionDef::Form::Open || wantsText)) {
            texts[i].variable = variable;
            if (variable == nullptr) {
                texts[i].constant = &program_.texts.emplace_back(std::move(text));
            }
            anyText = true;
            emitConst(0.0);
        } else if (wantsText || isText) {
            return fail(kIncorrectArgType, name);
        } else if (!compileSub(args[i], scope_)) {
            return false;
        }
    }
    if (def.form == FunctionDef::Form::Formula) {
        // The body reads its parameters where the arguments lie, then the arguments go and the
        // body's value takes their place.
        if (!compileSub(def.body, Scope{&def.params, base})) {
            return false;
        }
        Op op;
        op.code = OpCode::Collapse;
        // For f(a,b) = a*b called as f(2,3), the code is Const 2, Const 3, Slot base, Slot base+1,
        // Mul, then Collapse 2, for a net depth change of +1.
        op.arg = static_cast<std::uint32_t>(count);
        emit(op, -static_cast<int>(count));
        return true;
    }
    CallSite& site = program_.calls.emplace_back();
    site.callback = def.callback;
    site.user = def.user;
    site.argCount = static_cast<std::uint32_t>(count);
    if (anyText) {
        site.texts = std::move(texts);
    }
    Op op;
    op.code = OpCode::Call;
    op.arg = site.argCount;
    op.site = &site;
    // The callback takes count values and leaves one result, so a call with no arguments raises
    // the depth by 1.
    emit(op, 1 - static_cast<int>(count));
    return true;
}

}  // namespace veltmark::userfunc
