#pragma once
// A value inside a range with its fraction: the model under the progress and animation bars. Every
// change calls fOnValueChanged, which the bars use to redraw and to fire their on-full callback once
// each time they reach full.
#include "engine/gui/gui_object.h"

namespace KOR {

class KC_BASEPROGRESS : public KC_GUI_OBJECT {
public:
    explicit KC_BASEPROGRESS(int id) : KC_BASEPROGRESS(id, 0.0f, 100.0f) {}
    KC_BASEPROGRESS(int id, float min, float max) : KC_GUI_OBJECT(id), min(min), max(max), value(min) {}

    virtual void fOnValueChanged() = 0;

    // Value and fraction stay as they are.
    void fSetRange(float newMin, float newMax) {
        min = newMin;
        max = newMax;
    }
    // Clamped to the range.
    void fSetValue(float v);
    // Clamped to 0..100.
    void fSetPercent(float percent);
    void fAddValue(float delta) { fSetValue(value + delta); }
    void fAddPercent(float delta) { fSetPercent(fraction * 100.0f + delta); }
    float fGetMin() const { return min; }
    float fGetMax() const { return max; }
    float fGetValue() const { return value; }
    float fGetPercent() const { return fraction * 100.0f; }

    bool full = false;
    float min;
    float max;
    float value;
    float fraction = 0.0f;

protected:
    // Re-arms while not full; fires callback (with this widget) when full and armed, then disarms.
    void fCheckFull(KC_CALLBACK* callback, bool& armed);
};

}  // namespace KOR
