#pragma once
// The three-component float vector: positions with depth, rotations and scales of transform nodes.
#include <string>
#include <string_view>

namespace KOR {

struct KC_VEC3 {
    float x = 0.0f, y = 0.0f, z = 0.0f;

    KC_VEC3() = default;
    explicit KC_VEC3(float all) : x(all), y(all), z(all) {}
    KC_VEC3(float x, float y, float z) : x(x), y(y), z(z) {}

    float fLength() const;
    float fLengthSq() const { return x * x + y * y + z * z; }
    // Divides by the length and returns it; a zero vector stays as it is and 0 is returned.
    float fNormalize();
    float fMin() const;
    float fMax() const;
    float fDot(const KC_VEC3& o) const { return x * o.x + y * o.y + z * o.z; }
    KC_VEC3 fCross(const KC_VEC3& o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
    // Component 0, 1 or 2; any other index yields 0.
    float operator[](int index) const;

    // "x y z" with three decimals.
    std::string fToString() const;
    // Reads "x y z" (fields split at every single space); fewer than three fields leave the value
    // unchanged.
    void fFromString(std::string_view text);

    KC_VEC3 operator-() const { return {-x, -y, -z}; }
    KC_VEC3 operator+(const KC_VEC3& o) const { return {x + o.x, y + o.y, z + o.z}; }
    KC_VEC3 operator-(const KC_VEC3& o) const { return {x - o.x, y - o.y, z - o.z}; }
    KC_VEC3 operator*(const KC_VEC3& o) const { return {x * o.x, y * o.y, z * o.z}; }
    KC_VEC3 operator/(const KC_VEC3& o) const { return {x / o.x, y / o.y, z / o.z}; }
    KC_VEC3 operator+(float s) const { return {x + s, y + s, z + s}; }
    KC_VEC3 operator-(float s) const { return {x - s, y - s, z - s}; }
    KC_VEC3 operator*(float s) const { return {x * s, y * s, z * s}; }
    KC_VEC3 operator/(float s) const { return {x / s, y / s, z / s}; }
    KC_VEC3& operator+=(const KC_VEC3& o) {
        x += o.x;
        y += o.y;
        z += o.z;
        return *this;
    }
    KC_VEC3& operator-=(const KC_VEC3& o) {
        x -= o.x;
        y -= o.y;
        z -= o.z;
        return *this;
    }
    KC_VEC3& operator*=(const KC_VEC3& o) {
        x *= o.x;
        y *= o.y;
        z *= o.z;
        return *this;
    }
    KC_VEC3& operator/=(const KC_VEC3& o) {
        x /= o.x;
        y /= o.y;
        z /= o.z;
        return *this;
    }
    KC_VEC3& operator+=(float s) {
        x += s;
        y += s;
        z += s;
        return *this;
    }
    KC_VEC3& operator-=(float s) {
        x -= s;
        y -= s;
        z -= s;
        return *this;
    }
    KC_VEC3& operator*=(float s) {
        x *= s;
        y *= s;
        z *= s;
        return *this;
    }
    KC_VEC3& operator/=(float s) {
        x /= s;
        y /= s;
        z /= s;
        return *this;
    }

    // Equality is exact and per component (unlike KC_VEC2); ordering compares lengths.
    bool operator==(const KC_VEC3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const KC_VEC3& o) const { return !(*this == o); }
    bool operator<(const KC_VEC3& o) const { return fLength() < o.fLength(); }
    bool operator>(const KC_VEC3& o) const { return fLength() > o.fLength(); }
    bool operator<=(const KC_VEC3& o) const { return fLength() <= o.fLength(); }
    bool operator>=(const KC_VEC3& o) const { return fLength() >= o.fLength(); }
    bool operator<(float s) const { return fLength() < s; }
    bool operator>(float s) const { return fLength() > s; }
    bool operator<=(float s) const { return fLength() <= s; }
    bool operator>=(float s) const { return fLength() >= s; }
};

}  // namespace KOR
