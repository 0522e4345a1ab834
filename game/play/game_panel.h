#pragma once
// MAHJONG_GAME_PANEL, the heads-up display of the play screen: the top bar with the special tiles
// left, moves, time and score; the multiplier dial with its flashing number; the skill slot on the
// left and the bonus (shuffle) slot on the right with the bonus's charge bar and its full flash; the
// menu button and the pause menu. The board writes score, multiplier and bonus state into it; the
// game manager moves its slide offset. The panel owns its sprites, bars and buttons and gives its
// images back to the resource loader when destroyed; the player record is not owned.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/board/tuning.h"
#include "game/play/bonus_ids.h"

namespace KOR {
class KC_FOCUS_ORDER;
class KC_SPRITE;
class KC_FONT;
class KC_PUSH_BUTTON;
class KC_GUI_ANIMATION_BAR;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_PLAYER;

// The words the panel writes round its aids, in the player's language: the hint's price under its
// button ("+20 s"), the sentence the first hint of a level shows, the finish button's word and the
// label of the deal's number.
struct MAHJONG_AID_WORDS {
    std::u16string priceLine, priceMessage, finish, deal;
};

// A slot bought in the store (slot 2 or 3 of its side): the bonus or ability the player put there,
// its symbol, and for a bonus the button, the charge ring and the full flash.
struct MAHJONG_PANEL_SLOT {
    int id = 0;
    std::unique_ptr<KOR::KC_SPRITE> icon;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> button;     // bonuses only; inert until charged
    std::unique_ptr<KOR::KC_GUI_ANIMATION_BAR> bar;  // bonuses only
    bool ready = false;                              // the full flash runs
    float readyTimer = 0.0f;
    int flashesDone = 0;
};

class MAHJONG_GAME_PANEL {
public:
    static constexpr int MULTIPLIER_FRAMES = 20;
    static constexpr int SKILL_ID = 3;  // the slot's skill: darkening covered tiles

    explicit MAHJONG_GAME_PANEL(MAHJONG_PLAYER* player);
    ~MAHJONG_GAME_PANEL();
    MAHJONG_GAME_PANEL(const MAHJONG_GAME_PANEL&) = delete;
    MAHJONG_GAME_PANEL& operator=(const MAHJONG_GAME_PANEL&) = delete;

    void fSetScore(int value);
    int fGetScore() const { return score; }
    // Values <= 0 become 1; above 20 the number keeps its last frame.
    void fSetMultiplier(int value);
    int fGetMultiplier() const { return multiplier; }
    void fRestartMultiplierFlash();
    // The bonus button becomes clickable again.
    void fEnableBonusSlot();
    // Starts the full-bonus flash.
    void fShowBonusReady();
    // Puts the slot buttons and icons in place for a new game.
    void fPlaceSlots();
    // The multiplier-number and full-bonus timings of fx_params.xml.
    void fSetEffects(const MAHJONG_PANEL_EFFECTS& effects);
    // The multiplier dial's fill, 0..100.
    void fSetMultiplierPercent(float percent);
    // The top bars' y (the game manager slides them in from the start offset); boxes, dial and
    // menu button follow.
    void fSetBarY(float y);
    // True when the bonus icon rests at its place (the panel has slid in fully).
    bool fBonusInPlace() const;

    // The store's slots (game/play/panel_slots.cpp). The bought slots of the player with what sits in
    // them, the bonuses' buttons inert; at each game start after fPlaceSlots.
    void fBuildBoughtSlots(const MAHJONG_PLAYER& player);
    // The y of slot i (0 the first) of either side: further slots stack upwards.
    float fSlotY(int i) const;
    // The bought bonus slot's button that was clicked this frame, or null (charged ones only).
    MAHJONG_PANEL_SLOT* fClickedBoughtBonus();
    // The bought slot holding that bonus, or null.
    MAHJONG_PANEL_SLOT* fBoughtBonus(int id);
    // Starts the slot's full flash and enables its button.
    void fShowBoughtReady(MAHJONG_PANEL_SLOT& slot);

    // Timers of the flashes; true when the menu button was clicked, Escape released or a game
    // controller's Start pressed.
    bool fUpdate(float frameTime);
    // Seconds until the panel changes by itself: 0 while a flash runs, else until the hint's price goes
    // away, infinity when nothing of it shows for a while.
    float fQuietFor() const;
    void fDraw(KOR::KC_FONT* font, int movesMade, const std::string& timeText, int specialsLeft,
               const MAHJONG_PLAYER* playerRecord);
    // Opens or closes the pause menu. Its pictures are held while it is open only: closed, the loader
    // lets them go at its next release, and the widgets keep their texture objects, which load again
    // when it opens.
    void fOpenPauseMenu(bool open);
    // The pause menu: the scroll, the buttons and, when given, the buttons' words.
    void fDrawPauseMenu();
    // The aids' words (see MAHJONG_AID_WORDS), written in the pause buttons' font.
    void fSetAidWords(const MAHJONG_AID_WORDS& words);
    // The deal's number, shown small under the board with its label.
    void fSetDealNumber(uint32_t seed);
    // Shows the hint's price for a while under the aids.
    void fShowHintPrice();
    static constexpr float HINT_PRICE_SECONDS = 4.0f;
    // What the keys reach on the panel: the pause menu's plates while it is open, else the menu
    // button, the aids and the slots' buttons that can be used now.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order);
    // The words written on the pause buttons, from the top: the string table's "mainmenu",
    // "options", "replay" and "tutorials", in the font given (not owned; the game manager's regular
    // font). The plates carry no words of their own, so every language shows its own.
    void fSetPauseWords(KOR::KC_FONT* font, const std::array<std::u16string, 4>& words);

