#pragma once
// MAHJONG_CHIP, one tile of the board: where it lies, what it shows, its special marks, and the
// state of its highlight fade, its flight off the board with its trail, and its point pop-up. The
// layout creates chips with new and deletes them; a chip never owns the sprites it points to (the
// layout's shared face sprite and body images).
#include <list>
#include <vector>

#include "engine/math/vec2.h"

namespace KOR {
class KC_SPRITE;
}

struct MAHJONG_TILE_METRICS;

class MAHJONG_CHIP {
public:
    static constexpr float SHAKE_SECONDS = 0.35f;  // how long a refused click shakes a tile
    MAHJONG_CHIP(KOR::KC_SPRITE* face, const KOR::KC_VEC2& pos, int level, bool isbonus, bool isspecial);

    // Where the body is drawn: the footprint moved right and up by one layer offset per level.
    KOR::KC_VEC2 fBodyPosition(const MAHJONG_TILE_METRICS& m) const;
    // The face sits one more layer offset right and up of the body.
    KOR::KC_VEC2 fFacePosition(const MAHJONG_TILE_METRICS& m) const;
    // True when (mx, my) lies inside the drawn body rectangle, edges included.
    bool fHitTest(const MAHJONG_TILE_METRICS& m, float mx, float my) const;
    // Same position and level as other.
    bool fSamePlace(const MAHJONG_CHIP& other) const;

    // Draws body, face, highlight and overlay (see chip.cpp for the order).
    void fDraw(const MAHJONG_TILE_METRICS& m, KOR::KC_SPRITE* body, bool highlight, KOR::KC_SPRITE* overlay);
    // Draws the shadow sprite under the chip (at homePos during the first 0.1 s of a flight).
    void fDrawShadow(const MAHJONG_TILE_METRICS& m, KOR::KC_SPRITE* shadow) const;
    // Draws the trail of a flying chip: images shrink and fade towards the oldest point.
    void fDrawTrail();

    // Starts a linear fade of *field from its current value to target.
    void fStartFade(int* field, int target, float duration);
    // Advances the fade by dt seconds.
    void fUpdateFade(float dt);

    KOR::KC_SPRITE* face = nullptr;
    KOR::KC_SPRITE* trailBody = nullptr;  // body drawn last, remembered for the trail
    KOR::KC_VEC2 pos;                     // footprint centre at level 0, screen pixels
    KOR::KC_VEC2 homePos;
    int level = 0;
    int type = -1;
    bool isbonus = false;
    bool isspecial = false;
    int highlightAlpha = 0;

    bool fadeActive = false;
    float fadeDuration = 0.0f;
    float fadeElapsed = 0.0f;
    int fadeTarget = 0;
    int fadeStart = 0;
    int* fadeField = nullptr;

    float trailDuration = 0.0f;
    float trailElapsed = 0.0f;
    float trailTimer = 0.0f;
    float trailFrequency = 0.0f;
    int trailLength = 0;
    bool trailBlend = false;
    std::list<KOR::KC_VEC2> trailPoints;       // newest first
    std::vector<KOR::KC_SPRITE*> trailImages;  // face, then trail body if any

    bool bRemoved = false;
    // An undone tile flies back to homePos along its flight's curve: on the board again for the
    // rules, drawn in the air until it lands.
    bool returning = false;
    float flightProgress = 0.0f;
    KOR::KC_VEC2 flightStart;
    int points = 0;
    float popupTimer = 0.0f;
    bool bFreee = true;
    bool fixed = false;
    // The tile's number in its level's first state (its place in the chip list as dealt), kept
    // through shuffles: the play-state record names tiles by it. -1 before a game starts.
    int dealIndex = -1;
    float shakeTime = 0.0f;  // > 0 while the tile shakes off a click it could not take

    // Taken and flying off, or undone and flying back: not where the board draws it.
    bool fInFlight() const { return bRemoved || returning; }
    // The shake's sideways offset now, 0 when still.
    float fShakeOffset() const;
};
