#include <gtest/gtest.h>

#include "core/WorkBudget.h"

using namespace GE20;

// What a loop takes from a budget is counted on the meter as it is taken; a step refused counts
// nothing, and the units a step spent (already counted by its own loops) are not counted again.
TEST(WorkBudgetTest, WhatIsTakenIsCountedOnTheMeterOnce)
{
    CGWorkBudget budget(10);
    const std::int64_t nBefore = CGWorkMeter::Read();
    EXPECT_TRUE(budget.Take(4));
    EXPECT_TRUE(budget.Take(0)); // a step counts one unit at least
    EXPECT_EQ(CGWorkMeter::Read() - nBefore, 5);

    EXPECT_FALSE(budget.Take(6));
    EXPECT_EQ(CGWorkMeter::Read() - nBefore, 5);
    EXPECT_EQ(budget.StepsOf(5), 1);

    EXPECT_FALSE(budget.Spend(5));
    EXPECT_EQ(CGWorkMeter::Read() - nBefore, 5);
    EXPECT_FALSE(budget.Take(1));
}
