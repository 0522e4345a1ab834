#pragma once
// The visible "no" of a text entry: a character refused at the entry's limit, or one its font
// cannot show, turns the entry's field red for a moment instead of vanishing unseen. Widgets make
// no sound; the screen that owns the entry may play one in the update where refusedNow is set.
#include <algorithm>
#include <cstdint>

namespace KOR {

struct KC_ENTRY_REFUSAL {
    static constexpr float SHOWN = 0.4f;  // seconds the field stays red

    float left = 0.0f;
    bool refusedNow = false;  // a character was refused in this update

    // At the start of the entry's update.
    void fUpdate(float delta) {
        refusedNow = false;
        left = std::max(0.0f, left - delta);
    }
    void fRefuse() {
        left = SHOWN;
        refusedNow = true;
    }
    bool fShown() const { return left > 0.0f; }
    // The field's colour over its usual one: red while a refusal shows, fading back to it.
    uint32_t fTint(uint32_t usual) const {
        if (!fShown()) return usual;
        const float red = left / SHOWN;
        uint32_t out = usual & 0xFFFF0000u;
        for (int shift : {8, 0}) {
            const float channel = static_cast<float>((usual >> shift) & 0xFF);
            out |= static_cast<uint32_t>(channel * (1.0f - 0.6f * red)) << shift;
        }
        return out;
    }
};

}  // namespace KOR
