#pragma once
#include "platform/Random.h"

#include <deque>
#include <memory>

namespace lessontest {

// A random source that gives the numbers a test lines up: pick(n, v) makes the
// next Int(n * Rnd) come out as v. When the queue is empty it goes on with an
// even spread (so redraw-on-repeat loops still end); left() shows a test that
// lined up too few or too many.
class ScriptedRandom : public platform::RandomSource {
public:
    float next() override {
        if (queue_.empty()) {
            spread_ = spread_ + 0.618034f;
            if (spread_ >= 1.0f) spread_ -= 1.0f;
            return spread_;
        }
        float u = queue_.front();
        queue_.pop_front();
        return u;
    }
    void reseed(double) override {}
    void seedFromClock(double) override {}
    std::size_t left() const { return queue_.size(); }

    // Int(n * u) = v.
    ScriptedRandom& pick(int n, int v) {
        queue_.push_back((static_cast<float>(v) + 0.5f) / static_cast<float>(n));
        return *this;
    }
    // Redraw-on-repeat draws of distinct values 1..n, given as the values.
    ScriptedRandom& distinct(int n, std::initializer_list<int> values) {
        for (int v : values) pick(n, v - 1);
        return *this;
    }

private:
    std::deque<float> queue_;
    float spread_ = 0.0f;
};

// Installs a scripted source for the test's lifetime.
struct ScriptedRandomScope {
    ScriptedRandom* rnd;
    ScriptedRandomScope() {
        auto owned = std::make_unique<ScriptedRandom>();
        rnd = owned.get();
        platform::setRandomSource(std::move(owned));
    }
    ~ScriptedRandomScope() { platform::setRandomSource(nullptr); }
};

}  // namespace lessontest
