// The program's game: registers the game main before the program's entry runs; the main reads the
// command line, fills the engine's callback slots with the game's callbacks and runs the engine.
#include "engine/core/app.h"
#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/core/window.h"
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
    gGame.request.editor = commandLine.fHas("--editor");
    gGame.request.editorLevel = commandLine.fValue("--editor");
    gGame.request.levelFile = fAbsolutePath(commandLine.fValue("--level"));
    gGame.request.language = commandLine.fValue("--lang");
    gGame.request.freePlay = commandLine.fHas("--free-play");
    gGame.request.freePlayFile = fAbsolutePath(commandLine.fValue("--free-play"));
    fFillGameSlots();
    KC_APP* app = kcAPP();
    fUseGameNames(*app);
    app->fStart(app->gameName);
    if (fExitStatus() != 0) {
        // The start-up found something the game cannot run without, and said so.
        fLog("Start-up failed: the frame loop does not start");
    } else {
        fShowGameIcon();
        app->fRun();
        // A program that could not open its window could not run.
        if (!gWindow || !gWindow->created) fSetExitStatus(1);
    }
    // The game lets go of its pictures and sounds before the engine's devices close.
    fReleaseGame();
    app->fRelease();
}

const KC_CALLBACK* gRegistered = fRegisterMain(fGameMain);

}  // namespace
