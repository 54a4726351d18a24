#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Inputs.h"
#include "engine/RecordHead.h"
#include "engine/TypeRegistry.h"

namespace veltmark {

class ModuleInstance;
class RecordReader;
class RecordWriter;

// The procedures through which the engine reaches every module type; the engine never looks inside a type.
// One generic implementation (ModuleType) serves all types. Every procedure runs with the engine lock held.
class ModuleTypeProcs {
public:
    // Update(kEveryInstance) updates every live instance whatever its priority (source, display and
    // output types); Update(pass) only the instances of that priority pass (processing types).
    static constexpr std::int16_t kEveryInstance = -1;
    // The priority passes are 0..kPasses-1.
    static constexpr std::int16_t kPasses = 7;

    virtual ~ModuleTypeProcs() = default;

    virtual const TypeInfo& info() const = 0;
    // The inputs the type declares (see InputDecl), in the order of its instances' inputs; empty for a type
    // that declares none.
    virtual std::span<const InputDecl> inputs() const { return {}; }

    // Creates one instance on the current page; tells the user when the type is full.
    virtual void Create() = 0;
    // Removes the instance with this index; nothing while the patch is being cleared.
    virtual void Unload(std::int16_t index) = 0;
    // The lowest free slot, blanked and given a fresh instance, or a new slot at the end; -1 when full.
    virtual std::int16_t AllocIndex() = 0;
    virtual void Update(std::int16_t pass) = 0;
    // Whether Update(pass) has any instance to update; the tick walks only the types for which it has.
    virtual bool Runs(std::int16_t pass) const = 0;
    // Looks every stored connection of every snapshot in use up again in the sorted name list.
    virtual void RelinkInputs() = 0;
    virtual void PatchChangeEach() = 0;
    virtual void PatchStoreEach() = 0;
    // ResetInputs of every live instance (see ModLists::ResetInputsAll).
    virtual void ResetInputsEach() = 0;
    // Removes every instance and leaves one free slot.
    virtual void ClearAll() = 0;
    // Shows the instances of the current page and hides the others.
    virtual void ShowPage() = 0;
    // The number of records to save (free slots included), 0 when none is live.
    virtual int CountForSave() = 0;
    virtual void SaveFormState() = 0;
    // Module files. ReadRecords replaces the records by `count` records read from the file, free slots
    // included, and CreateFromRecords follows; false, leaving the records as they were, when the file ends
    // inside a record or the type keeps no records in files. WriteRecords writes records 0..count-1 as
    // CountForSave counted them; false when the type keeps no records in files.
    virtual bool ReadRecords(RecordReader& in, int count) = 0;
    virtual bool WriteRecords(RecordWriter& out, int count) = 0;
    // Turns the records just read from a file into instances; their names enter the list in PostLoad.
    virtual void CreateFromRecords(int count) = 0;
    virtual void PostLoad() = 0;
    // Appends the name and page of every live instance; returns how many.
    virtual std::int16_t MapList(std::vector<std::string>& names, std::vector<std::int16_t>& pages) = 0;
    // Module map actions on the instances with this name: 0 move to page, 1 delete, 2 disable, 3 enable.
    virtual void MapAct(std::string_view name, std::int16_t action, std::int16_t page) = 0;
    // Enables or disables the live instance `index`; an instance being disabled is silenced first. The one
    // road to a change of On for the enable switch, the status dialog and the module map. True when the
    // state changed; marking the patch changed is the caller's business.
    virtual bool SetEnabled(int index, bool on) = 0;
    // Moves the live instance `index` to priority pass `pass`: the one road to a change of Priority, so
    // that the tick follows it. True when it changed; marking the patch changed is the caller's business.
    virtual bool SetPriority(int index, std::int16_t pass) = 0;

    // For the windows and the file code: the type's slots and their live state.
    virtual bool HasInstances() const = 0;
    virtual int slotCount() const = 0;
    virtual ModuleRecordHead& head(int index) = 0;
    virtual ModuleInstance* instance(int index) = 0;
};

}  // namespace veltmark
