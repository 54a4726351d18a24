#pragma once
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "modules/InputFrame.h"

namespace veltmark {

// The delay lines of the Delay instances, by instance index: 128 values and the position written last.
// Delay Taps read them, so a line outlives its Delay until a new one takes the index; the family clears
// them all with the patch, so no tap ever reads another patch's values.
struct DelayLines {
    struct Line {
        std::array<std::uint8_t, 128> Value{};
        std::uint8_t WriteIndex = 0;

        // The value d steps back, d taken modulo 128.
        std::uint8_t at(int d) const { return Value[(WriteIndex + d) & 127]; }
    };
    std::array<Line, 128> Lines{};

    void patchCleared() { Lines.fill(Line{}); }
};

// Its two connections, then per snapshot the step clock: 1 steps at every update, else every 32nd note.
struct DelayRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> TurboStep{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(TurboStep);
    }
};

// Delays its value by 0 to 127 steps on its own line: every update rewrites the line's write position,
// every step moves it on, so a position keeps the last value written before the step.
class DelayInstance final : public InputFrame<DelayRecord> {
public:
    using InputFrame::InputFrame;

    enum Input { kValue, kTime };
    static constexpr InputDecl kInputs[] = {
        {kValue, "Value", " Input", "Value to be delayed", 0},
        {kTime, "", " Input", "Delay time in 32nds or (turbo) ticks", 1},
    };

    // The box "Trb" as recalled or clicked: 1 steps at every update; a stored byte other than 0 or 1 is
    // kept until the box is clicked.
    std::uint8_t TurboStep = 0;

    bool turbo() const { return TurboStep == 1; }
    void setTurbo(bool on) { TurboStep = on ? 1 : 0; }

    // A new or loaded Delay starts its line at 0 and goes on from the line's write position.
    void Form_Load() override;
    void UpdateModule() override;
    void PatchChange() override {
        recallInputs();
        TurboStep = rec().TurboStep[snapshot()];
    }
    void PatchStore() override {
        storeInputs();
        rec().TurboStep[snapshot()] = TurboStep;
    }

private:
    DelayLines::Line* line_ = nullptr;
};

// The Delay type, which owns the delay lines of its family.
class DelayType final : public ModuleTypeProcs {
public:
    using Instance = DelayInstance;
    using Record = DelayRecord;

    DelayType(Engine& engine, TypeId id) : type_(engine, id), Recs(type_.Recs) {}

    DelayLines lines;
    // The lines of the Delay type installed in this engine.
    static DelayLines& linesOf(Engine& engine);

private:
    ModuleType<DelayInstance> type_;  // before Recs, which refers into it

public:
    std::vector<Record>& Recs;
    DelayInstance* at(int index) { return type_.at(index); }

    const TypeInfo& info() const override { return type_.info(); }
    std::span<const InputDecl> inputs() const override { return type_.inputs(); }
    void Create() override { type_.Create(); }
    void Unload(std::int16_t index) override { type_.Unload(index); }
    std::int16_t AllocIndex() override { return type_.AllocIndex(); }
    void Update(std::int16_t pass) override { type_.Update(pass); }
    void RelinkInputs() override { type_.RelinkInputs(); }
    void PatchChangeEach() override { type_.PatchChangeEach(); }
    void PatchStoreEach() override { type_.PatchStoreEach(); }
    void ResetInputsEach() override { type_.ResetInputsEach(); }
    void ClearAll() override {
        type_.ClearAll();
        lines.patchCleared();
    }
    void ShowPage() override { type_.ShowPage(); }
    int CountForSave() override { return type_.CountForSave(); }
    void SaveFormState() override { type_.SaveFormState(); }
    bool ReadRecords(RecordReader& in, int count) override { return type_.ReadRecords(in, count); }
    bool WriteRecords(RecordWriter& out, int count) override { return type_.WriteRecords(out, count); }
    void CreateFromRecords(int count) override { type_.CreateFromRecords(count); }
    void PostLoad() override { type_.PostLoad(); }
    std::int16_t MapList(std::vector<std::string>& names, std::vector<std::int16_t>& pages) override {
        return type_.MapList(names, pages);
    }
    void MapAct(std::string_view name, std::int16_t action, std::int16_t page) override {
        type_.MapAct(name, action, page);
    }
    bool SetEnabled(int index, bool on) override { return type_.SetEnabled(index, on); }
    bool HasInstances() const override { return type_.HasInstances(); }
    int slotCount() const override { return type_.slotCount(); }
    ModuleRecordHead& head(int index) override { return type_.head(index); }
    ModuleInstance* instance(int index) override { return type_.instance(index); }
};

using Delay = DelayType;

}  // namespace veltmark
