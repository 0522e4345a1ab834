#pragma once
// The title screen: the title picture with a button panel that slides up from the bottom edge,
// holding Play, Players and Quit, and Free play on the tier that rises over Play. Play leaves for the
// career (or, until those screens exist, for the play screen) and Free play for free play's chooser,
// each asking for a name first when the player has none and going on once it is given; Quit asks
// want2quit. The Players and Free play buttons show their disabled look while their screen is not
// built. Its buttons answer
// from the moment it shows, while the panel still slides in. The first time it shows, the intro clip
// plays once as its backdrop and ends on the still title picture, which it then gives way to and
// which stays (a key or a click skips the rest of the clip). Owns its sprites, buttons and clip.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_FONT;
class KC_SPRITE;
class KC_PUSH_BUTTON;
class KC_VIDEO;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_TITLE_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr int NAME_QUESTION = 1;
    static constexpr int QUIT_QUESTION = 2;
    static constexpr float PANEL_TRAVEL = 300.0f;
    static constexpr float HIT_SCALE = 0.8f;
    // The buttons' row stands this far above the panel's bottom edge; Free play this far above Play.
    static constexpr float ROW_ABOVE_BOTTOM = 83.0f, FREE_PLAY_ABOVE = 105.0f;
    static constexpr const char* CLIP = "intro.ogv";

    explicit MAHJONG_TITLE_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_TITLE_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // Play (where the keys start), Players and Quit, while the buttons answer.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Slides the button panel up into view.
    void fEnter(int from) override;
    // A clip still showing goes: the title comes back with its still picture.
    void fLeave(int to) override;
    // Once the clip has given way to the still picture and the panel rests, nothing changes.
    float fQuietFor() const override;

    float fPanelY() const;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> picture, panel;
    bool clipWanted = false;                      // entered as the first screen: its first update opens the clip
    KOR::KC_VIDEO* clip = nullptr;                // the intro clip until it has been shown; null without one
    std::unique_ptr<KOR::KC_SPRITE> clipPicture;  // the clip's texture, window-sized, over the still picture
    MAHJONG_FADE clipFade;                        // the clip's end fading into the still picture
    std::unique_ptr<KOR::KC_PUSH_BUTTON> play, players, quit, freePlay;
    MAHJONG_SLIDE panelSlide;  // the panel's y
    float parkedY = 0.0f;      // below the window
    bool leaving = false;      // Play or a name given: the panel slides out, the mask fades in, then loadMenus
    int leavingTo = PACKS_SCREEN;  // where it goes: the career (PACKS_SCREEN) or FREE_PLAY_SCREEN
    bool ready = false;        // its buttons have taken input since it was entered (logged once)

private:
    void fMovePanel(float dy);
    // Starts the clip on the title's first update and moves it on; at its end, or at a key or a
    // click, it fades into the still picture and is closed.
    void fRunClip();
    void fOpenClip();
    void fCloseClip();
    // Play's and Free play's way out: the panel slides down, the mask fades in, then the career's
    // first screen (the opening comic or the packs) or free play's chooser.
    void fSetOff(int to);
    // Play or Free play clicked: on at once, or after the name box when the player has no name.
    void fChoose(int to);
    void fButtons();
    int fAnswer();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' pictures: the buttons give them back when they go, the list only while away.
    std::vector<KOR::KC_TEXTURE*> _buttonPictures;
};

// The words under the game's name on the title picture (the picture leaves them to the game, so
// that they are in the player's language): centred under its gold rule, in ivory.
void fDrawTitleWords(KOR::KC_FONT& font, const std::u16string& words);
