// The text-set functions: files read line by line into ten sets, cleaned, split into words and numbered by
// content, and the numbers and texts handed to tables, File modules and Info Boxes.
#include "userfunc/library/TextSets.h"

#include <QString>
#include <algorithm>
#include <filesystem>
#include <functional>
#include <system_error>
#include <utility>

#include "engine/Engine.h"
#include "platform/FileBytes.h"
#include "platform/Windows1252.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/LibraryTexts.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

// Larger files are refused rather than stall the clock reading them.
constexpr std::uintmax_t kMaxTextFileBytes = 64u << 20;
// The default of TxtWordList's filter argument; when it is passed unchanged, the punctuation set
// is used in its place.
constexpr std::string_view kDefaultFilter = "~~~~";
constexpr std::string_view kPunctuation = ",.?!:;#()[]\"";

// The set a number names, rounded first; -1 outside 0..9.
int setRounded(double x) {
    // Rounding comes first, so 9.4 names set 9 and 9.6 is refused.
    const std::int32_t k = basic::toLong(x);
    // kTextSets bounds the set numbers; 0..9, per the comments above.
    return k >= 0 && k < kTextSets ? k : -1;
}

// The set a number names, refused when outside 0..9 before rounding; -1 then.
int setAsGiven(double x) { return x >= 0.0 && x <= kTextSets - 1 ? basic::toLong(x) : -1; }

TextSet* setOf(const CallArgs& call, int k) {
    // -1 from either set function gives no set.
    return k < 0 ? nullptr : &library(call).texts.Sets[static_cast<std::size_t>(k)];
}

// The lines of a file: a line ends at a carriage return, a line feed, or the pair; a last line without an
// end counts when it holds anything.
std::vector<std::string> linesOf(const std::vector<std::uint8_t>& bytes) {
    // Each line is converted from Windows-1252 as it ends. Example: "a\r\n\r\nb" gives "a", "" and
    // "b", while "\n\r" counts as two line ends.
    std::vector<std::string> lines;
    std::string line;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const char c = static_cast<char>(bytes[i]);
        if (c != '\r' && c != '\n') {
            line += c;
            continue;
        }
        if (c == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n') ++i;
        lines.push_back(fromWindows1252(line));
        line.clear();
    }
    if (!line.empty()) lines.push_back(fromWindows1252(line));
    return lines;
}

double TxtOpen(const CallArgs& call) {
    TextSet* set = setOf(call, setRounded(call.args[0]));
    if (set == nullptr) return 0.0;
    // The file name is the second argument, resolved against the working folder.
    const std::filesystem::path path = formulaPath(call.text(2), library(call).WorkingFolder);
    std::error_code error;
    std::vector<std::uint8_t> bytes;
    // A FIFO or a device could block the clock for good: only a regular file is read.
    if (!std::filesystem::is_regular_file(path, error) || !readFileBytes(path, kMaxTextFileBytes, bytes)) return 0.0;
    std::vector<std::string> lines = linesOf(bytes);
    // An empty file leaves the set as it was and gives 0.
    if (lines.empty()) return 0.0;
    // A non-zero third argument squeezes every line.
    if (call.args[2] != 0.0) {
        for (std::string& line : lines) line = squeezed(line);
    }
    set->Lines = std::move(lines);
    return set->LineCount();
}

double TxtLines(const CallArgs& call) {
    // The set number is checked before rounding, so 9.4 is refused while 8.6 names set 9.
    const TextSet* set = setOf(call, setAsGiven(call.args[0]));
    return set == nullptr ? 0.0 : set->LineCount();
}

// Lines of nothing but blanks count as empty.
double TxtDelEmpty(const CallArgs& call) {
    TextSet* set = setOf(call, setAsGiven(call.args[0]));
    if (set == nullptr || set->Lines.empty()) return 0.0;
    std::erase_if(set->Lines, [](const std::string& line) { return isBlank(line); });
    return set->LineCount();
}

