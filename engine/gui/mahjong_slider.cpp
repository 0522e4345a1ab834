/*
 * Keeps a runner sprite and a progress bar's fill in step. Drags, key steps and fShowValue place
 * the runner and derive the percent from its x; fShowPercent goes the other way. The percent
 * measures the whole bar, but fValue measures the runner's shorter travel, so the two differ near
 * the ends.
 */
#include "engine/gui/mahjong_slider.h"

#include <algorithm>

#include "engine/scene/sprite.h"

using namespace KOR;

MAHJONG_SLIDER::MAHJONG_SLIDER(KC_TEXTURE* barTexture, KC_TEXTURE* runnerTexture)
    : bar(new KC_GUI_PROGRESS_BAR(34, barTexture)), runner(new KC_SPRITE(runnerTexture)) {
    runner->fSetPivot(0);
}

MAHJONG_SLIDER::~MAHJONG_SLIDER() {
    // Comes first because it reads the texture from the runner, which is deleted next.
    fReleaseTexture(runner->texture);
    delete runner;
    delete bar;
}

void MAHJONG_SLIDER::fDraw() {
    bar->fDrawTree();
    runner->fDraw();
}

// The runner's centre stays half its width from each end: a bar 200 wide at x 400 with a runner 20
// wide allows 310 to 490. For a runner wider than the bar, the max keeps the bounds in the order
// std::clamp requires.
float MAHJONG_SLIDER::fClampRunner(float x) const {
    const float w = static_cast<float>(bar->width), bx = bar->node.position.x, rw = static_cast<float>(runner->width);
    const float lowest = static_cast<float>(static_cast<int>(bx - w / 2 + rw / 2));
    const float highest = static_cast<float>(static_cast<int>(bx + w / 2 - rw / 2));
    return std::clamp(x, lowest, std::max(lowest, highest));
}

void MAHJONG_SLIDER::fShowPercent(float percent) {
    bar->fSetPercent(percent);
    const float w = static_cast<float>(bar->width), bx = bar->node.position.x;
    runner->node->position.x = fClampRunner(bx - w / 2 + w * bar->fraction);
}

float MAHJONG_SLIDER::fValue() const {
    const float lowest = fClampRunner(-1e9f), highest = fClampRunner(1e9f);
    // Without any travel the division below would be by zero.
    if (highest <= lowest) return 0.0f;
    return std::clamp((runner->node->position.x - lowest) / (highest - lowest), 0.0f, 1.0f);
}

void MAHJONG_SLIDER::fShowValue(float value) {
    const float lowest = fClampRunner(-1e9f), highest = fClampRunner(1e9f);
    runner->node->position.x = lowest + std::clamp(value, 0.0f, 1.0f) * (highest - lowest);
    fFillTo(runner->node->position.x);
}

void MAHJONG_SLIDER::fFillTo(float x) {
    const float w = static_cast<float>(bar->width), bx = bar->node.position.x;
    // Cut to a whole percent: with the bar's left end at 300 and a width of 200, x 310 gives 5.
    bar->fSetPercent(static_cast<float>(static_cast<int>((x - (bx - w / 2)) / w * 100.0f)));
}

void MAHJONG_SLIDER::fStepByKey(float share) {
    fShowValue(fValue() + share);
    _stepped = true;
}

int MAHJONG_SLIDER::fUpdate() {
    if (_stepped) {
        _stepped = false;
        return 1;
    }
    if (fWentUp(KEY_LEFT_BUTTON) && dragging) {
        dragging = false;
        return 1;
    }
    const int x = fMouseX(), y = fMouseY();
    const float rx = runner->node->position.x, ry = runner->node->position.y;
    const float rw = static_cast<float>(runner->width), rh = static_cast<float>(runner->height);
    if (fWentDown(KEY_LEFT_BUTTON) && rx - rw / 2 <= x && x <= rx + rw / 2 && ry - rh / 2 <= y && y <= ry + rh / 2)
        dragging = true;
    if (!dragging) return 0;

    // The runner's centre jumps to the pointer wherever it was grabbed. The pointer's y no longer
    // matters once the drag has begun.
    runner->node->position.x = fClampRunner(static_cast<float>(x));
    fFillTo(runner->node->position.x);
    return 0;
}
