#pragma once
#include "platform/Random.h"

#include <deque>

// A generator that hands out chosen numbers, then 0.5 for ever.
class ScriptedRandom final : public platform::RandomSource {
public:
    ScriptedRandom& draw(int value, int n) {
        values_.push_back((value + 0.5f) / n);
        return *this;
    }
    // The three unread coin flips after every DrawRandom.
    ScriptedRandom& flips() {
        for (int i = 0; i < 3; ++i) values_.push_back(0.5f);
        return *this;
    }
    float next() override {
        if (values_.empty()) return 0.5f;
        float v = values_.front();
        values_.pop_front();
        return v;
    }
    void reseed(double) override {}
    void seedFromClock(double) override {}
    bool used() const { return values_.empty(); }

private:
    std::deque<float> values_;
};
