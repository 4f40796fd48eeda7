#pragma once
// The random source: whole-number ranges exclude the upper bound, float ranges include both ends.
#include <cstdint>
#include <random>

namespace yearling {

class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual int range(int min_inclusive, int max_exclusive) = 0; // min when the range is empty
    virtual float range(float min_inclusive, float max_inclusive) = 0;
    virtual void seed(std::uint64_t seed) = 0;
};

// Seedable Mersenne twister; the real source of the game and of tests.
class SeededRandom final : public RandomSource {
public:
    explicit SeededRandom(std::uint64_t seed = std::random_device{}());
    int range(int min_inclusive, int max_exclusive) override;
    float range(float min_inclusive, float max_inclusive) override;
    void seed(std::uint64_t seed) override;

private:
    std::mt19937_64 engine_;
};

} // namespace yearling
