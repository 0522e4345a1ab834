/*
 * Keeps a textured quad of four vertices and a transform node, and submits them to the render
 * device. The setters change the vertices or the node at once, and the changes last until
 * overwritten; fSetTexture resets the whole quad, so size, colour and texture coordinates are set
 * after it. fDraw places the quad through the node's parents, fDrawLocal through the node alone,
 * and both end in fDrawRaw. The node is either created and deleted by the sprite or lent by the
 * caller, while the texture is never released here.
 */
#include "engine/scene/sprite.h"

#include <algorithm>
#include <iterator>

#include "engine/core/globals.h"
#include "engine/render/render.h"
#include "engine/scene/draw_probe.h"

namespace KOR {

namespace {
// Corners run top left, top right, bottom right, bottom left; the two triangles share the diagonal
// from 0 to 2. The same corner order holds throughout the vertex setters.
const uint16_t QUAD_INDICES[6] = {0, 1, 2, 0, 2, 3};

// Tells the probe where the quad lands on the screen under the node's transform.
void fReportQuad(const KC_VERTEX (&vertices)[4], const KC_TEXTURE* texture, const KC_TRANSFORM& node) {
    const KC_MATRIX m = fObjectMatrix(node);
    // Starts inside out so that the first corner replaces all four bounds. Each corner is
    // transformed separately, so a rotated quad gets the upright rectangle around it.
    KC_DRAW_BOX box{1e9f, 1e9f, -1e9f, -1e9f};
    int alpha = 0;
    for (const KC_VERTEX& v : vertices) {
        const KC_VEC3 p = m.fTransformPoint({v.x, v.y, 0.0f});
        box.x0 = std::min(box.x0, p.x);
        box.y0 = std::min(box.y0, p.y);
        box.x1 = std::max(box.x1, p.x);
        box.y1 = std::max(box.y1, p.y);
        // Alpha is the top byte of the colour: 0x80FFFFFF gives 128.
        alpha = std::max(alpha, static_cast<int>(v.color >> 24));
    }
    gDrawProbe->fQuad(texture, box, alpha);
}
}  // namespace

KC_SPRITE::KC_SPRITE(KC_TEXTURE* newTexture, KC_TRANSFORM* givenNode) : indices(QUAD_INDICES) {
    node = givenNode ? givenNode : new KC_TRANSFORM();
    // Only a node created here is deleted by the destructor; a given node must outlive the sprite
    // or be replaced through fSetNode.
    _ownsNode = givenNode == nullptr;
    fSetTexture(newTexture);
}

// Without a render device the sprite has no texture and its quad has size 0.
KC_SPRITE::KC_SPRITE(const char* fileName, KC_TRANSFORM* givenNode)
    : KC_SPRITE(gRender ? gRender->fLoadTexture(fileName) : nullptr, givenNode) {}

KC_SPRITE::~KC_SPRITE() {
    if (_ownsNode) delete node;
}

// Rebuilds the quad at the texture's size with full texture coordinates and opaque white corners.
// The node keeps its pivot, so a pivot that depends on the size has to be set again. A null
// texture gives a quad of size 0.
void KC_SPRITE::fSetTexture(KC_TEXTURE* newTexture) {
    texture = newTexture;
    width = texture ? texture->size.x : 0;
    height = texture ? texture->size.y : 0;
    const float w = static_cast<float>(width);
    const float h = static_cast<float>(height);
    const float corners[4][4] = {{0, 0, 0, 0}, {w, 0, 1, 0}, {w, h, 1, 1}, {0, h, 0, 1}};
    for (int i = 0; i < 4; ++i) {
        vertices[i] =
            KC_VERTEX{corners[i][0], corners[i][1], 0.0f, 0.0f, 0.0f, 0.0f, 0xFFFFFFFFu, corners[i][2], corners[i][3]};
    }
}

void KC_SPRITE::fSetUV(float uLeft, float vTop, float uRight, float vBottom) {
    vertices[0].u = uLeft;
    vertices[0].v = vTop;
    vertices[1].u = uRight;
    vertices[1].v = vTop;
    vertices[2].u = uRight;
    vertices[2].v = vBottom;
    vertices[3].u = uLeft;
    vertices[3].v = vBottom;
}

// Frames are numbered along the rows from 0. With 4 columns and 2 rows, index 5 is column 1, row
// 1: u 0.25 to 0.5 and v 0.5 to 1. The quad's size stays as it was.
void KC_SPRITE::fSetFrame(int columns, int rows, int index) {
    if (columns <= 0 || rows <= 0) return;
    const float uLeft = static_cast<float>(index % columns) / static_cast<float>(columns);
    const float vTop = static_cast<float>(index / columns) / static_cast<float>(rows);
    fSetUV(uLeft, vTop, uLeft + 1.0f / static_cast<float>(columns), vTop + 1.0f / static_cast<float>(rows));
}

// Grows the quad from its top left corner. The width and height fields keep their values, so
// fSetPivotBySize does not see this size while fSetPivot does.
void KC_SPRITE::fSetSize(float w, float h) {
    vertices[1].x = vertices[0].x + w;
    vertices[2].x = vertices[0].x + w;
    vertices[2].y = vertices[0].y + h;
    vertices[3].y = vertices[0].y + h;
}

// Maps the texture at one texel per unit, using the quad's current size, so fSetSize comes first.
// A quad 128 wide over a texture 64 wide gets u from 0 to 2.
void KC_SPRITE::fSetUVToSize() {
    if (width <= 0 || height <= 0) return;
    const int quadWidth = static_cast<int>(vertices[1].x - vertices[0].x);
    const int quadHeight = static_cast<int>(vertices[3].y - vertices[0].y);
    fSetUV(0.0f, 0.0f, static_cast<float>(quadWidth) / static_cast<float>(width),
           static_cast<float>(quadHeight) / static_cast<float>(height));
}

void KC_SPRITE::fApplyPivot(int anchor, const KC_PIVOT_BOX& box, float dx, float dy) {
    float x = 0.0f;
    float y = 0.0f;
    switch (anchor) {
    case 0:
        x = dx + box.halfWidth;
        y = dy + box.halfHeight;
        break;
    case 1:
        x = dx;
        y = dy;
        break;
    case 2:
        x = dx + box.width;
        y = dy;
        break;
    case 3:
        x = dx;
        y = dy + box.height;
        break;
    case 4:
        x = dx + box.right;
        y = dy + box.bottom;
        break;
    case 5:
        x = dx + box.halfWidth;
        y = dy;
        break;
    case 6:
        x = dx + box.halfWidth;
        y = dy + box.bottom;
        break;
    case 7:
        x = dx;
        y = dy + box.halfHeight;
        break;
    case 8:
        x = dx + box.right;
        y = dy + box.halfHeight;
        break;
    // An unknown anchor code leaves the existing pivot untouched.
    default: return;
    }
    node->pivot.x = x;
    node->pivot.y = y;
}

void KC_SPRITE::fSetPivot(int anchor, float dx, float dy) {
    const float w = vertices[1].x - vertices[0].x;
    const float h = vertices[3].y - vertices[0].y;
    // Measures the quad as it stands. The right and bottom edges are passed as coordinates apart
    // from the width and height, as they differ once the top left corner is not at 0.
    fApplyPivot(anchor, {w, h, w / 2, h / 2, vertices[1].x, vertices[3].y}, dx, dy);
}

void KC_SPRITE::fSetPivotBySize(int anchor, int dx, int dy) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    // Halves whole numbers, so a width of 15 gives 7, where fSetPivot would give 7.5.
    fApplyPivot(anchor, {w, h, static_cast<float>(width / 2), static_cast<float>(height / 2), w, h},
                static_cast<float>(dx), static_cast<float>(dy));
}

