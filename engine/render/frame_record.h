#pragma once
// One frame as the device is told it: every state change, texture binding, batch and point block
// in order, with the geometry they carry. KC_RENDER records each frame this way; a frame that draws
// the same geometry in the same states as the frame on screen need not be drawn again.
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
    // Grows box around where the draw at index of this record and the draw at the same place of
    // other show different pictures, through toClip (the device's world, view and projection): only
    // the primitives that changed when both are batches of one shape, else both draws whole (a draw
    // only one record has counts whole). False when the change has no bounds on screen (point blocks,
    // geometry behind the camera): the whole picture must be drawn again.
    bool fDamage(const KC_FRAME_RECORD& other, size_t index, const KC_MATRIX& toClip, BOX& box) const;
    // Sends the commands from first on to the device.
    void fReplay(KC_RENDER_BACKEND& device, size_t first = 0) const;

    uint32_t clearColor = 0;
    std::vector<COMMAND> commands;
    std::vector<DRAW> draws;
    std::vector<KC_VERTEX> vertices;
    std::vector<uint16_t> indices;
    std::vector<KC_POINT_VERTEX> points;

private:
    void fAddDraw(const DRAW& draw);
    // Grows box around every vertex of the draw at index; false when it cannot be bounded.
    bool fWholeDamage(size_t index, const KC_MATRIX& toClip, BOX& box) const;
};

}  // namespace KOR
