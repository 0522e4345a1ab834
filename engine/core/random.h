#pragma once
// The one pseudo-random generator: a 32-bit linear congruential generator, seeded 0 at start-up.
// Each new deal reseeds it from the platform's entropy (fSetFreshSeed), so that deals differ from run
// to run while a deal's seed alone deals it again.
#include <cstdint>

namespace KOR {

class KC_RANDOM {
public:
    explicit KC_RANDOM(uint32_t seed);
    void fSetSeed(uint32_t seed);
    // Seeds from the platform's entropy and returns the seed.
    uint32_t fSetFreshSeed();
    // A non-negative 31-bit number.
    int32_t fNext();
    // a when a == b, else a + (next mod (b - a)) with truncating division: b itself is never returned.
    int32_t fRange(int32_t a, int32_t b);
    // A float from a to b, both ends reachable; always advances the state.
    float fRangeF(float a, float b);

    uint32_t state;
};

}  // namespace KOR
