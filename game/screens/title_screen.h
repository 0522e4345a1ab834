#pragma once
// The title screen: the title picture with a button panel that slides up from the bottom edge,
// holding Play, Players and Quit. Play leaves for the career (or, until those screens exist, for
// the play screen), asking for a name first when the player has none and going on once it is
// given; Quit asks want2quit. The
// Players button shows its disabled look while the players screen is not built. Owns its sprites
// and buttons.
#include <memory>
#include <vector>

#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

class MAHJONG_TITLE_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr int NAME_QUESTION = 1;
    static constexpr int QUIT_QUESTION = 2;
    static constexpr float PANEL_TRAVEL = 300.0f;
    static constexpr float HIT_SCALE = 0.8f;

    explicit MAHJONG_TITLE_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_TITLE_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // Slides the button panel up into view.
    void fEnter(int from) override;

    float fPanelY() const;

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> picture, panel;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> play, players, quit;
    MAHJONG_SLIDE panelSlide;  // the panel's y
    float parkedY = 0.0f;      // below the window
    bool leaving = false;      // Play was chosen (or a name given): the panel slides out, the mask fades in, then loadMenus
    bool ready = false;        // its buttons have taken input since it was entered (logged once)

private:
    void fMovePanel(float dy);
    // Play's way out: the panel slides down, the mask fades in, then the opening comic or the packs.
    void fSetOff();
    void fButtons();
    int fAnswer();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' pictures: the buttons give them back when they go, the list only while away.
    std::vector<KOR::KC_TEXTURE*> _buttonPictures;
};
