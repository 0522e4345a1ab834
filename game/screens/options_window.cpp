// The window's part of the options: F11 and Alt+Enter (the desktop's keys) switch full screen like
// the options' toggle, and the window's last size is kept in player.xml, beside the profiles, so
// the game opens as large as it was left, and in full screen when the last player plays so.
#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/core/window.h"
#include "game/play/player_profile.h"
#include "game/screens/game_manager.h"

using namespace KOR;

namespace {

constexpr const char* WINDOW_ELEMENT = "window";

}  // namespace

void MAHJONG_GAME_MANAGER::fFullScreenKeys() {
    if (!gInput) return;
    const bool altEnter = gInput->fReleased(KEY_ENTER) && gInput->fHeld(KEY_ALT);
    // The switch takes its Enter: a box's OK or a panel's Enter must not answer it too.
    if (altEnter) gInput->fConsume(KEY_ENTER);
    if (gInput->fReleased(KEY_F11) || altEnter) fToggleFullScreen();
}

void MAHJONG_GAME_MANAGER::fToggleFullScreen() {
    player.fullScreen = !player.fullScreen;
    // A player who has not been named yet has no profile to keep the choice in.
    if (!player.name.empty()) player.fSave();
    fApplyPlayerOptions();
}

void fRestoreWindowMode() {
    const std::string path = fPlayerFilePath();
    if (!gWindow || path.empty()) return;
    // The last player's choice; on a first run, a new player's.
    KC_APP* app = kcAPP();
    app->desktopFullScreen = true;
    app->fullScreen = MAHJONG_PLAYER(path, std::u16string()).fullScreen;
    pugi::xml_document doc;
    pugi::xml_parse_result result;
    if (fReadPlayerFile(path, doc, result) != 1) return;
    const pugi::xml_node window = doc.child(WINDOW_ELEMENT);
    int w = window.attribute("width").as_int(), h = window.attribute("height").as_int();
    if (w <= 0 || h <= 0) return;
    // A size saved on a larger display still fits this one.
    if (gWindow->screenWidth > 0) w = std::min(w, gWindow->screenWidth);
    if (gWindow->screenHeight > 0) h = std::min(h, gWindow->screenHeight);
    gWindow->fSetWindowedSize(w, h);
}

void MAHJONG_GAME_MANAGER::fSaveWindowSize() {
    if (!gWindow || !gWindow->created || player.filePath.empty()) return;
    gWindow->fRememberWindowedSize();
    const int w = gWindow->windowedWidth, h = gWindow->windowedHeight;
    if (w <= 0 || h <= 0) return;
    pugi::xml_document doc;
    if (!fReadPlayerFileForUpdate(player.filePath, doc)) return;
    pugi::xml_node window = doc.child(WINDOW_ELEMENT);
    if (window.attribute("width").as_int() == w && window.attribute("height").as_int() == h) return;
    if (!window) window = doc.append_child(WINDOW_ELEMENT);
    for (const char* name : {"width", "height"})
        if (!window.attribute(name)) window.append_attribute(name);
    window.attribute("width").set_value(w);
    window.attribute("height").set_value(h);
    if (!fWritePlayerFile(player.filePath, doc)) fLog("The window's size could not be kept in " + player.filePath);
}
