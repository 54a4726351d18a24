/*
 * ShortMessage::make keeps only as many data bytes as the status calls for, masking each to seven
 * bits, and returns an empty message for a value that does not start a short message.
 */
#include "platform/MidiMessage.h"

#include <gtest/gtest.h>

#include <vector>

namespace veltmark {
namespace {

// Copies the message's view into a vector so gtest can compare and print it.
std::vector<std::uint8_t> bytesOf(const ShortMessage& m) { return {m.view().begin(), m.view().end()}; }

TEST(ShortMessage, TakesTheDataBytesItsStatusNeedsMaskedToSevenBits) {
    struct Case {
        int status, data1, data2;
        std::vector<std::uint8_t> bytes;
    };
    const Case cases[] = {
        {0x90, 60, 100, {0x90, 60, 100}},     // note-on
        {0x83, 0xBC, 0x80, {0x83, 0x3C, 0}},  // data bytes masked, not clamped
        {0xB0, 7, 127, {0xB0, 7, 127}},
        {0xC5, 12, 99, {0xC5, 12}},  // program change: one data byte
        {0xD0, 5, 99, {0xD0, 5}},
        {0xEF, 0, 64, {0xEF, 0, 64}},
        {0xF2, 1, 2, {0xF2, 1, 2}},  // song position
        {0xF3, 3, 9, {0xF3, 3}},
        {0xF8, 1, 2, {0xF8}},  // real-time bytes stand alone
        {0xF4, 0, 0, {0xF4}},
        {0xF9, 0, 0, {0xF9}},
    };
    for (const Case& c : cases) EXPECT_EQ(bytesOf(ShortMessage::make(c.status, c.data1, c.data2)), c.bytes) << c.status;
}

TEST(ShortMessage, IsEmptyForWhatStartsNoShortMessage) {
    // 0x00 and 0x7F are data bytes, 0xF0 and 0xF7 open and close system exclusive, and -1 and
    // 0x190 lie outside a byte.
    for (int status : {0x00, 0x7F, 0xF0, 0xF7, -1, 0x190}) EXPECT_TRUE(ShortMessage::make(status, 1, 2).empty()) << status;
}

}  // namespace
}  // namespace veltmark
