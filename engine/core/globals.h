#pragma once
// The engine's single instances, reachable from everywhere. They are created by KC_APP::fStart (the
// file system by its first use) and released by the application that created them (KC_APP::fRelease).
#include <string>

namespace KOR {

class KC_INPUT;
class KC_RENDER;
class KC_TIMER;
class KC_RANDOM;
class KC_WINDOW;
class KC_APP;
class KC_FILE_SYSTEM;
class KC_MIXER;
class KC_RESOURCE_LOADER;
struct KC_CALLBACK;

extern KC_INPUT* gInput;
extern KC_RENDER* gRender;
extern KC_TIMER* gTimer;
extern KC_RANDOM* gRandom;
extern KC_WINDOW* gWindow;
extern KC_APP* gApp;
extern KC_FILE_SYSTEM* gFileSystem;
extern KC_MIXER* gMixer;
extern KC_RESOURCE_LOADER* gLoader;

// Seconds of the last update tick; everything that moves by time reads it.
extern float gFrameDelta;

// The engine's last error text and the optional hook called after it is set (the game leaves the
// hook empty).
extern std::string gLastError;
extern KC_CALLBACK* gErrorHook;
// Stores text as the last error and invokes the error hook.
void fSetLastError(const std::string& text);

}  // namespace KOR
