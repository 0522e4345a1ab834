#include "engine/core/callback.h"

namespace KOR {

KC_SLOTS gSlots;

KC_CALLBACK* fCreateCallback(KC_FUNCTION function, const char* name, void* user) {
    auto* callback = new KC_CALLBACK;
    callback->function = function;
    callback->name = name ? name : "";
    callback->user = user;
    return callback;
}

int fInvoke(KC_CALLBACK* callback, void* argument) {
    if (!callback) return -108;
    if (callback->function) callback->function(argument ? argument : callback->user);
    return 0;
}

KC_CALLBACK* fRegisterMain(KC_FUNCTION function) {
    gSlots.main = fCreateCallback(function);
    return gSlots.main;
}

int fProgramEntry() { return fInvoke(gSlots.main); }

}  // namespace KOR