double LetTxtLine(const CallArgs& call) {
    const TextSet* set = setOf(call, setRounded(call.args[1]));
    // Failure gives 1 and success 0; lines are numbered from 1.
    if (set == nullptr) return 1.0;
    const std::int32_t line = basic::toLong(call.args[2]);
    if (line < 1 || line > set->LineCount()) return 1.0;
    call.parser->ucSetVariableValueStr(basic::toLong(call.args[0]), set->Lines[static_cast<std::size_t>(line - 1)]);
    return 0.0;
}

// Every character of the text that occurs in the filter becomes a blank.
std::string filtered(std::string_view text, std::string_view filter) {
    std::string out;
    out.reserve(text.size());
    for (int i = 0, n = characterCount(text); i < n; ++i) {
        const std::string_view c = characters(text, i, 1);
        // The filter is searched for the character's whole byte sequence, so a multi-byte
        // character is blanked only when those bytes occur together in the filter.
        if (filter.find(c) != std::string_view::npos)
            out += ' ';
        else
            out += c;
    }
    return out;
}

double TxtWordList(const CallArgs& call) {
    TextSet* dst = setOf(call, setRounded(call.args[0]));
    const TextSet* src = setOf(call, setRounded(call.args[1]));
    if (dst == nullptr || src == nullptr || src->Lines.empty()) return 0.0;
    const std::int32_t line = basic::toLong(call.args[2]);
    std::string text;
    if (line == 0) {
        for (const std::string& each : src->Lines) (text += ' ') += each;
    } else if (line >= 1 && line <= src->LineCount()) {
        text = src->Lines[static_cast<std::size_t>(line - 1)];
    } else {
        return 0.0;
    }
    std::string_view filter = call.text(5);
    if (filter == kDefaultFilter) filter = kPunctuation;
    // An empty filter leaves the text unfiltered.
    if (!filter.empty()) text = filtered(text, filter);
    text = squeezed(text);
    // Case is changed through Qt on the UTF-8 text: 1 upper, 2 lower, any other value neither.
    if (call.args[3] == 1.0) text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toUpper().toStdString();
    if (call.args[3] == 2.0) text = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())).toLower().toStdString();
    if (text.empty()) return 0.0;
    std::vector<std::string> words;
    // Words are split at each blank; the last word runs to the end of the text.
    for (std::size_t from = 0; from <= text.size();) {
        const std::size_t to = std::min(text.find(' ', from), text.size());
        words.emplace_back(text, from, to - from);
        from = to + 1;
    }
    // The text was copied before this, so the destination may be the source set itself.
    dst->Lines = std::move(words);
    return dst->LineCount();
}

double TxtHash(const CallArgs& call) {
    const int k = setRounded(call.args[0]);
    if (k < 0) return 0.0;
    // The second and third arguments become the fold and ordering of the numbering; the result is
    // the largest number given.
    return library(call).texts.hash(k, basic::toLong(call.args[1]), basic::toLong(call.args[2]));
}

double TxtGetHash(const CallArgs& call) {
    const TextSet* set = setOf(call, setAsGiven(call.args[0]));
    if (set == nullptr) return 0.0;
    const std::int32_t line = basic::toLong(call.args[1]);
    // Lines are numbered from 1; a line without a number gives 0.
    return line >= 1 && line <= set->HashCount() ? set->Hashes[static_cast<std::size_t>(line - 1)] : 0.0;
}

double TxtHashFileSeq(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const TextSet* set = setOf(call, setRounded(call.args[1]));
    const std::int32_t index = basic::toLong(call.args[0]);
    // Failure gives 1: no File modules, no set, no numbers yet, or a negative module index.
    if (uf.texts.fileModules == nullptr || set == nullptr || set->HashCount() < 1 || index < 0) return 1.0;
    const std::span<std::uint8_t> data = uf.texts.fileModules->data(index);
    if (data.empty()) return 1.0;
    // Only as many bytes as both the data and the numbers have are written, each the number's low
    // 8 bits; the rest of the data is untouched.
    const std::size_t count = std::min(data.size(), set->Hashes.size());
    for (std::size_t i = 0; i < count; ++i) data[i] = static_cast<std::uint8_t>(set->Hashes[i] & 0xFF);
    return 0.0;
}

