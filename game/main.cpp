// The program's game: registers the game main before the program's entry runs; the main reads the
// command line, fills the engine's callback slots with the game's callbacks and runs the engine.
#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "game/launch.h"
#include "game/play/studio.h"
#include "game/screens/bootstrap.h"

namespace {

using namespace KOR;

void fGameMain(void*) {
    MAHJONG_COMMAND_LINE commandLine;
    if (const int status = fLaunch(fProgramArguments(), commandLine); status != MAHJONG_LAUNCH_GO_ON) {
        fSetExitStatus(status);
        return;
    }
    fFillGameSlots();
    KC_APP* app = kcAPP();
    fUseGameNames(*app);
    app->fStart(app->gameName);
    fShowGameIcon();
    app->fRun();
}

const KC_CALLBACK* gRegistered = fRegisterMain(fGameMain);

}  // namespace
