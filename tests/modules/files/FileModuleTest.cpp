/*
 * Drives one Sfile module by hand through its clock, Reverse, Reset and Hold inputs, then checks
 * where its address lands, what it puts out and the status byte it writes on the value bus. The
 * edge helper makes one rising edge from two updates. The addresses helper records the address
 * after each edge, so every expected list reads as the path the address takes. Later tests cover
 * loading raw bytes from files, the new-data dialog's text parsing and fills, and a patch round
 * trip that clamps EndAdr to the stored data.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "files/PatchReader.h"
#include "files/PatchWriter.h"
#include "modules/files/FilesFixture.h"

namespace veltmark::test {
namespace {

struct FileModule : FilesFixture {
    // Created through the fixture's make, which takes the index the engine reports to the
    // observer; gtest builds a fresh fixture, and so a fresh module, for each test.
    SfileInstance& file = make<Sfile>(TypeId::Sfile);

    // The status byte sits 128 slots past the module's bus address; the tests read it only after
    // at least one tick has run.
    int status() const { return engine.modLists.ValueBus[file.busAddress() + 128]; }
    // Replaces the module's whole data; EndAdr then becomes one less than the byte count, as the
    // four bytes of AB\r\n give 3.
    void hold(std::vector<std::uint8_t> bytes) { file.takeData(std::move(bytes)); }
    // One clock edge: the clock is read 0, then non-zero.
    void edge() {
        set(file, SfileInstance::kClock, 0);
        tick();
        set(file, SfileInstance::kClock, 1);
        tick();
    }
    // Returns the address after each edge, so {1, 0} means the first edge stepped to 1 and the
    // second wrapped back to 0.
    std::vector<int> addresses(int edges) {
        std::vector<int> steps;
        for (int i = 0; i < edges; ++i) {
            edge();
            steps.push_back(file.address());
        }
        return steps;
    }
    // Writes the bytes unchanged in binary mode; the temporary stream closes at the end of the
    // statement, before the path is returned and read.
    std::string write(std::string_view name, std::string_view bytes) {
        const std::string path = folder.file(name);
        std::ofstream(path, std::ios::binary) << bytes;
        return path;
    }
};

TEST_F(FileModule, ANewFileHoldsTwoZerosAndShowsItsPositionInTheStatusByte) {
    // A new module holds two zero bytes, so its last address is 1.
    EXPECT_EQ(file.EndAdr(), 1);
    EXPECT_EQ(file.data().size(), 2u);
    tick();
    EXPECT_EQ(status(), 1) << "address 0 is one before the last of two";
    // With two bytes, stepping from 0 gives 1 and the next edge wraps to 0.
    EXPECT_EQ(addresses(2), (std::vector<int>{1, 0}));
}

TEST_F(FileModule, WrapsAtBothEndsAndOneByteStaysAtZeroWithStatusThree) {
    hold({1, 2, 3, 4});
    // Four bytes step 1, 2, 3 and wrap to 0; with Reverse on, the next two edges go 3 and then 2.
    EXPECT_EQ(addresses(4), (std::vector<int>{1, 2, 3, 0}));
    set(file, SfileInstance::kReverse, 1);
    EXPECT_EQ(addresses(2), (std::vector<int>{3, 2}));
    const struct {
        std::uint8_t byte;
        int reverse;
        int status;
    } cases[] = {{5, 0, 3}, {5, 1, 3}, {200, 0, 7}, {200, 1, 7}};
    for (const auto& c : cases) {
        hold({c.byte});
        set(file, SfileInstance::kReverse, c.reverse);
        EXPECT_EQ(addresses(2), (std::vector<int>{0, 0}));
        tick();
        EXPECT_EQ(status(), c.status) << int(c.byte);
    }
}

TEST_F(FileModule, PlaysTheByteAnd127WithItsHighBitInTheStatus) {
    hold({10, 200, 30, 40, 50});
    const struct {
        int output;
        int status;
    } played[] = {{72, 4}, {30, 0}, {40, 1}, {50, 3}, {10, 2}};
    for (const auto& p : played) {
        edge();
        EXPECT_EQ(file.output(), p.output);
        EXPECT_EQ(status(), p.status) << "address " << file.address();
    }
}

TEST_F(FileModule, ResetHoldsAtZeroAndAClockLowBeforeItStepsRightAfter) {
    hold({1, 2, 3, 4});
    // Two edges leave the address at 2 before Reset is tried.
    addresses(2);
    set(file, SfileInstance::kClock, 0);
    // The clock is seen low here, before Reset rises; this is what later lets the release of Reset
    // count as an edge.
    tick();
    set(file, SfileInstance::kReset, 1);
    set(file, SfileInstance::kClock, 1);
    tick();
    // Reset forces address 0 even though the clock rose at the same time.
    EXPECT_EQ(file.address(), 0);
    set(file, SfileInstance::kClock, 0);
    set(file, SfileInstance::kClock, 5);  // changes during Reset are not watched
    tick();
    EXPECT_EQ(file.address(), 0);
    set(file, SfileInstance::kReset, 0);
    tick();
    // Releasing Reset with the clock non-zero steps once, to 1, because the last clock value
    // watched was the low one from before Reset.
    EXPECT_EQ(file.address(), 1);
}

TEST_F(FileModule, HoldSpendsTheEdgeAndTurboStepsEveryUpdateUnlessHeld) {
    hold({1, 2, 3, 4});
    set(file, SfileInstance::kHold, 1);
    // The edge made while Hold is on is used up, not saved for later.
    edge();
    set(file, SfileInstance::kHold, 0);
    tick();
    EXPECT_EQ(file.address(), 0) << "releasing Hold with the clock high does not step";

    set(file, SfileInstance::kClock, SfileInstance::kTurbo);
    // With kTurbo on the clock input there is no edge to wait for and each update steps. Hold
    // still stops it, so two held updates leave the address at 3.
    std::vector<int> steps;
    for (int i = 0; i < 3; ++i) {
        tick();
        steps.push_back(file.address());
    }
    EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
    set(file, SfileInstance::kHold, 1);
    tick();
    tick();
    EXPECT_EQ(file.address(), 3);
}

TEST_F(FileModule, ReadsAnyFileAsRawBytesAndAFailedReadKeepsTheData) {
    // Any file is taken as raw bytes, so AB\r\n gives four bytes and EndAdr 3.
    const auto text = readDataFile(engine, write("ab.txt", "AB\r\n"));
    ASSERT_TRUE(text);
    hold(*text);
    EXPECT_EQ(file.EndAdr(), 3);
    std::vector<int> out;
    // Each pass reads the output at the current address and then steps, giving 65, 66, 13 and 10
    // in file order.
    for (int i = 0; i < 4; ++i) {
        tick();
        out.push_back(file.output());
        edge();
    }
    EXPECT_EQ(out, (std::vector<int>{65, 66, 13, 10}));

    const std::string big = folder.file("big.bin");
    std::ofstream(big, std::ios::binary).put('x');
    // One byte past kMaxDataBytes, so this file fails only because of its size.
    std::filesystem::resize_file(big, SfileInstance::kMaxDataBytes + 1);
    for (const std::string& bad : {folder.file("missing.bin"), write("empty.bin", ""), big}) {
        seen.messages.clear();
        // A missing file, an empty one and an oversized one each fail with exactly one message.
        EXPECT_FALSE(readDataFile(engine, bad));
        ASSERT_EQ(seen.messages.size(), 1u);
        // rfind at position 0 only matches at the start, so this checks that the message begins
        // with the prefix and path.
        EXPECT_EQ(seen.messages[0].rfind("Unable to Load: " + bad, 0), 0u) << seen.messages[0];
    }
    // Empty text gives no data, and none of these failures touched the held data, so EndAdr stays
    // 3.
    EXPECT_FALSE(dataFromText(engine, ""));
    EXPECT_EQ(file.EndAdr(), 3);
    EXPECT_EQ(*dataFromText(engine, "A\xc3\xa9"), (std::vector<std::uint8_t>{65, 0xE9})) << "as Windows-1252";
}

TEST_F(FileModule, NewDataTakesTheDialogTextsAsTheyAreMeant) {
    const struct {
        const char* size;
        const char* value;
        std::int32_t wantSize;
        int wantValue;
    } texts[] = {{"10", "300", 10, 255}, {"-4", "7", 4, 7}, {"x", "y", 128, 0}, {"2.5", "-3", 2, 0}};
    for (const auto& t : texts) {
        const NewDataRequest r = readNewDataTexts(t.size, t.value, NewDataFill::Value);
        EXPECT_EQ(r.size, t.wantSize) << t.size;
        EXPECT_EQ(r.value, t.wantValue) << t.value;
        EXPECT_FALSE(r.capped);
    }
    // A size beyond kMaxDataBytes is marked capped and cut to that maximum.
    EXPECT_TRUE(readNewDataTexts("99999999999", "0", NewDataFill::Value).capped);
    EXPECT_EQ(readNewDataTexts("99999999999", "0", NewDataFill::Value).size, std::int32_t(SfileInstance::kMaxDataBytes));

    // Three bytes of the clamped 255 give an output of 255 & 127 = 127, and the high bit sets
    // status bit 4.
    file.newData(readNewDataTexts("3", "300", NewDataFill::Value));
    EXPECT_EQ(std::vector<std::uint8_t>(file.data().begin(), file.data().end()), (std::vector<std::uint8_t>{255, 255, 255}));
    tick();
    EXPECT_EQ(file.output(), 127);
    EXPECT_EQ(status() & 4, 4);
    // For both random fills, a value of 0 gives all zeros; a value of 40 keeps every byte at or
    // below 40 and not all zero.
    for (NewDataFill fill : {NewDataFill::Random, NewDataFill::RandomWalk}) {
        file.newData({.size = 64, .value = 0, .fill = fill});
        EXPECT_EQ(std::count(file.data().begin(), file.data().end(), 0), 64);
        file.newData({.size = 64, .value = 40, .fill = fill});
        EXPECT_LE(*std::max_element(file.data().begin(), file.data().end()), 40);
        EXPECT_GT(std::count_if(file.data().begin(), file.data().end(), [](int b) { return b != 0; }), 0);
    }
    // Size 0 leaves the last 64-byte fill in place, so EndAdr stays 63.
    file.newData({.size = 0});
    EXPECT_EQ(file.EndAdr(), 63) << "a size of 0 changes nothing";
}

TEST_F(FileModule, APatchKeepsTheDataAndALoadKeepsEndAdrWithinIt) {
    hold({9, 8, 7, 200});
    // Saving and loading a patch image rebuilds module 0 with the same data and EndAdr, and saving
    // again gives identical bytes.
    const std::vector<std::uint8_t> saved = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, saved), LoadOutcome::Loaded);
    SfileInstance* loaded = fileModule(engine, 0);
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->EndAdr(), 3);
    EXPECT_EQ(std::vector<std::uint8_t>(loaded->data().begin(), loaded->data().end()),
              (std::vector<std::uint8_t>{9, 8, 7, 200}));
    EXPECT_EQ(*patchImage(engine), saved);

    // The stored record's EndAdr is set far past the four bytes; on load it is clamped to the last
    // index, 3, and still only one module exists.
    type<Sfile>(TypeId::Sfile).Recs[0].EndAdr = 1000;
    const std::vector<std::uint8_t> stretched = *patchImage(engine);
    ASSERT_EQ(loadPatchImage(engine, stretched), LoadOutcome::Loaded);
    EXPECT_EQ(fileModule(engine, 0)->EndAdr(), 3);
    EXPECT_EQ(fileModule(engine, 1), nullptr);
}

}  // namespace
}  // namespace veltmark::test
