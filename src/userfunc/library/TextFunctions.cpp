// Texts in a language of numbers: the functions set named variables to texts and numbers, read numbers
// out of texts, and keep texts in a shared array, in ten registers per module and in lists of file names.
// The first argument of the setters names a variable; the pre-parse hook hands it over as its handle.
#include <algorithm>
#include <array>
#include <charconv>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <system_error>
#include <utility>

#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/LibraryTexts.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

// The shared text array is page-major: page p, index i sits at p * 128 + i, so it holds 16384
// texts.
constexpr int kTextPages = 128;
constexpr int kTextIndexes = 128;
// Each module has its own ten text registers; they are laid out register by register, each
// register spanning kCompactIds module slots.
constexpr int kTextRegisters = 10;

// The setters' first argument carries the variable's handle, which is passed to the parser as a
// 32-bit number.
int handleOf(const CallArgs& call) { return basic::toLong(call.args[0]); }

void setText(const CallArgs& call, std::string_view text) { call.parser->ucSetVariableValueStr(handleOf(call), text); }

// Whether x rounds to a 32-bit integer without leaving its range.
bool fitsLong(double x) {
    // Rounding comes first, so 2147483647.4 fits and 2147483647.6, which rounds to 2147483648,
    // does not.
    const double r = basic::roundHalfEven(x);
    return r >= -2147483648.0 && r <= 2147483647.0;
}

double LET(const CallArgs& call) {
    call.parser->ucSetVariableValueDbl(handleOf(call), call.args[1]);
    return call.args[1];
}

double LETStr(const CallArgs& call) {
    std::string text;
    // Text arguments are counted from 1, so this joins varval$ and every later text up to the last
    // argument given; the empty defaults add nothing.
    for (std::size_t n = 2; n <= call.args.size(); ++n) text += call.text(static_cast<int>(n));
    setText(call, text);
    return 0.0;
}

double LETCHR(const CallArgs& call) {
    const double code = call.args[1];
    // A code outside the code page names no character: the variable stays as it was.
    if (code > -0.5 && code < 255.5) setText(call, characterOfCode(basic::toLong(code)));
    // The code is returned whether or not the variable was set.
    return code;
}

// The number with at least `digits` digits, zeros in front and the sign before them.
std::string padded(std::int32_t n, int digits) {
    char buffer[16];
    // The width given to "%0*d" includes the sign, so a negative number gets one more place:
    // padded(-7, 2) gives "-07".
    std::snprintf(buffer, sizeof buffer, "%0*d", n < 0 ? digits + 1 : digits, n);
    return buffer;
}

double LETNUM(const CallArgs& call) {
    const double x = call.args[1];
    const double key = call.args[2];
    char buffer[40];
    std::string text;
    // Key 0 writes the number in general form with up to 15 significant digits; an infinite or NaN
    // value returns 1 and leaves the variable unchanged.
    if (key == 0.0) {
        if (!std::isfinite(x)) return 1.0;
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, x, std::chars_format::general, 15);
        text.assign(buffer, written.ptr);
    } else {
        // The other keys need an integer in 32-bit range; outside it the call returns 1 without
        // setting anything.
        if (!fitsLong(x)) return 1.0;
        const std::int32_t n = basic::toLong(x);
        if (key == 1.0) {
            // Hex shows the 32-bit pattern, so -1 becomes "FFFFFFFF".
            std::snprintf(buffer, sizeof buffer, "%X", static_cast<unsigned>(n));
            text = buffer;
        } else if (key == 2.0) {
            // C++ % keeps the sign, so with key 2, 1234 gives "34", 5 gives "05" and -123 gives
            // "-23". Any key other than 0 to 3, such as 7, takes the four-digit branch.
            text = padded(n % 100, 2);
        } else if (key == 3.0) {
            text = padded(n % 1000, 3);
        } else {
            text = padded(n % 10000, 4);
        }
    }
    setText(call, text);
    return 0.0;
}

