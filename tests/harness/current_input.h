#pragma once
// An input object that is the engine's input (gInput) while it lives, for tests that drive widgets
// or play rules without an application; the previous one comes back when it goes.
#include "engine/core/globals.h"
#include "engine/core/input.h"

namespace KOR {

class KC_CURRENT_INPUT : public KC_INPUT {
public:
    KC_CURRENT_INPUT() : _saved(gInput) { gInput = this; }
    ~KC_CURRENT_INPUT() { gInput = _saved; }
    KC_CURRENT_INPUT(const KC_CURRENT_INPUT&) = delete;
    KC_CURRENT_INPUT& operator=(const KC_CURRENT_INPUT&) = delete;

private:
    KC_INPUT* _saved;
};

}  // namespace KOR
