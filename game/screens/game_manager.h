#pragma once
// MAHJONG_GAME_MANAGER, the game's top level: it finishes loading in steps while the intro shows,
// then runs the screen flow. It owns the current player, the open level (board, panel, room), the string table and interface texts, the fonts, the shared sprites (black mask, dark
// backdrops, cursor), the message boxes and every screen that has been built. Screens plug in
// through MAHJONG_SCREEN; a screen that is not built is routed around (the flow then goes from the
// title to the play screen). The sound managers are the game's, not the manager's.
#include <array>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result_codes.h"
#include "engine/gui/focus_order.h"
#include "engine/gui/locman.h"
#include "game/screens/fade_slide.h"
#include "game/screens/player_options.h"
#include "game/play/career.h"
#include "game/play/languages.h"
#include "game/play/player_profile.h"
#include "game/screens/screen.h"
#include "game/board/tuning.h"
#include "game/screens/screen_effects.h"
#include "game/screens/shown_pictures.h"

namespace KOR {
class KC_FONT;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_LEVEL_PLAY;
class MAHJONG_MENU_PANEL;
class MAHJONG_SOUND_MANAGER;
class MAHJONG_MUSIC_MANAGER;
class STORE_MESSAGE_BOX;
class SELECT_PLAYER_MSG_BOX;
class MAHJONG_TROPHY;
class MAHJONG_TUTORIAL;
struct MAHJONG_SAVE_NOTICE;

// The menu panel's count-up of a level's money and XP (the menu panel runs it).
struct MAHJONG_AWARD_COUNTER {
    bool counting = false;
    int moneyTarget = 0;
    int xpTarget = 0;
    float delayClock = 0.0f;  // waits effect_delay
    float stepClock = 0.0f;   // then one step every incr_delay
};

class MAHJONG_GAME_MANAGER {
public:
    static constexpr int QUIT = KOR::RESULT_QUIT;
    static constexpr int NO_SCREEN = -1;
    static constexpr int LOADED = 100;  // loading percentage once every step ran
    // The password packs, registered in this order.
    static constexpr const char* PACKS[] = {"XML/config", "XML/levels", "data/tiles",   "data/trophies",
                                            "data/fonts", "data/btns",  "data/surfaces"};

    // Registers the password packs and builds the string table in the language to show first:
    // askedLanguage (the command line's, for this run; "" for none), else the last player's, else
    // the system's (fWantedLanguage). Nothing else is loaded yet.
    MAHJONG_GAME_MANAGER(MAHJONG_SOUND_MANAGER* sounds, MAHJONG_MUSIC_MANAGER* music,
                         const std::string& askedLanguage = std::string());
    ~MAHJONG_GAME_MANAGER();
    MAHJONG_GAME_MANAGER(const MAHJONG_GAME_MANAGER&) = delete;
    MAHJONG_GAME_MANAGER& operator=(const MAHJONG_GAME_MANAGER&) = delete;

    // One loading step for the percentage's current value; advances it (0, 10, 20 ... 100).
    void fLoadingStep(int& percent);
    // One frame of the current screen and the overlays; QUIT when the player confirmed quitting.
    int fUpdate();
    // After fUpdate: the seconds until the screen, its boxes and overlays, the tutorial and the
    // manager's own fades and slides change by themselves (0 while anything moves; the frame loop
    // rests that long).
    float fQuietFor() const;
    void fDraw();
    // Over everything: the bars beside the picture where it does not fill the window (in full
    // screen or a window of another shape) and the game's own cursor.
    void fDrawLetterboxAndCursor();
    // Performs the pending change current -> next: the exit actions of the old screen, then the
    // entry actions of the new one.
    void loadMenus();
    // A career screen sliding away: once it is still the pending change of screens is made, unless
    // the menu panel is leaving too (it makes the change itself once it has left).
    void fFinishLeaving(bool& leaving, bool still);
    // A menu tab's page (`self`) that slides in from the right: Escape leads back to the career, and
    // another tab or Back sends the page right, parked `parked` px past the window, then changes
    // screen. True while the page is going, when its caller does nothing more.
    bool fTabPageGoes(int self, bool& leaving, MAHJONG_SLIDE& slide, float x, float parked);
    // Only the screens drawn while `shown` is current hold their pictures, and the menu panel and
    // the menus' wall only under a screen that draws them; the others give theirs back (what they
    // share with a shown screen stays loaded, the loader counts it).
    void fShowPicturesOf(int shown);

