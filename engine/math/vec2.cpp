/*
 * Measures two-component vectors and converts them to and from text. The readers split on spaces
 * through fSplitFields and accept what the writers produce.
 */
#include "engine/math/vec2.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <numbers>

#include "engine/math/text_fields.h"

namespace KOR {

float KC_VEC2::fLength() const { return std::sqrt(x * x + y * y); }

float KC_VEC2::fNormalize() {
    float length = fLength();
    // A zero vector stays as it is, and the returned 0 tells the caller that there was no
    // direction.
    if (length == 0.0f) return 0.0f;
    x /= length;
    y /= length;
    return length;
}

float KC_VEC2::fAngleTo(const KC_VEC2& other) const {
    float lengths = fLength() * other.fLength();
    if (lengths == 0.0f) return 0.0f;  // no direction to measure from
    // Rounding can push the cosine just past ±1, where acos has no value.
    float cosine = std::fmax(-1.0f, std::fmin(1.0f, (x * other.x + y * other.y) / lengths));
    float angle = std::acos(cosine);
    // The sign of the cross product picks the side: (1, 0) to (0, 1) gives π/2, and the reverse
    // gives 3π/2. Equal directions have a cross product of 0 and come out as 2π.
    if (x * other.y - y * other.x > 0.0f) return angle;
    return 2.0f * std::numbers::pi_v<float> - angle;
}

float KC_VEC2::operator[](int index) const {
    if (index == 0) return x;
    if (index == 1) return y;
    return 0.0f;
}

std::string KC_VEC2::fToString() const {
    char buffer[128];
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f", 3, x, 3, y);
    return buffer;
}

void KC_VEC2::fFromString(std::string_view text) {
    std::vector<std::string> fields = fSplitFields(text);
    // Too few fields leave the vector unchanged; extra ones are ignored.
    if (fields.size() < 2) return;
    x = static_cast<float>(std::atof(fields[0].c_str()));
    y = static_cast<float>(std::atof(fields[1].c_str()));
}

std::string KC_VEC2I::fToString() const {
    char buffer[64];
    // The precision pads integers to three digits: 7 becomes 007, which atoi reads back as decimal
    // 7.
    std::snprintf(buffer, sizeof buffer, "%.*i %.*i", 3, x, 3, y);
    return buffer;
}

void KC_VEC2I::fFromString(std::string_view text) {
    std::vector<std::string> fields = fSplitFields(text);
    if (fields.size() < 2) return;
    x = std::atoi(fields[0].c_str());
    y = std::atoi(fields[1].c_str());
}

}  // namespace KOR
