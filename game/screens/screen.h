#pragma once
// The screen states of the game's flow and the one interface through which every screen plugs
// into the game manager. A screen is built by the manager's loading steps, updated and drawn only
// while it is the current screen, and told by loadMenus when it is left and when it is entered
// (after the manager's own actions for the change). Screens change by setting the manager's next
// screen and calling loadMenus; no screen touches another screen.
#include <vector>

#include "game/screens/shown_pictures.h"

namespace KOR {
class KC_FOCUS_ORDER;
}

// The manager's current and next screen. 3, 7 and 9 are never entered.
enum MAHJONG_SCREEN_STATE : int {
    GAME_SCREEN = 0,
    START_COMICS_SCREEN = 1,
    END_COMICS_SCREEN = 2,
    TITLE_SCREEN = 4,
    PLAYERS_SCREEN = 5,
    PACKS_SCREEN = 6,
    TROPHIES_SCREEN = 8,
    LEVEL_START_SCREEN = 10,
    LEVEL_COMPLETE_SCREEN = 11,
    LEVELS_SCREEN = 12,
    OWN_LEVEL_SCREEN = 13,  // a level outside the career (--level, the editor's F6, free play's games)
    EDITOR_SCREEN = 14,     // the level editor (--editor)
    STORE_SCREEN = 15,      // the store, a tab of the menu panel
    FREE_PLAY_SCREEN = 16,  // free play's chooser and the daily deal, from the title
    RECORDS_SCREEN = 17,    // the records page, a tab of the menu panel
    SCREEN_STATES = 18,     // size of a table indexed by state
};

class MAHJONG_SCREEN {
public:
    virtual ~MAHJONG_SCREEN() = default;
    // One frame while the screen is current; -108 asks the game to end, 0 otherwise.
    virtual int fUpdate() = 0;
    virtual void fDraw() = 0;
    // Every update while the screen (or overlay) is the top layer, before its fUpdate: what the
    // keys can reach, in Tab order (KC_FOCUS_ORDER). Nothing by default: the keys then do only what
    // the screen reads itself.
    virtual void fFocusOrder(KOR::KC_FOCUS_ORDER& order) {}
    // loadMenus: the screen is being left for `to`, then (for the new screen) entered from `from`.
    virtual void fLeave(int to) {}
    virtual void fEnter(int from) {}
    // The menus are rebuilt (a new current player, a finished pack).
    virtual void fRebuild() {}
    // The game now shows another language (the manager's texts and fonts already are in it): the
    // screen takes anew what it keeps of them.
    virtual void fChangeLanguage() {}
    // The window lost (true) or regained (false) the focus while the screen is current.
    virtual void fPause(bool paused) {}
    // Seconds until the screen changes by itself, after its update: 0 while anything of it moves
    // (what a screen does not tell is taken to move), KC_APP::FOREVER when nothing waits to change.
    // The frame loop rests meanwhile unless something else moves or the player does something.
    virtual float fQuietFor() const { return 0.0f; }
    // The program is about to end (the window closed, or the process was told to stop) while the
    // screen is current: it keeps what the player would otherwise lose.
    virtual void fClose() {}

    // loadMenus: a screen that is not shown gives back the pictures it holds only while shown, so
    // that the loader can release what no shown screen shares; it takes the same pictures (the
    // same texture objects its sprites point at) again before it is shown. Both are idempotent.
    void fPutAwayPictures() { _pictures.fPutAway(); }
    void fTakeOutPictures() { _pictures.fTakeOut(); }
    bool fPicturesAway() const { return _pictures.fAway(); }
    // A font's page in another language: the screen holds fresh where it held old.
    void fReplacePicture(KOR::KC_TEXTURE* old, KOR::KC_TEXTURE* fresh) { _pictures.fReplace(old, fresh); }

protected:
    // Registers a list of subscriptions (fSubscribe's) the screen needs only while it is shown.
    void fHoldWhileShown(std::vector<KOR::KC_TEXTURE*>& pictures) { _pictures.fHold(pictures); }

private:
    MAHJONG_SHOWN_PICTURES _pictures;
};
