#pragma once
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/InstanceNames.h"
#include "engine/ModuleInstance.h"
#include "engine/ModuleTypeProcs.h"
#include "platform/RecordCodec.h"

namespace veltmark {

// One value-bus block holds 128 outputs, so a type holds at most 128 live instances.
inline constexpr int kMaxInstances = 128;

// Base of a type's instance class: gives it its record. A type declares
//     struct DivRecord : ModuleRecordHead { InputTable<2> In; ...; template <class IO> void visit(IO&); };
//     class DivInstance final : public Instance<DivRecord> { ... UpdateModule, PatchChange, PatchStore ... };
//     using Div = ModuleType<DivInstance>;
// and writes nothing else of the type protocol.
template <class R>
class Instance : public ModuleInstance {
public:
    using Record = R;

    Instance(Engine& engine, const TypeInfo& info, std::vector<R>& recs, std::int16_t index)
        : ModuleInstance(engine, info, index), recs_(recs) {}

    R& rec() { return recs_[mID]; }
    const R& rec() const { return recs_[mID]; }

protected:
    std::int16_t snapshot() const { return engine_.timers.CurrentSnapshot; }

private:
    std::vector<R>& recs_;  // the type's record array; it may grow, so records are reached by index
};

// A record that module files keep: it lists its fields once, for the reader and the writer alike.
template <class R>
concept FileRecord = requires(R r, RecordReader& in, RecordWriter& out) {
    r.visit(in);
    r.visit(out);
};

// An instance class that declares `static constexpr bool kUpdatesWhileOff = true;` is updated while
// disabled too, for a type whose disabled instances still act (a held Ball parks its ball).
template <class I>
concept UpdatesWhileOff = requires { requires I::kUpdatesWhileOff; };

// An instance class that declares its inputs in one table, `static constexpr InputDecl kInputs[]`: the type
// starts new instances' connections from it and hands it to the panels.
template <class I>
concept DeclaresInputs = requires { std::span<const InputDecl>(I::kInputs); };

// A record whose stored connections the type's RelinkInputs looks up again.
template <class R>
concept WithInputTable = requires(R r) { r.In.forEach(0, [](std::string&, std::int16_t&) {}); };

// How a type names its instances. Kept: Create writes the name into the record's Name and every later use
// reads it there, so a loaded instance keeps the name its file gave it. Rebuilt: the name is prefix and
// index wherever it is needed, and the record's Name is free for the panel's label settings. MapOnly: the
// instance is no source; only the module map names it, by the instance class's kMapPrefix and index.
// An instance class other than Kept declares `static constexpr Naming kNaming = Naming::Rebuilt;`.
enum class Naming : std::uint8_t { Kept, Rebuilt, MapOnly };

template <class I>
constexpr Naming namingOf() {
    if constexpr (requires { I::kNaming; })
        return I::kNaming;
    else
        return Naming::Kept;
}

// An instance class that declares `using FamilyState = MinusCarry;` shares that state with its family: it
// is made when the type is installed and reached as engine_.state<MinusCarry>() (StateSlots).
template <class I>
concept WithFamilyState = requires { typename I::FamilyState; };

// A type's instances, one place per slot. The places lie in blocks of 16 slots in slot order, so that the
// tick, which walks the instances in slot order, reads them one after another through memory, and an
// instance keeps its address while slots are added.
template <class Inst>
class InstanceSlots {
public:
    InstanceSlots() = default;
    InstanceSlots(const InstanceSlots&) = delete;
    InstanceSlots& operator=(const InstanceSlots&) = delete;
    ~InstanceSlots() { clear(); }

    std::size_t size() const { return made_.size(); }
    Inst* operator[](std::size_t slot) const { return made_[slot]; }

    // Adds free slots up to n, or drops the instances and slots from n on.
    void resize(std::size_t n) {
        for (std::size_t i = n; i < made_.size(); ++i) destroy(i);
        made_.resize(n, nullptr);
        while (blocks_.size() * kBlock < n) blocks_.push_back(std::make_unique<Block>());
    }
    void clear() { resize(0); }

    template <class... Args>
    Inst& make(std::size_t slot, Args&&... args) {
        destroy(slot);
        void* place = blocks_[slot / kBlock]->bytes + (slot % kBlock) * sizeof(Inst);
        made_[slot] = new (place) Inst(std::forward<Args>(args)...);
        return *made_[slot];
    }
    void destroy(std::size_t slot) {
        if (!made_[slot]) return;
        made_[slot]->~Inst();
        made_[slot] = nullptr;
    }

private:
    static constexpr std::size_t kBlock = 16;
    struct Block {
        alignas(Inst) std::byte bytes[kBlock * sizeof(Inst)];
    };
    std::vector<std::unique_ptr<Block>> blocks_;
    std::vector<Inst*> made_;  // per slot, null for a free one
};

// The generic implementation of the type protocol over a type's record and instance classes.
// Recs holds every slot's record (what a module file carries); Forms the live instances, parallel to it,
// empty for a free slot. Both start with one free slot, so the first instance gets index 0.
template <class Inst>
class ModuleType final : public ModuleTypeProcs {
public:
    using Instance = Inst;
    using Record = typename Inst::Record;
    static constexpr Naming kNaming = namingOf<Inst>();

