// The game's side of start-up: registers the game main before the program's entry runs, fills the
// engine's callback slots and starts the engine. Until the screens exist the game draws an empty
// frame in the room colour and quits when the window closes.
#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/render/render.h"

namespace {

using namespace KOR;

void fGameInit(void*) {
    KC_APP* app = kcAPP();
    app->upsLimit = 60;
    app->fpsLimit = 60;
    if (gRender) gRender->fSetClearColor(0xFF2A1410);
}

void fGameClose(void*) { kcAPP()->running = false; }

void fGameMain(void*) {
    KC_APP* app = kcAPP();
    gSlots.init = fCreateCallback(fGameInit);
    gSlots.close = fCreateCallback(fGameClose);
    app->fStart("Amberfall");
    app->fRun();
}

const KC_CALLBACK* gRegistered = fRegisterMain(fGameMain);

}  // namespace