double TxtHashTable(const CallArgs& call) {
    const double page = call.args[0];
    const TextSet* set = setOf(call, setAsGiven(call.args[1]));
    // The page is range-checked before rounding and then rounded; up to kTableSteps values are
    // written, each the number's low 7 bits.
    if (!(page >= 0.0 && page <= kTables - 1) || set == nullptr || set->HashCount() < 1) return 1.0;
    TableSet& tables = library(call).engine.tables.Tables;
    const int count = std::min(set->HashCount(), kTableSteps);
    for (int i = 0; i < count; ++i)
        tables.value(basic::toLong(page), i) = static_cast<std::uint8_t>(set->Hashes[static_cast<std::size_t>(i)] & 127);
    return 0.0;
}

InfoBoxTexts* infoBoxes(const CallArgs& call, std::int32_t index) {
    // A negative index gives no boxes; otherwise the shared Info Box texts, which may also be
    // absent.
    return index < 0 ? nullptr : library(call).texts.infoBoxes;
}

double TxtInfoBox(const CallArgs& call) {
    const std::int32_t index = basic::toLong(call.args[0]);
    InfoBoxTexts* boxes = infoBoxes(call, index);
    const TextSet* set = setOf(call, setRounded(call.args[1]));
    const std::int32_t line = basic::toLong(call.args[2]);
    if (boxes == nullptr || set == nullptr || set->Lines.empty() || line < 0 || line > set->LineCount()) return 1.0;
    std::string text;
    if (line == 0) {
        for (const std::string& each : set->Lines) (text += each) += "\r\n";
    } else {
        text = set->Lines[static_cast<std::size_t>(line - 1)];
    }
    // The Info Box's own answer decides between 0 and 1.
    return boxes->setText(index, text) ? 0.0 : 1.0;
}

double InfoBox(const CallArgs& call) {
    const std::int32_t index = basic::toLong(call.args[0]);
    InfoBoxTexts* boxes = infoBoxes(call, index);
    return boxes != nullptr && boxes->setText(index, call.text(2)) ? 0.0 : 1.0;
}

double GetInfoBox(const CallArgs& call) {
    const std::int32_t index = basic::toLong(call.args[1]);
    InfoBoxTexts* boxes = infoBoxes(call, index);
    std::string text;
    // An index with no box, or no text to read, gives 1 and leaves the variable unchanged.
    if (boxes == nullptr || !boxes->text(index, text)) return 1.0;
    call.parser->ucSetVariableValueStr(basic::toLong(call.args[0]), text);
    return 0.0;
}

constexpr LibraryEntry kTextSetFunctions[] = {
    fn("TxtOpen(txtset, f$, s=0 )", TxtOpen),
    fn("LetTxtLine(varname, textset,line)", LetTxtLine), hook("LetTxtLine"),
    fn("TxtLines(1)", TxtLines),
    fn("TxtWordList(dst, src, s=0, c=0, f$='~~~~')", TxtWordList),
    fn("TxtDelEmpty(1)", TxtDelEmpty),
    fn("TxtHash(src, mod=0, rev=0)", TxtHash),
    fn("TxtGetHash(2)", TxtGetHash),
    fn("TxtHashFileSeq(2)", TxtHashFileSeq),
    fn("TxtHashTable(2)", TxtHashTable),
    fn("TxtInfoBox(mid, textset, line=0)", TxtInfoBox),
    fn("InfoBox(mid, txt$)", InfoBox),
    fn("GetInfoBox(2)", GetInfoBox), hook("GetInfoBox"),
};

}  // namespace

