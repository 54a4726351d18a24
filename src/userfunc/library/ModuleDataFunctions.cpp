// Functions that reach into other modules' data: matrix cells, the numbered tables, File module bytes,
// UF Sliders and the UFO mouse pad; and the links that let the text sets reach File modules and Info Boxes.
// Instances are addressed by their index in their type's list. Where an index is masked or wrapped, that
// rule is kept; any other index outside its range, or one without a live instance, gives 0.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "engine/Engine.h"
#include "modules/display/Info.h"
#include "modules/files/Sfile.h"
#include "modules/matrix/MatrixCells.h"
#include "userfunc/library/LibraryTable.h"
#include "userfunc/library/LiveInstance.h"
#include "userfunc/library/UserFunctions.h"
#include "userfunc/modules/UFO.h"
#include "userfunc/modules/UFSldr.h"

namespace veltmark::userfunc {

namespace {

// Gives the text sets the bytes of the File module at an index, cut to EndAdr + 1 bytes and never
// more than the data holds. With EndAdr 99 the span is 100 bytes, and an EndAdr of -1 or less
// gives an empty span, as does a missing module.
struct FileModuleLink final : FileModuleData {
    explicit FileModuleLink(Engine& e) : engine(e) {}
    std::span<std::uint8_t> data(int index) override {
        SfileInstance* file = fileModule(engine, index);
        if (file == nullptr) return {};
        const std::span<std::uint8_t> bytes = file->data();
        const auto end = static_cast<std::size_t>(std::max(file->EndAdr(), -1) + 1);
        return bytes.first(std::min(end, bytes.size()));
    }
    Engine& engine;
};

struct InfoBoxLink final : InfoBoxTexts {
    explicit InfoBoxLink(Engine& e) : engine(e) {}
    InfoInstance* box(int index) { return liveInstance<Info>(engine, TypeId::Info, index); }
    // A missing box returns false and leaves out unchanged.
    bool text(int index, std::string& out) override {
        InfoInstance* b = box(index);
        if (b == nullptr) return false;
        out = b->text();
        return true;
    }
    // writeText leaves the patch's modified flag as it was, so the user's later typing still marks it.
    bool setText(int index, std::string_view text) override {
        InfoInstance* b = box(index);
        if (b == nullptr) return false;
        b->writeText(std::string(text));
        return true;
    }
    Engine& engine;
};

// Matrix cells: mid, row and col must address the grid.
template <MatrixSize S>
double readCell(const CallArgs& call) {
    const MatrixShape& shape = shapeOf(S);
    const std::int32_t mid = basic::toLong(call.args[0]), row = basic::toLong(call.args[1]),
                       col = basic::toLong(call.args[2]);
    // The argument order is mid, row, col, but cell takes the column before the row.
    if (mid < 0 || mid >= MatrixCells::kInstances || row < 0 || row >= shape.rows || col < 0 || col >= shape.columns)
        return 0.0;
    return library(call).engine.state<MatrixCells>().cell(S, mid, col, row);
}

template <MatrixSize S>
double writeCell(const CallArgs& call) {
    const MatrixShape& shape = shapeOf(S);
    const std::int32_t mid = basic::toLong(call.args[0]), row = basic::toLong(call.args[1]),
                       col = basic::toLong(call.args[2]);
    if (mid < 0 || mid >= MatrixCells::kInstances || row < 0 || row >= shape.rows || col < 0 || col >= shape.columns)
        return 0.0;
    // Stores the value masked to 0..127 but returns the argument unmasked: 200 stores 72 and
    // returns 200.
    const auto value = static_cast<std::uint8_t>(basic::toLong(call.args[3]) & 127);
    library(call).engine.state<MatrixCells>().writeCell(S, mid, col, row, value);
    return call.args[3];
}

template <MatrixSize S>
double frozenCell(const CallArgs& call) {
    // The mid wraps to 0..127 instead of being refused; a frozen grid gives -1.
    return library(call).engine.state<MatrixCells>().frozen(S, basic::toLong(call.args[0]) & 127) ? -1.0 : 0.0;
}

double RTbl(const CallArgs& call) {
    // Both table and step wrap to 0..127, so step 130 reads step 2.
    return library(call).engine.tables.Tables.value(basic::toLong(call.args[0]) & 127, basic::toLong(call.args[1]) & 127);
}

double WTbl(const CallArgs& call) {
    library(call).engine.tables.Tables.value(basic::toLong(call.args[0]) & 127, basic::toLong(call.args[1]) & 127) =
        static_cast<std::uint8_t>(basic::toLong(call.args[2]) & 127);
    // As with writeCell, the masked value is stored and the raw argument returned.
    return call.args[2];
}

// The File instance of mid And 127, and the byte at |step| wrapped into 0 .. EndAdr.
SfileInstance* fileOf(const CallArgs& call) {
    SfileInstance* file = liveInstance<Sfile>(library(call).engine, TypeId::Sfile, basic::toLong(call.args[0]) & 127);
    // A file whose EndAdr is below 0 counts as none, so the modulus in fileByte is always at least
    // 1.
    return file != nullptr && file->EndAdr() >= 0 ? file : nullptr;
}

std::uint8_t* fileByte(const CallArgs& call) {
    SfileInstance* file = fileOf(call);
    if (file == nullptr) return nullptr;
    const std::int64_t step = basic::toLong(std::fabs(call.args[1]));
    // With EndAdr 9, step -23 becomes 23 and then address 3.
    const auto address = static_cast<std::size_t>(step % (static_cast<std::int64_t>(file->EndAdr()) + 1));
    const std::span<std::uint8_t> data = file->data();
    // An address past the bytes actually held gives none, which reads as 0 and writes nothing.
    return address < data.size() ? &data[address] : nullptr;
}

double RFile(const CallArgs& call) {
    const std::uint8_t* byte = fileByte(call);
    return byte != nullptr ? *byte : 0.0;
}

double WFile(const CallArgs& call) {
    std::uint8_t* byte = fileByte(call);
    if (byte == nullptr) return 0.0;
    *byte = static_cast<std::uint8_t>(basic::toLong(call.args[2]) & 255);
    // Returns the byte as stored after masking, not the argument.
    return *byte;
}

double FFile(const CallArgs& call) {
    const SfileInstance* file = fileOf(call);
    // A one-byte file, whose EndAdr is 0, also gives 0.
    return file != nullptr ? file->EndAdr() : 0.0;
}

// The UF Sliders instance of mid and slider num, or none; the panel redraws from the record on its next read.
struct Slider {
    UFSldrInstance* bank = nullptr;
    int num = 0;
};

Slider sliderOf(const CallArgs& call) {
    const std::int32_t num = basic::toLong(call.args[1]);
    // A slider number outside 0..kUFSliders-1 gives a Slider whose bank is null; liveInstance
    // checks the mid.
    if (num < 0 || num >= kUFSliders) return {};
    return {liveInstance<UFSldr>(library(call).engine, TypeId::UFSldr, basic::toLong(call.args[0])), num};
}

double GetSlider(const CallArgs& call) {
    const Slider s = sliderOf(call);
    return s.bank != nullptr ? s.bank->reading(s.num) : 0.0;
}

double PutSlider(const CallArgs& call) {
    const Slider s = sliderOf(call);
    if (s.bank == nullptr) return 0.0;
    UFSliderRecord& r = s.bank->rec();
    const auto i = static_cast<std::size_t>(s.num);
    // Stores the argument with the slider's offset removed and divided by its scale: with offset
    // 10 and scale 2, a value of 30 stores 10.
    r.SliderValue[i] = (basic::toSingle(call.args[2]) - r.SliderOffset[i]) / r.SliderScale[i];
    return 0.0;
}

double SliderRange(const CallArgs& call) {
    const Slider s = sliderOf(call);
    // Written with not so that NaN is refused along with any range below 0.1; a refused call
    // changes nothing.
    if (s.bank == nullptr || !(call.args[2] >= 0.1)) return 0.0;
    UFSliderRecord& r = s.bank->rec();
    const auto i = static_cast<std::size_t>(s.num);
    r.SliderScale[i] = std::fabs(basic::toSingle(call.args[2]));
    r.SliderOffset[i] = basic::toSingle(call.args[3]);
    return 0.0;
}

double UFOMouse(const CallArgs& call) {
    const UFOInstance* pad = liveInstance<UFO>(library(call).engine, TypeId::UCalc7, basic::toLong(call.args[0]));
    // A mid such as -0.4 rounds to index 0, and this check still refuses it.
    if (pad == nullptr || call.args[0] < 0.0) return 0.0;
    const double what = call.args[1];
    // Only the exact values 0 to 4 select a field, so 1.5 gives 0.
    if (what == 0.0) return pad->MouseFlag;
    if (what == 1.0) return pad->MouseButton;
    if (what == 2.0) return pad->MouseShift;
    if (what == 3.0) return pad->MouseX;
    if (what == 4.0) return pad->MouseY;
    return 0.0;
}

// Entries are registered in the order listed, each array forming its own group.
constexpr LibraryEntry kSliderFunctions[] = {
    fn("GetSlider(2)", GetSlider),
    fn("PutSlider(mid, num, val)", PutSlider),
    fn("SliderRange(mid, num, rng=127, ofst=0)", SliderRange),
};

constexpr LibraryEntry kUFOFunctions[] = {
    fn("UFOMouse(2)", UFOMouse),
};

using enum MatrixSize;
constexpr LibraryEntry kModuleDataFunctions[] = {
    fn("R16x8(mid,row,col)", readCell<M16x8>),
    fn("W16x8(mid,row,col,val)", writeCell<M16x8>),
    fn("F16x8(1)", frozenCell<M16x8>),
    fn("R16x4(mid,row,col)", readCell<M16x4>),
    fn("W16x4(mid,row,col,val)", writeCell<M16x4>),
    fn("F16x4(1)", frozenCell<M16x4>),
    fn("R12x8(mid,row,col)", readCell<M12x8>),
    fn("W12x8(mid,row,col,val)", writeCell<M12x8>),
    fn("R8x8(mid,row,col)", readCell<M8x8>),
    fn("W8x8(mid,row,col,val)", writeCell<M8x8>),
    fn("F8x8(1)", frozenCell<M8x8>),
    fn("R8x4(mid,row,col)", readCell<M8x4>),
    fn("W8x4(mid,row,col,val)", writeCell<M8x4>),
    fn("F8x4(1)", frozenCell<M8x4>),
    fn("R4x4(mid,row,col)", readCell<M4x4>),
    fn("W4x4(mid,row,col,val)", writeCell<M4x4>),
    fn("F4x4(1)", frozenCell<M4x4>),
    fn("RTbl(2)", RTbl),
    fn("WTbl(tbl,stp,val)", WTbl),
    fn("RFile(2)", RFile),
    fn("WFile(mid,stp,val)", WFile),
    fn("FFile(1)", FFile),
};

}  // namespace

std::span<const LibraryEntry> sliderFunctions() { return kSliderFunctions; }
std::span<const LibraryEntry> ufoFunctions() { return kUFOFunctions; }
std::span<const LibraryEntry> moduleDataFunctions() { return kModuleDataFunctions; }

void linkTextSetModules(UserFunctions& uf) {
    // Both links are objects from engine.state, so text-set lookups of File modules and Info Boxes
    // go through FileModuleLink and InfoBoxLink.
    uf.texts.fileModules = &uf.engine.state<FileModuleLink>();
    uf.texts.infoBoxes = &uf.engine.state<InfoBoxLink>();
}

}  // namespace veltmark::userfunc
