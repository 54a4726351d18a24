#pragma once
// A test engine with every built module type installed, and a test source (in the Value slot) whose value
// each test sets, to drive inputs.
#include <gtest/gtest.h>

#include <string_view>

#include "modules/Catalog.h"
#include "support/TestTypes.h"

namespace veltmark::test {

struct ModuleFixture : ::testing::Test {
    Engine engine;
    ModLists& lists = engine.modLists;
    LevelType& driver = installOverBuilt<LevelType>(engine, TypeId::Value);

    ModuleFixture() { driver.Create(); }

    template <class Type>
    Type& type(TypeId id) {
        return dynamic_cast<Type&>(*engine.type(id));
    }
    std::int16_t pos(std::string_view name) const {
        return static_cast<std::int16_t>(lists.findSorted(name));
    }
    // The driver's value reaches the bus at the next tick, before any processing pass.
    void drive(std::uint8_t value) { driver.at(0)->level = value; }
    std::uint8_t& bus(std::int16_t address) { return lists.ValueBus[address]; }
};

}  // namespace veltmark::test
