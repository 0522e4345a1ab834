#include "engine/gui/base_progress.h"

#include <algorithm>

#include "engine/core/callback.h"

namespace KOR {

void KC_BASEPROGRESS::fSetValue(float v) {
    value = std::clamp(v, std::min(min, max), std::max(min, max));
    // An empty range has no fraction to speak of; it reads as empty rather than as NaN.
    fraction = max != min ? (value - min) / (max - min) : 0.0f;
    full = fraction >= 1.0f;
    fOnValueChanged();
}

void KC_BASEPROGRESS::fSetPercent(float percent) {
    fraction = std::clamp(percent / 100.0f, 0.0f, 1.0f);
    value = min + fraction * (max - min);
    full = fraction >= 1.0f;
    fOnValueChanged();
}

void KC_BASEPROGRESS::fCheckFull(KC_CALLBACK* callback, bool& armed) {
    if (!full) {
        armed = true;
    } else if (armed) {
        armed = false;
        fInvoke(callback, this);
    }
}

}  // namespace KOR
