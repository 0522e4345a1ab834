#pragma once
// The two animation records every screen moves its pieces with. A fade drives one sprite's alpha
// between 0 and 255 (its colour kept); a slide drives one coordinate from a start to a target and
// eases its speed a little near the end. Both advance by the frame delta their owner passes in, and
// both take the share of their time that reduced motion gives them (game/board/motion.h), except a
// pulse, which only draws the eye and keeps its pace. A fade never owns its sprite.

namespace KOR {
class KC_SPRITE;
}

struct MAHJONG_FADE {
    bool active = false;
    bool fadeIn = true;  // true: alpha 0 -> 255; false: 255 -> 0
    float duration = 0.0f;
    float elapsed = 0.0f;
    KOR::KC_SPRITE* target = nullptr;
    // Above 0, the alpha moves in this many even steps. A pulse that only draws the eye then changes
    // the picture a few times a second, and the frames between its steps are not drawn again.
    int steps = 0;

    // Shows the start alpha at once (0 fading in, 255 fading out). A duration of zero or less
    // shows the end alpha at once and leaves the fade inactive: a fade that can never advance
    // would otherwise hold every screen that waits for it.
    void fStart(KOR::KC_SPRITE* sprite, bool in, float seconds);
    // The same for one half of a pulse that runs for as long as its owner shows it: its pace stays.
    void fStartPulse(KOR::KC_SPRITE* sprite, bool in, float seconds);
    // One frame of delta d. A frame not shorter than the duration does not advance the fade.
    void fUpdate(float d);
    // Seconds until the fade next changes its sprite: at once while a smooth fade runs; for a fade
    // in steps, the time to its next step (its end included). Infinity when it does not run.
    float fNextChangeIn() const;
};

// Sets the alpha byte (clamped to 0..255) of every corner of the sprite, its colour kept.
void fSetAlpha(KOR::KC_SPRITE& sprite, int alpha);
// The alpha byte of the sprite's top-left corner.
int fAlpha(const KOR::KC_SPRITE& sprite);

struct MAHJONG_SLIDE {
    static constexpr float EASE_STEP = 0.0002f;
    static constexpr float NEGATIVE_START_SPEED = 0.9875f;

    bool active = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float target = 0.0f;
    float start = 0.0f;
    float speed = 1.0f;
    float value = 0.0f;  // where the slide has brought the coordinate

    // Starts from `from` towards `to`; the speed factor starts at 1, or 0.9875 for a negative
    // target. A duration of zero or less lands on the target at the next update.
    void fStart(float from, float to, float seconds);
    // One frame of delta d; returns how far the coordinate moved, for the owner to add to each of
    // the panel's parts. Nothing moves while inactive.
    float fUpdate(float d);
};
