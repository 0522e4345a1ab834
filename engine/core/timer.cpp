/*
 * Turns the platform's millisecond counter into seconds per tick, optionally capped, and sums
 * them.
 */
#include "engine/core/timer.h"

#include "engine/platform/platform.h"

namespace KOR {

KC_TIMER::KC_TIMER() {
    uint32_t now = fPlatform()->fMilliseconds();
    startTime = currentTime = previousTime = now;
}

float KC_TIMER::fTick() {
    uint32_t now = fPlatform()->fMilliseconds();
    currentTime = now;
    // Unsigned subtraction survives the wrap: from 4294967290 to 4 gives 10 ms.
    float d = static_cast<float>(static_cast<uint32_t>(now - previousTime)) / 1000.0f;
    if (maximumDelta != 0.0f && d > maximumDelta) d = maximumDelta;
    previousTime = now;
    if (publish) *publish = d;
    delta = d;
    // Adds the capped delta, not the raw one.
    total += d;
    return d;
}

}  // namespace KOR
