#pragma once
// The options overlay: the sound and music volumes (acting as soon as a slider is let go), full
// screen, the game's own cursor, the high-contrast board, large tiles, reduced motion, the tile style
// and relaxed play, saved to the profile and applied on OK (or Enter, Escape; the board on screen
// takes them at once), the language (each named in itself, turned by two arrows; it is kept and
// shown at once), and the credits panel. The panel slides down to the window's centre when opened
// and back above the window when closed. Built once while loading; the manager updates it alone
// while it is shown and draws it over the screen.
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "game/play/player_profile.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_PUSH_BUTTON;
class KC_SPRITE;
class KC_TOGGLE_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;
class MAHJONG_CREDITS_PANEL;
class MAHJONG_SLIDER;

class MAHJONG_OPTIONS_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float OFF_SCREEN_Y = -300.0f;
    static constexpr int TILE_STYLES = 4;
    // The check boxes down the well, in this order.
    enum CHECK : int { FULL_SCREEN, CUSTOM_CURSOR, HIGH_CONTRAST, LARGE_TILES, REDUCED_MOTION, CHECKS };

    explicit MAHJONG_OPTIONS_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_OPTIONS_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // Down the panel: the volumes, the switches, the tile styles, credits and OK (the credits' OK
    // while they show), while the panel rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Opens the panel over `from`: the controls show the player's options, the panel slides in.
    void fEnter(int from) override;
    void fChangeLanguage() override;

    // The checked tile style, "1" to "4".
    std::string fCheckedStyle() const;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> panel;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> ok, credits;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> previousLanguage, nextLanguage;
    std::unique_ptr<MAHJONG_SLIDER> soundSlider, musicSlider;
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> checks[CHECKS];
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> relaxedPlay;
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> tileStyles[TILE_STYLES];
    std::unique_ptr<MAHJONG_CREDITS_PANEL> creditsPanel;
    MAHJONG_SLIDE slide;  // the panel's y
    MAHJONG_FADE fade;    // the backdrop's
    int openedFrom = -1;
    bool closing = false;

private:
    // The switches that are a flag of the player's and nothing more, with their flags.
    std::array<std::pair<KOR::KC_TOGGLE_BUTTON*, bool MAHJONG_PLAYER::*>, 4> fFlagSwitches() const;
    void fPlace(float y);
    void fSave();
    void fVolumeSliders();
    // The arrows: the language before or after the one shown, in the string table's order.
    void fLanguageArrows();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The widgets' pictures: the widgets give them back when they go, the list only while away.
    std::vector<KOR::KC_TEXTURE*> _widgetPictures;
};