// A text longer than its field is kept whole; a centred text's odd blank goes to the right.
double LETJUSTIFY(const CallArgs& call) {
    const double key = call.args[2];
    // Key 0 puts the text left, 1 right and 2 centred; any other key returns 1 and leaves the
    // variable unchanged.
    if (key != 0.0 && key != 1.0 && key != 2.0) return 1.0;
    const std::string_view text = call.text(2);
    const int width = basic::toLong(call.args[3]);
    // Blanks are the field width less the text's character count. Example: width 10, a 7-character
    // text centred gives 3 blanks, 1 left and 2 right.
    const int blanks = std::max(0, width - characterCount(text));
    const int left = key == 0.0 ? 0 : key == 1.0 ? blanks : blanks / 2;
    std::string field(static_cast<std::size_t>(left), ' ');
    field += text;
    field.append(static_cast<std::size_t>(blanks - left), ' ');
    setText(call, field);
    return 0.0;
}

// A start below 1 counts from the first character; a negative count takes the rest.
double SubStr(const CallArgs& call) {
    const int start = basic::toLong(call.args[2]);
    const int count = basic::toLong(call.args[3]);
    // A start of 0 or -5 is taken as 1; the result is the length of the part actually taken.
    const std::string_view part = characters(call.text(2), std::max(start, 1) - 1, count);
    setText(call, part);
    return characterCount(part);
}

// The first run of digits, points and commas, when it reads as a number; commas group thousands.
double TxtNum(const CallArgs& call) {
    constexpr std::string_view kNumberCharacters = ",.0123456789";
    const std::string_view text = call.text(1);
    const std::size_t from = text.find_first_of(kNumberCharacters);
    if (from == std::string_view::npos) return 0.0;
    std::size_t to = text.find_first_not_of(kNumberCharacters, from);
    if (to == std::string_view::npos) to = text.size();
    const std::string_view run = text.substr(from, to - from);
    const std::size_t point = run.find('.');
    // A point followed by any later point or comma makes the run no number: "1.2.3" and "1.234,5"
    // give 0, while "1,234.5" gives 1234.5.
    if (point != std::string_view::npos && run.find_first_of(",.", point + 1) != std::string_view::npos) return 0.0;
    char digits[64];
    std::size_t length = 0;
    for (const char c : run) {
        if (c == ',') continue;
        // At most 63 characters are kept, leaving room in the buffer; a longer run gives 0.
        if (length + 1 >= sizeof digits) return 0.0;
        digits[length++] = c;
    }
    // A run of nothing but commas and points, such as "," or ".", gives 0.
    if (std::none_of(digits, digits + length, [](char c) { return c >= '0' && c <= '9'; })) return 0.0;
    double value = 0.0;
    const auto read = std::from_chars(digits, digits + length, value);
    // The whole kept run must be read; an unread tail or an out-of-range value gives 0. A sign is
    // not part of the run, so "-5 m" reads as 5.
    return read.ec == std::errc() && read.ptr == digits + length ? value : 0.0;
}

double ChrNum(const CallArgs& call) { return codeOfFirstCharacter(call.text(1)); }

std::string& textArrayEntry(const CallArgs& call, double page, double index) {
    std::vector<std::string>& array = library(call).TextArrayX;
    // The array is made on first use as 16384 empty texts.
    if (array.empty()) array.resize(kTextPages * kTextIndexes);
    return array[static_cast<std::size_t>(indexIn(page, kTextPages - 1) * kTextIndexes +
                                          indexIn(index, kTextIndexes - 1))];
}

double TxtStoreX(const CallArgs& call) {
    // The text is the third argument, str$, after the page and index.
    textArrayEntry(call, call.args[0], call.args[1]).assign(call.text(3));
    return 0.0;
}

double TxtFetchX(const CallArgs& call) {
    // The variable comes first here, so the page and index are the second and third arguments.
    setText(call, textArrayEntry(call, call.args[1], call.args[2]));
    return 0.0;
}