// 32-bit FNV-1a, folded to 16 bits by XOR of its halves; different lines can share a hash and then
// get the same number.
std::uint16_t lineHash(std::string_view text) {
    std::uint32_t h = 2166136261u;
    for (const char c : text) h = (h ^ static_cast<std::uint8_t>(c)) * 16777619u;
    return static_cast<std::uint16_t>((h >> 16) ^ (h & 0xFFFF));
}

// Lines are numbered by the order in which their hash first appears. Ranking sorts each number's key,
// count * 30000 + number (for ordering 0 also + (lines - 1 - number) * 10000), from the largest down; the
// keys are 64-bit so that no set size overflows them, and only numbers some line has are ranked.
int TextSets::hash(int set, std::int32_t fold, std::int32_t ordering) {
    TextSet& s = Sets[static_cast<std::size_t>(set)];
    const std::size_t n = s.Lines.size();
    if (n == 0) return 0;
    // The 65536-entry table maps a hash to its number plus 1, with 0 meaning not yet seen.
    if (numberOfHash_.empty()) numberOfHash_.assign(1u << 16, 0);
    std::vector<std::int32_t> numbers(n);
    std::vector<std::uint16_t> hashes(n);
    std::int32_t distinct = 0;
    for (std::size_t i = 0; i < n; ++i) {
        hashes[i] = lineHash(s.Lines[i]);
        std::int32_t& known = numberOfHash_[hashes[i]];
        if (known == 0) known = ++distinct;
        numbers[i] = known - 1;
    }
    // Only the entries used are reset, so the next call finds the whole table at 0 without
    // clearing it all.
    for (const std::uint16_t h : hashes) numberOfHash_[h] = 0;

    if (ordering >= 0) {
        // Negative ordering skips ranking, leaving numbers in order of first appearance. Example:
        // lines A, B, A with ordering 1 give keys A 60000 and B 30001, so A ranks 0 and B 1; with
        // ordering 0 they are 80000 and 40001.
        std::vector<std::int64_t> counts(static_cast<std::size_t>(distinct), 0);
        for (const std::int32_t v : numbers) ++counts[static_cast<std::size_t>(v)];
        std::vector<std::pair<std::int64_t, std::int32_t>> keys(static_cast<std::size_t>(distinct));
        const auto lines = static_cast<std::int64_t>(n);
        for (std::int32_t v = 0; v < distinct; ++v) {
            std::int64_t key = counts[static_cast<std::size_t>(v)] * 30000 + v;
            // This term favours numbers that appeared earlier; the plain "+ v" breaks count ties
            // toward the later one.
            if (ordering == 0) key += (lines - 1 - v) * 10000;
            keys[static_cast<std::size_t>(v)] = {key, v};
        }
        std::sort(keys.begin(), keys.end(), std::greater<>());
        std::vector<std::int32_t> rank(static_cast<std::size_t>(distinct));
        for (std::size_t r = 0; r < keys.size(); ++r) rank[static_cast<std::size_t>(keys[r].second)] = static_cast<std::int32_t>(r);
        for (std::int32_t& v : numbers) v = rank[static_cast<std::size_t>(v)];
    }

    // The limit is 64-bit so that the fold's magnitude is representable for every 32-bit fold.
    const std::int64_t limit = fold < 0 ? -static_cast<std::int64_t>(fold) : fold;
    std::int32_t largest = 0;
    for (std::int32_t& v : numbers) {
        // A positive fold wraps numbers above 0 into 1..fold: with fold 3, 4 becomes 1, 5 becomes
        // 2 and 0 stays 0.
        if (fold > 0 && v > 0) v = static_cast<std::int32_t>((v - 1) % limit + 1);
        // A negative fold caps numbers at its magnitude: with fold -3, 5 becomes 3. Fold 0 changes
        // nothing.
        if (fold < 0 && v > limit) v = static_cast<std::int32_t>(limit);
        largest = std::max(largest, v);
    }
    s.Hashes = std::move(numbers);
    return largest;
}

// The table above, exposed to the library's registration.
std::span<const LibraryEntry> textSetFunctions() { return kTextSetFunctions; }

}  // namespace veltmark::userfunc
