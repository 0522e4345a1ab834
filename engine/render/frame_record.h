#pragma once
// One frame as the device is told it: every state change, texture binding, batch and point block
// in order, with the geometry they carry. KC_RENDER records each frame this way; a frame that draws
// the same geometry in the same states as the frame on screen need not be drawn again, and one that
// differs in a few places is drawn again only there. For that the record also lists its primitives
// (each triangle, line or point of its batches, each block of point sprites) with what decides their
// pixels, so that two frames are compared by what they draw where, not by where a draw falls in
// the list of batches.
#include <cstdint>
#include <vector>

#include "engine/math/matrix.h"
#include "engine/math/vertex.h"
#include "engine/render/render_backend.h"
#include "engine/render/texture.h"

namespace KOR {

class KC_FRAME_RECORD {
public:
    enum KIND : uint8_t { BLENDING, ADDITIVE, FILTER, DEPTH_TEST, POINT_SPRITES, BIND, BATCH, POINTS };
    // The device state a draw is made in: what decides how its geometry looks.
    struct STATE {
        bool blending = true, additive = false, depthTest = false, pointSprites = false;
        int filter = 0;
        uint32_t texture = 0;
        bool operator==(const STATE&) const = default;
    };
    // A batch (value: the primitive; count vertices and extra indices from their starts) or a block
    // of count points (value: the slot offset) from pointStart.
    struct DRAW {
        KIND kind = BATCH;
        uint32_t value = 0;
        int primitiveCount = 0;
        int count = 0, extra = 0;
        int vertexStart = 0, indexStart = 0, pointStart = 0;
        STATE state;
        bool operator==(const DRAW&) const = default;
    };
    // A setting (value: the setting or the texture handle) or a draw (value: its index in draws).
    struct COMMAND {
        KIND kind = BIND;
        uint32_t value = 0;
    };
    // One primitive of a draw, in paint order: its first corner (in the draw's indices when it has
    // any, else in its vertices; 0 for a block of points, which counts as one primitive).
    struct PRIMITIVE {
        uint32_t draw = 0;
        int first = 0;
    };

    // A rectangle of clip space (x and y from -1 to 1, y up) that grows around what is added.
    struct BOX {
        float x0 = 1.0f, y0 = 1.0f, x1 = -1.0f, y1 = -1.0f;
        bool fEmpty() const { return x0 > x1 || y0 > y1; }
        void fAdd(float x, float y);
        void fAdd(const BOX& other);
    };

    // Starts an empty record of a frame cleared to clearColor.
    void fBegin(uint32_t clearColor);
    void fSetting(KIND kind, uint32_t value);
    void fBatch(const STATE& state, KC_PRIMITIVE primitive, int primitiveCount, const KC_VERTEX* vertices,
                int vertexCount, const uint16_t* indices, int indexCount);
    void fPoints(const STATE& state, const KC_POINT_VERTEX* points, int count, int offset);

    // Whether the last draw, its state and its geometry equal the draw at the same place of other.
    bool fLastDrawMatches(const KC_FRAME_RECORD& other) const;
    // Whether this frame draws what other draws: the same draws in the same states with the same
    // geometry, whatever settings lie between them.
    bool fSameDraws(const KC_FRAME_RECORD& other) const;

    // The primitives in paint order, listed once after each fBegin.
    const std::vector<PRIMITIVE>& fPrimitives();
    // Where the primitives of draw d begin in that list, and where the next draw's begin (listed).
    size_t fFirstPrimitive(size_t d) const {
        return d < _firstPrimitive.size() ? _firstPrimitive[d] : _primitives.size();
    }
    // Whether primitive i of this record and primitive j of other show the same pixels wherever
    // they are drawn: the same state, kind and corners (a block of points: the same points).
    bool fSamePrimitive(size_t i, const KC_FRAME_RECORD& other, size_t j) const;
    // Whether draw d of this record and draw e of other draw the same primitives in the same state,
    // wherever their geometry lies in the records.
    bool fSameDraw(size_t d, const KC_FRAME_RECORD& other, size_t e) const;
    // A hash of all that decides the pixels of primitive i: its draw's state, its kind and corners.
    // Primitives fSamePrimitive finds alike hash alike.
    uint64_t fPrimitiveHash(size_t i) const;
    // Grows box around where primitive i lands through toClip (the device's world, view and
    // projection); false when it has no bounds on screen (point sprites, whose size is in pixels,
    // and geometry behind the camera).
    bool fPrimitiveBox(size_t i, const KC_MATRIX& toClip, BOX& box) const;

    // Sends the commands from first up to end to the device.
    void fReplay(KC_RENDER_BACKEND& device, size_t first = 0, size_t end = SIZE_MAX) const;
    // Sends every command, but of the batches only the primitives that reach rect: reaches[i] says
    // whether primitive i (as fPrimitives lists them) does. What no primitive of a batch reaches is
    // not sent at all; point blocks are always sent.
    void fReplayInside(KC_RENDER_BACKEND& device, const std::vector<bool>& reaches) const;

    uint32_t clearColor = 0;
    std::vector<COMMAND> commands;
    std::vector<DRAW> draws;
    std::vector<KC_VERTEX> vertices;
    std::vector<uint16_t> indices;
    std::vector<KC_POINT_VERTEX> points;

private:
    void fAddDraw(const DRAW& draw);
    // The vertex at corner c of primitive p.
    const KC_VERTEX& fCorner(const PRIMITIVE& p, int c) const;

    std::vector<PRIMITIVE> _primitives;
    std::vector<uint32_t> _firstPrimitive;  // per draw: the index of its first primitive
    bool _listed = false;
    // Scratch of fReplayInside: the geometry of one batch cut down to what reaches the rectangle.
    mutable std::vector<uint16_t> _someIndices, _newIndex;
    mutable std::vector<KC_VERTEX> _someVertices;
};

}  // namespace KOR
