/*
 * Runs the level editor as a game screen and turns its results into screen changes. Playing hands
 * the current level to the own-level screen and names this screen as the one to return to. The
 * start request uses the same two steps: put the screen in place, then set nextScreen and call
 * loadMenus.
 */
#include "game/screens/editor_screen.h"

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/editor/level_editor.h"
#include "game/screens/bootstrap.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/game_manager.h"
#include "game/screens/level_play.h"
#include "game/screens/own_level_screen.h"

MAHJONG_EDITOR_SCREEN::MAHJONG_EDITOR_SCREEN(MAHJONG_GAME_MANAGER& manager, const std::string& startName)
    : manager(manager), startName(startName) {}

// Defined here because the header only declares the editor class, and unique_ptr needs the full
// type to delete it.
MAHJONG_EDITOR_SCREEN::~MAHJONG_EDITOR_SCREEN() = default;

void MAHJONG_EDITOR_SCREEN::fEnter(int from) {
    // Coming back from a played level keeps the editor with its unsaved work; the start level is
    // opened only the first time.
    if (editor) return;
    editor = std::make_unique<MAHJONG_LEVEL_EDITOR>(manager.player.tileSet, fDesignerLevelsFolder());
    if (!startName.empty()) editor->fOpen(startName);
    KOR::fLog("Level editor ready");
}

int MAHJONG_EDITOR_SCREEN::fUpdate() {
    if (!editor) return 0;
    const int result = editor->fUpdate();
    if (result == MAHJONG_LEVEL_EDITOR::QUIT) return MAHJONG_GAME_MANAGER::QUIT;
    if (result == MAHJONG_LEVEL_EDITOR::PLAY) {
        // The own-level screen is made at the first play and used again afterwards.
        if (!manager.fScreen(OWN_LEVEL_SCREEN))
            manager.fSetScreen(OWN_LEVEL_SCREEN, std::make_unique<MAHJONG_OWN_LEVEL_SCREEN>(manager));
        pugi::xml_document document;
        editor->fLevelDocument(document);
        // The cast is unchecked, so this slot must hold no other type of screen.
        static_cast<MAHJONG_OWN_LEVEL_SCREEN*>(manager.fScreen(OWN_LEVEL_SCREEN))
            ->fSetLevel(document, editor->fFileName(), EDITOR_SCREEN);
        manager.nextScreen = OWN_LEVEL_SCREEN;
        manager.loadMenus();
    }
    return 0;
}

void MAHJONG_EDITOR_SCREEN::fDraw() {
    if (editor) editor->fDraw();
}

// One request is served, in this order: editor, level file, free play. Asking for free play when
// that screen does not exist changes nothing.
void fOpenRequestedScreen(MAHJONG_GAME_MANAGER& manager, const MAHJONG_START_REQUEST& request) {
    if (request.editor) {
        manager.fSetScreen(EDITOR_SCREEN, std::make_unique<MAHJONG_EDITOR_SCREEN>(manager, request.editorLevel));
        manager.nextScreen = EDITOR_SCREEN;
    } else if (!request.levelFile.empty()) {
        auto own = std::make_unique<MAHJONG_OWN_LEVEL_SCREEN>(manager);
        own->fSetLevelFile(request.levelFile, TITLE_SCREEN);
        manager.fSetScreen(OWN_LEVEL_SCREEN, std::move(own));
        manager.nextScreen = OWN_LEVEL_SCREEN;
    } else if (auto* free = static_cast<MAHJONG_FREE_PLAY_SCREEN*>(manager.fScreen(FREE_PLAY_SCREEN));
               request.freePlay && free) {
        // A given file replaces the whole list, so it is the only layout offered; without one the
        // list stays as it is.
        if (!request.freePlayFile.empty()) free->files = {request.freePlayFile};
        manager.nextScreen = FREE_PLAY_SCREEN;
    } else {
        // Leaves before loadMenus, so the normal start goes on untouched.
        return;
    }
    manager.loadMenus();
}