    ModuleType(Engine& engine, TypeId id) : Recs(1), engine_(engine), info_(typeInfo(id)) {
        Forms.resize(1);
        if constexpr (WithFamilyState<Inst>) engine.state<typename Inst::FamilyState>();
        if constexpr (DeclaresInputs<Inst>) {
            static_assert(declaredInOrder(Inst::kInputs), "inputs in index order, each starting on Off, On or mid");
            static_assert(std::size(Inst::kInputs) == decltype(Record::In)::kInputCount,
                          "one declared input per stored connection");
        }
    }

    std::vector<Record> Recs;
    InstanceSlots<Inst> Forms;

    const TypeInfo& info() const override { return info_; }
    std::span<const InputDecl> inputs() const override {
        if constexpr (DeclaresInputs<Inst>)
            return Inst::kInputs;
        else
            return {};
    }
    bool HasInstances() const override { return hasInstances_; }
    int slotCount() const override { return static_cast<int>(Recs.size()); }
    ModuleRecordHead& head(int index) override { return Recs[index]; }
    ModuleInstance* instance(int index) override { return Forms[index]; }
    Inst* at(int index) { return Forms[index]; }

    void Create() override {
        if (liveCount() >= kMaxInstances) {
            engine_.observer().showMessage(std::string(info_.caption) +
                                           ": no room for another one; 128 is the most of one module type.");
            return;
        }
        ModLists& lists = engine_.modLists;
        const std::int16_t i = AllocIndex();
        Record& r = Recs[i];
        if constexpr (kNaming == Naming::Kept) r.Name = instanceName(info_, i);
        r.Priority = 0;
        r.InUse = -1;
        r.On = -1;
        r.Page = lists.CurrentPage;
        Inst& inst = *Forms[i];
        startInputs(inst);
        inst.Form_Load();
        engine_.modIDs.LastCreatedType = info_.id;
        if (lists.PlaceAtMouse) {
            inst.Top = lists.NewPanelY;
            inst.Left = lists.NewPanelX;
            lists.PlaceAtMouse = false;
        }
        inst.Visible = true;
        hasInstances_ = true;
        engine_.observer().instanceCreated(info_.id, i);
        if (info_.hasValueSource()) {
            const std::int16_t n = lists.AllocModuleNumber();
            r.ModNum = n;
            lists.ModNames[n] = nameOf(i);
            lists.ModCode[n] = info_.busAddress(i);
            lists.AddModuleName(n);
            lists.ResetInputsAll();
        } else {
            inst.ResetInputs();
            engine_.utilities.SetModified(true);
        }
        inst.SetSnapshotDefaults();
        storeStartingInputs(r);
        relist();
    }

    void Unload(std::int16_t index) override {
        ModLists& lists = engine_.modLists;
        if (lists.Closing || index < 0 || index >= slotCount() || !Recs[index].live()) return;
        if (Forms[index]) Forms[index]->Silence();
        if (info_.hasValueSource()) {
            lists.RemoveModuleName(Recs[index].ModNum);
            // The record's own number is given back; a lookup by name could miss and free " Off (0)".
            lists.ModNames[Recs[index].ModNum] = std::string(kFreeName);
            lists.ValueBus[info_.busAddress(index)] = 0;
        }
        Recs[index] = Record{};
        Forms.destroy(index);
        relist();
        engine_.observer().instanceRemoved(info_.id, index);
        if (info_.hasValueSource())
            lists.ResetInputsAll();
        else
            engine_.utilities.SetModified(true);
    }

    std::int16_t AllocIndex() override {
        std::size_t i = 0;
        while (i < Recs.size() && Recs[i].live()) ++i;
        if (i >= static_cast<std::size_t>(kMaxInstances)) return -1;
        if (i == Recs.size()) {
            Recs.emplace_back();
            Forms.resize(Forms.size() + 1);
        }
        Recs[i] = Record{};
        startInstance(i);
        return static_cast<std::int16_t>(i);
    }

    void Update(std::int16_t pass) override {
        if (!runs(pass)) return;
        for (Inst* inst : runs_[pass + 1]) inst->UpdateModule();
    }

