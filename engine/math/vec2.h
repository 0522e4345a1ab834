#pragma once
// Two-component value types: the float vector of positions and directions, and the integer pair of
// sizes and resolutions. Plain values, no ownership.
#include <cstdint>
#include <string>
#include <string_view>

namespace KOR {

struct KC_VEC2 {
    float x = 0.0f, y = 0.0f;

    KC_VEC2() = default;
    explicit KC_VEC2(float all) : x(all), y(all) {}
    KC_VEC2(float x, float y) : x(x), y(y) {}

    float fLength() const;
    // Divides by the length and returns it; a zero vector stays as it is and 0 is returned.
    float fNormalize();
    float fMin() const { return x < y ? x : y; }
    float fMax() const { return x > y ? x : y; }
    // Angle from this vector to other in 0..2π, measured the way the cross product turns.
    float fAngleTo(const KC_VEC2& other) const;
    // Component 0 or 1; any other index yields 0.
    float operator[](int index) const;

    // "x y" with three decimals.
    std::string fToString() const;
    // Reads "x y" (fields split at every single space); fewer than two fields leave the value unchanged.
    void fFromString(std::string_view text);

    KC_VEC2 operator-() const { return {-x, -y}; }
    KC_VEC2 operator+(const KC_VEC2& o) const { return {x + o.x, y + o.y}; }
    KC_VEC2 operator-(const KC_VEC2& o) const { return {x - o.x, y - o.y}; }
    KC_VEC2 operator*(const KC_VEC2& o) const { return {x * o.x, y * o.y}; }
    KC_VEC2 operator/(const KC_VEC2& o) const { return {x / o.x, y / o.y}; }
    KC_VEC2 operator+(float s) const { return {x + s, y + s}; }
    KC_VEC2 operator-(float s) const { return {x - s, y - s}; }
    KC_VEC2 operator*(float s) const { return {x * s, y * s}; }
    KC_VEC2 operator/(float s) const { return {x / s, y / s}; }
    KC_VEC2& operator+=(const KC_VEC2& o) {
        x += o.x;
        y += o.y;
        return *this;
    }
    KC_VEC2& operator-=(const KC_VEC2& o) {
        x -= o.x;
        y -= o.y;
        return *this;
    }
    KC_VEC2& operator*=(const KC_VEC2& o) {
        x *= o.x;
        y *= o.y;
        return *this;
    }
    KC_VEC2& operator/=(const KC_VEC2& o) {
        x /= o.x;
        y /= o.y;
        return *this;
    }
    KC_VEC2& operator+=(float s) {
        x += s;
        y += s;
        return *this;
    }
    KC_VEC2& operator-=(float s) {
        x -= s;
        y -= s;
        return *this;
    }
    KC_VEC2& operator*=(float s) {
        x *= s;
        y *= s;
        return *this;
    }
    KC_VEC2& operator/=(float s) {
        x /= s;
        y /= s;
        return *this;
    }

    // Comparisons between 2D vectors, and with a scalar, are by length: the game code compares
    // distances this way, so (3, 4) == (0, 5).
    bool operator==(const KC_VEC2& o) const { return fLength() == o.fLength(); }
    bool operator!=(const KC_VEC2& o) const { return fLength() != o.fLength(); }
    bool operator<(const KC_VEC2& o) const { return fLength() < o.fLength(); }
    bool operator>(const KC_VEC2& o) const { return fLength() > o.fLength(); }
    bool operator<=(const KC_VEC2& o) const { return fLength() <= o.fLength(); }
    bool operator>=(const KC_VEC2& o) const { return fLength() >= o.fLength(); }
    bool operator==(float s) const { return fLength() == s; }
    bool operator!=(float s) const { return fLength() != s; }
    bool operator<(float s) const { return fLength() < s; }
    bool operator>(float s) const { return fLength() > s; }
    bool operator<=(float s) const { return fLength() <= s; }
    bool operator>=(float s) const { return fLength() >= s; }
};

struct KC_VEC2I {
    int32_t x = 0, y = 0;

    KC_VEC2I() = default;
    KC_VEC2I(int32_t x, int32_t y) : x(x), y(y) {}

    // "x y", each at least three digits ("005 060", "1024 768"): the form of the settings files.
    std::string fToString() const;
    // Reads "x y" with atoi; fewer than two fields leave the value unchanged.
    void fFromString(std::string_view text);

    bool operator==(const KC_VEC2I& o) const { return x == o.x && y == o.y; }
    bool operator!=(const KC_VEC2I& o) const { return !(*this == o); }
};

}  // namespace KOR
