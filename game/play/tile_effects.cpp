// The board's visual life between deals: overlay and marker fades, the click that hurries the
// fall-in, the special view's timers and drawing, and per chip the highlight fade, the trail, the
// flight along its curve and the point pop-up.
#include <algorithm>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/math/curves.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"

using KOR::KC_SPRITE;
using KOR::KC_VEC2;

namespace {
constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr float RETURN_PACE = 2.5f;  // an undone tile flies back this many times quicker than it left

// Replaces the colour's alpha byte and keeps its RGB. The clamp comes before the cast because a
// negative float has no defined unsigned value and one above 255 would lose its high bits in the
// shift. An alpha of 127.5 becomes 0x7F.
uint32_t fWithAlpha(uint32_t color, float alpha) {
    alpha = std::clamp(alpha, 0.0f, 255.0f);
    return (static_cast<uint32_t>(alpha) << 24) | (color & 0x00FFFFFF);
}

// Advances a linear alpha fade of its sprite; the sprite keeps its colour.
void fAdvanceFade(MAHJONG_SPRITE_FADE& fade, float dt) {
    if (!fade.active) return;
    // The elapsed time stops at the duration, and the frame that clears active still goes on to
    // set the colour, so the sprite ends on its exact final alpha.
    fade.elapsed = std::min(fade.elapsed + dt, fade.duration);
    if (fade.elapsed >= fade.duration) fade.active = false;
    // A zero duration counts as complete, so such a fade finishes on its first call.
    const float share = fade.duration > 0.0f ? fade.elapsed / fade.duration : 1.0f;
    // The peak scales both directions: with a peak of 200, halfway gives 100, fading in ends at
    // 200 and fading out starts there.
    if (fade.target)
        fade.target->fSetColor(fWithAlpha(fade.target->fGetCornerColor(0),
                                          (fade.fadeIn ? share : 1.0f - share) * static_cast<float>(fade.peak)));
}

// A pop-up's alpha and height: fading in, held, fading out, rising all the while.
void fPopupPlace(const MAHJONG_CHIP& chip, const MAHJONG_EFFECTS& e, float& alpha, float& y) {
    // With a fade of 0.5 and a hold of 1, the alpha is 127.5 at t = 0.25, full from 0.5 to 1.5,
    // and 127.5 again at t = 1.75.
    const float fade = e.ptsFadeTime, hold = e.ptsDelayTime, t = chip.popupTimer;
    alpha = 255.0f;
    if (t < fade)
        alpha = t / fade * 255.0f;
    else if (t > fade + hold)
        alpha = (1.0f - (t - hold - fade) / fade) * 255.0f;
    const float life = 2.0f * fade + hold;
    // Smaller y is higher on the screen. The climb is linear over the whole life, so halfway
    // through it the pop-up stands half of ptsHeight above the flight's start.
    y = chip.flightStart.y - (life > 0.0f ? t / life : 1.0f) * static_cast<float>(e.ptsHeight);
}

bool fLeftReleased() { return KOR::gInput && KOR::gInput->fReleased(KOR::KEY_LEFT_BUTTON); }

}  // namespace

void MAHJONG_LAYOUT::fStartOverlayFade(KC_SPRITE* target, float duration, bool fadeIn) {
    // The dark overlay fades in only as far as the shade ability's level allows.
    overlayFade = MAHJONG_SPRITE_FADE{
        target != nullptr, target, duration, 0.0f, fadeIn, target == darkOverlay.get() ? store.darkAlpha : 255};
    fAdvanceFade(overlayFade, 0.0f);
}

// Restarts the view from fresh state with level at the top of the stack, which puts every level
// within the range fDrawSpecialView draws. With no chips both levels are 0.
void MAHJONG_LAYOUT::fStartSpecialView() {
    int top = 0;
    for (const MAHJONG_CHIP* chip : chips) top = std::max(top, chip->level);
    specialView = SPECIAL_VIEW();
    specialView.running = true;
    specialView.level = specialView.topLevel = top;
}

