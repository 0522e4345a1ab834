#pragma once
// 4 x 4 float matrix in the row-vector layout: a point is a row vector multiplied on the left, and
// the translation sits in the fourth row. The builders follow the left-handed camera conventions
// the render device's coordinate system is defined by.
#include "engine/math/vec3.h"

namespace KOR {

struct KC_MATRIX {
    float m[4][4] = {};

    static KC_MATRIX fIdentity();
    static KC_MATRIX fTranslation(float x, float y, float z);
    static KC_MATRIX fScaling(float x, float y, float z);
    // Rotation by angle about axis (normalised first).
    static KC_MATRIX fRotationAxis(KC_VEC3 axis, float angle);
    // Roll about z, then pitch about x, then yaw about y.
    static KC_MATRIX fRotationYawPitchRoll(float yaw, float pitch, float roll);
    static KC_MATRIX fLookAtLH(const KC_VEC3& eye, const KC_VEC3& target, const KC_VEC3& up);
    // Depth maps to 0..1 between the near and far planes.
    static KC_MATRIX fPerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane);

    // The upper 3 x 3 only.
    KC_VEC3 fTransformNormal(const KC_VEC3& v) const;
    // Full transform with the division by w (exact for affine matrices).
    KC_VEC3 fTransformPoint(const KC_VEC3& p) const;
    KC_MATRIX fTranspose() const;

    KC_MATRIX operator+(const KC_MATRIX& o) const;
    KC_MATRIX operator-(const KC_MATRIX& o) const;
    KC_MATRIX operator*(const KC_MATRIX& o) const;
    KC_MATRIX operator*(float s) const;
    bool operator==(const KC_MATRIX& o) const;
};

}  // namespace KOR
