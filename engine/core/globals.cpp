/*
 * Defines the engine's shared pointers, which start out null, the frame delta and the last error.
 */
#include "engine/core/globals.h"

#include "engine/core/callback.h"

namespace KOR {

KC_INPUT* gInput = nullptr;
KC_RENDER* gRender = nullptr;
KC_TIMER* gTimer = nullptr;
KC_RANDOM* gRandom = nullptr;
KC_WINDOW* gWindow = nullptr;
KC_APP* gApp = nullptr;
KC_FILE_SYSTEM* gFileSystem = nullptr;
KC_MIXER* gMixer = nullptr;
KC_RESOURCE_LOADER* gLoader = nullptr;
float gFrameDelta = 0.0f;
std::string gLastError;
KC_CALLBACK* gErrorHook = nullptr;

void fSetLastError(const std::string& text) {
    gLastError = text;
    // The text is stored first, so the hook can read it; a null hook is skipped.
    fInvoke(gErrorHook);
}

}  // namespace KOR
