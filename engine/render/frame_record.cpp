/*
 * Records a frame's device calls with copies of their data, then compares two recorded frames and
 * replays one, whole or in part. Each command is a setting with its value or a draw with its
 * position in draws, and each draw holds its state and where its data starts in the shared
 * vertices, indices and points. fBegin empties a record before a new frame; once the frame is
 * filled, fPrimitives splits its draws into primitives. The hashing, comparing and box methods
 * that take a primitive's number, and the filtering in fReplayInside, read that list, so
 * fPrimitives has to run first.
 */
#include "engine/render/frame_record.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <iterator>

namespace KOR {

namespace {

// Compares bytes at the same start in both vectors, so 0.0 and -0.0 count as different. An empty
// range matches whatever the vectors hold.
template <typename T>
bool fSameRange(const std::vector<T>& a, const std::vector<T>& b, int start, int count) {
    if (count == 0) return true;
    const size_t end = static_cast<size_t>(start) + static_cast<size_t>(count);
    return a.size() >= end && b.size() >= end &&
           std::memcmp(a.data() + start, b.data() + start, count * sizeof(T)) == 0;
}

// Where a vertex lands in clip space; false behind the camera, where it has no place on screen.
bool fAddVertex(const KC_VERTEX& v, const KC_MATRIX& m, KC_FRAME_RECORD::BOX& box) {
    const float w = v.x * m.m[0][3] + v.y * m.m[1][3] + v.z * m.m[2][3] + m.m[3][3];
    // A w at or near zero is refused too, as the division below would throw the point arbitrarily
    // far.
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
    // An unknown kind counts as triangles, which keeps the divisions by this number away from
    // zero.
    return 3;
}

// Folds words into a hash, one multiply and shift each.
uint64_t fMix(uint64_t hash, const uint32_t* words, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        hash = (hash ^ words[i]) * 0x9E3779B97F4A7C15ull;
        // The multiply only carries bits upwards; the shift brings high bits down, where
        // KC_FRAME_DIFF's table takes its slot from.
        hash ^= hash >> 29;
    }
    return hash;
}

uint64_t fStateHash(const KC_FRAME_RECORD::STATE& state, uint32_t kind) {
    // The flags share one word, a bit each: blending and depthTest alone give 1 | 4 = 5.
    const uint32_t words[] = {kind,
                              static_cast<uint32_t>(state.blending) | static_cast<uint32_t>(state.additive) << 1 |
                                  static_cast<uint32_t>(state.depthTest) << 2 |
                                  static_cast<uint32_t>(state.pointSprites) << 3,
                              static_cast<uint32_t>(state.filter), state.texture};
    return fMix(0x84222325CBF29CE4ull, words, std::size(words));
}

// fPrimitiveHash picks words by number, 0 and 1 for the place and 6 to 8 for colour and texture
// coordinates, so a changed layout must stop the build.
static_assert(offsetof(KC_VERTEX, color) == 6 * sizeof(uint32_t) && sizeof(KC_VERTEX) == 9 * sizeof(uint32_t),
              "a vertex is read as nine words: place, normal, colour, texture coordinates");
constexpr size_t POINT_WORDS = sizeof(KC_POINT_VERTEX) / sizeof(uint32_t);

const uint32_t* fWords(const void* data) { return static_cast<const uint32_t*>(data); }

}  // namespace

void KC_FRAME_RECORD::BOX::fAdd(float x, float y) {
    x0 = std::min(x0, x), y0 = std::min(y0, y);
    x1 = std::max(x1, x), y1 = std::max(y1, y);
}

void KC_FRAME_RECORD::BOX::fAdd(const BOX& other) {
    if (other.fEmpty()) return;
    fAdd(other.x0, other.y0);
    fAdd(other.x1, other.y1);
}

void KC_FRAME_RECORD::fBegin(uint32_t clear) {
    clearColor = clear;
    // Drops the primitive list with the draws it points into; the next fPrimitives builds it anew.
    _listed = false;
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
    // Zero marks a batch without indices; fCorner and the replays test extra for that.
    draw.extra = batchIndices ? indexCount : 0;
    // Starts are read before the data is appended. Indices stay relative to the batch: after a
    // batch of 4 vertices, index 0 of the next means vertices[4].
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
    // A points draw keeps its offset in value; fReplay casts it back to int.
    draw.value = static_cast<uint32_t>(offset);
    draw.count = count;
    draw.pointStart = static_cast<int>(points.size());
    draw.state = state;
    points.insert(points.end(), blockPoints, blockPoints + count);
    fAddDraw(draw);
}

