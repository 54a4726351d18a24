/*
 * Reads and writes the user-function file and converts its text between the Windows-1252 code page
 * and UTF-8. ReadUfnFile loads the whole file and splits it with splitLines. It decodes each line
 * through fromCp1252 and fills a UserFunctionLists in file order: four header lines, then as many
 * variable and sub-function lines as the first two header lines count, then the slot texts.
 * WriteUfnFile builds the same layout in memory through toCp1252 and passes it to a QSaveFile in a
 * single write.
 */
#include "userfunc/editor/UfnFile.h"

#include <QFile>
#include <QSaveFile>
#include <QString>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <limits>

namespace veltmark::userfunc {

namespace {

// The code points of bytes 0x80..0x9F; the unassigned ones map to themselves, as the system's code page does.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};

// Lines end at CR LF, a lone CR or a lone LF; a last line without an end still counts.
std::vector<std::string> splitLines(const std::string& data) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t i = 0; i < data.size(); ++i) {
        if (data[i] != '\r' && data[i] != '\n') continue;
        lines.push_back(data.substr(start, i - start));
        // A CR directly followed by LF is taken as one line end, so "a\r\nb" gives two lines, not
        // three with an empty one between them.
        if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n') ++i;
        start = i + 1;
    }
    // Text after the last line end becomes a last line; a trailing line end adds no empty line, so
    // "a\nb\n" gives {"a", "b"} and empty data gives no lines at all.
    if (start < data.size()) lines.push_back(data.substr(start));
    return lines;
}

// A count line: a whole number within the 16-bit range, blanks around it allowed.
bool readCount(std::string_view text, int& count) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    // std::from_chars accepts a leading minus but not a plus, so the plus is dropped first: " +12
    // " reads as 12, while "" or "12x" fail.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // A negative count passes this test; the read loops for it then run zero times.
    if (ec != std::errc() || end != text.data() + text.size() || value < std::numeric_limits<std::int16_t>::min() ||
        value > std::numeric_limits<std::int16_t>::max())
        return false;
    count = value;
    return true;
}

}  // namespace

UserFunctionLists::UserFunctionLists() { clear(); }

void UserFunctionLists::clear() {
    vars.clear();
    subs.clear();
    for (int i = 0; i < kSlots; ++i) slotTexts[static_cast<std::size_t>(i)] = emptySlotText(i);
}

std::string emptySlotText(int slot) { return std::to_string(slot) + ". "; }

std::string fromCp1252(std::string_view bytes) {
    QString text;
    text.reserve(static_cast<qsizetype>(bytes.size()));
    for (const char c : bytes) {
        const auto b = static_cast<unsigned char>(c);
        // Bytes below 0x80 and from 0xA0 up keep their own code point; only the 32 bytes in
        // between go through kHigh.
        text.append(b >= 0x80 && b < 0xA0 ? QChar(kHigh[b - 0x80]) : QChar(b));
    }
    return text.toStdString();
}

std::string toCp1252(std::string_view utf8) {
    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar ch : text) {
        const char16_t u = ch.unicode();
        char out = '?';
        if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) {
            out = static_cast<char>(u);
        } else {
            // Code points that the code page places in 0x80..0x9F are found by a scan of kHigh;
            // one that is not there keeps the "?".
            for (int i = 0; i < 32; ++i)
                if (kHigh[i] == u) out = static_cast<char>(0x80 + i);
        }
        bytes.push_back(out);
    }
    return bytes;
}

std::string ReadUfnFile(const std::filesystem::path& path, UserFunctionLists& into) {
    into.clear();
    std::string section = "Open: ";
    int counter = 0;
    // The message names the section being read and counter, the index within that section, so a
    // file that counts 3 variables but holds only 2 fails as "Variables: (2)Error reading <path>".
    const auto failed = [&] { return section + "(" + std::to_string(counter) + ")Error reading " + path.string(); };

    std::ifstream in(path, std::ios::binary);
    if (!in) return failed();
    const std::string data((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A read stopped by a stream error fails here rather than parsing part of a file.
    if (in.bad()) return failed();
    const std::vector<std::string> lines = splitLines(data);
    std::size_t next = 0;
    const auto readLine = [&](std::string& line) {
        if (next >= lines.size()) return false;
        line = fromCp1252(lines[next++]);
        return true;
    };

    std::string header[4];
    // All four header lines must exist before any count is checked, so a file of fewer than four
    // lines fails in the "Open: " section.
    for (counter = 0; counter < 4; ++counter)
        if (!readLine(header[counter])) return failed();

    section = "Variables: ";
    int vars = 0;
    if (!readCount(header[0], vars)) return failed();
    for (counter = 0; counter < vars; ++counter) {
        // The line is read straight into a new entry; on failure that entry is popped, so into
        // holds only lines that were actually read.
        if (!readLine(into.vars.emplace_back())) {
            into.vars.pop_back();
            return failed();
        }
    }

    section = "UserFuncs: ";
    int subs = 0;
    if (!readCount(header[1], subs)) return failed();
    for (counter = 0; counter < subs; ++counter) {
        if (!readLine(into.subs.emplace_back())) {
            into.subs.pop_back();
            return failed();
        }
    }

    // A file that ends early leaves the remaining slots empty.
    for (int slot = 0; slot < kSlots; ++slot) {
        std::string line;
        // Lines after the last slot are ignored.
        if (readLine(line)) into.slotTexts[static_cast<std::size_t>(slot)] = std::move(line);
    }
    return {};
}

bool WriteUfnFile(const std::filesystem::path& path, const UserFunctionLists& lists) {
    std::string data;
    const auto line = [&](std::string_view text) {
        data += toCp1252(text);
        // Every line, including the last, ends in CR LF.
        data += "\r\n";
    };
    // The third and fourth header lines are always written as "0"; the reader reads them but never
    // uses them.
    line(std::to_string(lists.vars.size()));
    line(std::to_string(lists.subs.size()));
    line("0");
    line("0");
    for (const std::string& item : lists.vars) line(item);
    for (const std::string& item : lists.subs) line(item);
    for (const std::string& item : lists.slotTexts) line(item);

    QSaveFile file(QString::fromStdString(path.string()));
    if (!file.open(QIODevice::WriteOnly)) return false;
    // A short write discards the temporary file; only commit replaces the target, and its result
    // is what the function returns.
    if (file.write(data.data(), static_cast<qint64>(data.size())) != static_cast<qint64>(data.size())) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

}  // namespace veltmark::userfunc
