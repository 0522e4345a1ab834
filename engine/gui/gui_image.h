#pragma once
// A picture in the widget tree (kind 7), centred on its node; it takes no input.
#include "engine/gui/gui_object.h"

namespace KOR {

class KC_SPRITE;

class KC_GUI_IMAGE : public KC_GUI_OBJECT {
public:
    KC_GUI_IMAGE(int id, KC_TEXTURE* texture);
    ~KC_GUI_IMAGE() override;

    void fDraw() override;
    void fSetSize(int width, int height) override;
    // Shows another texture at its full size, centred; the old one is handed back.
    void fSetTexture(KC_TEXTURE* texture);

    KC_SPRITE* sprite = nullptr;
};

}  // namespace KOR
