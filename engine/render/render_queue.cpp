// KC_RENDER's batching queue: geometry queued with the same state word and texture is merged
// into one batch, transformed by the object matrix on the way in; a batch goes to the frame record
// (and on to the device) when something that splits it comes, or when the frame ends.
#include "engine/core/log.h"
#include "engine/render/render.h"

namespace KOR {

namespace {

bool fBlends(uint32_t state) { return !(state & KC_STATE::BLEND_OFF) && (state & KC_STATE::ALPHA_BLEND); }

int fPrimitiveCode(uint32_t state) {
    return static_cast<int>((state & KC_STATE::PRIMITIVE_MASK) >> KC_STATE::PRIMITIVE_SHIFT);
}

}  // namespace

void KC_RENDER::fApplyState(uint32_t state) {
    if (state == currentState) return;
    using R = KC_FRAME_RECORD;
    if (fBlends(state) != _device.blending) fSetting(R::BLENDING, _device.blending = fBlends(state));
    bool additive = state & KC_STATE::ADDITIVE;
    if (additive != _device.additive) fSetting(R::ADDITIVE, _device.additive = additive);
    int filter = static_cast<int>((state & KC_STATE::FILTER_MASK) >> KC_STATE::FILTER_SHIFT);
    if (filter <= 3 && filter != _device.filter) fSetting(R::FILTER, static_cast<uint32_t>(_device.filter = filter));
    bool depth = state & KC_STATE::DEPTH_TEST;
    if (depth != _device.depthTest) fSetting(R::DEPTH_TEST, _device.depthTest = depth);
    bool sprites = fPrimitiveCode(state) == 3;
    if (sprites != _device.pointSprites) fSetting(R::POINT_SPRITES, _device.pointSprites = sprites);
    // FIXED_SCREEN only matters under a scene camera, which this engine does not have: both camera
    // choices are the same transforms.
    currentState = state;
    ++stateChanges;
}

void KC_RENDER::fBindTexture(KC_TEXTURE* texture) {
    currentTexture = texture;
    _device.texture = texture ? texture->handle : 0;
    fSetting(KC_FRAME_RECORD::BIND, _device.texture);
}

void KC_RENDER::fDraw(const KC_VERTEX* vertices, KC_TEXTURE* texture, uint32_t state, int vertexCount,
                      const uint16_t* indices, int indexCount) {
    if (!state) return;
    ++drawRequests;
    if (!vertices || vertexCount <= 0) return;
    if (vertexCount > VERTEX_CAPACITY || indexCount > INDEX_CAPACITY) {
        fLogf("KC_RENDER::fDraw too much geometry: %d vertices, %d indices", vertexCount, indexCount);
        return;
    }
    if (!indices) indexCount = 0;
    // Untextured geometry ignores the texture it was given, so it must not split batches over it.
    KC_TEXTURE* used = (state & KC_STATE::TEXTURED) ? texture : nullptr;
    // A page cannot repeat one image across a quad: such an image gets a texture of its own.
    if (used && used->page && textures.count(used) && !fPageServes(vertices, vertexCount)) fLeaveAtlas(used);
    // Images on one page are one device texture and so share a batch.
    const uint32_t usedHandle = used ? used->handle : 0;
    // A batch is drawn either indexed or not; mixing the two would lose geometry.
    bool indexKindChanges = queuedVertices > 0 && (queuedIndices > 0) != (indexCount > 0);
    if (state != currentState || usedHandle != _device.texture || indexKindChanges ||
        queuedVertices + vertexCount > VERTEX_CAPACITY || queuedIndices + indexCount > INDEX_CAPACITY) {
        fFlush();
        fApplyState(state);
        fBindTexture(used);
    }
    currentTexture = used;
    const bool mapped = used && used->page;
    const KC_MATRIX& m = objectMatrix;
    KC_VERTEX* out = _vertices.data() + queuedVertices;
    for (int i = 0; i < vertexCount; ++i) {
        const KC_VERTEX& v = vertices[i];
        out[i] = v;
        out[i].x = v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0];
        out[i].y = v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1];
        out[i].z = v.x * m.m[0][2] + v.y * m.m[1][2] + v.z * m.m[2][2] + m.m[3][2];
        if (mapped) {
            out[i].u = used->u0 + v.u * used->su;
            out[i].v = used->v0 + v.v * used->sv;
        }
    }
    uint16_t* outIndices = _indices.data() + queuedIndices;
    for (int i = 0; i < indexCount; ++i) outIndices[i] = static_cast<uint16_t>(indices[i] + queuedVertices);
    queuedIndices += indexCount;
    queuedVertices += vertexCount;
}

