#pragma once
// KC_BASESLIDER with its pictures (KC_TRACK_SKIN): step buttons, runner and track from one strip of
// twelve frames, showing the states of the three parts.
#include <memory>

#include "engine/gui/base_slider.h"
#include "engine/gui/track_skin.h"

namespace KOR {

class KC_GUI_SLIDER12 : public KC_BASESLIDER {
public:
    KC_GUI_SLIDER12(int id, KC_TEXTURE* strip);
    KC_GUI_SLIDER12(int id, KC_TEXTURE* strip, float startX, float startY, float endX, float endY, float radius,
                    float min, float max, float step, float value);

    int fUpdate() override;
    void fDraw() override;

    std::unique_ptr<KC_TRACK_SKIN> skin;

protected:
    void fOnLayout() override;
};

}  // namespace KOR
