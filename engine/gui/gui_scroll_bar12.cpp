/*
 * Places the two ends and the runner of a track as nodes under the widget, gives the skin those
 * nodes to draw by, and marks a circle around each. The marks are computed from the nodes' world
 * positions, so they move with the widget.
 */
#include "engine/gui/gui_scroll_bar12.h"

#include "engine/core/globals.h"
#include "engine/render/render.h"

namespace KOR {

KC_GUI_SCROLL_BAR12::KC_GUI_SCROLL_BAR12(int id, KC_TEXTURE* strip, float startX, float startY, float endX, float endY)
    : KC_GUI_OBJECT(id), skin(std::make_unique<KC_TRACK_SKIN>(strip, &node, &startNode, &endNode, &runnerNode)) {
    constexpr float RADIUS = 15.0f;
    KC_TRANSFORM* nodes[3] = {&startNode, &endNode, &runnerNode};
    for (int i = 0; i < 3; ++i) {
        nodes[i]->parent = &node;
        // For a circle the third value, stored as width, is the radius; fDraw reads it back as the
        // distance from centre to corner marks.
        shapes[i] = KC_HIT_SHAPE{KC_HIT_SHAPE::CIRCLE, nodes[i], RADIUS};
    }
    startNode.fSetPosition(startX, startY);
    endNode.fSetPosition(endX, endY);
    runnerNode.fSetPosition((startX + endX) / 2, (startY + endY) / 2);
    skin->fLayout(startNode.fGetPosition(), endNode.fGetPosition(), RADIUS);
}

void KC_GUI_SCROLL_BAR12::fDraw() {
    skin->fDraw();
    // Only the marks need the renderer here; the skin has been drawn by then.
    if (!gRender) return;
    constexpr uint32_t RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF;
    for (const KC_HIT_SHAPE& shape : shapes) {
        const KC_VEC3 centre = shape.node->fGetWorld().position;
        const float r = shape.width;
        gRender->fDrawSquare(centre.x, centre.y, RED, 5);
        gRender->fDrawSquare(centre.x + r, centre.y - r, GREEN, 5);
        gRender->fDrawSquare(centre.x + r, centre.y + r, GREEN, 5);
        gRender->fDrawSquare(centre.x - r, centre.y - r, BLUE, 5);
        gRender->fDrawSquare(centre.x - r, centre.y + r, BLUE, 5);
    }
}

}  // namespace KOR