// Looks only at the newest draw and the one at the same position in other; a match says nothing of
// the draws before it.
bool KC_FRAME_RECORD::fLastDrawMatches(const KC_FRAME_RECORD& other) const {
    if (draws.empty()) return false;
    const size_t at = draws.size() - 1;
    if (other.draws.size() <= at || !(draws[at] == other.draws[at])) return false;
    const DRAW& d = draws[at];
    if (d.kind == POINTS) return fSameRange(points, other.points, d.pointStart, d.count);
    return fSameRange(vertices, other.vertices, d.vertexStart, d.count) &&
           fSameRange(indices, other.indices, d.indexStart, d.extra);
}

// Neither clearColor nor the commands are compared, so frames that differ only in those count as
// the same.
bool KC_FRAME_RECORD::fSameDraws(const KC_FRAME_RECORD& other) const {
    auto same = [](const auto& a, const auto& b) {
        return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(a[0])) == 0);
    };
    return draws == other.draws && same(vertices, other.vertices) && same(indices, other.indices) &&
           same(points, other.points);
}

const std::vector<KC_FRAME_RECORD::PRIMITIVE>& KC_FRAME_RECORD::fPrimitives() {
    if (_listed) return _primitives;
    // The list stays as it is until fBegin, so all draws must be in before the first call.
    _listed = true;
    _primitives.clear();
    _firstPrimitive.clear();
    for (size_t d = 0; d < draws.size(); ++d) {
        const DRAW& draw = draws[d];
        _firstPrimitive.push_back(static_cast<uint32_t>(_primitives.size()));
        if (draw.kind == POINTS) {
            _primitives.push_back({static_cast<uint32_t>(d), 0});
            continue;
        }
        const int corners = fVerticesPerPrimitive(draw.value);
        // The corners present limit the count given: 3 triangles declared with 7 indices list 7 /
        // 3 = 2, starting at 0 and 3. fCorner therefore stays within the batch's indices.
        const int listed = std::min(draw.primitiveCount, (draw.extra ? draw.extra : draw.count) / corners);
        for (int p = 0; p < listed; ++p) _primitives.push_back({static_cast<uint32_t>(d), p * corners});
    }
    return _primitives;
}

// Equal primitives hash alike, but unequal ones may too, so a match by hash has to be confirmed
// with fSamePrimitive.
uint64_t KC_FRAME_RECORD::fPrimitiveHash(size_t i) const {
    const PRIMITIVE& p = _primitives[i];
    const DRAW& draw = draws[p.draw];
    if (draw.kind == POINTS)
        return fMix(fStateHash(draw.state, 0xFFu), fWords(points.data() + draw.pointStart), POINT_WORDS * draw.count);
    // Enough to tell primitives apart: the first corner's place, colour and texture coordinates and
    // the last corner's place. Alike ones agree in these too; fSamePrimitive looks at the rest.
    const KC_VERTEX& a = fCorner(p, 0);
    const KC_VERTEX& b = fCorner(p, fVerticesPerPrimitive(draw.value) - 1);
    const uint32_t* aw = fWords(&a);
    const uint32_t* bw = fWords(&b);
    const uint32_t words[] = {aw[0], aw[1], aw[6], aw[7], aw[8], bw[0], bw[1], draw.state.texture};
    return fMix(static_cast<uint64_t>(draw.value) << 8 | (draw.state.additive ? 1u : 0u), words, std::size(words));
}

// The starts are not compared, so a draw pushed back by an earlier insertion still matches. Equal
// draws list equally many primitives, which lets KC_FRAME_DIFF match them pairwise without looking
// inside.
bool KC_FRAME_RECORD::fSameDraw(size_t d, const KC_FRAME_RECORD& other, size_t e) const {
    const DRAW& a = draws[d];
    const DRAW& b = other.draws[e];
    if (a.kind != b.kind || a.value != b.value || a.primitiveCount != b.primitiveCount || a.count != b.count ||
        a.extra != b.extra || !(a.state == b.state))
        return false;
    if (a.kind == POINTS)
        return std::memcmp(points.data() + a.pointStart, other.points.data() + b.pointStart,
                           sizeof(KC_POINT_VERTEX) * static_cast<size_t>(a.count)) == 0;
    return std::memcmp(vertices.data() + a.vertexStart, other.vertices.data() + b.vertexStart,
                       sizeof(KC_VERTEX) * static_cast<size_t>(a.count)) == 0 &&
           (a.extra == 0 || std::memcmp(indices.data() + a.indexStart, other.indices.data() + b.indexStart,
                                        sizeof(uint16_t) * static_cast<size_t>(a.extra)) == 0);
}

const KC_VERTEX& KC_FRAME_RECORD::fCorner(const PRIMITIVE& p, int c) const {
    const DRAW& draw = draws[p.draw];
    const int at = draw.extra ? indices[static_cast<size_t>(draw.indexStart + p.first + c)] : p.first + c;
    // An index past the batch's vertices (a caller's mistake) reads its last vertex.
    return vertices[static_cast<size_t>(draw.vertexStart + std::min(at, draw.count - 1))];
}

