#pragma once
#include <memory>

namespace platform {

// The program's random sequence, as the lessons rely on it:
// Rnd() gives the next number in [0, 1); Rnd(x) with x < 0 reseeds from x first, so
// that the following draws are repeatable; Rnd(0) repeats the last number;
// Randomize seeds from the clock.
class RandomSource {
public:
    virtual ~RandomSource() = default;
    virtual float next() = 0;
    virtual void reseed(double negativeArgument) = 0;
    virtual void seedFromClock(double secondsSinceMidnight) = 0;
};

// The default generator: 64-bit state, 24-bit results (single precision).
class DefaultRandom final : public RandomSource {
public:
    float next() override;
    void reseed(double negativeArgument) override;
    void seedFromClock(double secondsSinceMidnight) override;

private:
    unsigned long long state_ = 0x853c49e6748fea9bULL;
};

float Rnd();
float Rnd(double argument);
void Randomize();  // seeds from the clock

// Tests inject their own source; nullptr restores the default one.
void setRandomSource(std::unique_ptr<RandomSource> source);
RandomSource& randomSource();

}  // namespace platform
