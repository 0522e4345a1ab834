#pragma once
// The options screen's volume control: a progress bar (id 34) with a runner the player drags along
// it. The owner sets the bar's range to 0..100 and places the bar and the runner. Because the runner
// stays inside the bar, the percent never quite reaches 0 or 100.
#include "engine/gui/progress_bar.h"

namespace KOR {
class KC_SPRITE;
}

class MAHJONG_SLIDER {
public:
    MAHJONG_SLIDER(KOR::KC_TEXTURE* barTexture, KOR::KC_TEXTURE* runnerTexture);
    ~MAHJONG_SLIDER();
    MAHJONG_SLIDER(const MAHJONG_SLIDER&) = delete;
    MAHJONG_SLIDER& operator=(const MAHJONG_SLIDER&) = delete;

    void fDraw();
    // Sets the bar's percent and puts the runner where a drag to that percent would leave it.
    void fShowPercent(float percent);
    // Where the runner stands along its travel: 0 against the bar's left end, 1 against its right
    // end, so that both ends can be reached and a value shown again lands where it was left.
    float fValue() const;
    // Puts the runner at that place of its travel (clamped to 0..1) and fills the bar up to it.
    void fShowValue(float value);
    // 1 in the frame a drag ends or a step by the keys was taken, else 0.
    int fUpdate();
    // Moves the runner by share of its travel, as the keyboard's focus asks with Left and Right; the
    // next fUpdate reports it as the end of a drag.
    void fStepByKey(float share);

    KOR::KC_GUI_PROGRESS_BAR* bar;  // owned
    KOR::KC_SPRITE* runner;         // on a node of its own, pivot at its centre
    bool dragging = false;

private:
    bool _stepped = false;
    // The runner's x: clamped so that the runner stays on the bar.
    float fClampRunner(float x) const;
    // The bar's percent with the runner at x, as a drag reports it.
    void fFillTo(float x);
};
