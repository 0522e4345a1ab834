/*
 * Keeps a value and the runner's place on the track in step, whether a caller, a step button or
 * the mouse changes them. New ends, radius or range lead to fSetRange, which rebuilds the track's
 * scale and calls fSetValue to clamp the value, place the runner and call fOnLayout. fUpdate
 * offers the mouse to one part after another and leaves the outcome in event. A drag sets value
 * and place directly, and the release settles them through fSetValue.
 */
#include "engine/gui/base_slider.h"

#include <algorithm>
#include <cmath>

namespace KOR {

KC_BASESLIDER::KC_BASESLIDER(int id) : KC_BASESLIDER(id, -50, 0, 50, 0, 15, 0, 100, 1, 0) {}

KC_BASESLIDER::KC_BASESLIDER(int id, float startX, float startY, float endX, float endY, float radius, float min,
                             float max, float step, float value)
    : KC_GUI_OBJECT(id), min(min), max(max), step(step), value(value) {
    fBuild(startX, startY, endX, endY, radius);
}

void KC_BASESLIDER::fBuild(float startX, float startY, float endX, float endY, float radius) {
    KC_TRANSFORM* nodes[3] = {&startNode, &endNode, &runnerNode};
    for (int i = 0; i < 3; ++i) {
        nodes[i]->parent = &node;
        shapes[i] = KC_HIT_SHAPE{KC_HIT_SHAPE::CIRCLE, nodes[i], radius};
    }
    // Comes after the loop because the box and the runner offset read the radius from shapes[0].
    fSetEnds(startX, startY, endX, endY);
}

void KC_BASESLIDER::fComputeBox() {
    const float r = fRadius();
    boxMinX = static_cast<int>(std::min(startNode.position.x, endNode.position.x) - r);
    boxMinY = static_cast<int>(std::min(startNode.position.y, endNode.position.y) - r);
    boxMaxX = static_cast<int>(std::max(startNode.position.x, endNode.position.x) + r);
    boxMaxY = static_cast<int>(std::max(startNode.position.y, endNode.position.y) + r);
}

void KC_BASESLIDER::fSetEnds(float startX, float startY, float endX, float endY) {
    startNode.fSetPosition(startX, startY);
    endNode.fSetPosition(endX, endY);
    direction = KC_VEC2(endX - startX, endY - startY);
    direction.fNormalize();
    fComputeBox();
    // The bounds are unchanged; the call is for the offset, scale and runner place, which depend
    // on the ends.
    fSetRange(min, max);
}

void KC_BASESLIDER::fSetRadius(float radius) {
    for (KC_HIT_SHAPE& shape : shapes) shape.width = radius;
    fComputeBox();
    fSetRange(min, max);
}

void KC_BASESLIDER::fSetRange(float newMin, float newMax) {
    min = newMin;
    max = newMax;
    const float r = fRadius();
    const float length = (endNode.fGetPosition() - startNode.fGetPosition()).fLength();
    runnerOffset = direction * (2.0f * r);
    // An empty range leaves the runner at the start instead of dividing by zero.
    const float span = std::fabs(max - min);
    // With a length of 100, radius 15 and range 0..100, 40 pixels serve 100 units: 0.4 per unit.
    pixelsPerUnit = span > 0.0f ? direction * ((length - 4.0f * r) / span) : KC_VEC2(0.0f, 0.0f);
    fSetValue(value);
}

void KC_BASESLIDER::fSetValue(float v) {
    // Sorting the bounds gives clamp a valid pair even when min is above max.
    value = std::clamp(v, std::min(min, max), std::max(min, max));
    const KC_VEC2 place = startNode.fGetPosition() + runnerOffset + pixelsPerUnit * (value - min);
    runnerNode.fSetPosition(place.x, place.y);
    fOnLayout();
}

bool KC_BASESLIDER::fServeButton(int& state, const KC_HIT_SHAPE& shape, bool othersIdle, int stepDirection,
                                 int& taken) {
    const bool over = shape.fHit(fMouseX(), fMouseY());
    switch (state) {
    case IDLE:
        // A busy neighbour only blocks entry; a button that is already over or pressed carries on.
        if (over && othersIdle) {
            state = OVER;
            event = GUI_EVENT_ENTER;
        }
        break;
    case OVER:
        if (!over) {
            state = IDLE;
            event = GUI_EVENT_LEAVE;
            dragging = false;
        } else if (fWentDown(KEY_LEFT_BUTTON)) {
            state = PRESSED;
            dragging = true;
            event = GUI_EVENT_PRESS;
            taken = 1;
        }
        break;
    case PRESSED:
        if (fWentUp(KEY_LEFT_BUTTON)) {
            // The step is made on release, and only with the pointer still over the button.
            // Released elsewhere, the button passes through OVER without an event, and the next
            // update reports the leave.
            if (over) {
                fStep(stepDirection);
                event = GUI_EVENT_CLICK;
            }
            state = OVER;
            dragging = false;
        }
        taken = 1;
        break;
    }
    // A button that is merely hovered returns true with taken still 0, so fUpdate stops there but
    // reports no input taken.
    return state != IDLE;
}

void KC_BASESLIDER::fDragRunner() {
    // Signed distance of the pointer along the track from the start point.
    const KC_TRANSFORM startWorld = startNode.fGetWorld();
    const KC_VEC2 pointer(static_cast<float>(fMouseX()), static_cast<float>(fMouseY()));
    const KC_VEC2 fromStart = pointer - KC_VEC2(startWorld.position.x, startWorld.position.y);
    // The dot product with the unit direction drops any sideways movement of the pointer.
    const float along = fromStart.x * direction.x + fromStart.y * direction.y;
    const KC_VEC2 start = startNode.fGetPosition();
    KC_VEC2 place = start + direction * along;

    const float unit = pixelsPerUnit.fLength();
    // Reverses the placement in fSetValue: at 0.4 pixels per unit, radius 15 and min 0, a pointer
    // 51 along gives 21 / 0.4 = 52.5, so 52.
    float v = unit > 0.0f ? std::floor((along - 2.0f * fRadius()) / unit + min) : min;
    const int whole = static_cast<int>(step);
    // With step 5, 52 loses 52 % 5 = 2 and becomes 50. A step below 1 truncates to 0 and skips
    // this, which avoids a modulo by zero.
    if (whole > 0) v -= static_cast<float>(static_cast<int>(v) % whole);
    // These two cases do the clamping, as fSetValue is not called here; they also pin the runner
    // when the pointer goes past the track.
    if (v > max - step) {
        v = max;
        place = endNode.fGetPosition() - runnerOffset;
    } else if (v < min + step) {
        v = min;
        place = start + runnerOffset;
    }
    value = v;
    runnerNode.fSetPosition(place.x, place.y);
    fOnLayout();
    event = GUI_EVENT_DRAG;
}

int KC_BASESLIDER::fServeRunner() {
    const bool over = shapes[2].fHit(fMouseX(), fMouseY());
    switch (runnerState) {
    case IDLE:
        if (over) {
            runnerState = OVER;
            event = GUI_EVENT_ENTER;
        }
        return 0;
    case OVER:
        if (!over) {
            runnerState = IDLE;
            event = GUI_EVENT_LEAVE;
        } else if (fWentDown(KEY_LEFT_BUTTON)) {
            runnerState = PRESSED;
            dragging = true;
            event = GUI_EVENT_PRESS;
            return 1;
        }
        return 0;
    default:
        if (fWentUp(KEY_LEFT_BUTTON)) {
            dragging = false;
            runnerState = OVER;
            // During a drag the runner follows the pointer; this moves it to the exact place of
            // the snapped value.
            fSetValue(value);
            event = GUI_EVENT_CLICK;
            return 1;
        }
        if (dragging) fDragRunner();
        return 1;
    }
}

int KC_BASESLIDER::fUpdate() {
    event = GUI_EVENT_NONE;
    int taken = 0;
    if (fServeButton(decreaseState, shapes[0], increaseState == IDLE && runnerState == IDLE, -1, taken)) return taken;
    if (fServeButton(increaseState, shapes[1], decreaseState == IDLE && runnerState == IDLE, +1, taken)) return taken;
    return fServeRunner();
}

}  // namespace KOR
