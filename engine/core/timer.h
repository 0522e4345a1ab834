#pragma once
// Wall-clock delta timer on the platform's 32-bit millisecond counter.
#include <cstdint>

namespace KOR {

class KC_TIMER {
public:
    KC_TIMER();
    // Seconds since the previous tick; correct across the counter's 49.7-day wrap.
    float fTick();

    float* publish = nullptr;  // also receives each delta when set
    uint32_t startTime;
    uint32_t currentTime;
    uint32_t previousTime;
    float total = 0.0f;
    float delta = 0.0f;
    float maximumDelta = 0.0f;  // 0: unbounded
};

}  // namespace KOR
