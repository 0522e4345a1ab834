#pragma once
// Drives the real input state the widgets read: each step applies window events the way the message
// pump does, runs the widget's update, and ages the key states as the end of an update does.
#include <cmath>

#include "engine/core/callback.h"
#include "engine/scene/sprite.h"
#include "tests/harness/current_input.h"

namespace KOR {

class KC_WIDGET_INPUT {
public:
    KC_WIDGET_INPUT() = default;
    KC_WIDGET_INPUT(const KC_WIDGET_INPUT&) = delete;
    KC_WIDGET_INPUT& operator=(const KC_WIDGET_INPUT&) = delete;

    void fMove(int x, int y) { input.fSetMousePosition(x, y); }
    void fDown(int key) { input.fKeyDown(key); }
    void fUp(int key) { input.fKeyUp(key); }
    void fType(const char16_t* text) {
        int n = 0;
        while (text[n]) ++n;
        input.fTypeText(text, n);
    }
    // Presses and types one character, as a keyboard delivers it.
    void fKey(int code, char16_t typed = 0) {
        fDown(code);
        if (typed) input.fTypeText(&typed, 1);
    }
    // Ends the update: pressed keys become held, released ones up, typed text is cleared.
    void fEndUpdate() { input.fEndUpdate(); }
    template <typename UPDATE>
    auto fStep(UPDATE update) {
        auto result = update();
        fEndUpdate();
        return result;
    }

    // The widgets read the engine's input object, which this one stands in for while it lives.
    KC_CURRENT_INPUT input;
};

// One callback object per kind of report, each counting its invocations and keeping the argument
// it was given (widgets of the tree pass themselves). Counts start at 0 for every KC_CALLS.
enum KC_CALL {
    CALL_ENTER,
    CALL_LEAVE,
    CALL_PRESS,
    CALL_CLICK,
    CALL_RIGHT_CLICK,
    CALL_DRAG,
    CALL_RELEASE,
    CALL_FULL,
    CALL_KINDS
};

inline int gCallCount[CALL_KINDS];
inline void* gCallArgument[CALL_KINDS];

template <int KIND>
void fCountCall(void* argument) {
    ++gCallCount[KIND];
    gCallArgument[KIND] = argument;
}

struct KC_CALLS {
    KC_CALLS() {
        for (int i = 0; i < CALL_KINDS; ++i) {
            gCallCount[i] = 0;
            gCallArgument[i] = nullptr;
        }
    }
    int operator[](KC_CALL kind) const { return gCallCount[kind]; }
    void* fArgument(KC_CALL kind) const { return gCallArgument[kind]; }

    KC_CALLBACK enter{nullptr, "enter", &fCountCall<CALL_ENTER>};
    KC_CALLBACK leave{nullptr, "leave", &fCountCall<CALL_LEAVE>};
    KC_CALLBACK press{nullptr, "press", &fCountCall<CALL_PRESS>};
    KC_CALLBACK click{nullptr, "click", &fCountCall<CALL_CLICK>};
    KC_CALLBACK rightClick{nullptr, "right click", &fCountCall<CALL_RIGHT_CLICK>};
    KC_CALLBACK drag{nullptr, "drag", &fCountCall<CALL_DRAG>};
    KC_CALLBACK release{nullptr, "release", &fCountCall<CALL_RELEASE>};
    KC_CALLBACK full{nullptr, "full", &fCountCall<CALL_FULL>};
};

// Frame index shown by a sprite on a strip of count frames.
inline int fShownFrame(const KC_SPRITE* sprite, int count = 5) {
    return static_cast<int>(std::lround(sprite->vertices[0].u * count));
}

}  // namespace KOR
