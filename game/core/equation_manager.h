// Growth formulas for prices and levels. Float arguments are widened to double and pow is double
// pow, except where a formula says single precision: those steps reproduce the game's balance
// numbers exactly (1.07f widens to 1.0700000524520874, so a 100 price at level 1 is 108, not 107).
#pragma once

class EquationManager {
public:
    EquationManager() = delete;

    // Price of one step at `level`: ceil(exp^level * startValue * multiplier).
    static double Exponential(float startValue, float exp, int level, float multiplier);
    // Price of `amount` steps from `level`, a geometric sum:
    // ceil(exp^level * (exp^amount - 1) * startValue / (exp - 1) * multiplier), exp - 1 in float.
    static double Exponential(float startValue, float exp, int level, int amount, float multiplier);
    // How many steps from `level` `max` pays for:
    // floor(log_exp((exp - 1) * max / (exp^level * startValue) + 1) * multiplier), exp - 1 in
    // float. NaN gives 0; results beyond int saturate at INT_MIN / INT_MAX.
    static int Value(float startValue, float exp, int level, double max, float multiplier);
    // ceil(level * exp * multiplier), all in float.
    static double Linear(float exp, int level, float multiplier);
};