void KC_RENDER::fFlush() {
    if (queuedVertices == 0) return;
    ++batches;
    int code = fPrimitiveCode(currentState);
    int elements = queuedIndices ? queuedIndices : queuedVertices;
    if (_deviceReady && code <= 3) {
        KC_PRIMITIVE primitive = code == 1   ? KC_PRIMITIVE::LINES
                                 : code == 2 ? KC_PRIMITIVE::TRIANGLES
                                             : KC_PRIMITIVE::POINTS;
        int count = code == 1 ? elements / 2 : code == 2 ? elements / 3 : elements;
        fRecord().fBatch(_device, primitive, count, _vertices.data(), queuedVertices,
                         queuedIndices ? _indices.data() : nullptr, queuedIndices);
        fSent();
    }
    queuedVertices = queuedIndices = 0;
}

void KC_RENDER::fDrawPoints(const KC_POINT* first, KC_TEXTURE* texture, uint32_t state) {
    fFlush();
    fApplyState(state);
    KC_TEXTURE* used = (state & KC_STATE::TEXTURED) ? texture : nullptr;
    // A point spreads its whole texture over itself, which a page rectangle cannot give.
    if (used && used->page && textures.count(used)) fLeaveAtlas(used);
    fBindTexture(used);
    if (!first || !_deviceReady) return;
    if (pointCursor >= POINT_CAPACITY) pointCursor = 0;
    KC_POINT_VERTEX block[POINT_BLOCK];
    int count = 0;
    for (const KC_POINT* p = first; p; p = p->next) {
        block[count++] = {p->x, p->y, p->z, p->size, p->color};
        if (count == POINT_BLOCK) {
            fRecord().fPoints(_device, block, count, pointCursor);
            fSent();
            pointCursor += POINT_BLOCK;
            if (pointCursor >= POINT_CAPACITY) pointCursor = 0;
            count = 0;
        }
    }
    if (count > 0) {
        fRecord().fPoints(_device, block, count, pointCursor);
        fSent();
    }
    pointCursor += POINT_BLOCK;
}

void KC_RENDER::fDrawLine(float x0, float y0, float x1, float y1, uint32_t color) {
    objectMatrix = KC_MATRIX::fIdentity();
    KC_VERTEX v[2] = {{x0, y0, 1.0f, 0, 0, 0, color, 0, 0}, {x1, y1, 1.0f, 0, 0, 0, color, 0, 0}};
    fDraw(v, nullptr, KC_STATE::BLEND_OFF | KC_STATE::LINE_LIST | KC_STATE::FIXED_SCREEN, 2, nullptr, 0);
}

void KC_RENDER::fDrawSquare(float x, float y, uint32_t color, float side) {
    objectMatrix = KC_MATRIX::fIdentity();
    static const uint16_t INDICES[6] = {0, 1, 2, 0, 2, 3};
    KC_VERTEX v[4] = {{x, y, 1.0f, 0, 0, 0, color, 0, 0},
                      {x + side, y, 1.0f, 0, 0, 0, color, 0, 0},
                      {x + side, y + side, 1.0f, 0, 0, 0, color, 0, 0},
                      {x, y + side, 1.0f, 0, 0, 0, color, 0, 0}};
    fDraw(v, nullptr, KC_STATE::BLEND_OFF | KC_STATE::TRIANGLE_LIST | KC_STATE::FIXED_SCREEN, 4, INDICES, 6);
}

}  // namespace KOR
