/*
 * Turns the mouse position and the left button into hover, press, drag and release reports for one
 * pictured rectangle. Each update runs hover, press, drag and release in that order, and a later
 * step overwrites the event code of an earlier one although both callbacks have run. Two flags
 * carry a press across frames: dragging lasts until the button goes up, while hot lasts until a
 * press lands elsewhere.
 */
#include "engine/gui/gui_panel.h"

#include "engine/core/callback.h"
#include "engine/scene/sprite.h"

namespace KOR {

KC_GUI_PANEL::KC_GUI_PANEL(int id, KC_TEXTURE* texture) : KC_GUI_OBJECT(id), sprite(new KC_SPRITE(texture, &node)) {
    kind = GUI_KIND_PANEL;
    sprite->fSetPivot(0);
    width = sprite->width;
    height = sprite->height;
    shape = KC_HIT_SHAPE{KC_HIT_SHAPE::RECTANGLE, &node, static_cast<float>(width), static_cast<float>(height)};
}

KC_GUI_PANEL::~KC_GUI_PANEL() {
    fReleaseTexture(sprite->texture);
    delete sprite;
}

void KC_GUI_PANEL::fDraw() { sprite->fDraw(); }

void KC_GUI_PANEL::fSetSize(int newWidth, int newHeight) {
    width = newWidth;
    height = newHeight;
    sprite->fSetSize(static_cast<float>(width), static_cast<float>(height));
    sprite->fSetPivot(0);
    shape.width = static_cast<float>(width);
    shape.height = static_cast<float>(height);
}

int KC_GUI_PANEL::fUpdate() {
    event = GUI_EVENT_NONE;
    const float px = node.position.x, py = node.position.y;
    const bool isOver = shape.fHit(fMouseX(), fMouseY());
    if (isOver && !over) {
        fInvoke(onEnter, this);
        event = GUI_EVENT_ENTER;
        over = true;
    } else if (!isOver && over) {
        fInvoke(onLeave, this);
        event = GUI_EVENT_LEAVE;
        over = false;
    }
    if (fWentDown(KEY_LEFT_BUTTON)) {
        if (isOver) {
            dragging = true;
            hot = true;
            // The grip is kept as pointer minus node position. With the node at 100 and a press at
            // 110 it is 10, so a pointer at 150 later puts the node at 140 and the panel does not
            // jump.
            dragOffsetX = static_cast<int>(fMouseX() - px);
            dragOffsetY = static_cast<int>(fMouseY() - py);
            fInvoke(onPress, this);
            event = GUI_EVENT_PRESS;
            return 1;
        }
        // A press elsewhere disarms the panel, so letting go over it afterwards is no click.
        hot = false;
    }
    if (dragging && draggable) {
        node.fSetPosition(static_cast<float>(fMouseX() - dragOffsetX), static_cast<float>(fMouseY() - dragOffsetY),
                          0.0f);
        fInvoke(onDrag, this);
        event = GUI_EVENT_DRAG;
    }
    if (fWentUp(KEY_LEFT_BUTTON)) {
        // A release anywhere ends the drag; only one over the panel it was pressed on is reported.
        const bool report = isOver && hot;
        dragging = false;
        if (report) {
            fInvoke(onRelease, this);
            event = GUI_EVENT_CLICK;
            return 1;
        }
    }
    return 0;
}

}  // namespace KOR
