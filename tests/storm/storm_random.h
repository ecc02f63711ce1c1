#pragma once

#include <cstdint>
#include <initializer_list>

// A small seeded source of choices for the storm. The same seed gives the
// same sequence on every machine and library (splitmix64 with plain
// arithmetic, no standard distributions), so a printed seed replays a run.
//   StormRandom r(7);  r.Below(10) -> 0..9;  r.Chance(25) -> true about 1 in 4
class StormRandom {
public:
    explicit StormRandom(std::uint64_t seed) : m_state(seed) {}

    std::uint64_t Next()
    {
        std::uint64_t z = (m_state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return z ^ (z >> 31);
    }

    // 0 <= result < n; n must be positive.
    int Below(int n) { return static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    // low <= result <= high.
    int Between(int low, int high) { return low + Below(high - low + 1); }
    bool Chance(int percent) { return Below(100) < percent; }

    template <class T>
    T Pick(std::initializer_list<T> choices)
    {
        return choices.begin()[Below(static_cast<int>(choices.size()))];
    }

private:
    std::uint64_t m_state;
};
