#pragma once
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ModuleType.h"

namespace veltmark {

// A module type together with state that its whole family shares and that belongs to no one instance
// (the Minus borrows that the Carry modules read). The state is created with the type when the type is
// installed, cleared with the patch, and reached from the instances through their engine in O(1).
// State has patchCleared(). Everything else is the generic type's.
template <class Inst, class State>
class FamilyType final : public ModuleTypeProcs {
public:
    using Instance = Inst;
    using Record = typename Inst::Record;

    FamilyType(Engine& engine, TypeId id) : type_(engine, id), Recs(type_.Recs) {}

    State state;
    ModuleType<Inst>& type() { return type_; }

private:
    ModuleType<Inst> type_;  // before Recs, which refers into it

public:
    std::vector<Record>& Recs;
    Inst* at(int index) { return type_.at(index); }

    // The family state of the type installed under `id`, as its instances reach it.
    static State& of(Engine& engine, TypeId id) { return dynamic_cast<FamilyType&>(*engine.type(id)).state; }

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
        state.patchCleared();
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

}  // namespace veltmark
