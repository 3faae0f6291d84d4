// The growth formulas, including the steps that must stay in single precision.
#include "game/core/equation_manager.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace {

TEST(EquationTest, ExponentialPriceOfOneStep) {
    EXPECT_EQ(EquationManager::Exponential(10, 1.5f, 0, 1), 10);
    EXPECT_EQ(EquationManager::Exponential(10, 2, 3, 1), 80);
    EXPECT_EQ(EquationManager::Exponential(10, 2, 3, 0.5f), 40);
    EXPECT_EQ(EquationManager::Exponential(10, 2, -1, 1), 5);
}

TEST(EquationTest, WideningTheFloatRatioShowsInTheFirstPrice) {
    // 1.07f widens to 1.0700000524520874: 107.00000524... ceils to 108, where a double 1.07
    // would give exactly 107.
    EXPECT_EQ(std::ceil(1.07 * 100), 107);
    EXPECT_EQ(EquationManager::Exponential(100, 1.07f, 1, 1), 108);
}

TEST(EquationTest, ExponentialPriceOfSeveralSteps) {
    EXPECT_EQ(EquationManager::Exponential(10, 2, 0, 3, 1), 70);
    EXPECT_EQ(EquationManager::Exponential(10, 2, 2, 3, 1), 280);
    EXPECT_EQ(EquationManager::Exponential(10, 2, 0, 0, 1), 0);
    // exp - 1 is taken in float: 1e8f - 1 rounds to 1e8, so the sum is 1e8 (a double
    // 99999999 would make it 100000002).
    EXPECT_EQ(EquationManager::Exponential(1, 1e8f, 0, 2, 1), 1e8);
}

TEST(EquationTest, ValueCountsAffordableStepsAndNeverOverflows) {
    EXPECT_EQ(EquationManager::Value(10, 2, 0, 100, 1), 3);
    EXPECT_EQ(EquationManager::Value(10, 2, 0, 70, 1), 3);
    EXPECT_EQ(EquationManager::Value(10, 2, 0, 69, 1), 2);
    EXPECT_EQ(EquationManager::Value(10, 2, 0, 0, 1), 0);

    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(EquationManager::Value(10, 2, 0, inf, 1), INT_MAX);
    EXPECT_EQ(EquationManager::Value(10, 2, 0, inf, -1), INT_MIN);
    EXPECT_EQ(EquationManager::Value(10, 2, 0, -1000, 1), 0); // log of a negative: NaN
    EXPECT_EQ(EquationManager::Value(10, 1, 0, 100, 1), 0);   // ratio 1: 0 / 0
}

TEST(EquationTest, LinearStaysInSinglePrecision) {
    EXPECT_EQ(EquationManager::Linear(1.5f, 3, 2), 9);
    // 10 * 0.1f is exactly 1 in float; widened first it would be 1.0000000149 and ceil to 2.
    EXPECT_EQ(EquationManager::Linear(0.1f, 10, 1), 1);
}

} // namespace