    // The screen built for a state, or null.
    MAHJONG_SCREEN* fScreen(int state) const;
    // Plugs a screen in for a state (replacing any), as the loading steps do.
    void fSetScreen(int state, std::unique_ptr<MAHJONG_SCREEN> screen);
    // The state to go to for `wanted`: itself when built, else the nearest built screen along the
    // flow: forward towards play when leaving the title, back towards the title when leaving a
    // board screen.
    int fRoute(int wanted) const;
    // The interface text of a string-table key in the language shown (read once and kept until the
    // language changes).
    const std::u16string& fText(const std::string& key);
    // The language to show: the command line's for this run, else the player's choice when the
    // game has it, else the first language the system asks for that the game has, else English.
    std::string fWantedLanguage(const std::string& playersChoice) const;
    // Shows the game in that language at once: the string table, the fonts and whatever the screens
    // keep of them. Nothing happens when it is shown already; an unknown code shows English.
    void fUseLanguage(const std::string& code);
    // The player chose a language in the options: kept in the profile (over this run's --lang) and
    // shown at once.
    void fChooseLanguage(const std::string& code);
    // True while the general message box or the player box shows.
    bool fBoxShown() const;
    // The boxes the screens show and run themselves: the general message box and the player box
    // (either may not be built yet).
    std::array<STORE_MESSAGE_BOX*, 2> fScreenBoxes() const;
    // Runs the boxes whose screen was left before they closed (loadMenus leaves them behind); true
    // while one still shows, and the screen now current then waits for it.
    bool fRunLeftBoxes();

    // The open level with its board and panel, made once and reused between levels.
    MAHJONG_LEVEL_PLAY* fOpenBoard();
    void fDestroyBoard();
    // Focus: pauses or resumes a running level (the current screen's fPause).
    void fSetPaused(bool paused);
    // The program is about to end: the current screen keeps what would be lost (fClose).
    void fClose();
    // Volumes and full screen from the current player.
    void fApplyPlayerOptions();
    void fReadScreenEffects();
    void fRebuildMenus();
    // The trophy rules for a board result or the award counter's step (game/screens/award_flow.cpp):
    // awards at most one trophy, shown in the award box until the player confirms it.
    void fCheckTrophies(int event);
    void fAwardTrophy(int id);
    // Opens the options or the help overlay over the current screen (the menu tabs, the pause menu).
    // They take their pictures when they open; fPutAwayOverlay gives them back once they have closed.
    void fShowOptions();
    void fShowHelp();
    void fPutAwayOverlay(MAHJONG_SCREEN* overlay);
    // F11 and Alt+Enter switch between the window and full screen (game/screens/options_window.cpp).
    void fFullScreenKeys();
    void fToggleFullScreen();
    // The window's last size, kept in player.xml beside the profiles (fRestoreWindowMode reads it).
    void fSaveWindowSize();
    // The rank, XP goal and bar from the player's XP; with unlocking also opens at most one pack
    // (saved, and left in career.unlockedPack for the packs screen to animate).
    void fRefreshRanks(bool unlocking);

    int currentScreen = NO_SCREEN;
    int nextScreen = NO_SCREEN;
    int currentPack = 1;
    int currentLevel = 1;
    MAHJONG_PLAYER player;
    MAHJONG_CAREER career;                     // the rank and pack tables of player.xml and where the player stands
    std::unique_ptr<MAHJONG_LEVEL_PLAY> play;  // null while no board screen is open
    KOR::KC_LOCMAN strings;
    std::vector<MAHJONG_LANGUAGE> languages;  // every language of the string table, in column order
    std::string language;                     // the code of the one shown
    std::string forcedLanguage;               // --lang, for this run: over the player's and the system's
    std::unique_ptr<KOR::KC_FONT> regularFont, boldFont, boldStrokeFont;
    MAHJONG_SCREEN_TIMES times;
    MAHJONG_SCREEN_EFFECTS effects;

    // Shared sprites.
    std::unique_ptr<KOR::KC_SPRITE> blackMask;    // over the whole window, normally transparent
    std::unique_ptr<KOR::KC_SPRITE> darkBack[2];  // the backdrops behind boxes and overlays
    std::unique_ptr<KOR::KC_SPRITE> screenBack, pazz, goldenStripe, cursor;
    std::unique_ptr<KOR::KC_SPRITE> pageRight, pageLeft;
    std::unique_ptr<KOR::KC_SPRITE> bar;  // one black quad drawn as each letterbox bar