void KC_SPRITE::fSetColor(uint32_t color) {
    for (KC_VERTEX& vertex : vertices) vertex.color = color;
}

void KC_SPRITE::fSetCornerColors(uint32_t topLeft, uint32_t topRight, uint32_t bottomRight, uint32_t bottomLeft) {
    vertices[0].color = topLeft;
    vertices[1].color = topRight;
    vertices[2].color = bottomRight;
    vertices[3].color = bottomLeft;
}

// An index outside 0 to 3 gives 0, the same value as a fully transparent black corner.
uint32_t KC_SPRITE::fGetCornerColor(int i) const { return i >= 0 && i < 4 ? vertices[i].color : 0; }

bool KC_SPRITE::fFadedOut() const {
    return std::all_of(std::begin(vertices), std::end(vertices),
                       [](const KC_VERTEX& vertex) { return (vertex.color >> 24) == 0; });
}

void KC_SPRITE::fSetPosition(float x, float y, float z) { node->fSetPosition(x, y, z); }

void KC_SPRITE::fSetRotation(float angle) { node->rotation.z = angle; }

// A zero sy means "same as sx", so a height cannot be scaled to 0 on its own.
void KC_SPRITE::fSetScale(float sx, float sy, float sz) { node->fSetScale(sx, sy == 0.0f ? sx : sy, sz); }