bool sameExtension(const std::string& name, std::string_view extension) {
    // The name must be longer than the extension and have a '.' just before it; letters are
    // compared byte by byte without case, so "A.TXT" matches "txt" and a bare "txt" does not.
    if (name.size() <= extension.size() || name[name.size() - extension.size() - 1] != '.') return false;
    return std::equal(extension.begin(), extension.end(), name.end() - static_cast<std::ptrdiff_t>(extension.size()),
                      [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) ==
                                                  std::tolower(static_cast<unsigned char>(b)); });
}

// The folder a list is read from: the default drive root stands for the user's home folder.
std::filesystem::path listFolder(const UserFunctions& uf, std::string_view folder) {
    // This matches "c:", "c:\" and "c:/" in either case, which covers SetFileNameList's default
    // folder; without a non-empty HOME the folder is resolved like any other, against the working
    // folder.
    if (folder.size() >= 2 && folder.size() <= 3 && (folder[0] == 'c' || folder[0] == 'C') && folder[1] == ':' &&
        (folder.size() == 2 || folder[2] == '\\' || folder[2] == '/')) {
        const char* home = std::getenv("HOME");
        if (home != nullptr && *home != '\0') return home;
    }
    return formulaPath(folder, uf.WorkingFolder);
}

// The names of the folder's files, no sub-folders and no hidden files, in name order, each cut before its
// first ".".
double SetFileNameList(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const std::string_view extension = call.text(2);
    // An empty extension or "*" takes every file.
    const bool every = extension.empty() || extension == "*";
    std::vector<std::string> files;
    std::error_code error;
    // A folder that cannot be opened, or an error while stepping through it, ends the loop; the
    // call then returns 0 and the list keeps its old names.
    for (std::filesystem::directory_iterator it(listFolder(uf, call.text(1)), error), end; !error && it != end;
         it.increment(error)) {
        std::error_code typeError;
        // An entry whose type cannot be read is skipped.
        if (!it->is_regular_file(typeError)) continue;
        std::string name = it->path().filename().string();
        if (name.empty() || name.front() == '.' || !(every || sameExtension(name, extension))) continue;
        files.push_back(std::move(name));
    }
    if (error || files.empty()) return 0.0;
    // Full names are sorted as byte strings, so capitals come before small letters; cutting comes
    // after, so "a.b.txt" becomes "a", and "x.txt" and "x.dat" both become "x".
    std::sort(files.begin(), files.end());
    for (std::string& name : files) name.erase(std::min(name.find('.'), name.size()));
    const int count = static_cast<int>(files.size());
    // The list number is the third argument; the folder and extension are texts 1 and 2.
    uf.FileNameLists[static_cast<std::size_t>(indexIn(call.args[2], kFileNameLists - 1))] = std::move(files);
    return count;
}

double GetFileNameFromList(const CallArgs& call) {
    const std::vector<std::string>& names =
        library(call).FileNameLists[static_cast<std::size_t>(indexIn(call.args[2], kFileNameLists - 1))];
    // An empty list leaves the variable unchanged and gives 0.
    if (names.empty()) return 0.0;
    const int last = static_cast<int>(names.size()) - 1;
    // Names are numbered from 0, and the index is limited to 0..count-1.
    setText(call, names[static_cast<std::size_t>(indexIn(call.args[1], last))]);
    return static_cast<double>(names.size());
}

std::string& textRegister(const CallArgs& call, int k) {
    UserFunctions& uf = library(call);
    // Register k of the module with compact uid u sits at k * kCompactIds + u.
    return uf.TextRegisters[static_cast<std::size_t>(k * kCompactIds + uf.GetFormulaModuleUid())];
}

// One setter per register number, so each TXn. entry gets its own plain callback.
template <int K>
double setTextRegister(const CallArgs& call) {
    textRegister(call, K).assign(call.text(1));
    return 0.0;
}

