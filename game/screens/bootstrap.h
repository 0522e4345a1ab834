#pragma once
// The game's side of the engine's frame loop: the six callbacks (init, update, draw, focus lost,
// focus gained, close) and the globals they share. The game runs in two phases: the intro, during
// which every update performs one loading step of the game manager, and, once the intro has had its
// two seconds (or was skipped, or is the brief one of a start into the editor or a level) and
// loading is complete, the game manager's screens. The switch happens once.
#include <string>

class MAHJONG_SOUND_MANAGER;
class MAHJONG_MUSIC_MANAGER;
class MAHJONG_GAME_MANAGER;
class MAHJONG_INTRO;

// What the command line asked the game to open instead of the title once it has loaded.
struct MAHJONG_START_REQUEST {
    bool editor = false;      // --editor
    std::string editorLevel;  // its level name, "" for an empty board
    std::string levelFile;    // --level: an absolute path
    std::string language;     // --lang: the language of this run ("" for the player's or the system's)
    bool freePlay = false;     // --free-play
    std::string freePlayFile;  // its layout file, an absolute path; "" for none
};

struct MAHJONG_GAME {
    MAHJONG_SOUND_MANAGER* sounds = nullptr;
    MAHJONG_MUSIC_MANAGER* music = nullptr;  // only when the MUSIC constant is on
    MAHJONG_GAME_MANAGER* manager = nullptr;
    MAHJONG_INTRO* intro = nullptr;  // until the game has started
    bool started = false;
    int loadingPercent = 0;
    MAHJONG_START_REQUEST request;
};
extern MAHJONG_GAME gGame;

// Fills the engine's init, update, draw, focus and close slots with the game's callbacks.
void fFillGameSlots();
// Destroys what the init callback made and resets the globals (the process end does it otherwise).
void fReleaseGame();

void fGameInit(void*);
void fGameUpdate(void*);
void fGameDraw(void*);
void fGameFocusLost(void*);
void fGameFocusGained(void*);
void fGameClose(void*);
