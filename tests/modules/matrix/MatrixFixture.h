#pragma once
// A test engine with the matrices installed and four test sources, Val-1 .. Val-4, for the column, row,
// strobe and page inputs.
#include <deque>

#include "modules/matrix/MatrixCatalog.h"
#include "support/ModuleFixture.h"

namespace veltmark::test {

// Random draws as a test scripts them; once the script is used up, each draw gives its lower bound.
struct ScriptedRandom final : CellRandom {
    std::deque<int> script;
    int draws = 0;
    int between(int low, int high) override {
        ++draws;
        if (script.empty()) return low;
        const int v = script.front();
        script.pop_front();
        return v < low ? low : v > high ? high : v;
    }
};

struct MatrixFixture : ModuleFixture {
    enum Source { kColumnSource, kRowSource, kStrobeSource, kPageSource };

    MatrixFixture() {
        for (int k = 1; k < 4; ++k) driver.Create();
    }

    template <int A, int B>
    Matrix<A, B>& matrixType() {
        return type<Matrix<A, B>>(shapeOf(matrixSize(A, B)).type);
    }
    // A new matrix whose four inputs read Val-1 .. Val-4.
    template <int A, int B>
    MatrixInstance<A, B>& makeMatrix() {
        Matrix<A, B>& t = matrixType<A, B>();
        t.Create();
        MatrixInstance<A, B>& m = *t.at(t.slotCount() - 1);
        for (int k = 0; k < 4; ++k) m.connectInput(k, pos("Val-" + std::to_string(k + 1)));
        return m;
    }
    // Sets the sources and runs one tick.
    void set(Source source, std::uint8_t value) { driver.at(source)->level = value; }
    void tick() { lists.ClockTick(); }
    void tick(Source source, std::uint8_t value) {
        set(source, value);
        tick();
    }
    MatrixCells& cells() { return engine.state<MatrixCells>(); }
};

}  // namespace veltmark::test