// Corners are compared after looking up their indices, so an indexed primitive can equal an
// unindexed one. Their order counts: the same triangle begun at another corner differs. Both
// records must be listed.
bool KC_FRAME_RECORD::fSamePrimitive(size_t i, const KC_FRAME_RECORD& other, size_t j) const {
    const PRIMITIVE& a = _primitives[i];
    const PRIMITIVE& b = other._primitives[j];
    const DRAW& da = draws[a.draw];
    const DRAW& db = other.draws[b.draw];
    if (da.kind != db.kind || !(da.state == db.state)) return false;
    if (da.kind == POINTS)
        return da.count == db.count && std::memcmp(points.data() + da.pointStart, other.points.data() + db.pointStart,
                                                   sizeof(KC_POINT_VERTEX) * static_cast<size_t>(da.count)) == 0;
    if (da.value != db.value) return false;
    for (int c = 0; c < fVerticesPerPrimitive(da.value); ++c)
        if (std::memcmp(&fCorner(a, c), &other.fCorner(b, c), sizeof(KC_VERTEX)) != 0) return false;
    return true;
}

// The box grows corner by corner, so on false it may hold some of them and is not to be used.
// Nothing is cut to the screen's edges.
bool KC_FRAME_RECORD::fPrimitiveBox(size_t i, const KC_MATRIX& toClip, BOX& box) const {
    const PRIMITIVE& p = _primitives[i];
    const DRAW& draw = draws[p.draw];
    if (draw.kind == POINTS) return false;
    for (int c = 0; c < fVerticesPerPrimitive(draw.value); ++c)
        if (!fAddVertex(fCorner(p, c), toClip, box)) return false;
    return true;
}

void KC_FRAME_RECORD::fReplayInside(KC_RENDER_BACKEND& device, const std::vector<bool>& reaches) const {
    // Without one flag per listed primitive there is nothing to choose by, so the whole frame is
    // drawn.
    if (!_listed || reaches.size() != _primitives.size()) return fReplay(device);
    for (const COMMAND& c : commands) {
        // Settings go out even when no draw near them reaches in, since later draws depend on
        // them; points are also passed whole.
        if (c.kind != BATCH) {
            const size_t i = static_cast<size_t>(&c - commands.data());
            fReplay(device, i, i + 1);
            continue;
        }
        const DRAW& d = draws[c.value];
        const int corners = fVerticesPerPrimitive(d.value);
        const uint32_t first = _firstPrimitive[c.value];
        const uint32_t end = c.value + 1 < _firstPrimitive.size() ? _firstPrimitive[c.value + 1]
                                                                  : static_cast<uint32_t>(_primitives.size());
        // The corners of what reaches in, each vertex once, indexed anew: the device gets only those.
        constexpr uint16_t UNUSED = 0xFFFF;
        _someIndices.clear();
        _someVertices.clear();
        if (d.extra) _newIndex.assign(static_cast<size_t>(d.count), UNUSED);
        for (uint32_t p = first; p < end; ++p) {
            if (!reaches[p]) continue;
            const int at = _primitives[p].first;
            for (int k = 0; k < corners; ++k) {
                if (!d.extra) {
                    _someVertices.push_back(vertices[static_cast<size_t>(d.vertexStart + at + k)]);
                    continue;
                }
                const uint16_t old = indices[static_cast<size_t>(d.indexStart + at + k)];
                // Clamped as in fCorner, so stray indices share the last vertex's entry.
                uint16_t& index = _newIndex[std::min<size_t>(old, _newIndex.size() - 1)];
                // The first use of a vertex copies it and gives it the next number: indices 4, 5,
                // 6 and 4, 6, 7 become 0, 1, 2 and 0, 2, 3.
                if (index == UNUSED) {
                    index = static_cast<uint16_t>(_someVertices.size());
                    _someVertices.push_back(
                        vertices[static_cast<size_t>(d.vertexStart) + std::min<size_t>(old, d.count - 1)]);
                }
                _someIndices.push_back(index);
            }
        }
        const int taken = static_cast<int>(d.extra ? _someIndices.size() : _someVertices.size()) / corners;
        if (taken == 0) continue;
        // These arrays are overwritten for the next batch, so the device has to finish with them
        // before returning.
        device.fDrawBatch(static_cast<KC_PRIMITIVE>(d.value), taken, _someVertices.data(),
                          static_cast<int>(_someVertices.size()), d.extra ? _someIndices.data() : nullptr,
                          static_cast<int>(_someIndices.size()));
    }
}

void KC_FRAME_RECORD::fReplay(KC_RENDER_BACKEND& device, size_t first, size_t end) const {
    // end may lie past the last command; it is cut to the list.
    for (size_t i = first; i < std::min(end, commands.size()); ++i) {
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
