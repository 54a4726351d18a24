/*
 * Runs a File module: a byte array kept in its record, stepped one address per clock edge and put
 * on the bus as a 7-bit value. A status byte at the module's status offset marks first,
 * before-last, last and high-bit. Data reaches the record through takeData from a file, clipboard
 * text or a generated fill, each capped at kMaxDataBytes. takeData restarts at address 0 and
 * forces the next update to send.
 */
#include "modules/files/Sfile.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "platform/FileBytes.h"
#include "platform/Windows1252.h"

namespace veltmark {
namespace {

constexpr std::uint8_t kStatusFirst = 2;
constexpr std::uint8_t kStatusLast = 3;
constexpr std::uint8_t kStatusBeforeLast = 1;
constexpr std::uint8_t kStatusHighBit = 4;

// Last wins over before-last, which wins over first: with end 1, address 0 reads before-last. Bit
// 4 is added for bytes 128 and up, whose top bit the bus value drops, so byte 200 at the end gives
// 3 | 4 = 7.
std::uint8_t statusOf(std::int32_t address, std::int32_t end, std::uint8_t byte) {
    std::uint8_t s = 0;
    if (address == end)
        s = kStatusLast;
    else if (address == end - 1)
        s = kStatusBeforeLast;
    else if (address == 0)
        s = kStatusFirst;
    return byte >= 128 ? s | kStatusHighBit : s;
}

// A whole number from text as a dialog box holds it (blanks around it allowed); none when it is no number.
std::optional<double> numberIn(std::string_view text) {
    const std::string s(text);
    const char* begin = s.c_str();
    char* end = nullptr;
    const double v = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(v)) return std::nullopt;
    while (*end == ' ' || *end == '\t') ++end;
    if (*end != '\0') return std::nullopt;
    // Rounded to the nearest whole number: "12.6" gives 13.
    return std::nearbyint(v);
}

std::string tooLarge(const std::filesystem::path& path) {
    return "Unable to Load: " + path.string() + "\nA File module holds at most 16 MiB.";
}

}  // namespace

void SfileInstance::takeData(std::vector<std::uint8_t>&& bytes) {
    // Empty data is ignored, so the record always keeps at least one byte and a valid EndAdr.
    if (bytes.empty()) return;
    SfileRecord& r = rec();
    r.Data = std::move(bytes);
    r.EndAdr = static_cast<std::int32_t>(r.Data.size() - 1);
    address_ = 0;
    // The bus shows the new first byte at the next update, even when address 0 was shown already.
    shown_ = -1;
}

void SfileInstance::newData(const NewDataRequest& request) {
    if (request.size < 1) return;
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(request.size), 0);
    // A fill value of 0 leaves every byte at 0, whatever fill was asked for.
    if (request.value != 0) {
        switch (request.fill) {
        case NewDataFill::Value: std::fill(bytes.begin(), bytes.end(), request.value); break;
        case NewDataFill::Random: engine_.ranFunTable.FillRandomBytes(bytes, request.value); break;
        case NewDataFill::RandomWalk: engine_.ranFunTable.FillSmoothRandomBytes(bytes, request.value); break;
        }
    }
    takeData(std::move(bytes));
}

// A new record holds no data yet: it starts with two bytes of 0. A loaded one keeps its end address within
// its data, whatever the file said.
void SfileInstance::Form_Load() {
    SfileRecord& r = rec();
    if (r.Data.empty()) {
        r.Data.assign(2, 0);
        r.EndAdr = 1;
    }
    r.EndAdr = std::clamp<std::int32_t>(r.EndAdr, 0, static_cast<std::int32_t>(r.Data.size() - 1));
    address_ = 0;
    shown_ = -1;
}

void SfileInstance::stepAddress() {
    if (input(kReset) != 0) {
        address_ = 0;
        return;
    }
    const std::uint8_t clock = input(kClock);
    if (clock == 0) {
        clockHigh_ = false;
        return;
    }
    // Steps only on the rising edge of Clock, except at kTurbo, which steps on every update while
    // held. Reset is checked first and holds address 0 for as long as it is non-zero.
    if (clockHigh_ && clock != kTurbo) return;
    clockHigh_ = true;
    // Hold still marks the clock as high, so releasing Hold during a high clock does not step.
    if (input(kHold) != 0) return;
    const std::int32_t end = rec().EndAdr;
    if (input(kReverse) != 0)
        address_ = address_ > 0 ? address_ - 1 : end;
    else
        address_ = address_ < end ? address_ + 1 : 0;
}

void SfileInstance::UpdateModule() {
    stepAddress();
    // Nothing is sent while the address stays put, so the bus keeps its value and status.
    if (address_ == shown_) return;
    shown_ = address_;
    const std::uint8_t b = rec().Data[static_cast<std::size_t>(address_)];
    send(b & 127);
    status_ = statusOf(address_, rec().EndAdr, b);
    bus_[busAddress() + FileRecordHead::kStatusOffset] = status_;
}

SfileInstance* fileModule(Engine& engine, int index) {
    auto* type = dynamic_cast<Sfile*>(engine.type(TypeId::Sfile));
    if (!type || index < 0 || index >= type->slotCount()) return nullptr;
    return type->at(index);
}

std::optional<std::vector<std::uint8_t>> readDataFile(Engine& engine, const std::filesystem::path& path) {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(path, ec);
    // A size that cannot be read is not refused here; readFileBytes, given the same cap, then
    // decides.
    if (!ec && size > SfileInstance::kMaxDataBytes) {
        engine.observer().showMessage(tooLarge(path));
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    if (!readFileBytes(path, SfileInstance::kMaxDataBytes, bytes) || bytes.empty()) {
        engine.observer().showMessage("Unable to Load: " + path.string());
        return std::nullopt;
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> dataFromText(Engine& engine, std::string_view utf8) {
    const std::string text = toWindows1252(utf8);
    // The cap applies to the text after conversion to Windows-1252, which is the bytes actually
    // stored.
    if (text.size() > SfileInstance::kMaxDataBytes) {
        engine.observer().showMessage(tooLarge("Clipboard"));
        return std::nullopt;
    }
    if (text.empty()) {
        engine.observer().showMessage("Unable to Load: Clipboard");
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(text.begin(), text.end());
}

NewDataRequest readNewDataTexts(std::string_view size, std::string_view value, NewDataFill fill) {
    NewDataRequest r;
    r.fill = fill;
    constexpr double kMax = static_cast<double>(SfileInstance::kMaxDataBytes);
    // A size that is no number gives 128, and a negative one counts by its absolute value, so
    // "-300" gives 300. A size above the cap is cut to it with capped set, and zero passes through
    // for newData to ignore.
    const double n = std::fabs(numberIn(size).value_or(128.0));
    r.capped = n > kMax;
    r.size = static_cast<std::int32_t>(std::min(n, kMax));
    // A fill value that is no number gives 0, and 300 is clamped to 255.
    r.value = static_cast<std::uint8_t>(std::clamp(numberIn(value).value_or(0.0), 0.0, 255.0));
    return r;
}

}  // namespace veltmark
