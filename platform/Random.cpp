/*
 * Keeps one process-wide random source behind Rnd and Randomize, which tests can replace. Rnd
 * remembers its last result so that Rnd(0) can repeat it.
 */
#include "Random.h"

#include "Clock.h"

#include <cstring>

namespace platform {

namespace {
unsigned long long splitmix(unsigned long long& s) {
    unsigned long long z = (s += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

std::unique_ptr<RandomSource>& holder() {
    static std::unique_ptr<RandomSource> source = std::make_unique<DefaultRandom>();
    return source;
}
// Starts at 0, so Rnd(0) before any draw gives 0.
float lastValue = 0.0f;
}  // namespace

float DefaultRandom::next() {
    // 24 bits: exactly representable as a float below 1.
    return static_cast<float>(splitmix(state_) >> 40) / 16777216.0f;
}

// The argument's bit pattern, mixed with a constant, replaces the state and one draw is discarded,
// so the same negative argument always restarts the same sequence.
void DefaultRandom::reseed(double negativeArgument) {
    unsigned long long bits = 0;
    std::memcpy(&bits, &negativeArgument, sizeof bits);
    state_ = bits ^ 0x6a09e667f3bcc909ULL;
    splitmix(state_);
}

// The clock's bits are mixed into the current state rather than replacing it, so the result also
// depends on the draws before.
void DefaultRandom::seedFromClock(double secondsSinceMidnight) {
    unsigned long long bits = 0;
    std::memcpy(&bits, &secondsSinceMidnight, sizeof bits);
    state_ ^= bits * 0x9e3779b97f4a7c15ULL;
    splitmix(state_);
}

float Rnd() { return lastValue = randomSource().next(); }

float Rnd(double argument) {
    if (argument < 0) {
        randomSource().reseed(argument);
        return Rnd();
    }
    if (argument == 0) return lastValue;
    // A positive argument draws as Rnd() does.
    return Rnd();
}

void Randomize() { randomSource().seedFromClock(clock().timer()); }

void setRandomSource(std::unique_ptr<RandomSource> source) {
    // A new DefaultRandom starts again from its initial state.
    holder() = source ? std::move(source) : std::make_unique<DefaultRandom>();
}

RandomSource& randomSource() { return *holder(); }

}  // namespace platform
