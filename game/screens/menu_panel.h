#pragma once
// The menu panel: the column on the left edge that frames the packs, levels and trophies screens,
// with the player's rank title, XP bar and XP text, money, the six tabs (Career, Trophies, Options,
// Help, Store, Records), the Back button and the award counter that counts a finished level's money and XP up.
// The game manager owns one panel (built with the menus) and keeps its x (menuPanelX, slid by
// menuPanelSlide from loadMenus) and the award counter's record (award); the panel moves its parts
// from that x every frame. It owns its sprites and buttons; fonts and sounds are the manager's.
//
// How a screen under the panel uses it (PACKS_SCREEN, LEVELS_SCREEN, TROPHIES_SCREEN, STORE_SCREEN,
// RECORDS_SCREEN):
//   update: first `int tab = manager.menuPanel->fUpdate();` then, when tab is not NONE, slide the
//           screen's own panel out (shelf to width + 1200, level buttons to 1590, packs to 1650) and
//           call loadMenus once it is out. The panel has already set the manager's next screen; for
//           BACK from the packs or trophies the panel itself slides out and calls loadMenus.
//   draw:   the screen's own picture first, then `manager.menuPanel->fDraw();`.
// Help and Options set the manager's helpShown / optionsShown and call the overlay's fEnter with the
// current screen: the overlay slides its own panel in and darkens the screen itself. Trophies calls
// the shelf's fRebuild before changing screens. The panel does nothing while the general message
// box shows.
//
// Hooks for the other career pieces, each optional:
//   onAwardStep   runs after every step of the award count (refresh ranks with unlocking);
//   onTrophyEvent runs with AWARD_TROPHY_EVENT after every step (check the trophies).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game/play/career.h"
#include "game/screens/fade_slide.h"
#include "game/screens/shown_pictures.h"

namespace KOR {
class KC_FOCUS_ORDER;
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_MENU_PANEL {
public:
    // Tabs, in their order down the panel.
    enum TAB : int {
        CAREER_TAB = 0,
        TROPHIES_TAB = 1,
        OPTIONS_TAB = 2,
        HELP_TAB = 3,
        STORE_TAB = 4,
        RECORDS_TAB = 5,
        TABS = 6
    };
    // What fUpdate reports: the button the player chose this frame.
    static constexpr int NONE = 0, CAREER = 1, TROPHIES = 2, OPTIONS = 3, HELP = 4, BACK = 5, STORE = 6, RECORDS = 7;
    static constexpr int AWARD_TROPHY_EVENT = 47;
    static constexpr float SHOWN_OFFSET = 300.0f;  // shown this far right of its parked x
    static constexpr float TAB_X = 110.0f, LABEL_RIGHT = 20.0f;
    static constexpr float TAB_Y[TABS] = {373.0f, 441.0f, 509.0f, 577.0f, 645.0f, 713.0f};
    static constexpr float BACK_X = 145.0f, BACK_Y = 45.0f;

    explicit MAHJONG_MENU_PANEL(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_MENU_PANEL();
    MAHJONG_MENU_PANEL(const MAHJONG_MENU_PANEL&) = delete;
    MAHJONG_MENU_PANEL& operator=(const MAHJONG_MENU_PANEL&) = delete;

    // The first half of the update of the packs, levels and trophies screens: the glow, the award
    // counter, the slide, and the buttons. Returns the button chosen (NONE, CAREER ... BACK).
    int fUpdate();
    void fDraw();
    // The tabs that can be chosen and Back, while the panel rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order);

    // Every tab idle except `tab`, which shows pressed and ignores clicks (-1: none pressed). A tab
    // whose screen or overlay is not built shows its inert look.
    void fPressTab(int tab);
    // The rank title, XP goal and bar from player.xml's ranks and the player's XP.
    void fRefreshRank();
    // One step of the award counter's clock (called by fUpdate; public for the screens' tests).
    void fAwardUpdate(float delta);
    // Ends the count at once: money and XP take their targets.
    void fFinishAward();

    std::function<void()> onAwardStep;
    std::function<void(int event)> onTrophyEvent;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> back, buttonBack, upLayer, xpFrame, xpBar, moneyFrame, glow;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> tabs[TABS];
    std::unique_ptr<KOR::KC_PUSH_BUTTON> backButton;
    int pressedTab = CAREER_TAB;
    MAHJONG_FADE glowFade;                    // the pressed tab's glow, in and out by turns
    int awardStep = 0;                        // the money step of the running count
    float barWidth = 0.0f, barHeight = 0.0f;  // the XP bar's picture, drawn cut to the fill
    bool leaving = false;                     // Back towards the title: the panel slides out, then loadMenus
    // What the rank refresh found.
    std::u16string rankTitle;
    int xpGoal = 0;
    float xpFill = 0.0f;
    // Held only while a screen that draws the panel is shown (the manager's fShowPicturesOf).
    MAHJONG_SHOWN_PICTURES pictures;

private:
    void fPlace();
    int fButtons();
    void fAwardStepOnce();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' faces: each button gives its own back when it goes, so these are only put away
    // while the panel is not shown, never given back by the panel.
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;
};
