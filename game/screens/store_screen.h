#pragma once
// The store screen (STORE_SCREEN), beside the menu panel: the four bonuses, the four abilities and
// the two kinds of slot as store items, each at the level its next purchase gives, and under them
// the game panel's slots of both sides, where a click on a bought slot chooses what sits in it.
// A click on an item asks whether to buy it for its price (or says the money is not enough); a
// purchase takes the money, raises the item, saves the profile and lets the panel count the money
// down. Sold-out items are inert. The items slide in from the right like the other menu screens
// and out again before another tab's screen comes.
#include <memory>
#include <vector>

#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_FONT;
class KC_PUSH_BUTTON;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;
class STORE_ITEM;

class MAHJONG_STORE_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr int BUY_QUESTION = 1101;       // the message box's tag while it asks to buy
    static constexpr float PARKED_RIGHT = 1200.0f;  // the items rest this far right while away
    static constexpr int SEATS = 3;                 // slots per side of the game panel
    // The item columns' buttons (bonuses left, abilities right); each column's items stand on a dark
    // plate that keeps their texts off the wall's paper windows, and their texts stay on it.
    static constexpr float COLUMN_X[2] = {322.0f, 692.0f};
    static constexpr float PLATE_LEFT = -46.0f, PLATE_WIDTH = 364.0f, PLATE_TOP = 64.0f, PLATE_BOTTOM = 668.0f;

    // One of the game panel's slots as the store shows it.
    struct SEAT {
        int type = 0;  // STORE_BONUS or STORE_ABILITY
        int slot = 1;  // 1..3
        std::unique_ptr<KOR::KC_PUSH_BUTTON> button;
        std::unique_ptr<KOR::KC_SPRITE> symbol;  // what sits there; null when empty
        KOR::KC_TEXTURE* symbolTexture = nullptr;
    };

    explicit MAHJONG_STORE_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_STORE_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The items that can be bought, the seats, then the menu panel, while the strip rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    void fEnter(int from) override;
    void fLeave(int to) override;
    // The items and seats anew from the player's profile (a purchase, a new player).
    void fRebuild() override;
    // The big font of the title in the language now shown.
    void fChangeLanguage() override;

    // Where item i (0..9: bonuses 1..4, abilities 1..4, bonus slot, ability slot) and seat s of a
    // side stand on the strip, relative to its x.
    static void fItemPlace(int index, float& x, float& y);
    static void fSeatPlace(int type, int slot, float& x, float& y);

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_FONT> bigFont;
    std::vector<std::unique_ptr<STORE_ITEM>> items;
    std::vector<SEAT> seats;
    std::unique_ptr<KOR::KC_SPRITE> bonusRing, skillRing;  // the panel's slot frames under the seats
    std::unique_ptr<KOR::KC_SPRITE> veil;                  // darkens the wall behind the items
    std::unique_ptr<KOR::KC_SPRITE> plate;                 // and darker still under each column
    MAHJONG_SLIDE slide;                                   // the strip's x
    float stripX = 0.0f;                                   // 0 in place
    bool leaving = false;                                  // sliding out before loadMenus
    int pending = -1;                                      // the item the buy question is about

private:
    void fBuildSeats();
    void fClearSeats();
    void fClicks();
    void fAskToBuy(int index);
    void fBuy();
    void fMoveStrip(float dx);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
