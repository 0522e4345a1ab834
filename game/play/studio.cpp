/*
 * Copies the two shared name constants into the application object's fields.
 */
#include "game/play/studio.h"

#include "engine/core/app.h"

void fUseGameNames(KOR::KC_APP& app) {
    app.companyName = MAHJONG_STUDIO_NAME;
    app.gameName = MAHJONG_GAME_NAME;
}
