// The global page store and curve tables, and the sixteen registers per module.
#include <cmath>

#include "LibraryFixture.h"

namespace veltmark::userfunc {
namespace {

using Stores = test::LibraryFixture;

// Store(page, index, value) and Fetch(page, index) limit their indices. Index 2000 lands on 1023
// and index -2 on 0. Page -4 reaches page 0, and pages 31.4 and 99 reach the same page. Values are
// kept in single precision, so 0.1 reads back as 0.1f, while Store itself answers the double it
// was given.
TEST_F(Stores, PagesLimitTheirIndicesAndHoldSinglePrecision) {
    EXPECT_EQ(eval("Fetch(3, 3)"), 0);
    EXPECT_EQ(eval("Store(3, 2000, 1.5)"), 1.5);
    EXPECT_EQ(eval("Fetch(3, 1023)"), 1.5);
    EXPECT_EQ(eval("Store(0, 0, 0.1)"), 0.1);
    EXPECT_EQ(eval("Fetch(-4, 0)"), static_cast<double>(0.1f));
    EXPECT_EQ(eval("Store(31.4, -2, 9), Fetch(99, 0)"), 9);
}

// MakeXTable(t, end) fills entries 0..127 with end raised to i/127, rising from 1 to end and
// answering 0. An end below 1 answers -1 and leaves the table as it was. Table and step numbers
// are limited to 0..127: table 200 writes table 127, and StoreX(-1, 300) writes table 0 at step
// 127.
TEST_F(Stores, CurveTablesRiseFromOneToTheEndValue) {
    EXPECT_EQ(eval("FetchX(5, 7)"), 0);
    EXPECT_EQ(eval("MakeXTable(5, 2)"), 0);
    EXPECT_EQ(eval("FetchX(5, 0)"), 1);
    EXPECT_NEAR(eval("FetchX(5, 127)"), 2.0, 1e-6);
    EXPECT_NEAR(eval("FetchX(5, 64)"), std::pow(2.0, 64.0 / 127.0), 1e-6);
    EXPECT_EQ(eval("MakeXTable(5, 0.5)"), -1);
    EXPECT_NEAR(eval("FetchX(5, 127)"), 2.0, 1e-6);
    EXPECT_EQ(eval("MakeXTable(200, 1), FetchX(127, 127)"), 1);
    EXPECT_EQ(eval("StoreX(-1, 300, 4.25), FetchX(0, 127)"), 4.25);
}

// Put limits its register to 0..15, so index 20 writes register 15. Registers belong to each
// instance, so UFO 3 reads 0. Ins shifts a value into register 0 and moves the older values up:
// after 1, 2, 3, Get(0) is 3 and Get(2) is 1.
TEST_F(Stores, RegistersArePerModuleAndShiftIn) {
    EXPECT_EQ(eval("Put(20, 7)"), 7);
    EXPECT_EQ(eval("Get(15)"), 7);
    EXPECT_EQ(eval("Get(15)", UFType::UFO, 3), 0);
    eval("Ins(1), Ins(2), Ins(3)", UFType::UFO, 3);
    EXPECT_EQ(eval("Get(0) * 100 + Get(1) * 10 + Get(2)", UFType::UFO, 3), 321);
    for (int i = 4; i <= 17; ++i) {
        eval("Ins(" + std::to_string(i) + ")", UFType::UFO, 3);
    }
    // Seventeen values in sixteen registers: the first is gone.
    EXPECT_EQ(eval("Get(15)", UFType::UFO, 3), 2);
    EXPECT_EQ(eval("Get(0)", UFType::UFO, 3), 17);
    EXPECT_EQ(eval("Get(15)"), 7);
}

}  // namespace
}  // namespace veltmark::userfunc