    int score = 0;
    int multiplier = 1;
    std::unique_ptr<KOR::KC_SPRITE> greenMultiplier;
    bool flashActive = false;
    float flashFadeTime = 0.0f, flashTimer = 0.0f, flashHoldTime = 0.0f, holdTimer = 0.0f;
    int flashCycles = 0, cycleCounter = 0;
    float readyScale = 0.0f, readyScaleTime = 0.0f, readyFadeTime = 0.0f, readyPause = 0.0f;
    int readyFlashCount = 0;
    std::unique_ptr<KOR::KC_GUI_ANIMATION_BAR> bonusBar;
    std::unique_ptr<KOR::KC_SPRITE> fullBonus;
    std::unique_ptr<KOR::KC_SPRITE> slotsBack;
    float slideOffset = 300.0f;
    std::unique_ptr<KOR::KC_SPRITE> leftBar, rightBar;
    std::unique_ptr<KOR::KC_SPRITE> specialsBox, movesBox, timeBox, scoreBox;
    std::unique_ptr<KOR::KC_SPRITE> numbers, selectedNumbers;
    std::unique_ptr<KOR::KC_GUI_ANIMATION_BAR> multiplierDial;
    std::unique_ptr<KOR::KC_SPRITE> bonusSlotFrame, skillSlotFrame;
    std::unique_ptr<KOR::KC_SPRITE> menuBack;
    bool pauseMenuOpen = false;
    std::string scoreText = "0";
    int skillId = SKILL_ID;
    std::unique_ptr<KOR::KC_SPRITE> skillIcon;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> skillButton;
    int bonusId = BONUS_SHUFFLE;  // the slot's bonus
    std::unique_ptr<KOR::KC_SPRITE> bonusIcon;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> bonusButton;
    bool bonusReady = false;
    float readyTimer = 0.0f;
    int readyFlashesDone = 0;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> menuButton;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> replayButton, optionsButton, mainMenuButton, tutorialsButton;
    KOR::KC_FONT* pauseFont = nullptr;
    std::array<std::u16string, 4> pauseWords;
    std::vector<MAHJONG_PANEL_SLOT> boughtBonuses, boughtSkills;  // slots 2 and 3 of each side
    // The aids between the top bars (undo, redo, hint) and the finish plate under the board, shown
    // while every tile left is free. The board offers and polls them (game/play/play_aids.cpp).
    std::unique_ptr<KOR::KC_PUSH_BUTTON> undoButton, redoButton, hintButton, finishButton;
    bool finishShown = false;
    MAHJONG_AID_WORDS aidWords;
    std::u16string dealLine;      // the label and the number of the deal
    bool dealCovered = false;     // the tutorial's band lies on the deal's line: the number waits
    float hintPriceShown = 0.0f;  // seconds the price message has left

private:
    void fUpdateBoughtSlots(float frameTime);
    void fDrawBoughtSlots(const MAHJONG_PLAYER* playerRecord, float skillX, float bonusX);
    void fDrawFullFlash(float x, float y, float timer);
    void fDrawAids();
    // A line of the words' font, centred at (x, y) over a dark edge that keeps it readable on the room.
    void fDrawWords(const std::u16string& text, float x, float y);
    KOR::KC_TEXTURE* fImage(const char* name);
    std::unique_ptr<KOR::KC_SPRITE> fSprite(const char* name);
    std::unique_ptr<KOR::KC_PUSH_BUTTON> fButton(const char* name, float x, float y);
    // True for a picture the loader counted (not the device's stand-in for a missing one).
    static bool fCounted(const KOR::KC_TEXTURE* texture);
    KOR::KC_TEXTURE* fPausePicture(KOR::KC_TEXTURE* texture);
    // The pause menu's plates from the top: Main menu, Options, Replay, Tutorials.
    std::array<KOR::KC_PUSH_BUTTON*, 4> fPlates() const;
    void fHoldPausePictures(bool held);
    float fBarY() const;
    int fWidth() const;
    int fHeight() const;
    std::vector<KOR::KC_TEXTURE*> _subscriptions;  // given back on destruction
    std::vector<KOR::KC_TEXTURE*> _slotSymbols;    // the bought slots' symbols, given back when rebuilt
    std::vector<KOR::KC_TEXTURE*> _pausePictures;  // the pause menu's scroll and plates
    bool _pausePicturesHeld = true;
};
