#pragma once
// How much the game moves: the player's reduced-motion option shortens every flight, slide and fade
// (the screens' and the board's) to a share of its time and stops the shaking of a tile that cannot
// be taken. One process-wide record, set whenever a player's options are applied.
struct MAHJONG_EFFECTS;

struct MAHJONG_MOTION {
    static constexpr float REDUCED_SHARE = 0.3f;
    bool reduced = false;
    // The time a motion of `seconds` takes.
    float fTime(float seconds) const { return reduced ? seconds * REDUCED_SHARE : seconds; }
    // The board's motions of fx_params.xml, shortened as fTime shortens them: the flights, the fall
    // and the fades of the special view, the highlight, the marker, the dark overlay and the points.
    void fShorten(MAHJONG_EFFECTS& effects) const;
};

extern MAHJONG_MOTION gMotion;
