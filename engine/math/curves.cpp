/*
 * Blends numbers, vectors and transforms along lines and Bezier curves, and computes a damped
 * sine. Vectors and transforms are reduced to the scalar functions, one component at a time.
 * Rotation angles are therefore blended as plain numbers, not by the shorter way round. At t 0 and
 * 1 the end points are returned as they are, free of rounding.
 */
#include "engine/math/curves.h"

#include <array>
#include <cmath>

namespace KOR {

namespace {

constexpr float TWO_PI = 6.2831855f;

// The twelve interpolated floats of a node: pivot, rotation, scale, position.
std::array<float*, 12> fFloats(KC_TRANSFORM& n) {
    return {&n.pivot.x, &n.pivot.y, &n.pivot.z, &n.rotation.x, &n.rotation.y, &n.rotation.z,
            &n.scale.x, &n.scale.y, &n.scale.z, &n.position.x, &n.position.y, &n.position.z};
}

std::array<float, 12> fValues(const KC_TRANSFORM& n) {
    return {n.pivot.x, n.pivot.y, n.pivot.z, n.rotation.x, n.rotation.y, n.rotation.z,
            n.scale.x, n.scale.y, n.scale.z, n.position.x, n.position.y, n.position.z};
}

// Assigns the whole node and then restores the parent, so dst keeps its place in the tree.
void fCopyFloats(KC_TRANSFORM& dst, const KC_TRANSFORM& src) {
    KC_TRANSFORM* keepParent = dst.parent;
    dst = src;
    dst.parent = keepParent;
}

// The Bernstein sum over one component; get(i) reads that component of point i.
template <typename GET>
float fBernstein(int n, float t, GET get) {
    // The three factors are carried from term to term instead of being recomputed. For three
    // points at t 0.25 the weights are 0.5625, 0.375 and 0.0625, which add up to 1.
    float binomial = 1.0f, tPower = 1.0f;
    float uPower = static_cast<float>(std::pow(1.0 - t, n - 1));
    float sum = 0.0f;
    for (int i = 0; i < n; ++i) {
        sum += binomial * uPower * tPower * get(i);
        binomial = binomial * static_cast<float>(n - i - 1) / static_cast<float>(i + 1);
        tPower *= t;
        // Divides by zero at t 1, so callers must return the last point themselves before coming
        // here.
        uPower /= 1.0f - t;
    }
    return sum;
}

}  // namespace

// Values of t outside 0..1 extrapolate: 10 to 20 at 1.5 gives 25. The vector and transform
// versions clamp instead.
float fLerp(float a, float b, float t) {
    if (t == 0.0f) return a;
    if (t == 1.0f) return b;
    return a + t * (b - a);
}

KC_VEC2 fLerp2(const KC_VEC2& a, const KC_VEC2& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return {fLerp(a.x, b.x, t), fLerp(a.y, b.y, t)};
}

KC_VEC3 fLerp3(const KC_VEC3& a, const KC_VEC3& b, float t) {
    if (t <= 0.0f) return a;
    if (t >= 1.0f) return b;
    return {fLerp(a.x, b.x, t), fLerp(a.y, b.y, t), fLerp(a.z, b.z, t)};
}

void fLerpTransform(KC_TRANSFORM& dst, const KC_TRANSFORM& a, const KC_TRANSFORM& b, float t) {
    if (t <= 0.0f) return fCopyFloats(dst, a);
    if (t >= 1.0f) return fCopyFloats(dst, b);
    std::array<float*, 12> out = fFloats(dst);
    std::array<float, 12> va = fValues(a), vb = fValues(b);
    // A component equal in a and b is not written, so dst keeps its own value there;
    // fBezier2Transform writes all twelve.
    for (int i = 0; i < 12; ++i)
        if (va[i] != vb[i]) *out[i] = fLerp(va[i], vb[i], t);
}

// The curve is drawn towards p1 without reaching it: 0, 10, 0 at t 0.5 gives 5.
float fBezier2(float p0, float p1, float p2, float t) {
    if (t == 0.0f) return p0;
    if (t == 1.0f) return p2;
    float u = 1.0f - t;
    return u * u * p0 + 2.0f * t * u * p1 + t * t * p2;
}

KC_VEC2 fBezier2Vec2(const KC_VEC2& p0, const KC_VEC2& p1, const KC_VEC2& p2, float t) {
    return {fBezier2(p0.x, p1.x, p2.x, t), fBezier2(p0.y, p1.y, p2.y, t)};
}

KC_VEC3 fBezier2Vec3(const KC_VEC3& p0, const KC_VEC3& p1, const KC_VEC3& p2, float t) {
    return {fBezier2(p0.x, p1.x, p2.x, t), fBezier2(p0.y, p1.y, p2.y, t), fBezier2(p0.z, p1.z, p2.z, t)};
}

void fBezier2Transform(KC_TRANSFORM& dst, const KC_TRANSFORM& a, const KC_TRANSFORM& b, const KC_TRANSFORM& c,
                       float t) {
    if (t <= 0.0f) return fCopyFloats(dst, a);
    if (t >= 1.0f) return fCopyFloats(dst, c);
    std::array<float*, 12> out = fFloats(dst);
    // The inputs are copied before anything is written, so dst may be one of them.
    std::array<float, 12> va = fValues(a), vb = fValues(b), vc = fValues(c);
    for (int i = 0; i < 12; ++i) *out[i] = fBezier2(va[i], vb[i], vc[i], t);
}

float fBezierN(const float* points, int n, float t) {
    // Tested before any read, because an empty vector may pass a null pointer here.
    if (n <= 0) return 0.0f;
    if (t == 0.0f) return points[0];
    if (t == 1.0f) return points[n - 1];
    return fBernstein(n, t, [&](int i) { return points[i]; });
}

KC_VEC2 fBezierN(const KC_VEC2* points, int n, float t) {
    if (n <= 0) return {};
    if (t == 0.0f) return points[0];
    if (t == 1.0f) return points[n - 1];
    return {fBernstein(n, t, [&](int i) { return points[i].x; }), fBernstein(n, t, [&](int i) { return points[i].y; })};
}

KC_VEC3 fBezierN(const KC_VEC3* points, int n, float t) {
    if (n <= 0) return {};
    if (t == 0.0f) return points[0];
    if (t == 1.0f) return points[n - 1];
    return {fBernstein(n, t, [&](int i) { return points[i].x; }), fBernstein(n, t, [&](int i) { return points[i].y; }),
            fBernstein(n, t, [&](int i) { return points[i].z; })};
}

KC_VEC2 fBezierN(const std::vector<KC_VEC2>& points, float t) {
    return fBezierN(points.data(), static_cast<int>(points.size()), t);
}

// One unit of x is a full period at frequency 1. With damping 0.1 the divisor at x 1 is about
// 1.87, which brings an amplitude of 10 down to about 5.3.
float fDampedWave(float x, float frequency, float amplitude, float damping) {
    float envelope = std::exp(TWO_PI * x * damping);
    // Only a negative damping gets the envelope this small; bound the growth instead of dividing
    // by zero.
    if (std::fabs(envelope) < 0.001f) envelope = 0.001f;
    return std::sin(TWO_PI * frequency * x) * amplitude / envelope;
}

}  // namespace KOR
