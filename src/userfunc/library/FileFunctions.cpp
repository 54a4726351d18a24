// Files of numbers and the four serial ports. A file holds elements of one size, little-endian and
// without header, addressed by position from 1; up to 128 are open at once, by handle. A failure ends a
// call quietly with its result; nothing here shows a message.
#include <algorithm>
#include <array>
#include <bit>
#include <cctype>
#include <cstring>
#include <system_error>

#include "engine/Engine.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/LibraryTexts.h"
#include "userfunc/library/UserFunctions.h"

namespace veltmark::userfunc {

namespace {

static_assert(std::endian::native == std::endian::little, "files are written in the machine's byte order");

enum FileKind : std::uint8_t { kByte, kWord, kLong, kSingle, kDouble };
constexpr std::array<int, 5> kElementSize = {1, 2, 4, 4, 8};

constexpr double kOpened = 0.0;
constexpr double kBadHandle = 1.0;
constexpr double kNotOpened = 2.0;

// GetFileName's answer while the dialog is still to come; 0 (chosen) and 1 (cancelled) are not known then.
constexpr double kPending = 2.0;

constexpr std::array<int, 14> kBauds = {110,   300,   600,   1200,  2400,  9600,   14400,
                                        19200, 28800, 38400, 56000, 57600, 128000, 256000};

bool sameText(std::string_view a, std::string_view b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
    });
}

FileKind kindOf(std::string_view name) {
    if (sameText(name, "WORD")) return kWord;
    if (sameText(name, "LONG")) return kLong;
    if (sameText(name, "SINGLE")) return kSingle;
    if (sameText(name, "DOUBLE")) return kDouble;
    return kByte;
}

// A handle 1..128 as its table entry, or -1.
int entryOf(double handle) {
    const std::int32_t h = basic::toLong(handle - 1.0);
    return h >= 0 && h < kFormulaFiles ? h : -1;
}

// The byte offset of position p (from 1), or -1 for a position below 1.
std::int64_t offsetOf(double position, FileKind kind) {
    const std::int32_t p = basic::toLong(position);
    return p < 1 ? -1 : (static_cast<std::int64_t>(p) - 1) * kElementSize[kind];
}

// The file opened when none is named: the older name when only that one exists.
std::filesystem::path defaultFile(const UserFunctions& uf) {
    const std::filesystem::path link = formulaPath("LinkFile.dat", uf.WorkingFolder);
    const std::filesystem::path older = formulaPath("PylexData.dat", uf.WorkingFolder);
    std::error_code error;
    return !std::filesystem::exists(link, error) && std::filesystem::exists(older, error) ? older : link;
}

// Only a regular file, made when missing: a FIFO or a device would stall the clock.
std::unique_ptr<std::fstream> openNumbers(const std::filesystem::path& path) {
    std::error_code error;
    if (std::filesystem::exists(path, error) && !std::filesystem::is_regular_file(path, error)) return nullptr;
    if (!std::filesystem::exists(path, error)) {
        std::ofstream create(path, std::ios::binary | std::ios::app);
        if (!create) return nullptr;
    }
    auto file = std::make_unique<std::fstream>(path, std::ios::binary | std::ios::in | std::ios::out);
    if (!*file) return nullptr;
    return file;
}

double OpenFile(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const FileKind kind = kindOf(call.text(1));
    const std::string_view name = call.text(2);
    const std::filesystem::path path = name.empty() ? defaultFile(uf) : formulaPath(name, uf.WorkingFolder);
    const int h = entryOf(call.args[2]);
    if (h < 0) return kBadHandle;
    std::unique_ptr<std::fstream>& slot = uf.FormulaFiles[static_cast<std::size_t>(h)];
    slot.reset();
    slot = openNumbers(path);
    uf.FormulaFileKinds[static_cast<std::size_t>(h)] = kind;
    return slot ? kOpened : kNotOpened;
}

template <class T>
double readAs(std::fstream& file) {
    T value{};
    file.read(reinterpret_cast<char*>(&value), sizeof value);
    return file.gcount() == static_cast<std::streamsize>(sizeof value) ? static_cast<double>(value) : 0.0;
}

// A position below 1 or past the end, or a handle without a file, reads 0.
double ReadFromFile(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int h = entryOf(call.args[1]);
    if (h < 0 || !uf.FormulaFiles[static_cast<std::size_t>(h)]) return 0.0;
    std::fstream& file = *uf.FormulaFiles[static_cast<std::size_t>(h)];
    const auto kind = static_cast<FileKind>(uf.FormulaFileKinds[static_cast<std::size_t>(h)]);
    const std::int64_t offset = offsetOf(call.args[0], kind);
    if (offset < 0) return 0.0;
    file.clear();
    file.seekg(offset);
    if (!file) return 0.0;
    double value = 0.0;
    switch (kind) {
        case kByte: value = readAs<std::uint8_t>(file); break;
        case kWord: value = readAs<std::int16_t>(file); break;
        case kLong: value = readAs<std::int32_t>(file); break;
        case kSingle: value = readAs<float>(file); break;
        case kDouble: value = readAs<double>(file); break;
    }
    file.clear();
    return value;
}

template <class T>
bool writeAs(std::fstream& file, T value) {
    file.write(reinterpret_cast<const char*>(&value), sizeof value);
    file.flush();
    return static_cast<bool>(file);
}

