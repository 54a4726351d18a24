#pragma once
// Module types that exist only for tests: small enough to read at a glance, shaped like the real families.
#include <array>
#include <cstdint>
#include <memory>

#include "engine/ModuleType.h"
#include "modules/Catalog.h"

namespace veltmark::test {

// Two inputs and a per-snapshot offset; outputs in0 + in1 + offset, clamped. Stands in for a math type.
// Its record has the layout of the Delay slot of module files; LevelRecord that of the Value slot.
struct SumRecord : ModuleRecordHead {
    InputTable<2> In;
    std::array<std::uint8_t, kSnapshots> Offset{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.strings(In.Name);
        io.i16s(In.Pos);
        io.u8s(Offset);
    }
};

class SumInstance final : public Instance<SumRecord> {
public:
    using Instance::Instance;

    std::array<InputLink, 2> In;
    std::uint8_t offset = 0;
    int updates = 0;

    void UpdateModule() override;
    void PatchChange() override;
    void PatchStore() override;
    std::span<InputLink> inputLinks() override { return In; }

    // What the connect window does: the input now reads the source at this list position.
    void connect(int input, std::int16_t pos);
};

// No inputs; puts its per-snapshot level on the bus. Stands in for a value type.
struct LevelRecord : ModuleRecordHead {
    std::array<std::uint8_t, kSnapshots> Level{};

    template <class IO>
    void visit(IO& io) {
        visitHead(io);
        io.u8s(Level);
    }
};

class LevelInstance final : public Instance<LevelRecord> {
public:
    using Instance::Instance;

    std::uint8_t level = 0;
    int updates = 0;

    void UpdateModule() override;
    void PatchChange() override { level = rec().Level[snapshot()]; }
    void PatchStore() override { rec().Level[snapshot()] = level; }
};

using SumType = ModuleType<SumInstance>;
using LevelType = ModuleType<LevelInstance>;

// Installs a test type at a registry slot and returns it.
template <class T>
T& install(Engine& engine, TypeId id) {
    auto type = std::make_unique<T>(engine, id);
    T& ref = *type;
    engine.installType(std::move(type));
    return ref;
}

// Installs every built type, then a test type over the built one at a registry slot, and returns it: the
// test type stands in for a source whose value each test sets.
template <class T>
T& installOverBuilt(Engine& engine, TypeId id) {
    installModuleTypes(engine);
    return install<T>(engine, id);
}

}  // namespace veltmark::test
