#pragma once
// Interpolation and curves for behaviours and tile effects. t is normally an elapsed fraction; an
// exact 0 or 1 returns the first or last point without evaluating the formula, so endpoints are
// reproduced bit for bit. Whether t outside 0..1 is clamped is stated per function.
#include <vector>

#include "engine/math/transform.h"
#include "engine/math/vec2.h"
#include "engine/math/vec3.h"

namespace KOR {

// Not clamped: t outside 0..1 extrapolates.
float fLerp(float a, float b, float t);
// Clamped: t <= 0 gives a, t >= 1 gives b.
KC_VEC2 fLerp2(const KC_VEC2& a, const KC_VEC2& b, float t);
KC_VEC3 fLerp3(const KC_VEC3& a, const KC_VEC3& b, float t);
// Over pivot, rotation, scale and position (never the parent). Clamped; in between, a value that A
// and B share is left as dst has it.
void fLerpTransform(KC_TRANSFORM& dst, const KC_TRANSFORM& a, const KC_TRANSFORM& b, float t);

// Quadratic Bézier, not clamped.
float fBezier2(float p0, float p1, float p2, float t);
KC_VEC2 fBezier2Vec2(const KC_VEC2& p0, const KC_VEC2& p1, const KC_VEC2& p2, float t);
KC_VEC3 fBezier2Vec3(const KC_VEC3& p0, const KC_VEC3& p1, const KC_VEC3& p2, float t);
// Clamped: t <= 0 copies A, t >= 1 copies C.
void fBezier2Transform(KC_TRANSFORM& dst, const KC_TRANSFORM& a, const KC_TRANSFORM& b, const KC_TRANSFORM& c, float t);

// Bézier of any degree over n control points (Bernstein form); 0 for an empty list.
float fBezierN(const float* points, int n, float t);
KC_VEC2 fBezierN(const KC_VEC2* points, int n, float t);
KC_VEC3 fBezierN(const KC_VEC3* points, int n, float t);
KC_VEC2 fBezierN(const std::vector<KC_VEC2>& points, float t);

// sin(2π f x) · amplitude / exp(2π x damping): f periods per unit of x under a decaying envelope.
float fDampedWave(float x, float frequency, float amplitude, float damping);

}  // namespace KOR
