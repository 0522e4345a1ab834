#include "engine/audio/soft_limiter.h"

#include <algorithm>
#include <cmath>

namespace KOR {

void KC_SOFT_LIMITER::fApply(float* stereo, int frames, int rate) {
    if (rate != _rate) {
        _rate = rate;
        _release = 1.0f - std::exp(-1.0f / (RELEASE_SECONDS * static_cast<float>(rate)));
    }
    for (int i = 0; i < frames; ++i) {
        float& left = stereo[2 * i];
        float& right = stereo[2 * i + 1];
        const float peak = std::max(std::fabs(left), std::fabs(right));
        if (gain < 1.0f) {
            gain += (1.0f - gain) * _release;
            // The last steps back would take longer than the float can tell apart.
            if (gain > 0.99999f) gain = 1.0f;
        }
        if (peak * gain > 1.0f) gain = 1.0f / peak;
        if (gain == 1.0f) continue;
        // The product may round a hair past full scale.
        left = std::clamp(left * gain, -1.0f, 1.0f);
        right = std::clamp(right * gain, -1.0f, 1.0f);
    }
}

}  // namespace KOR