double WriteToFile(const CallArgs& call) {
    UserFunctions& uf = library(call);
    const int h = entryOf(call.args[2]);
    if (h < 0 || !uf.FormulaFiles[static_cast<std::size_t>(h)]) return 0.0;
    std::fstream& file = *uf.FormulaFiles[static_cast<std::size_t>(h)];
    const auto kind = static_cast<FileKind>(uf.FormulaFileKinds[static_cast<std::size_t>(h)]);
    const std::int64_t offset = offsetOf(call.args[1], kind);
    if (offset < 0) return 0.0;
    file.clear();
    file.seekp(offset);
    if (!file) return 0.0;
    const double x = call.args[0];
    switch (kind) {
        case kByte: {
            const auto v = static_cast<std::uint8_t>(basic::toLong(std::clamp(x, 0.0, 255.0)));
            return writeAs(file, v) ? v : 0.0;
        }
        case kWord: {
            const std::int16_t v = basic::toInteger(x);
            return writeAs(file, v) ? v : 0.0;
        }
        case kLong: {
            const std::int32_t v = basic::toLong(x);
            return writeAs(file, v) ? v : 0.0;
        }
        case kSingle: {
            const float v = basic::toSingle(x);
            return writeAs(file, v) ? v : 0.0;
        }
        case kDouble: return writeAs(file, x) ? x : 0.0;
    }
    return 0.0;
}

double FileExists(const CallArgs& call) {
    std::error_code error;
    const std::filesystem::path path = formulaPath(call.text(1), library(call).WorkingFolder);
    return std::filesystem::exists(path, error) && !std::filesystem::is_directory(path, error) ? 1.0 : 0.0;
}

void answerFileName(Engine& engine, int handle) {
    UserFunctions& uf = engine.state<UserFunctions>();
    if (uf.chooseFileName) {
        uf.chooseFileName(handle);
        return;
    }
    uf.parser.ucSetVariableValueStr(handle, "");
    uf.FileNamePending = false;
}

// The dialog cannot open inside an evaluation: the window shows it after the tick and writes the chosen
// path, or an empty text, into the variable. Until then the call answers "pending".
double GetFileName(const CallArgs& call) {
    UserFunctions& uf = library(call);
    if (!uf.FileNamePending) {
        uf.FileNamePending = true;
        uf.engine.observer().afterTick({answerFileName, basic::toLong(call.args[0])});
    }
    return kPending;
}

// COM2 .. COM4 by their number; anything else is COM1.
SerialPort& comPort(const CallArgs& call, double com) {
    const int n = com == 2.0 ? 1 : com == 3.0 ? 2 : com == 4.0 ? 3 : 0;
    return library(call).ComPorts[static_cast<std::size_t>(n)];
}

// Settings the Part's list does not take fall back to 9600, N, 8 and 1; 4 data bits and 1.5 stop bits,
// which a serial line here cannot do, leave the port closed.
double OpenCOM(const CallArgs& call) {
    const double com = call.args[0];
    SerialPort& port = comPort(call, com);
    if (port.isOpen()) return 0.0;
    SerialSettings settings;
    const double baud = call.args[1];
    if (std::find(kBauds.begin(), kBauds.end(), baud) != kBauds.end()) settings.baud = static_cast<int>(baud);
    const std::string_view parity = call.text(3);
    if (parity.size() == 1 && std::string_view("EMOS").find(static_cast<char>(std::toupper(
                                  static_cast<unsigned char>(parity.front())))) != std::string_view::npos)
        settings.parity = static_cast<char>(std::toupper(static_cast<unsigned char>(parity.front())));
    const double bits = call.args[3];
    if (bits == 4.0 || call.args[4] == 1.5) return 0.0;
    if (bits == 5.0 || bits == 6.0 || bits == 7.0) settings.dataBits = static_cast<int>(bits);
    if (call.args[4] == 2.0) settings.stopBits = 2;
    const int n = static_cast<int>(&port - library(call).ComPorts.data());
    std::string error;
    return port.open(library(call).ComDevices[static_cast<std::size_t>(n)], settings, error) ? 1.0 : 0.0;
}

double SendCOM(const CallArgs& call) {
    SerialPort& port = comPort(call, call.args[0]);
    return port.isOpen() && port.write(call.text(2)) ? 1.0 : 0.0;
}

double GetCOM(const CallArgs& call) {
    SerialPort& port = comPort(call, call.args[1]);
    if (!port.isOpen()) return 0.0;
    std::string received;
    port.readAvailable(received);
    call.parser->ucSetVariableValueStr(basic::toLong(call.args[0]), received);
    return 1.0;
}

double CloseCOM(const CallArgs& call) {
    comPort(call, call.args[0]).close();
    return 0.0;
}

constexpr LibraryEntry kFileFunctions[] = {
    fn("GetFileName(1)", GetFileName), hook("GetFileName"),
    fn("FileExists(f$)", FileExists),
    fn("OpenFile(txt$='', f$='', handle=1)", OpenFile),
    fn("ReadFromFile(pos=1, handle=1)", ReadFromFile),
    fn("WriteToFile(val=0, pos=1, handle=1)", WriteToFile),
    fn("OpenCOM(Com=1, baud=9600, parity$='N', Bits=8, stop=1)", OpenCOM),
    fn("SendCOM(Com=1, str$='123')", SendCOM),
    fn("CloseCOM(Com)", CloseCOM),
    fn("GetCOM(str, Com=1)", GetCOM), hook("GetCOM"),
};

}  // namespace

std::span<const LibraryEntry> fileFunctions() { return kFileFunctions; }

}  // namespace veltmark::userfunc
