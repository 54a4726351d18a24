/*
 * Tests ValueStack, a bounded stack of int16 values. push reports false once the capacity is
 * reached and leaves the contents as they were. pop returns nullopt when the stack is empty, and
 * clear makes the full capacity free again.
 */
#include "platform/ValueStack.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

namespace veltmark {
namespace {

TEST(ValueStack, PopsValuesInReverseOrderOfPushing) {
    ValueStack stack(4);
    // The two int16 extremes and zero all come back unchanged.
    for (std::int16_t v : {std::int16_t{-32768}, std::int16_t{0}, std::int16_t{32767}}) {
        EXPECT_TRUE(stack.push(v));
    }
    EXPECT_EQ(stack.size(), 3);
    EXPECT_EQ(stack.pop(), std::optional<std::int16_t>(32767));
    EXPECT_EQ(stack.pop(), std::optional<std::int16_t>(0));
    EXPECT_EQ(stack.pop(), std::optional<std::int16_t>(-32768));
    EXPECT_EQ(stack.pop(), std::nullopt);
}

TEST(ValueStack, RefusesAPushWhenFullAndKeepsItsContents) {
    ValueStack stack(2);
    EXPECT_TRUE(stack.push(1));
    EXPECT_TRUE(stack.push(2));
    EXPECT_FALSE(stack.push(3));
    EXPECT_EQ(stack.size(), 2);
    EXPECT_EQ(stack.pop(), std::optional<std::int16_t>(2));
    EXPECT_TRUE(stack.push(4)) << "popping makes room again";
}

TEST(ValueStack, ClearEmptiesTheStackAndFreesItsRoom) {
    ValueStack stack(1);
    EXPECT_TRUE(stack.push(7));
    stack.clear();
    EXPECT_EQ(stack.size(), 0);
    EXPECT_EQ(stack.pop(), std::nullopt);
    EXPECT_TRUE(stack.push(8));
}

TEST(ValueStack, WithoutCapacityHoldsNothing) {
    // A capacity of 0 or below gives a stack that refuses every push.
    for (int capacity : {0, -1}) {
        ValueStack stack(capacity);
        EXPECT_FALSE(stack.push(1)) << "capacity " << capacity;
        EXPECT_EQ(stack.pop(), std::nullopt) << "capacity " << capacity;
    }
}

}  // namespace
}  // namespace veltmark
