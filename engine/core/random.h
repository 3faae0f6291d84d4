// Random source with the game's conventions: a float in [a, b] with both ends included and an
// integer in [a, b) with the upper end excluded. Injected wherever a choice is drawn, so tests
// can seed it or script its answers.
#pragma once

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
    std::mt19937 generator_;
};

} // namespace engine
