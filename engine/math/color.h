#pragma once
// Float colour and its packed 32-bit form 0xAARRGGBB, the form that vertices, sprites, fonts and the
// settings files carry.
#include <cstdint>

namespace KOR {

struct KC_COLOR {
    float r = 0.0f, g = 0.0f, b = 0.0f, a = 0.0f;

    KC_COLOR() = default;
    KC_COLOR(float r, float g, float b, float a) : r(r), g(g), b(b), a(a) {}
    // Unpacks 0xAARRGGBB, each channel times the float nearest to 1/255.
    explicit KC_COLOR(uint32_t argb);

    // Packs to 0xAARRGGBB; channels are clamped to 0..1 and rounded half up.
    uint32_t fToARGB() const;

    KC_COLOR operator+(const KC_COLOR& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    KC_COLOR operator-(const KC_COLOR& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    KC_COLOR operator*(const KC_COLOR& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    KC_COLOR operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    KC_COLOR operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    KC_COLOR& operator+=(const KC_COLOR& o) {
        r += o.r;
        g += o.g;
        b += o.b;
        a += o.a;
        return *this;
    }
    KC_COLOR& operator-=(const KC_COLOR& o) {
        r -= o.r;
        g -= o.g;
        b -= o.b;
        a -= o.a;
        return *this;
    }
    KC_COLOR& operator*=(float s) {
        r *= s;
        g *= s;
        b *= s;
        a *= s;
        return *this;
    }
    bool operator==(const KC_COLOR& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    bool operator!=(const KC_COLOR& o) const { return !(*this == o); }
};

}  // namespace KOR