void MAHJONG_LAYOUT::fUpdateEffects() {
    const float dt = KOR::gFrameDelta;
    fAdvanceFade(overlayFade, dt);
    // Unlike fAdvanceFade, this fade ignores fadeIn and peak: the marker goes from clear to 255.
    if (markerFade.active) {
        markerFade.elapsed = std::min(markerFade.elapsed + dt, markerFade.duration);
        if (markerFade.elapsed >= markerFade.duration) markerFade.active = false;
        const float share = markerFade.duration > 0.0f ? markerFade.elapsed / markerFade.duration : 1.0f;
        if (markerFade.target)
            markerFade.target->fSetColor(fWithAlpha(markerFade.target->fGetCornerColor(0), share * 255.0f));
    }
    // A click while the tiles fall in lets the remaining levels fall faster.
    if (fallIn.active && fLeftReleased()) speedUp = -effects.showLevelSpeedUp * showLevelTime;
    fTossChips();
    fUpdateFallIn();

    // The view either waits for a click or runs through the levels, fading one and then pausing.
    // Its early returns come last in the method so that the fades and the fall-in above advance in
    // every state.
    SPECIAL_VIEW& v = specialView;
    if (v.waiting) {
        if (fLeftReleased()) {
            // One empty period (level -1) comes before level 0 shows again.
            v.waiting = false;
            v.running = true;
            v.hiding = false;
            v.level = -1;
            v.fadeTimer = v.pauseTimer = 0.0f;
            v.alpha = 0;
        }
        return;
    }
    if (!v.running) return;
    const float fade = v.hiding ? effects.hideSpeed : effects.showSpeed;
    const float pause = v.hiding ? effects.hideLayerDelay : effects.showDelay;
    // The frame that completes the fade returns too, so the pause starts counting on the next
    // frame. Time left over from a step is dropped.
    if (v.fadeTimer < fade) {
        v.fadeTimer = std::min(v.fadeTimer + dt, fade);
        const float share = fade > 0.0f ? v.fadeTimer / fade : 1.0f;
        v.alpha = static_cast<int>((v.hiding ? 1.0f - share : share) * 255.0f);
        return;
    }
    v.alpha = v.hiding ? 0 : 255;
    if (v.pauseTimer < pause) {
        v.pauseTimer += dt;
        return;
    }
    v.fadeTimer = v.pauseTimer = 0.0f;
    // Hiding walks down: with a top level of 2 it clears 2, 1 and 0, then waits. Level 0 keeps
    // alpha 0 during the wait, so only the special tiles stay in view.
    if (v.hiding) {
        if (v.level == 0) {
            v.running = false;
            v.waiting = true;
            return;
        }
        --v.level;
        // The next level down has not begun to fade, so it must start opaque or it would vanish
        // for one frame. Showing sets 0 below for the opposite reason.
        v.alpha = 255;
    } else {
        // Past the top level the view is neither running nor waiting, and fDrawGame returns to the
        // normal board.
        if (++v.level > v.topLevel) {
            v.running = false;
            v.alpha = 255;
            return;
        }
        v.alpha = 0;
    }
}

bool MAHJONG_LAYOUT::fUpdateChipEffects(MAHJONG_CHIP* chip) {
    const float dt = KOR::gFrameDelta;
    chip->fUpdateFade(dt);
    chip->shakeTime = std::max(0.0f, chip->shakeTime - dt);
    // The flight's curve is set in the window's pixels: on a zoomed board it ends where it would.
    const KC_VEC2 middle = fScreenToBoard(KC_VEC2(effects.flightMidX, effects.flightMidY));
    const KC_VEC2 end = fScreenToBoard(KC_VEC2(effects.flightEndX, effects.flightEndY));
    if (chip->returning) {
        // Back along the flight's curve, quicker than it left.
        const float duration = effects.flightDuration;
        chip->flightProgress = std::max(0.0f, chip->flightProgress - dt * RETURN_PACE);
        const float share = duration > 0.0f ? chip->flightProgress / duration : 0.0f;
        chip->pos = KOR::fBezier2Vec2(chip->flightStart, middle, end, share);
        if (chip->flightProgress <= 0.0f) {
            chip->returning = false;
            chip->pos = chip->homePos;
        }
        return false;
    }
    if (!chip->bRemoved) return false;

    if (chip->trailTimer < chip->trailFrequency) {
        chip->trailTimer += dt;
    } else {
        // At most one point is added and one dropped per firing.
        chip->trailElapsed += chip->trailTimer;
        chip->trailTimer = 0.0f;
        if (chip->trailElapsed < chip->trailDuration) chip->trailPoints.push_front(chip->fFacePosition(gTileMetrics));
        if (!chip->trailPoints.empty() && (static_cast<int>(chip->trailPoints.size()) >= chip->trailLength ||
                                           chip->trailElapsed >= chip->trailDuration))
            chip->trailPoints.pop_back();
    }

    if (chip->points > 0) {
        chip->popupTimer += dt;
        if (chip->popupTimer >= 2.0f * effects.ptsFadeTime + effects.ptsDelayTime) chip->points = 0;
    }

    const float duration = effects.flightDuration;
    chip->flightProgress = std::min(chip->flightProgress + dt, duration);
    const float share = duration > 0.0f ? chip->flightProgress / duration : 1.0f;
    chip->pos = KOR::fBezier2Vec2(chip->flightStart, middle, end, share);
    if (chip->flightProgress < duration) return false;
    chip->bRemoved = false;
    return true;
}

