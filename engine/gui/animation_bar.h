#pragma once
// A bar that shows one frame of a sprite sheet (columns x rows equal frames, numbered row by row)
// chosen by its fraction: the panel's multiplier and shuffle gauges. Fires its on-full callback once
// each time it reaches full.
#include "engine/gui/base_progress.h"

namespace KOR {

class KC_SPRITE;

class KC_GUI_ANIMATION_BAR : public KC_BASEPROGRESS {
public:
    KC_GUI_ANIMATION_BAR(int id, KC_TEXTURE* texture, int columns, int rows, int frameCount);
    ~KC_GUI_ANIMATION_BAR() override;

    void fOnValueChanged() override;
    void fSetSize(int width, int height) override;
    void fDraw() override;
    KC_VEC2I fGetFrameSize() const { return {frameWidth, frameHeight}; }
    void fSetRotation(float angle) { node.rotation.z = angle; }
    void fSetOnFull(KC_CALLBACK* callback) { onFull = callback; }
    // The frame shown now.
    int fCurrentFrame() const { return static_cast<int>(lastFrame * fraction); }

    KC_SPRITE* sprite = nullptr;
    int columns;
    int rows;
    int lastFrame;
    bool armed = true;
    int frameWidth = 0, frameHeight = 0;
    KC_CALLBACK* onFull = nullptr;
};

}  // namespace KOR