    // The keyboard's (and a game controller's) focus, declared every update by the top layer: the
    // help, the options, the box of what went wrong with the player's files, the award box, the player
    // box, the message box, else the current screen
    // (game/screens/focus_layers.cpp). Its ring is drawn over that layer.
    KOR::KC_FOCUS_ORDER focus;
    enum FOCUS_LAYER : int {
        FOCUS_SCREEN,
        FOCUS_AWARD_BOX,
        FOCUS_MESSAGE_BOX,
        FOCUS_PLAYER_BOX,
        FOCUS_NOTICE_BOX,
        FOCUS_OPTIONS,
        FOCUS_HELP
    };
    int focusLayer = FOCUS_SCREEN;

    MAHJONG_FADE screenFade;  // the black mask's fades
    MAHJONG_SLIDE screenSlide;
    MAHJONG_SLIDE menuPanelSlide;  // the menu panel's x (the panel itself is drawn by its screen)
    float menuPanelX = 0.0f;
    MAHJONG_AWARD_COUNTER award;
    std::unique_ptr<MAHJONG_MENU_PANEL> menuPanel;  // drawn and run by the screens under it

    std::unique_ptr<SELECT_PLAYER_MSG_BOX> playerBox;
    std::unique_ptr<STORE_MESSAGE_BOX> messageBox;
    std::unique_ptr<STORE_MESSAGE_BOX> trophyBox;   // the award box, one button
    std::unique_ptr<MAHJONG_TROPHY> pendingTrophy;  // the trophy the award box shows
    std::unique_ptr<STORE_MESSAGE_BOX> noticeBox;   // what went wrong with the player's files
    std::unique_ptr<MAHJONG_SCREEN> helpOverlay, optionsOverlay;
    std::unique_ptr<MAHJONG_TUTORIAL> tutorial;  // over level 1 of pack 1 (the level-start and play screens)
    bool helpShown = false;
    bool optionsShown = false;
    bool debugDraw = false;  // the H debug key
    bool showRates = false;  // the P debug key: updates and frames per second on screen
    MAHJONG_OPTION_VIEWS optionViews;
    // The deal last played of each free-play layout in this run (by its entry's id): free play's
    // "same deal again".
    std::map<std::string, uint32_t> freePlayDeals;

    MAHJONG_SOUND_MANAGER* sounds = nullptr;
    MAHJONG_MUSIC_MANAGER* music = nullptr;

private:
    // The top layer declares its focus order and the order reads the keys (focus_layers.cpp).
    void fDeclareFocus();
    // The ring, when the layer just drawn is the one that has the keys.
    void fDrawFocus(int layer);
    void fLoadShared();
    void fBuildFonts();
    // Every screen built and the two overlays.
    std::vector<MAHJONG_SCREEN*> fAllScreens() const;
    // The codes of the languages, for the log.
    std::string fLanguageList() const;
    void fDebugKeys();
    void fUnlockRequest();
    void fUpdateAwardBox();
    void fDrawAwardBox();
    // The notice box (game/screens/save_notice_flow.cpp): -1 when it neither shows nor opens (the
    // screen goes on), otherwise the manager's result (QUIT when the player would rather stop than
    // play without saving).
    int fUpdateSaveNotice();
    void fDrawSaveNotice();
    std::u16string fSaveNoticeText(const MAHJONG_SAVE_NOTICE& notice);
    void fLeaveActions(int from, int to);
    void fEnterActions(int from, int to);
    std::unique_ptr<MAHJONG_SCREEN> _screens[SCREEN_STATES];
    std::map<std::string, std::u16string> _texts;
    std::vector<KOR::KC_TEXTURE*> _subscriptions;  // the shared sprites' pictures
    // The menus' wall (screenBack), held only while a screen that draws it is shown.
    std::vector<KOR::KC_TEXTURE*> _wall;
    MAHJONG_SHOWN_PICTURES _wallPictures;
    std::vector<KOR::KC_TEXTURE*> _fontPages;
};

// Before the window is first shown (the game's init): the mode it opens in, from player.xml: the
// last player's full-screen choice (a new player's on a first run) and the window's last size.
void fRestoreWindowMode();

// Plays an effect when the game has a sound manager.
void fPlaySound(MAHJONG_SOUND_MANAGER* sounds, const char* name);
