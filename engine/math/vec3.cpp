/*
 * Lengths, component access and text conversion for the float vector; fToString rounds to three
 * decimals, so text read back may differ slightly from the original.
 */
#include "engine/math/vec3.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/math/text_fields.h"

namespace KOR {

float KC_VEC3::fLength() const { return std::sqrt(x * x + y * y + z * z); }

float KC_VEC3::fNormalize() {
    float length = fLength();
    // Dividing by 0 would turn the components into NaN.
    if (length == 0.0f) return 0.0f;
    x /= length;
    y /= length;
    z /= length;
    return length;
}

float KC_VEC3::fMin() const { return std::min({x, y, z}); }
float KC_VEC3::fMax() const { return std::max({x, y, z}); }

float KC_VEC3::operator[](int index) const {
    switch (index) {
    case 0: return x;
    case 1: return y;
    case 2: return z;
    default: return 0.0f;
    }
}

std::string KC_VEC3::fToString() const {
    // The widest float takes 44 characters (sign, 39 digits, point, 3 decimals), so three of them,
    // two spaces and the final zero need 135 of the 192 bytes.
    char buffer[192];
    std::snprintf(buffer, sizeof buffer, "%.*f %.*f %.*f", 3, x, 3, y, 3, z);
    return buffer;
}

void KC_VEC3::fFromString(std::string_view text) {
    std::vector<std::string> fields = fSplitFields(text);
    if (fields.size() < 3) return;
    x = static_cast<float>(std::atof(fields[0].c_str()));
    y = static_cast<float>(std::atof(fields[1].c_str()));
    z = static_cast<float>(std::atof(fields[2].c_str()));
}

}  // namespace KOR
