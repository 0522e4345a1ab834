#include "engine/core/random.h"

#include "engine/platform/platform.h"

namespace KOR {

namespace {
constexpr uint32_t MULTIPLIER = 1664525u;
constexpr uint32_t INCREMENT = 1013904223u;
// The float nearest to 1/65535, so that u = 65535 lands exactly on b. The compilers' own builtin:
// emscripten's libc++ has no std::bit_cast yet.
const float INVERSE65535 = __builtin_bit_cast(float, 0x37800080u);
}  // namespace

KC_RANDOM::KC_RANDOM(uint32_t seed) : state(seed) {}

void KC_RANDOM::fSetSeed(uint32_t seed) { state = seed; }

uint32_t KC_RANDOM::fSetFreshSeed() {
    state = fPlatform()->fEntropy();
    return state;
}

int32_t KC_RANDOM::fNext() {
    state = state * MULTIPLIER + INCREMENT;
    return static_cast<int32_t>(state & 0x7FFFFFFFu);
}

int32_t KC_RANDOM::fRange(int32_t a, int32_t b) {
    // Equal bounds would make the divisor zero; this return leaves the state unadvanced.
    if (a == b) return a;
    return a + fNext() % (b - a);
}

float KC_RANDOM::fRangeF(float a, float b) {
    state = state * MULTIPLIER + INCREMENT;
    float u = static_cast<float>(state >> 16);
    return a + u * INVERSE65535 * (b - a);
}

}  // namespace KOR
