#pragma once
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/InputFrame.h"
#include "modules/random/FileRecordHead.h"

namespace veltmark {

// The head with the end address, per snapshot the four connections, then the data with its bounds.
struct SfileRecord : FileRecordHead {
    InputTable<4> In;
    std::vector<std::uint8_t> Data;

    template <class IO>
    void visit(IO& io) {
        visitFileHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.growable(Data);
    }
};

// How "N" fills a new data set.
enum class NewDataFill : std::uint8_t { Value, Random, RandomWalk };

// What the new-sequence dialog hands back, its texts already read.
struct NewDataRequest {
    std::int32_t size = 128;
    std::uint8_t value = 0;
    NewDataFill fill = NewDataFill::Value;
    bool capped = false;  // the size asked for was over the most a data set may hold
};

// File: plays its data one byte per clock edge (every update while the clock is 126), forwards or, with
// Reverse, backwards, wrapping at both ends; Reset holds at address 0, Hold spends edges without moving.
// Beside the output (the byte And 127) it writes a status byte one block further on: 2 at the first
// address, 3 at the last, 1 one before it, plus 4 when the byte's high bit is set.
class SfileInstance final : public InputFrame<SfileRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kClock, kReverse, kReset, kHold };
    static constexpr InputDecl kInputs[] = {
        {kClock, "Clk", " Clock", "Strobe to process; Turbo (126)  = continuous", 0},
        {kReverse, "Rev", " Reverse", "Reverse step direction", 1},
        {kReset, "Rst", " Reset", "Reset to start of sequence and hold.", 2},
        {kHold, "Hold", " Hold", "Hold without reseting address.", 3},
    };
    static constexpr std::uint8_t kTurbo = 126;
    // The most bytes one data set holds, whether made, read from a file or pasted.
    static constexpr std::size_t kMaxDataBytes = 16u << 20;

    // Engine lock held. The data, read and written in place by other modules and user functions: bytes
    // 0 .. EndAdr(); writing one neither resizes the data nor moves the address.
    std::span<std::uint8_t> data() { return rec().Data; }
    std::int32_t EndAdr() const { return rec().EndAdr; }
    std::int32_t address() const { return address_; }
    std::uint8_t status() const { return status_; }

    // Replaces the data by bytes (at least one) and plays them from address 0.
    void takeData(std::vector<std::uint8_t>&& bytes);
    // "N": a new data set of request.size bytes, all request.value or drawn up to it.
    void newData(const NewDataRequest& request);

    void Form_Load() override;
    void UpdateModule() override;

private:
    void stepAddress();

    std::int32_t address_ = 0;
    std::int32_t shown_ = -1;  // the address whose byte was last written to the bus
    bool clockHigh_ = false;
    std::uint8_t status_ = 0;
};

using Sfile = ModuleType<SfileInstance>;

// The File module with instance index `index` (named "File-" + (index + 1)), or none: how the Test module
// and the user functions reach its data and EndAdr. Engine lock held.
SfileInstance* fileModule(Engine& engine, int index);

// Reads a whole file as raw bytes for a File module, without the engine lock: none (the user told
// "Unable to Load: " + path through the engine's observer) when it cannot be read, is empty or is larger
// than a data set may be.
std::optional<std::vector<std::uint8_t>> readDataFile(Engine& engine, const std::filesystem::path& path);
// Clipboard text (UTF-8) as Windows-1252 bytes; none, with a message, when empty or too large.
std::optional<std::vector<std::uint8_t>> dataFromText(Engine& engine, std::string_view utf8);
// The new-sequence dialog's texts: a size that is no number gives 128, a negative one its absolute value;
// a value that is no number gives 0, others are clamped to 0..255. Sizes over the limit are capped.
NewDataRequest readNewDataTexts(std::string_view size, std::string_view value, NewDataFill fill);

}  // namespace veltmark
