#include "engine/render/frame_record.h"

#include <cstring>

namespace KOR {

namespace {

template <typename T>
bool fSameRange(const std::vector<T>& a, const std::vector<T>& b, int start, int count) {
    if (count == 0) return true;
    const size_t end = static_cast<size_t>(start) + static_cast<size_t>(count);
    return a.size() >= end && b.size() >= end &&
           std::memcmp(a.data() + start, b.data() + start, count * sizeof(T)) == 0;
}

}  // namespace

void KC_FRAME_RECORD::fBegin(uint32_t clear) {
    clearColor = clear;
    commands.clear();
    draws.clear();
    vertices.clear();
    indices.clear();
    points.clear();
}

void KC_FRAME_RECORD::fSetting(KIND kind, uint32_t value) { commands.push_back({kind, value}); }

void KC_FRAME_RECORD::fAddDraw(const DRAW& draw) {
    commands.push_back({draw.kind, static_cast<uint32_t>(draws.size())});
    draws.push_back(draw);
}

void KC_FRAME_RECORD::fBatch(const STATE& state, KC_PRIMITIVE primitive, int primitiveCount,
                             const KC_VERTEX* batchVertices, int vertexCount, const uint16_t* batchIndices,
                             int indexCount) {
    DRAW draw;
    draw.kind = BATCH;
    draw.value = static_cast<uint32_t>(primitive);
    draw.primitiveCount = primitiveCount;
    draw.count = vertexCount;
    draw.extra = batchIndices ? indexCount : 0;
    draw.vertexStart = static_cast<int>(vertices.size());
    draw.indexStart = static_cast<int>(indices.size());
    draw.state = state;
    vertices.insert(vertices.end(), batchVertices, batchVertices + vertexCount);
    if (batchIndices) indices.insert(indices.end(), batchIndices, batchIndices + indexCount);
    fAddDraw(draw);
}

void KC_FRAME_RECORD::fPoints(const STATE& state, const KC_POINT_VERTEX* blockPoints, int count, int offset) {
    DRAW draw;
    draw.kind = POINTS;
    draw.value = static_cast<uint32_t>(offset);
    draw.count = count;
    draw.pointStart = static_cast<int>(points.size());
    draw.state = state;
    points.insert(points.end(), blockPoints, blockPoints + count);
    fAddDraw(draw);
}

bool KC_FRAME_RECORD::fLastDrawMatches(const KC_FRAME_RECORD& other) const {
    if (draws.empty()) return false;
    const size_t at = draws.size() - 1;
    if (other.draws.size() <= at || !(draws[at] == other.draws[at])) return false;
    const DRAW& d = draws[at];
    if (d.kind == POINTS) return fSameRange(points, other.points, d.pointStart, d.count);
    return fSameRange(vertices, other.vertices, d.vertexStart, d.count) &&
           fSameRange(indices, other.indices, d.indexStart, d.extra);
}

void KC_FRAME_RECORD::fReplay(KC_RENDER_BACKEND& device, size_t first) const {
    for (size_t i = first; i < commands.size(); ++i) {
        const COMMAND& c = commands[i];
        switch (c.kind) {
        case BLENDING: device.fSetBlending(c.value != 0); break;
        case ADDITIVE: device.fSetAdditive(c.value != 0); break;
        case FILTER: device.fSetFilter(static_cast<int>(c.value)); break;
        case DEPTH_TEST: device.fSetDepthTest(c.value != 0); break;
        case POINT_SPRITES: device.fSetPointSprites(c.value != 0); break;
        case BIND: device.fBindTexture(c.value); break;
        case BATCH: {
            const DRAW& d = draws[c.value];
            device.fDrawBatch(static_cast<KC_PRIMITIVE>(d.value), d.primitiveCount, vertices.data() + d.vertexStart,
                              d.count, d.extra ? indices.data() + d.indexStart : nullptr, d.extra);
            break;
        }
        case POINTS: {
            const DRAW& d = draws[c.value];
            device.fDrawPoints(points.data() + d.pointStart, d.count, static_cast<int>(d.value));
            break;
        }
        }
    }
}

}  // namespace KOR
