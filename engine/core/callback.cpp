/*
 * Makes and invokes the game's callbacks and holds the state of one program run. Registration
 * fills the main slot before the entry runs; the arguments must be stored before main is invoked,
 * and the exit status is read only after it returns.
 */
#include "engine/core/callback.h"

#include <memory>

#include "engine/core/result_codes.h"
#include "engine/platform/files.h"

namespace KOR {

// Constant-initialised, so no later static construction wipes a slot that a static initialiser has
// filled.
KC_SLOTS gSlots;

namespace {
std::vector<std::string> gArguments;
std::string gStartFolder;
int gExitStatus = 0;

// Owns every callback made, so they are freed when the program ends.
std::vector<std::unique_ptr<KC_CALLBACK>>& fCallbacks() {
    // Built on the first call, so registering works whatever order static objects are constructed
    // in.
    static std::vector<std::unique_ptr<KC_CALLBACK>> callbacks;
    return callbacks;
}
}  // namespace

KC_CALLBACK* fCreateCallback(KC_FUNCTION function, const char* name, void* user) {
    KC_CALLBACK* callback = fCallbacks().emplace_back(std::make_unique<KC_CALLBACK>()).get();
    callback->function = function;
    callback->name = name ? name : "";
    callback->user = user;
    return callback;
}

int fInvoke(KC_CALLBACK* callback, void* argument) {
    if (!callback) return RESULT_NOTHING_TO_CALL;
    // A number 0 sent as argument is a null pointer too, so the user pointer replaces it.
    if (callback->function) callback->function(argument ? argument : callback->user);
    return 0;
}

KC_CALLBACK* fRegisterMain(KC_FUNCTION function) {
    gSlots.main = fCreateCallback(function);
    return gSlots.main;
}

int fProgramEntry() {
    if (fInvoke(gSlots.main) != 0) return RESULT_NOTHING_TO_CALL;
    return gExitStatus;
}

void fSetProgramArguments(int count, const char* const* arguments) {
    // Count 3 keeps arguments 1 and 2; count 0 gives an empty range.
    gArguments.assign(arguments + (count > 0 ? 1 : 0), arguments + (count > 0 ? count : 0));
    gStartFolder = fCurrentFolder();
}

const std::vector<std::string>& fProgramArguments() { return gArguments; }

const std::string& fStartFolder() { return gStartFolder; }

void fSetExitStatus(int status) { gExitStatus = status; }

int fExitStatus() { return gExitStatus; }

}  // namespace KOR