    bool Runs(std::int16_t pass) const override { return runs(pass) && !runs_[pass + 1].empty(); }

    void RelinkInputs() override {
        if constexpr (WithInputTable<Record>) {
            // Snapshot 0 holds the panels' connections even in a patch without snapshots, whose load
            // recalls it.
            const int snapshots = std::max<int>(engine_.timers.SnapshotCount, 1);
            if (!hasInstances_) return;
            const ModLists& lists = engine_.modLists;
            for (Record& r : Recs) {
                if (!r.live()) continue;
                for (int s = 0; s < snapshots; ++s) {
                    r.In.forEach(s, [&](std::string& name, std::int16_t& pos) {
                        const int p = lists.findSorted(name);
                        if (p >= 0) {
                            pos = static_cast<std::int16_t>(p);
                        } else {
                            pos = 0;
                            name = lists.SortedNames[0];
                        }
                    });
                }
            }
        }
    }

    void PatchChangeEach() override { forEachLive([](Inst& inst) { inst.PatchChange(); }); }
    void PatchStoreEach() override { forEachLive([](Inst& inst) { inst.PatchStore(); }); }
    void ResetInputsEach() override { forEachLive([](Inst& inst) { inst.ResetInputs(); }); }

    // Also empties records that a load read but did not turn into instances.
    void ClearAll() override {
        if (!hasInstances_ && Recs.size() == 1) return;
        forEachLive([](Inst& inst) { inst.Silence(); });
        for (std::size_t i = 0; i < Forms.size(); ++i)
            if (Forms[i]) engine_.observer().instanceRemoved(info_.id, static_cast<int>(i));
        hasInstances_ = false;
        Recs.assign(1, Record{});
        Forms.clear();
        Forms.resize(1);
        relist();
    }

    void ShowPage() override {
        const std::int16_t page = engine_.modLists.CurrentPage;
        forEachLive([&](Inst& inst) {
            const bool shown = Recs[inst.mID].Page == page;
            if (inst.Visible == shown) return;
            inst.Visible = shown;
            engine_.observer().instanceVisibilityChanged(info_.id, inst.mID);
        });
    }

    int CountForSave() override {
        if (!hasInstances_ || liveCount() == 0) return 0;
        SaveFormState();
        return slotCount();
    }

    void SaveFormState() override {
        for (std::size_t i = 0; i < Recs.size(); ++i) {
            if (!Forms[i]) continue;
            Recs[i].Top = Forms[i]->Top;
            Recs[i].Left = Forms[i]->Left;
        }
    }

    bool ReadRecords(RecordReader& in, int count) override {
        if constexpr (FileRecord<Record>) {
            std::vector<Record> recs(static_cast<std::size_t>(count));
            for (Record& r : recs) {
                r.visit(in);
                if (!in.ok()) return false;
            }
            Recs = std::move(recs);
            relist();
            return true;
        } else {
            return false;
        }
    }

    bool WriteRecords(RecordWriter& out, int count) override {
        if constexpr (FileRecord<Record>) {
            if (count > slotCount()) return false;
            for (int i = 0; i < count; ++i) Recs[i].visit(out);
            return true;
        } else {
            return false;
        }
    }

    void CreateFromRecords(int count) override {
        if (count <= 0) return;
        ModLists& lists = engine_.modLists;
        Recs.resize(count);
        Forms.clear();
        Forms.resize(count);
        for (int i = 0; i < count; ++i) {
            Record& r = Recs[i];
            if (!r.live()) continue;
            Inst& inst = startInstance(i);
            inst.Top = r.Top;
            inst.Left = r.Left;
            startInputs(inst);
            inst.Form_Load();
            hasInstances_ = true;
            if (info_.hasValueSource()) {
                const std::int16_t n = lists.AllocModuleNumber();
                r.ModNum = n;
                lists.ModNames[n] = nameOf(i);
                lists.ModCode[n] = info_.busAddress(i);
            }
            engine_.observer().instanceCreated(info_.id, i);
        }
        relist();
    }

    void PostLoad() override {
        if (!info_.hasValueSource()) return;
        for (Record& r : Recs)
            if (r.live()) engine_.modLists.AddModuleName(r.ModNum);
    }

    std::int16_t MapList(std::vector<std::string>& names, std::vector<std::int16_t>& pages) override {
        std::int16_t count = 0;
        if (!hasInstances_) return 0;
        for (std::size_t i = 0; i < Recs.size(); ++i) {
            if (!Recs[i].live()) continue;
            names.push_back(nameOf(i));
            pages.push_back(Recs[i].Page);
            ++count;
        }
        return count;
    }

