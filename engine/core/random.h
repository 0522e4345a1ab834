#pragma once
// The one pseudo-random generator: a 32-bit linear congruential generator. A run's sequence depends
// only on the order of calls since start-up (seed 0, never reseeded).
#include <cstdint>

namespace KOR {

class KC_RANDOM {
public:
    explicit KC_RANDOM(uint32_t seed);
    void fSetSeed(uint32_t seed);
    // A non-negative 31-bit number.
    int32_t fNext();
    // a when a == b, else a + (next mod (b - a)) with truncating division: b itself is never returned.
    int32_t fRange(int32_t a, int32_t b);
    // A float from a to b, both ends reachable; always advances the state.
    float fRangeF(float a, float b);

    uint32_t state;
};

}  // namespace KOR
