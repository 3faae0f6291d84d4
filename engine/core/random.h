// Random source with the game's conventions: a float in [a, b] with both ends included and an
// integer in [a, b) with the upper end excluded. Injected wherever a choice is drawn, so tests
// can seed it or script its answers.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <random>

namespace engine {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    // A uniform float in [a, b], both ends included; a when b <= a.
    virtual float range(float a, float b) = 0;
    // A uniform integer in [a, b), the upper end excluded; a when b <= a.
    virtual int range(int a, int b) = 0;
    // A uniform float in [0, 1], both ends included.
    float value() { return range(0.0f, 1.0f); }
};

// The 32-bit Mersenne Twister (MT19937): the very sequence of std::mt19937 for a seed, kept in
// 32-bit words (the standard one keeps its state in uint_fast32_t, 64 bits here, and refills it
// at half the speed).
class MersenneTwister {
public:
    explicit MersenneTwister(std::uint32_t seed) { this->seed(seed); }
    void seed(std::uint32_t seed);
    std::uint32_t operator()() {
        if (next_ >= kWords) {
            Refill();
        }
        std::uint32_t y = words_[next_++];
        y ^= y >> 11;
        y ^= (y << 7) & 0x9d2c5680u;
        y ^= (y << 15) & 0xefc60000u;
        return y ^ (y >> 18);
    }

private:
    static constexpr std::size_t kWords = 624;
    void Refill();
    std::array<std::uint32_t, kWords> words_{};
    std::size_t next_ = kWords;
};

// The default source: a Mersenne Twister whose draws map to ranges the same way on every
// standard library, so a seed replays the same game everywhere.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint32_t seed = std::random_device{}()) : generator_(seed) {}
    void reseed(std::uint32_t seed) { generator_.seed(seed); }
    float range(float a, float b) override;
    int range(int a, int b) override;

private:
    // A uniform integer in [0, bound] (bound included).
    std::uint32_t below_or_equal(std::uint32_t bound);
    MersenneTwister generator_;
};

} // namespace engine