    void MapAct(std::string_view name, std::int16_t action, std::int16_t page) override {
        if (!hasInstances_ || action < 0 || action > 3) return;
        for (std::size_t i = 0; i < Recs.size(); ++i) {
            Record& r = Recs[i];
            if (!r.live() || nameOf(i) != name) continue;
            switch (action) {
            case 0: r.Page = page; break;
            case 1: Unload(static_cast<std::int16_t>(i)); break;
            case 2: SetEnabled(static_cast<int>(i), false); break;
            case 3: SetEnabled(static_cast<int>(i), true); break;
            }
            if (action >= 2) engine_.observer().instanceChanged(info_.id, static_cast<int>(i));
        }
    }

    bool SetEnabled(int index, bool on) override {
        if (index < 0 || index >= slotCount() || !Recs[index].live()) return false;
        const std::int16_t value = on ? -1 : 0;
        if (Recs[index].On == value) return false;
        if (!on && Forms[index]) Forms[index]->Silence();
        Recs[index].On = value;
        relist();
        return true;
    }

    bool SetPriority(int index, std::int16_t pass) override {
        if (index < 0 || index >= slotCount() || !Recs[index].live() || Recs[index].Priority == pass) return false;
        Recs[index].Priority = pass;
        relist();
        return true;
    }

    // The name of the instance in slot i, as the name tables and the module map know it.
    std::string nameOf(std::size_t i) const {
        if constexpr (kNaming == Naming::Rebuilt)
            return instanceName(info_, static_cast<int>(i));
        else if constexpr (kNaming == Naming::MapOnly)
            return std::string(Inst::kMapPrefix) + std::to_string(i + 1);
        else
            return Recs[i].Name;
    }

private:
    static bool runs(std::int16_t pass) { return pass >= kEveryInstance && pass < kPasses; }

    // Rebuilds the run lists from the records; every change of a slot's InUse, On or Priority ends here.
    void relist() {
        for (std::vector<Inst*>& run : runs_) run.clear();
        // Records read from a file have no instances yet: Forms is shorter until CreateFromRecords.
        const std::size_t n = std::min(Recs.size(), Forms.size());
        for (std::size_t i = 0; i < n; ++i) {
            const Record& r = Recs[i];
            if (!r.live() || !Forms[i] || (r.On == 0 && !UpdatesWhileOff<Inst>)) continue;
            runs_[0].push_back(Forms[i]);
            if (r.Priority >= 0 && r.Priority < kPasses) runs_[r.Priority + 1].push_back(Forms[i]);
        }
        engine_.modLists.RunListsChanged();
    }

    // A new or loaded instance's inputs read their declared sources until a snapshot recall says otherwise.
    void startInputs(Inst& inst) {
        if constexpr (DeclaresInputs<Inst>) {
            const std::span<InputLink> links = inst.inputLinks();
            for (const InputDecl& in : Inst::kInputs)
                links[in.index] = InputLink{in.source, engine_.modLists.SortedCodes[in.source]};
        }
    }

    // A new record holds the sources declared for every snapshot in each of them.
    void storeStartingInputs(Record& r) {
        if constexpr (DeclaresInputs<Inst>) {
            for (const InputDecl& in : Inst::kInputs) {
                if (in.start != InputStart::EverySnapshot) continue;
                const std::string& name = engine_.modLists.SortedNames[in.source];
                for (int s = 0; s < kSnapshots; ++s) {
                    r.In.pos(in.index, s) = in.source;
                    r.In.name(in.index, s) = name;
                }
            }
        }
    }

    // Gives slot i a fresh instance. Its bus value starts at 0, the output every instance's own state starts
    // from, so an instance in a reused slot never mistakes its predecessor's last output for its own.
    Inst& startInstance(std::size_t i) {
        Inst& inst = Forms.make(i, engine_, info_, Recs, static_cast<std::int16_t>(i));
        if (info_.hasValueSource()) engine_.modLists.ValueBus[info_.busAddress(static_cast<int>(i))] = 0;
        return inst;
    }

    template <class F>
    void forEachLive(F&& f) {
        if (!hasInstances_) return;
        for (std::size_t i = 0; i < Recs.size(); ++i)
            if (Recs[i].live() && Forms[i]) f(*Forms[i]);
    }

    int liveCount() const {
        int n = 0;
        for (const Record& r : Recs) n += r.live() ? 1 : 0;
        return n;
    }

    Engine& engine_;
    const TypeInfo& info_;
    bool hasInstances_ = false;
    // What the tick reads instead of the records: at pass + 1 the instances Update(pass) updates, in slot
    // order; the enabled live ones, and the disabled ones too for a type that updates while off.
    std::array<std::vector<Inst*>, kPasses + 1> runs_;
};

}  // namespace veltmark
