/*
 * Places, draws and hit-tests one tile and runs its highlight fade. Drawing and hit-testing both
 * start from pos, the footprint at level 0, and add the same layer offsets, so they must change
 * together. Sprites are shared between tiles, so code that alters a sprite's state or colour
 * restores the state and resets the colour to white afterwards. fStartFade sets up a fade,
 * fUpdateFade advances it, and fDraw shows the glow while it runs.
 */
#include "game/board/chip.h"

#include <cmath>
#include <cstdint>

#include "engine/render/render_state.h"
#include "engine/scene/sprite.h"
#include "game/board/motion.h"
#include "game/board/tile_metrics.h"

using KOR::KC_SPRITE;
using KOR::KC_VEC2;

namespace {
constexpr uint32_t WHITE = 0xFFFFFFFF;

// The clamp must precede the cast: a negative float converted to unsigned is undefined, and a
// value above 255 would lose bits in the shift. 127.5 gives 0x7FFFFFFF.
uint32_t fWhiteWithAlpha(float alpha) {
    if (alpha < 0.0f) alpha = 0.0f;
    if (alpha > 255.0f) alpha = 255.0f;
    return (static_cast<uint32_t>(alpha) << 24) | 0x00FFFFFF;
}
}  // namespace

MAHJONG_CHIP::MAHJONG_CHIP(KC_SPRITE* face, const KC_VEC2& pos, int level, bool isbonus, bool isspecial)
    : face(face), pos(pos), homePos(pos), level(level), isbonus(isbonus), isspecial(isspecial) {}

float MAHJONG_CHIP::fShakeOffset() const {
    // Reduced motion keeps the tile still: the error sound alone says it cannot be taken.
    if (shakeTime <= 0.0f || gMotion.reduced) return 0.0f;
    // A few quick swings that die away with the time left.
    constexpr float SWING = 4.0f, PACE = 55.0f;
    // At shakeTime 0.35 the phase is 19.25 radians, about three full swings; at zero both factors
    // vanish, so the tile settles without a jump.
    return SWING * (shakeTime / SHAKE_SECONDS) * std::sin(shakeTime * PACE);
}

KC_VEC2 MAHJONG_CHIP::fBodyPosition(const MAHJONG_TILE_METRICS& m) const {
    return {pos.x + static_cast<float>(level * m.layer_offsetX), pos.y - static_cast<float>(level * m.layer_offsetY)};
}

KC_VEC2 MAHJONG_CHIP::fFacePosition(const MAHJONG_TILE_METRICS& m) const {
    const KC_VEC2 body = fBodyPosition(m);
    return {body.x + static_cast<float>(m.layer_offsetX), body.y - static_cast<float>(m.layer_offsetY)};
}

// With pos.x 100, level 2, layer_offsetX 5 and sizeX 60, the tile is hit from x 80 to 140. The
// shake offset plays no part.
bool MAHJONG_CHIP::fHitTest(const MAHJONG_TILE_METRICS& m, float mx, float my) const {
    const float left = static_cast<float>(level * m.layer_offsetX) + pos.x - static_cast<float>(m.sizeX / 2);
    const float top = pos.y - static_cast<float>(level * m.layer_offsetY) - static_cast<float>(m.sizeY / 2);
    return left <= mx && mx <= left + static_cast<float>(m.sizeX) && top <= my &&
           my <= top + static_cast<float>(m.sizeY);
}

// Stacked tiles can share pos, so level must match too.
bool MAHJONG_CHIP::fSamePlace(const MAHJONG_CHIP& other) const {
    return pos.x == other.pos.x && pos.y == other.pos.y && level == other.level;
}

void MAHJONG_CHIP::fDraw(const MAHJONG_TILE_METRICS& m, KC_SPRITE* body, bool highlight, KC_SPRITE* overlay) {
    if (bRemoved && !trailPoints.empty()) fDrawTrail();
    if (!trailBody) trailBody = body;
    const KC_VEC2 at = fBodyPosition(m);
    if (body) body->fDrawAt(at.x, at.y);
    if (face) {
        const KC_VEC2 facePos = fFacePosition(m);
        face->fDrawAt(facePos.x, facePos.y);
    }
    // A running fade keeps the glow drawn even without highlight, so a fade-out stays visible to
    // its end.
    if ((highlight || fadeActive) && body) {
        // The glow is the body once more, added on top at the highlight's strength.
        const uint32_t state = body->state;
        body->state = state | KOR::KC_STATE::ADDITIVE;
        body->fSetColor(fWhiteWithAlpha(static_cast<float>(highlightAlpha)));
        body->fDrawAt(at.x, at.y);
        body->state = state;
        body->fSetColor(WHITE);
    }
    if (overlay) overlay->fDrawAt(at.x, at.y);
}

// A tile whose flightProgress is still 0 takes its shadow from homePos, so moving pos alone leaves
// the shadow behind.
void MAHJONG_CHIP::fDrawShadow(const MAHJONG_TILE_METRICS& m, KC_SPRITE* shadow) const {
    if (!shadow) return;
    // While the flight has just begun the shadow stays where the tile lay.
    const KC_VEC2& p = flightProgress < 0.1f ? homePos : pos;
    shadow->fDrawAt(p.x + static_cast<float>(level * m.layer_offsetX + m.shadow_offsetX),
                    p.y - static_cast<float>(level * m.layer_offsetY + m.shadow_offsetY));
}

void MAHJONG_CHIP::fDrawTrail() {
    const float n = static_cast<float>(trailPoints.size());
    int i = 0;
    for (const KC_VEC2& point : trailPoints) {
        ++i;
        // With four points the newest is drawn at alpha 191 and scale 0.9, the oldest at alpha 0
        // and scale 0.6.
        const float share = static_cast<float>(i) / n;
        const float scale = 1.0f - static_cast<float>(i) / (2.5f * n);
        for (KC_SPRITE* image : trailImages) {
            if (!image) continue;
            const uint32_t state = image->state;
            if (trailBlend) image->state = state | KOR::KC_STATE::ADDITIVE;
            image->fSetColor(fWhiteWithAlpha((1.0f - share) * 255.0f));
            image->fDrawAt(point.x, point.y, 0.0f, scale);
            image->state = state;
            image->fSetColor(WHITE);
        }
    }
}

// A new fade replaces a running one where it stands, and a null field just stops it. The field
// must outlive the fade.
void MAHJONG_CHIP::fStartFade(int* field, int target, float duration) {
    fadeField = field;
    fadeStart = field ? *field : 0;
    fadeTarget = target;
    fadeDuration = duration;
    fadeElapsed = 0.0f;
    fadeActive = field != nullptr;
}

void MAHJONG_CHIP::fUpdateFade(float dt) {
    if (!fadeActive) return;
    fadeElapsed += dt;
    // Testing the end first also keeps a zero duration out of the division below, and lands
    // exactly on the target.
    if (fadeElapsed >= fadeDuration) {
        *fadeField = fadeTarget;
        fadeActive = false;
        return;
    }
    *fadeField = static_cast<int>(static_cast<float>(fadeStart) +
                                  fadeElapsed / fadeDuration * static_cast<float>(fadeTarget - fadeStart));
}