template <int K>
double getTextRegister(const CallArgs& call) {
    setText(call, textRegister(call, K));
    return 0.0;
}

constexpr const char* kSetDefinitions[kTextRegisters] = {"TX0.(str$)", "TX1.(str$)", "TX2.(str$)", "TX3.(str$)",
                                                         "TX4.(str$)", "TX5.(str$)", "TX6.(str$)", "TX7.(str$)",
                                                         "TX8.(str$)", "TX9.(str$)"};
constexpr const char* kGetDefinitions[kTextRegisters] = {"TX0(1)", "TX1(1)", "TX2(1)", "TX3(1)", "TX4(1)",
                                                         "TX5(1)", "TX6(1)", "TX7(1)", "TX8(1)", "TX9(1)"};
constexpr const char* kGetNames[kTextRegisters] = {"TX0", "TX1", "TX2", "TX3", "TX4",
                                                   "TX5", "TX6", "TX7", "TX8", "TX9"};

template <std::size_t... K>
constexpr std::array<std::pair<Callback, Callback>, kTextRegisters> registerCallbacks(std::index_sequence<K...>) {
    // The pack expansion pairs setter and getter for every register number 0..9.
    return {{{setTextRegister<K>, getTextRegister<K>}...}};
}

// TXn., then TXn with the hook of its variable, register by register.
constexpr auto kTextRegisterFunctions = [] {
    constexpr auto callbacks = registerCallbacks(std::make_index_sequence<kTextRegisters>{});
    // Three entries per register: setter, getter and the getter's hook.
    std::array<LibraryEntry, 3 * kTextRegisters> entries{};
    for (std::size_t k = 0; k < kTextRegisters; ++k) {
        entries[3 * k] = fn(kSetDefinitions[k], callbacks[k].first);
        entries[3 * k + 1] = fn(kGetDefinitions[k], callbacks[k].second);
        entries[3 * k + 2] = hook(kGetNames[k]);
    }
    return entries;
}();

// Each function that sets a variable is followed by a hook with its name.
constexpr LibraryEntry kTextVariableFunctions[] = {
    fn("LETStr(varname, varval$, s1$='', s2$='', s3$='', s4$='', s5$='', s6$='', s7$='', s8$='', s9$='')", LETStr),
    hook("LETstr"),
    fn("LETCHR(2)", LETCHR), hook("LETCHR"),
    fn("LETNUM(var, val, flg=0)", LETNUM), hook("LETNUM"),
    fn("LETJUSTIFY(var, val$, flg=0, s=24)", LETJUSTIFY), hook("LETJUSTIFY"),
    fn("LET(2)", LET), hook("LET"),
};

constexpr LibraryEntry kStringFunctions[] = {
    fn("SubStr(varname, varval$, pos=1, val=-1)", SubStr), hook("SubStr"),
    fn("TxtNum(txt$)", TxtNum),
    fn("ChrNum(txt$)", ChrNum),
};

constexpr LibraryEntry kTextArrayFunctions[] = {
    fn("TxtStoreX(P, I, str$)", TxtStoreX),
    fn("TxtFetchX(VarName, P, I)", TxtFetchX), hook("TxtFetchX"),
    fn("SetFileNameList(s$='c:\\', e$='*', n=0)", SetFileNameList),
    fn("GetFileName(VarName, I=0, n=0)", GetFileNameFromList), hook("GetFileName"),
};

}  // namespace

// These spans expose the tables above to the library's registration.
std::span<const LibraryEntry> textVariableFunctions() { return kTextVariableFunctions; }
std::span<const LibraryEntry> stringFunctions() { return kStringFunctions; }
std::span<const LibraryEntry> textArrayFunctions() { return kTextArrayFunctions; }
std::span<const LibraryEntry> textRegisterFunctions() { return kTextRegisterFunctions; }

}  // namespace veltmark::userfunc
