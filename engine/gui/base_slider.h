#pragma once
// A slider along any straight track between a start and an end point (relative to the widget), with
// a step button at each end (circles around the two points) and a runner (a circle between them).
// The runner sits 2 x radius inside each end, so the usable track is length - 4 x radius. Parts
// are served in the order decrease, increase, runner; a part that is hovered or pressed keeps the
// input. KC_GUI_SLIDER12 draws it; the list box scrolls with it.
#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

namespace KOR {

class KC_BASESLIDER : public KC_GUI_OBJECT {
public:
    // Part states.
    static constexpr int IDLE = 0, OVER = 1, PRESSED = 2;

    // A horizontal track from (-50, 0) to (50, 0), radius 15, 0..100 in steps of 1, value 0.
    explicit KC_BASESLIDER(int id);
    KC_BASESLIDER(int id, float startX, float startY, float endX, float endY, float radius, float min, float max,
                  float step, float value);

    // Non-zero when a part took the input (a press, a hold, a drag, a release).
    int fUpdate() override;

    void fSetEnds(float startX, float startY, float endX, float endY);
    void fSetRadius(float radius);
    void fSetRange(float newMin, float newMax);
    // Clamped to the range; moves the runner.
    void fSetValue(float v);
    // Moves by n steps.
    void fStep(int n) { fSetValue(value + n * step); }
    float fGetValue() const { return value; }
    float fRadius() const { return shapes[0].width; }

    float min, max, step, value;
    int decreaseState = IDLE, increaseState = IDLE, runnerState = IDLE;
    bool dragging = false;
    // The track's extent grown by the radius. Kept for owners; the update tests the three circles
    // directly, so a drag that wanders outside the box keeps working.
    int boxMinX = 0, boxMinY = 0, boxMaxX = 0, boxMaxY = 0;
    KC_VEC2 pixelsPerUnit;
    KC_VEC2 runnerOffset;    // 2 x radius along the track
    KC_VEC2 direction;       // unit vector from start to end
    KC_HIT_SHAPE shapes[3];  // decrease end, increase end, runner
    KC_TRANSFORM startNode, endNode, runnerNode;

protected:
    // Called after every change of ends, radius, range or value: skins lay out their pictures.
    virtual void fOnLayout() {}

private:
    void fBuild(float startX, float startY, float endX, float endY, float radius);
    void fComputeBox();
    // One step button; true when it holds the input (hovered or pressed) so later parts wait.
    bool fServeButton(int& state, const KC_HIT_SHAPE& shape, bool othersIdle, int direction, int& taken);
    int fServeRunner();
    void fDragRunner();
};

}  // namespace KOR
