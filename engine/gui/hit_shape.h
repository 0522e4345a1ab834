#pragma once
// The clickable area of every widget and button: a circle or a rectangle that follows a transform
// node (not owned; normally the widget's own node, whose pivot is the centre of the drawn quad).
namespace KOR {

struct KC_TRANSFORM;

struct KC_HIT_SHAPE {
    static constexpr int CIRCLE = 1;
    static constexpr int RECTANGLE = 2;

    int kind = 0;  // 1 circle, 2 rectangle, anything else never hits
    KC_TRANSFORM* node = nullptr;
    float width = 0.0f;  // the radius of a circle
    float height = 0.0f;
    float unused[2] = {};

    // True when the point lies strictly inside. A rectangle is first tested against the unrotated
    // square of half side max(w * sx, h * sy) / 2 around the node, then in the node's rotated frame.
    bool fHit(int mouseX, int mouseY) const;
};

}  // namespace KOR
