/*
 * Builds and combines 4 x 4 matrices for row vectors. The static builders fill in closed forms,
 * operator* chains them so that the left factor acts first, and the two transform methods apply
 * the result to directions or points. Each operation writes into a fresh matrix, so operands stay
 * intact and may be the same object.
 */
#include "engine/math/matrix.h"

#include <cmath>

namespace KOR {

KC_MATRIX KC_MATRIX::fIdentity() {
    KC_MATRIX r;
    // A new matrix starts as all zeros, so only the diagonal needs setting.
    for (int i = 0; i < 4; ++i) r.m[i][i] = 1.0f;
    return r;
}

KC_MATRIX KC_MATRIX::fTranslation(float x, float y, float z) {
    KC_MATRIX r = fIdentity();
    r.m[3][0] = x;
    r.m[3][1] = y;
    r.m[3][2] = z;
    return r;
}

KC_MATRIX KC_MATRIX::fScaling(float x, float y, float z) {
    KC_MATRIX r = fIdentity();
    r.m[0][0] = x;
    r.m[1][1] = y;
    r.m[2][2] = z;
    return r;
}

KC_MATRIX KC_MATRIX::fRotationAxis(KC_VEC3 axis, float angle) {
    axis.fNormalize();
    float c = std::cos(angle), s = std::sin(angle), t = 1.0f - c;
    float x = axis.x, y = axis.y, z = axis.z;
    KC_MATRIX r = fIdentity();
    // Each row is the image of one base axis. A quarter turn about z makes row 0 equal (0, 1, 0),
    // so x turns toward y; swapping the signs of the s terms would reverse every rotation.
    r.m[0][0] = t * x * x + c;
    r.m[0][1] = t * x * y + s * z;
    r.m[0][2] = t * x * z - s * y;
    r.m[1][0] = t * x * y - s * z;
    r.m[1][1] = t * y * y + c;
    r.m[1][2] = t * y * z + s * x;
    r.m[2][0] = t * x * z + s * y;
    r.m[2][1] = t * y * z - s * x;
    r.m[2][2] = t * z * z + c;
    return r;
}

KC_MATRIX KC_MATRIX::fRotationYawPitchRoll(float yaw, float pitch, float roll) {
    // Most sprites never turn: their object matrix is built every frame, without the sines.
    if (yaw == 0.0f && pitch == 0.0f && roll == 0.0f) return fIdentity();
    // The product Rz(roll) * Rx(pitch) * Ry(yaw) written out.
    float cr = std::cos(roll), sr = std::sin(roll);
    float cp = std::cos(pitch), sp = std::sin(pitch);
    float cy = std::cos(yaw), sy = std::sin(yaw);
    KC_MATRIX r = fIdentity();
    // With only roll set this reduces to cr, sr in row 0 and -sr, cr in row 1, the same direction
    // as fRotationAxis about z.
    r.m[0][0] = cr * cy + sr * sp * sy;
    r.m[0][1] = sr * cp;
    r.m[0][2] = sr * sp * cy - cr * sy;
    r.m[1][0] = cr * sp * sy - sr * cy;
    r.m[1][1] = cr * cp;
    r.m[1][2] = sr * sy + cr * sp * cy;
    r.m[2][0] = cp * sy;
    r.m[2][1] = -sp;
    r.m[2][2] = cp * cy;
    return r;
}

KC_MATRIX KC_MATRIX::fLookAtLH(const KC_VEC3& eye, const KC_VEC3& target, const KC_VEC3& up) {
    KC_VEC3 zaxis = target - eye;
    zaxis.fNormalize();
    // up must not be parallel to the view direction: the cross product would be zero and leave no
    // x axis. The target must likewise differ from the eye.
    KC_VEC3 xaxis = up.fCross(zaxis);
    xaxis.fNormalize();
    // Needs no normalising, being the cross product of two perpendicular unit vectors.
    KC_VEC3 yaxis = zaxis.fCross(xaxis);
    KC_MATRIX r = fIdentity();
    r.m[0][0] = xaxis.x;
    r.m[0][1] = yaxis.x;
    r.m[0][2] = zaxis.x;
    r.m[1][0] = xaxis.y;
    r.m[1][1] = yaxis.y;
    r.m[1][2] = zaxis.y;
    r.m[2][0] = xaxis.z;
    r.m[2][1] = yaxis.z;
    r.m[2][2] = zaxis.z;
    // Projects the eye onto each camera axis and negates it, so the eye itself maps to the origin.
    r.m[3][0] = -xaxis.fDot(eye);
    r.m[3][1] = -yaxis.fDot(eye);
    r.m[3][2] = -zaxis.fDot(eye);
    return r;
}

KC_MATRIX KC_MATRIX::fPerspectiveFovLH(float fovY, float aspect, float nearPlane, float farPlane) {
    // fovY is the full vertical angle in radians: a quarter turn gives a scale of 1.
    float yScale = 1.0f / std::tan(fovY / 2.0f);
    KC_MATRIX r;
    r.m[0][0] = yScale / aspect;
    r.m[1][1] = yScale;
    // Together with m[3][2] this fixes the depth range. For planes 1 and 100, z = 1 gives (100 -
    // 100) / 99 = 0, and z = 100 gives 9900 / 99 = 100, which the division by w = 100 turns into
    // 1. The planes must differ.
    r.m[2][2] = farPlane / (farPlane - nearPlane);
    // Copies view depth into w. The matrix starts from zeros rather than the identity, so m[3][3]
    // adds nothing to it.
    r.m[2][3] = 1.0f;
    r.m[3][2] = -nearPlane * farPlane / (farPlane - nearPlane);
    return r;
}

KC_VEC3 KC_MATRIX::fTransformNormal(const KC_VEC3& v) const {
    return {v.x * m[0][0] + v.y * m[1][0] + v.z * m[2][0], v.x * m[0][1] + v.y * m[1][1] + v.z * m[2][1],
            v.x * m[0][2] + v.y * m[1][2] + v.z * m[2][2]};
}

KC_VEC3 KC_MATRIX::fTransformPoint(const KC_VEC3& p) const {
    KC_VEC3 r = fTransformNormal(p) + KC_VEC3(m[3][0], m[3][1], m[3][2]);
    float w = p.x * m[0][3] + p.y * m[1][3] + p.z * m[2][3] + m[3][3];
    // Affine matrices give w = 1 and skip the division. With w = 0 the point has no finite
    // projection, and the undivided sum is returned.
    if (w != 1.0f && w != 0.0f) r /= w;
    return r;
}

KC_MATRIX KC_MATRIX::fTranspose() const {
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[j][i];
    return r;
}

KC_MATRIX KC_MATRIX::operator+(const KC_MATRIX& o) const {
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j] + o.m[i][j];
    return r;
}

KC_MATRIX KC_MATRIX::operator-(const KC_MATRIX& o) const {
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j] - o.m[i][j];
    return r;
}

// With row vectors, a * b applies a first and then b, so swapping the factors generally changes
// the result.
KC_MATRIX KC_MATRIX::operator*(const KC_MATRIX& o) const {
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            r.m[i][j] = m[i][0] * o.m[0][j] + m[i][1] * o.m[1][j] + m[i][2] * o.m[2][j] + m[i][3] * o.m[3][j];
    return r;
}

// The fourth column is scaled too. For an affine matrix and nonzero s, fTransformPoint divides the
// factor out again, while fTransformNormal keeps it.
KC_MATRIX KC_MATRIX::operator*(float s) const {
    KC_MATRIX r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) r.m[i][j] = m[i][j] * s;
    return r;
}

// Compares exactly, with no tolerance: matrices that differ by rounding are unequal, and one
// holding NaN is unequal even to itself.
bool KC_MATRIX::operator==(const KC_MATRIX& o) const {
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j)
            if (m[i][j] != o.m[i][j]) return false;
    return true;
}

}  // namespace KOR