void MAHJONG_LAYOUT::fDrawSpecialView() {
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    const SPECIAL_VIEW& v = specialView;
    // No highlight while the view runs.
    MAHJONG_CHIP* const wasHovered = hovered;
    MAHJONG_CHIP* const wasSelected = selected;
    hovered = selected = nullptr;
    KC_SPRITE* const tinted[] = {faceSprite.get(), bodyNormal.get(), bodyBonus.get(), bodySpecial.get()};
    // Levels are drawn from the bottom up, each with its shadows before its tiles, so no shadow
    // covers a tile of the same level. Ordinary shadows wait until their level lies below the
    // fading one.
    for (int level = 0; level <= highestLevel; ++level) {
        for (MAHJONG_CHIP* chip : chips)
            if (chip->level == level && (chip->isspecial || level < v.level)) chip->fDrawShadow(m, shadow.get());
        for (MAHJONG_CHIP* chip : chips) {
            if (chip->level != level || chip->bRemoved || (!chip->isspecial && level > v.level)) continue;
            // With v.level at 2, ordinary tiles on levels 0 and 1 are opaque, those on 2 take
            // v.alpha and higher ones are skipped. Special tiles are always opaque.
            const bool faded = !chip->isspecial && level == v.level;
            // The chips share these sprites, so the tint has to go back to white after each faded
            // chip or the next one would inherit its alpha.
            if (faded)
                for (KC_SPRITE* s : tinted)
                    if (s) s->fSetColor(fWithAlpha(WHITE, static_cast<float>(v.alpha)));
            const bool fading = chip->fadeActive;
            // The chip's own fade is switched off for this draw only, then put back so
            // fUpdateChipEffects can carry it on.
            chip->fadeActive = false;
            fDrawChip(chip);
            chip->fadeActive = fading;
            if (faded)
                for (KC_SPRITE* s : tinted)
                    if (s) s->fSetColor(WHITE);
        }
    }
    // Flying chips come last, above every level.
    for (MAHJONG_CHIP* chip : chips)
        if (chip->bRemoved) fDrawChip(chip);
    // Restored before fDrawStoreMarks reads hovered later in the same frame.
    hovered = wasHovered;
    selected = wasSelected;
}

void MAHJONG_LAYOUT::fDrawGame(bool withPauseMenu) {
    // The pause overlay goes over the pop-ups too, so the board is drawn without it first. The board
    // and what lies on it are drawn zoomed with large tiles; the overlay and the menu over it are not.
    KC_SPRITE* const overlay = pauseOverlay;
    pauseOverlay = nullptr;
    if (KOR::gRender)
        KOR::gRender->fSetPlacement(KOR::KC_MATRIX::fScaling(zoom, zoom, 1.0f) *
                                    KOR::KC_MATRIX::fTranslation(zoomShift.x, zoomShift.y, 0.0f));
    if (specialView.running || specialView.waiting)
        fDrawSpecialView();
    else
        fDrawBoard();
    pauseOverlay = overlay;
    fDrawStoreMarks();

    // All pop-up pictures first, then all numbers: two render batches however many tiles fly.
    const uint32_t plain = font ? font->pageSprite->fGetCornerColor(0) : WHITE;
    for (int pass = 0; pass < 2; ++pass) {
        for (const MAHJONG_CHIP* chip : chips) {
            if (!chip->bRemoved || chip->points <= 0) continue;
            float alpha = 0.0f, y = 0.0f;
            fPopupPlace(*chip, effects, alpha, y);
            if (pass == 0 && popupImage) {
                popupImage->fSetColor(fWithAlpha(plain, alpha));
                popupImage->fDrawAt(chip->flightStart.x - 40.0f, y);
            } else if (pass == 1 && font) {
                const std::string text = std::to_string(chip->points);
                font->fSetColor(fWithAlpha(plain, alpha));
                font->fDrawText(chip->flightStart.x + static_cast<float>(font->fLineWidth(text.c_str()) / 3), y,
                                text.c_str());
            }
        }
    }
    if (font) font->fSetColor(plain);
    if (KOR::gRender) KOR::gRender->fSetPlacement(KOR::KC_MATRIX::fIdentity());
    if (pauseOverlay && !pauseOverlay->fFadedOut()) pauseOverlay->fDraw();
    if (withPauseMenu && panel && panel->pauseMenuOpen) panel->fDrawPauseMenu();

    KOR::KC_FONT* messageWriter = messageFont ? messageFont : font.get();
    if (specialView.waiting && messageWriter && !specialViewMessage.empty()) {
        const int alignment = messageWriter->alignment;
        const uint32_t before = messageWriter->pageSprite->fGetCornerColor(0);
        messageWriter->fSetAlignment(0);
        messageWriter->fSetColor(fGetConsts()->goldenColor);
        messageWriter->fDrawTextW(static_cast<float>(fPictureWidth()) / 2.0f,
                                 static_cast<float>(fPictureHeight()) - 50.0f, specialViewMessage.c_str());
        messageWriter->fSetAlignment(alignment);
        messageWriter->fSetColor(before);
    }
}
