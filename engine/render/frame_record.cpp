/*
 * Stores a frame as a command list over flat geometry arrays, finds where two such frames differ
 * and plays one back to a device. A draw command holds an index into draws, and a draw holds
 * offsets instead of pointers, so the arrays may grow while a frame is recorded. fLastDrawMatches
 * compares the newest draw only, so it has to be asked after each one; fDamage then bounds a
 * difference in clip space, and fReplay turns the offsets into pointers.
 */
#include "engine/render/frame_record.h"

#include <algorithm>
#include <cstring>

namespace KOR {

namespace {

// Compares bytes, so 0.0 and -0.0 count as different, which at worst draws something again. A
// range that runs past either array is a difference; an empty one matches wherever it starts.
template <typename T>
bool fSameRange(const std::vector<T>& a, const std::vector<T>& b, int start, int count) {
    if (count == 0) return true;
    const size_t end = static_cast<size_t>(start) + static_cast<size_t>(count);
    return a.size() >= end && b.size() >= end &&
           std::memcmp(a.data() + start, b.data() + start, count * sizeof(T)) == 0;
}

// Where a vertex lands in clip space; false behind the camera, where it has no place on screen.
bool fAddVertex(const KC_VERTEX& v, const KC_MATRIX& m, KC_FRAME_RECORD::BOX& box) {
    // Vertices are row vectors, so w comes from the fourth column. Dividing by a w at or below
    // zero would mirror the point or throw it to infinity.
    const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    if (w <= 1e-6f) return false;
    box.fAdd((v.x * m.m[0][0] + v.y * m.m[1][0] + v.z * m.m[2][0] + m.m[3][0]) / w,
             (v.x * m.m[0][1] + v.y * m.m[1][1] + v.z * m.m[2][1] + m.m[3][1]) / w);
    return true;
}

int fVerticesPerPrimitive(uint32_t primitive) {
    switch (static_cast<KC_PRIMITIVE>(primitive)) {
    case KC_PRIMITIVE::POINTS: return 1;
    case KC_PRIMITIVE::LINES: return 2;
    case KC_PRIMITIVE::TRIANGLES: return 3;
    }
    // An unknown value still gives a divisor other than zero to fDamage.
    return 3;
}

}  // namespace

// An empty box runs from 1 to -1, so a first point at 0.5 sets both ends to 0.5. A first point off
// screen at 3 gives 1 to 3: such a box still reaches the screen's edge.
void KC_FRAME_RECORD::BOX::fAdd(float x, float y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y);
    x1 = std::max(x1, x), y1 = std::max(y1, y);
}

void KC_FRAME_RECORD::BOX::fAdd(const BOX& other) {
    // The corners of an empty box are (1, 1) and (-1, -1); adding them would grow this box over
    // the whole screen.
    if (other.fEmpty()) return;
    fAdd(other.x0, other.y0);
    fAdd(other.x1, other.y1);
}

void KC_FRAME_RECORD::fBegin(uint32_t clear) {
    // Clearing the vectors keeps their capacity, so a record that is used again seldom allocates.
    clearColor = clear;
    commands.clear();
    draws.clear();
    vertices.clear();
    indices.clear();
    points.clear();
}

void KC_FRAME_RECORD::fSetting(KIND kind, uint32_t value) { commands.push_back({kind, value}); }

void KC_FRAME_RECORD::fAddDraw(const DRAW& draw) {
    // The size before the push is the index the draw is about to get.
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
    // Zero here is how fReplay and fDamage recognise a batch without indices.
    draw.extra = batchIndices ? indexCount : 0;
    // Both starts are read before the inserts below, while the sizes still name the first element
    // to come.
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
    // Equality covers the start offsets too, so a draw that follows one of another size differs
    // even when its own geometry is the same.
    if (other.draws.size() <= at || !(draws[at] == other.draws[at])) return false;
    const DRAW& d = draws[at];
    if (d.kind == POINTS) return fSameRange(points, other.points, d.pointStart, d.count);
    return fSameRange(vertices, other.vertices, d.vertexStart, d.count) &&
           fSameRange(indices, other.indices, d.indexStart, d.extra);
}

bool KC_FRAME_RECORD::fWholeDamage(size_t index, const KC_MATRIX& toClip, BOX& box) const {
    const DRAW& d = draws[index];
    if (d.kind == POINTS) return false;
    // On false the box may already have grown around some vertices, so the caller has to discard
    // it.
    for (int i = 0; i < d.count; ++i)
        if (!fAddVertex(vertices[d.vertexStart + i], toClip, box)) return false;
    return true;
}

bool KC_FRAME_RECORD::fDamage(const KC_FRAME_RECORD& other, size_t index, const KC_MATRIX& toClip, BOX& box) const {
    const bool mine = index < draws.size(), theirs = index < other.draws.size();
    // At least one of the two records must hold the index; the one that does supplies the whole
    // draw.
    if (!mine || !theirs) return mine ? fWholeDamage(index, toClip, box) : other.fWholeDamage(index, toClip, box);
    const DRAW& a = draws[index];
    const DRAW& b = other.draws[index];
    // vertexStart may differ as a whole DRAW comparison would not allow, because each record's
    // vertices are read from its own start below.
    const bool sameShape = a.kind == BATCH && b.kind == BATCH && a.value == b.value &&
                           a.primitiveCount == b.primitiveCount && a.count == b.count && a.extra == b.extra &&
                           a.state == b.state && fSameRange(indices, other.indices, a.indexStart, a.extra) &&
                           b.indexStart == a.indexStart;
    // Both draws count: the old pixels have to go and the new ones have to appear.
    if (!sameShape) return fWholeDamage(index, toClip, box) && other.fWholeDamage(index, toClip, box);
    // One batch in the same states with the same indices: a primitive whose vertices are all the same
    // shows the same pixels, so only the ones that changed are drawn again, where they were and are.
    const int corners = fVerticesPerPrimitive(a.value);
    const KC_VERTEX* mineAt = vertices.data() + a.vertexStart;
    const KC_VERTEX* theirsAt = other.vertices.data() + b.vertexStart;
    const uint16_t* order = a.extra ? indices.data() + a.indexStart : nullptr;
    // Left-over elements form no primitive: 7 indices of triangles make 2.
    const int primitives = std::min(a.primitiveCount, (a.extra ? a.extra : a.count) / corners);
    for (int p = 0; p < primitives; ++p) {
        bool changed = false;
        for (int c = 0; c < corners && !changed; ++c) {
            const int v = order ? order[p * corners + c] : p * corners + c;
            // An index past the batch's vertices counts as changed, which leads to the loop below
            // giving up on bounds.
            changed = v >= a.count || std::memcmp(&mineAt[v], &theirsAt[v], sizeof(KC_VERTEX)) != 0;
        }
        if (!changed) continue;
        for (int c = 0; c < corners; ++c) {
            const int v = order ? order[p * corners + c] : p * corners + c;
            if (v >= a.count) return false;
            if (!fAddVertex(mineAt[v], toClip, box) || !fAddVertex(theirsAt[v], toClip, box)) return false;
        }
    }
    return true;
}

// A caller that sends commands as they come passes the last index as first; the default sends the
// whole record.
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
