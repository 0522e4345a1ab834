#pragma once
// Named callbacks through which the engine calls the game, and the engine's callback slots.
#include <cstdint>
#include <string>
#include <vector>

namespace KOR {

using KC_FUNCTION = void (*)(void* argument);

// Made by fCreateCallback and kept until the program ends (slots and callers hold them by pointer).
struct KC_CALLBACK {
    void* user = nullptr;            // passed when the caller passes no argument
    std::string name;                // free label
    KC_FUNCTION function = nullptr;  // may be null: invoking then does nothing
};

KC_CALLBACK* fCreateCallback(KC_FUNCTION function, const char* name = nullptr, void* user = nullptr);

// Calls the function with argument, or with the user pointer when argument is null. Returns 0, or
// RESULT_NOTHING_TO_CALL for a null callback object.
int fInvoke(KC_CALLBACK* callback, void* argument = nullptr);

// Arguments that are numbers (virtual-key codes) travel in the pointer.
inline void* fAsArgument(intptr_t value) { return reinterpret_cast<void*>(value); }
inline intptr_t fFromArgument(void* argument) { return reinterpret_cast<intptr_t>(argument); }

// One global slot per engine event; null when nobody filled it.
struct KC_SLOTS {
    KC_CALLBACK* main = nullptr;
    KC_CALLBACK* init = nullptr;
    KC_CALLBACK* update = nullptr;
    KC_CALLBACK* draw = nullptr;
    KC_CALLBACK* focusGained = nullptr;
    KC_CALLBACK* focusLost = nullptr;
    KC_CALLBACK* close = nullptr;
    KC_CALLBACK* start = nullptr;
    KC_CALLBACK* keyDown = nullptr;  // argument: virtual-key code
    KC_CALLBACK* keyUp = nullptr;    // argument: virtual-key code
    KC_CALLBACK* mouseMove = nullptr;
    KC_CALLBACK* imageReleased = nullptr;  // argument: KC_TEXTURE*
};
extern KC_SLOTS gSlots;

// Stores a callback for function in the main slot (from a static initialiser) and returns it.
KC_CALLBACK* fRegisterMain(KC_FUNCTION function);

// The program entry: invokes the main slot and returns the exit status it set (0 unless it set
// one), or RESULT_NOTHING_TO_CALL when nothing was registered.
int fProgramEntry();

// The command line the program was started with (the program's own name left out), stored by the
// entry before it invokes the main slot, together with the working folder it was started in.
void fSetProgramArguments(int count, const char* const* arguments);
const std::vector<std::string>& fProgramArguments();
// The working folder when the program started ("" before fSetProgramArguments): the file system
// later makes the data's Resources/ folder the current one.
const std::string& fStartFolder();
// The status the process ends with, for failures found before the frame loop runs.
void fSetExitStatus(int status);
int fExitStatus();

}  // namespace KOR
