#pragma once
// The packs screen (PACKS_SCREEN): the six packs of the career in two columns, each with its
// picture, name plate, average stars and, while locked, its lock and the rank it asks for. The last
// pack played glows; a pack the career has just opened breaks its lock and flashes. A click on an
// open pack slides the packs out and leads to its levels; a click on a locked one tells what is
// missing. The screen owns its sprites and buttons; the career and the player are the manager's.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/career_flash.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

struct MAHJONG_PACK_VIEW {
    std::unique_ptr<KOR::KC_PUSH_BUTTON> button;
    std::unique_ptr<KOR::KC_SPRITE> picture;
    std::u16string name, rank;
    int requiredXP = 0;
    int price = 0;
    int average = 0;         // stars
    bool unlocking = false;  // the lock-breaking animation runs
    bool flashing = false;   // the opening flash runs
    MAHJONG_CAREER_FLASH lockFlash, openFlash;
};

class MAHJONG_PACKS_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float PARKED_X = 1650.0f;  // outside the window on the right
    static constexpr float SHOWN_X = 450.0f;
    static constexpr float FIRST_Y = 192.0f;
    static constexpr float COLUMN_STEP = 350.0f, ROW_STEP = 210.0f;
    static constexpr int PACKS = 6;

    explicit MAHJONG_PACKS_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_PACKS_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // The six packs (a locked one tells what it waits for), where the keys start on the last one
    // played, then the menu panel.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    void fEnter(int from) override;
    // The player changed or a pack was finished: locks, names and stars afresh.
    void fRebuild() override;

    // Centre of pack p (1..6) for the packs' current x.
    float fPackX(int pack) const;
    float fPackY(int pack) const;

    MAHJONG_GAME_MANAGER& manager;
    MAHJONG_PACK_VIEW packs[PACKS];
    std::unique_ptr<KOR::KC_SPRITE> namePlate, star, lock, lockFlash, packFlash, glow;
    float x = PARKED_X;    // centre x of the first column
    MAHJONG_SLIDE slide;   // the packs' x
    bool leaving = false;  // sliding out towards the next screen
    float glowClock = 0.0f;

private:
    void fRefreshPacks();
    void fAnimate();
    void fClicks();
    // The notice for a click on a locked pack: the rank it asks for, the pack whose last level is
    // still to finish, or both.
    void fTellWhatIsMissing(int pack);
    void fSlideOut();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' faces: each button gives its own back when it goes, so these are only put away
    // while the screen is not shown, never given back by the screen.
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;
};
