#pragma once
// Fractals modules in an engine with every type installed, ticked by hand, on the random group's fixture:
// inputs read the fixed sources "~   0" .. "~ 127".
#include "modules/fractals/FractalsCatalog.h"
#include "modules/random/RandomFixture.h"

namespace veltmark::test {

// The start-up tables are built, as the main window does at start-up.
struct FractalsFixture : RandomFixture {
    FractalsFixture() { engine.ranFunTable.InitFunctionTables(); }

    const std::vector<float>& T = engine.ranFunTable.RandomTable;
    FractalPoints& points = engine.state<FractalPoints>();
};

}  // namespace veltmark::test
