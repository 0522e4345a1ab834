#pragma once
// A scroll bar that is only drawn: the pictures of a track (KC_TRACK_SKIN) with three circles of
// radius 15 (the two ends and the runner) that it marks on screen, red at each centre, green at the
// right-hand corners and blue at the left-hand corners of each circle's square. It takes no input.
#include <memory>

#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"
#include "engine/gui/track_skin.h"

namespace KOR {

class KC_GUI_SCROLL_BAR12 : public KC_GUI_OBJECT {
public:
    // A track from (startX, startY) to (endX, endY) relative to the widget, the runner at its middle.
    KC_GUI_SCROLL_BAR12(int id, KC_TEXTURE* strip, float startX = -50, float startY = 0, float endX = 50,
                        float endY = 0);

    int fUpdate() override { return 0; }
    void fDraw() override;

    KC_TRANSFORM startNode, endNode, runnerNode;
    KC_HIT_SHAPE shapes[3];
    std::unique_ptr<KC_TRACK_SKIN> skin;
};

}  // namespace KOR
