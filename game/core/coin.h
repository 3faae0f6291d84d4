// Coin: every currency quantity in the game, one double with value semantics, and its text forms
// ("1.5 K"). The text forms read the suffix table and culture of the loaded Magnitudes asset; with
// none loaded they use a single empty suffix and the invariant culture (so "1500 ").
#pragma once

#include <compare>
#include <string>
#include <string_view>
#include <type_traits>

class Magnitudes;

// A plain number that mixes with Coins in arithmetic and comparisons.
template <typename T>
concept CoinNumber = std::is_arithmetic_v<T>;

class Coin {
public:
    constexpr Coin() = default;
    // Implicit both ways: amounts are written as numbers and read back as numbers.
    constexpr Coin(double value) : value_(value) {}
    constexpr operator double() const { return value_; }

    // Each result is a new Coin of the double result, operands in the order written.
    friend constexpr Coin operator+(Coin a, Coin b) { return a.value_ + b.value_; }
    friend constexpr Coin operator+(Coin a, CoinNumber auto b) { return a.value_ + double(b); }
    friend constexpr Coin operator+(CoinNumber auto a, Coin b) { return double(a) + b.value_; }
    friend constexpr Coin operator-(Coin a, Coin b) { return a.value_ - b.value_; }
    friend constexpr Coin operator-(Coin a, CoinNumber auto b) { return a.value_ - double(b); }
    friend constexpr Coin operator-(CoinNumber auto a, Coin b) { return double(a) - b.value_; }
    friend constexpr Coin operator*(Coin a, Coin b) { return a.value_ * b.value_; }
    friend constexpr Coin operator*(Coin a, CoinNumber auto b) { return a.value_ * double(b); }
    friend constexpr Coin operator*(CoinNumber auto a, Coin b) { return double(a) * b.value_; }
    friend constexpr Coin operator/(Coin a, Coin b) { return a.value_ / b.value_; }
    friend constexpr Coin operator/(Coin a, CoinNumber auto b) { return a.value_ / double(b); }
    friend constexpr Coin operator/(CoinNumber auto a, Coin b) { return double(a) / b.value_; }
    // Rebinding, as `c = c + x` would.
    constexpr Coin& operator+=(Coin other) { return *this = *this + other; }
    constexpr Coin& operator-=(Coin other) { return *this = *this - other; }
    constexpr Coin& operator*=(Coin other) { return *this = *this * other; }
    constexpr Coin& operator/=(Coin other) { return *this = *this / other; }

    // Double equality, except that NaN equals NaN (`!=` and number == coin are derived from it).
    friend constexpr bool operator==(Coin a, Coin b) { return equal(a.value_, b.value_); }
    friend constexpr bool operator==(Coin a, CoinNumber auto b) {
        return equal(a.value_, double(b));
    }
    // `<` and `>` as doubles; `<=` is `==` or `<`, `>=` is `==` or `>` (NaN <= NaN holds).
    friend constexpr std::partial_ordering operator<=>(Coin a, Coin b) {
        return order(a.value_, b.value_);
    }
    friend constexpr std::partial_ordering operator<=>(Coin a, CoinNumber auto b) {
        return order(a.value_, double(b));
    }

    // Equality with another Coin; false for none.
    bool Equals(const Coin& other) const { return *this == other; }
    bool Equals(const Coin* other) const { return other != nullptr && *this == *other; }

    // "<sprite=0>" + ToStringShort(): the currency icon, then the short form.
    std::string ToString() const;
    std::string ToString(const Magnitudes& magnitudes) const;
    // The scaled number and its suffix, "1.5 K": the form shown on every screen.
    std::string ToStringShort() const;
    std::string ToStringShort(const Magnitudes& magnitudes) const;
    // The short form followed by a unit ("1.5 K/sec"): an amount without a suffix ends in a blank,
    // which would stand before the unit ("108 /sec"), and is left out.
    std::string ToStringShortWith(std::string_view unit) const;
    // The scaled number before it is brought back to units: thousandths of the suffix's unit from
    // the first suffix on (2.5 million -> "2500").
    std::string ToStringValue() const;
    std::string ToStringValue(const Magnitudes& magnitudes) const;
    // The index of the suffix used, as decimal text.
    std::string ToStringMagnitude() const;
    std::string ToStringMagnitude(const Magnitudes& magnitudes) const;

private:
    static constexpr bool equal(double a, double b) { return a == b || (a != a && b != b); }
    static constexpr std::partial_ordering order(double a, double b) {
        return equal(a, b) ? std::partial_ordering::equivalent : a <=> b;
    }

    double value_ = 0.0;
};
