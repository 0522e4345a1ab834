#pragma once
// A picture that reports enter, leave, press and release and, when draggable, follows the mouse
// while the left button is held on it (kind 5). Also the frame of the list box.
#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_SPRITE;

class KC_GUI_PANEL : public KC_GUI_OBJECT {
public:
    KC_GUI_PANEL(int id, KC_TEXTURE* texture);
    ~KC_GUI_PANEL() override;

    // Non-zero in the frames of a press on the panel and of the release after it.
    int fUpdate() override;
    void fDraw() override;
    void fSetSize(int width, int height) override;

    bool draggable = true;
    KC_CALLBACK* onDrag = nullptr;
    KC_CALLBACK* onEnter = nullptr;
    KC_CALLBACK* onLeave = nullptr;
    KC_CALLBACK* onPress = nullptr;
    KC_CALLBACK* onRelease = nullptr;
    bool over = false;
    bool dragging = false;
    int width = 0, height = 0;
    int dragOffsetX = 0, dragOffsetY = 0;
    KC_SPRITE* sprite = nullptr;
    KC_HIT_SHAPE shape;
};

}  // namespace KOR
