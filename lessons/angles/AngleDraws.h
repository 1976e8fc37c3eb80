#pragma once
#include "platform/Random.h"

#include <vector>

namespace geo::angles {

// count values Int(n * Rnd) at 1..count, then three coin flips nobody reads.
inline std::vector<int> DrawRandom(platform::RandomSource& rng, int count, int n) {
    std::vector<int> v(count + 1, 0);
    for (int i = 1; i <= count; ++i) v[i] = static_cast<int>(n * static_cast<double>(rng.next()));
    for (int i = 0; i < 3; ++i) rng.next();
    return v;
}

// k distinct values of 1..n at 1..k, by removal from a pool.
inline std::vector<int> DrawDistinct(platform::RandomSource& rng, int k, int n) {
    std::vector<int> pool(n + 1), v(k + 1, 0);
    for (int i = 1; i <= n; ++i) pool[i] = i;
    for (int i = 1; i <= k; ++i) {
        int j = static_cast<int>((n + 1 - i) * static_cast<double>(rng.next())) + 1;
        v[i] = pool[j];
        pool.erase(pool.begin() + j);
    }
    return v;
}

}  // namespace geo::angles
