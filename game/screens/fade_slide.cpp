/*
 * Turns frame deltas into alpha bytes on a sprite's vertices and into offsets for whatever a slide
 * moves. A start call resets the elapsed time and stores the end points; the update calls then
 * work out the share of the duration that has passed and derive the alpha or value from it.
 * Updates do nothing while `active` is false, so a start has to come first.
 */
#include "game/screens/fade_slide.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <cstdint>

#include "engine/scene/sprite.h"
#include "game/board/motion.h"

using KOR::KC_SPRITE;

void fSetAlpha(KC_SPRITE& sprite, int alpha) {
    // Clamped before the shift: an alpha of 256 would otherwise lose its only set bit and turn an
    // opaque sprite transparent.
    const uint32_t a = static_cast<uint32_t>(alpha < 0 ? 0 : alpha > 255 ? 255 : alpha) << 24;
    for (KOR::KC_VERTEX& vertex : sprite.vertices) vertex.color = (vertex.color & 0x00FFFFFFu) | a;
}

int fAlpha(const KC_SPRITE& sprite) { return static_cast<int>(sprite.vertices[0].color >> 24); }

void MAHJONG_FADE::fStart(KC_SPRITE* sprite, bool in, float seconds) {
    fStartPulse(sprite, in, gMotion.fTime(seconds));
}

void MAHJONG_FADE::fStartPulse(KC_SPRITE* sprite, bool in, float seconds) {
    target = sprite;
    fadeIn = in;
    duration = seconds;
    elapsed = 0.0f;
    active = seconds > 0.0f;
    if (!target) return;
    const int startAlpha = in ? 0 : 255;
    fSetAlpha(*target, active ? startAlpha : 255 - startAlpha);
}

void MAHJONG_FADE::fUpdate(float d) {
    if (!active || d >= duration) return;
    elapsed += d;
    // An overshoot is pinned to the duration, so the last write is the exact end alpha. Landing
    // exactly on the duration leaves the fade active for one more update.
    if (elapsed / duration > 1.0f) {
        elapsed = duration;
        active = false;
    }
    float share = elapsed / duration;
    // Rounds down to a whole step: with 4 steps a share of 0.6 becomes 0.5.
    if (steps > 0) share = std::floor(share * static_cast<float>(steps)) / static_cast<float>(steps);
    if (target) fSetAlpha(*target, static_cast<int>((fadeIn ? share : 1.0f - share) * 255.0f));
}

float MAHJONG_FADE::fNextChangeIn() const {
    if (!active) return std::numeric_limits<float>::infinity();
    if (steps <= 0) return 0.0f;
    const float step = duration / static_cast<float>(steps);
    // With a duration of 1, 4 steps and 0.6 elapsed, the next step is at 0.75, which leaves 0.15.
    const float next = (std::floor(elapsed / step) + 1.0f) * step;
    return std::max(0.0f, std::min(next, duration) - elapsed);
}

void MAHJONG_SLIDE::fStart(float from, float to, float seconds) {
    elapsed = 0.0f;
    duration = gMotion.fTime(seconds);
    start = value = from;
    target = to;
    active = true;
    speed = to < 0.0f ? NEGATIVE_START_SPEED : 1.0f;
}

float MAHJONG_SLIDE::fUpdate(float d) {
    if (!active) return 0.0f;
    const float before = value;
    if (duration <= 0.0f) {
        active = false;
        value = target;
        return value - before;
    }
    if (duration > elapsed)
        elapsed += d * speed;
    else
        active = false;
    const float share = elapsed / duration;
    if (target > 0.0f)
        speed = (share >= 0.8f && speed > 0.0f) ? speed - EASE_STEP : 1.0f;
    else
        speed = (share <= 0.2f && speed < 0.0f) ? speed + EASE_STEP : 1.0f;
    if (share > 1.0f) {
        elapsed = duration;
        active = false;
        value = target;
    } else if (active) {
        value = start + share * (target - start);
    }
    return value - before;
}
