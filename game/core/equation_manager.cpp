// The growth formulas, evaluated left to right in the precision each step is written in.
#include "game/core/equation_manager.h"

#include "engine/core/saturating.h"

#include <climits>
#include <cmath>

namespace {

// exp - 1 rounded to float, as the balance numbers were computed.
double ratio_minus_one(float exp) {
    // The cast drops any extra precision the compiler keeps in float arithmetic, so each caller
    // divides or multiplies by the same float value.
    return static_cast<double>(static_cast<float>(exp - 1.0f));
}

} // namespace

double EquationManager::Exponential(float startValue, float exp, int level, float multiplier) {
    // Level 0 gives a growth of 1, so the price is then the start value times the multiplier,
    // rounded up.
    const double growth = std::pow(static_cast<double>(exp), static_cast<double>(level));
    return std::ceil(growth * static_cast<double>(startValue) * static_cast<double>(multiplier));
}

double EquationManager::Exponential(float startValue, float exp, int level, int amount,
                                    float multiplier) {
    const double base = static_cast<double>(exp);
    const double growth = std::pow(base, static_cast<double>(level));
    // With start 10, exp 2, level 3 and amount 2, growth is 8 and steps is 3, so the total is 8 *
    // 3 * 10 / 1 = 240, the sum of 80 and 160. An amount of 0 makes this factor 0.
    const double steps = std::pow(base, static_cast<double>(amount)) - 1.0;
    // Only the total is rounded up, so it can be lower than the sum of single steps that were each
    // rounded.
    return std::ceil(growth * steps * static_cast<double>(startValue) / ratio_minus_one(exp) *
                     static_cast<double>(multiplier));
}

int EquationManager::Value(float startValue, float exp, int level, double max, float multiplier) {
    const double base = static_cast<double>(exp);
    const double first =
        std::pow(base, static_cast<double>(level)) * static_cast<double>(startValue);
    // Solves the geometric sum for its number of steps. With start 10, exp 2 and level 3, first is
    // 80; a max of 200 gives log(3.5) / log(2), about 1.81, which floors to 1 step.
    const double steps = std::log(ratio_minus_one(exp) * max / first + 1.0) / std::log(base);
    // The multiplier scales the step count, not the price, and does so before the floor: 1.81
    // steps times 2 gives 3, not 2.
    return engine::saturating_int(std::floor(steps * static_cast<double>(multiplier)));
}

double EquationManager::Linear(float exp, int level, float multiplier) {
    return static_cast<double>(std::ceil(static_cast<float>(level) * exp * multiplier));
}