void KC_SPRITE::fSetNode(KC_TRANSFORM* newNode) {
    // Null is ignored so that node always points somewhere, and the same node is ignored because
    // deleting an owned one would leave the sprite holding freed memory.
    if (!node || !newNode || newNode == node) return;
    if (_ownsNode) delete node;
    // Position, scale and pivot are not carried over; the sprite takes those of the new node.
    node = newNode;
    _ownsNode = false;
}

// Shifts add up from call to call until fSetUV or fSetTexture writes fresh coordinates.
void KC_SPRITE::fShiftUV(float du, float dv) {
    for (KC_VERTEX& vertex : vertices) {
        vertex.u += du;
        vertex.v += dv;
    }
}

void KC_SPRITE::fDraw() {
    if (!gRender) return;
    // The probe and the device get the same world transform, so the reported rectangle matches
    // what is drawn.
    const KC_TRANSFORM world = node->fGetWorld();
    if (gDrawProbe) fReportQuad(vertices, texture, world);
    gRender->fSetObjectMatrix(world);
    fDrawRaw();
}

void KC_SPRITE::fDrawLocal() {
    if (!gRender) return;
    if (gDrawProbe) fReportQuad(vertices, texture, *node);
    gRender->fSetObjectMatrix(*node);
    fDrawRaw();
}

// Draws under whichever object matrix the device was last given, and reports nothing to the probe.
void KC_SPRITE::fDrawRaw() {
    if (!gRender) return;
    gRender->fDraw(vertices, texture, state, vertexCount, indices, indexCount);
}

void KC_SPRITE::fDrawAt(float x, float y, float angle, float sx, float sy) {
    // The node is borrowed for one draw, so its values are saved first; the x and y of position
    // and scale and the whole rotation are put back afterwards. The draw ignores the node's
    // parents.
    const KC_VEC3 position = node->position;
    const KC_VEC3 rotation = node->rotation;
    const KC_VEC3 scale = node->scale;
    node->fSetPosition(x, y, 0.0f);
    node->fSetRotation(0.0f, 0.0f, angle);
    node->fSetScale(sx, sy == 0.0f ? sx : sy, 1.0f);
    fDrawLocal();
    node->fSetPosition(position.x, position.y, 0.0f);
    node->rotation = rotation;
    node->fSetScale(scale.x, scale.y, 1.0f);
}

// The position, texture coordinates and size stay changed after the draw, so one sprite can serve
// many parts only because each call sets all of them again. The node's rotation, scale, pivot and
// parents still apply.
void KC_SPRITE::fDrawPart(float x, float y, float uLeft, float vTop, float uRight, float vBottom, float w, float h) {
    node->position.x = x;
    node->position.y = y;
    fSetUV(uLeft, vTop, uRight, vBottom);
    fSetSize(w, h);
    fDraw();
}

}  // namespace KOR
