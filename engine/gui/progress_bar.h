#pragma once
// A bar that fills from the left. Its texture holds two frames side by side: the empty bar on the
// left half, the full bar on the right half. The on-full callback fires once each time the bar
// reaches full.
#include "engine/gui/base_progress.h"

namespace KOR {

class KC_SPRITE;

class KC_GUI_PROGRESS_BAR : public KC_BASEPROGRESS {
public:
    KC_GUI_PROGRESS_BAR(int id, KC_TEXTURE* texture);
    ~KC_GUI_PROGRESS_BAR() override;

    void fOnValueChanged() override;
    void fSetSize(int newWidth, int newHeight) override;
    void fDraw() override;
    void fSetOnFull(KC_CALLBACK* callback) { onFull = callback; }

    KC_CALLBACK* onFull = nullptr;
    bool armed = true;
    int width = 0, height = 0;
    KC_SPRITE* background = nullptr;
    KC_SPRITE* fill = nullptr;
    KC_TRANSFORM fillNode;  // hangs on the widget's node, at the background's left edge
};

}  // namespace KOR
