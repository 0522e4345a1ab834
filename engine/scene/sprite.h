#pragma once
// The engine's drawable: a textured quad of four vertices in the sprite's own pixel space (top-left
// at 0, 0, bottom-right at width, height) hung on a transform node, whose pivot lands on its
// position. A sprite never owns its texture: textures come from the resource loader's
// subscriptions or straight from the render device, and their owner gives them back. It owns the
// node only when it created it.
#include <cstdint>

#include "engine/math/transform.h"
#include "engine/math/vertex.h"
#include "engine/render/render_state.h"

namespace KOR {

struct KC_TEXTURE;

class KC_SPRITE {
public:
    // node null: the sprite makes and owns a node of its own.
    explicit KC_SPRITE(KC_TEXTURE* texture, KC_TRANSFORM* node = nullptr);
    // Loads the picture straight through the render device (the default texture when missing),
    // not through the resource loader.
    explicit KC_SPRITE(const char* fileName, KC_TRANSFORM* node = nullptr);
    virtual ~KC_SPRITE();
    KC_SPRITE(const KC_SPRITE&) = delete;
    KC_SPRITE& operator=(const KC_SPRITE&) = delete;

    // Width and height become the texture's size; the quad resets to it with full texture
    // coordinates and white corners.
    void fSetTexture(KC_TEXTURE* newTexture);
    void fSetUV(float uLeft, float vTop, float uRight, float vBottom);
    // Frame index of a row-major grid of columns x rows.
    void fSetFrame(int columns, int rows, int index);
    // Moves the right and bottom corners; the texture stretches.
    void fSetSize(float w, float h);
    // Texture coordinates that map texels one to one, so a larger quad repeats the texture.
    void fSetUVToSize();
    // Pivot from an anchor code 0..8 (centre, top-left, top-right, bottom-left, bottom-right, top
    // centre, bottom centre, left middle, right middle) plus an offset, measured on the quad's
    // corners. Other codes change nothing.
    void fSetPivot(int anchor, float dx = 0.0f, float dy = 0.0f);
    // The same table measured on the width and height fields with integer halves (bitmap fonts).
    void fSetPivotBySize(int anchor, int dx = 0, int dy = 0);
    void fSetColor(uint32_t color);
    void fSetCornerColors(uint32_t topLeft, uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft);
    uint32_t fGetCornerColor(int i) const;
    // True when every corner's alpha is 0: blended in, the sprite changes no pixel, so a faded-out
    // overlay need not be drawn (and filled) every frame.
    bool fFadedOut() const;
    void fSetPosition(float x, float y, float z = 0.0f);
    void fSetRotation(float angle);
    // sy = 0 means sy = sx.
    void fSetScale(float sx, float sy = 0.0f, float sz = 1.0f);
    // Hangs the sprite on another node (not owned); a node the sprite made itself is deleted.
    void fSetNode(KC_TRANSFORM* newNode);
    void fShiftUV(float du, float dv);

    // Queues the quad with the node's world transform as the object matrix.
    void fDraw();
    // The same with the node alone, parents ignored.
    void fDrawLocal();
    // Queues the quad under whatever object matrix is current.
    void fDrawRaw();
    // Draws once at a position, angle and scale (sy = 0 means sx) and puts the node back, its
    // position z at 0 and scale z at 1.
    void fDrawAt(float x, float y, float angle = 0.0f, float sx = 1.0f, float sy = 0.0f);
    // Draws a part of the texture as a w x h quad at (x, y): how bitmap fonts draw glyphs.
    void fDrawPart(float x, float y, float uLeft, float vTop, float uRight, float vBottom, float w, float h);

    // Top-left, top-right, bottom-right, bottom-left.
    KC_VERTEX vertices[4];
    int vertexCount = 4;
    const uint16_t* indices;  // a table shared by every sprite: 0, 1, 2, 0, 2, 3
    int indexCount = 6;
    KC_TEXTURE* texture = nullptr;
    uint32_t state = KC_STATE::SPRITE;  // alpha blending, anisotropic filter, textured triangles
    KC_TRANSFORM* node = nullptr;
    int width = 0;  // the texture's size when it was set
    int height = 0;

private:
    struct KC_PIVOT_BOX {
        float width, height, halfWidth, halfHeight, right, bottom;
    };
    void fApplyPivot(int anchor, const KC_PIVOT_BOX& box, float dx, float dy);
    bool _ownsNode = false;
};

}  // namespace KOR
