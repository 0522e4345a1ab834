#pragma once
// The level-start screen (LEVEL_START_SCREEN): the freshly dealt board under a darkened veil and
// the level-start panel with the level's tasks: the special tiles to collect and one line per extra
// task, each with its icon and marker. The start button (or Enter, or Escape) starts the clock: the
// panel slides out at the top and the level is played. When the player left this level unfinished,
// the panel offers Continue (the default) and Start over instead. Owns its sprites and buttons; the
// board is the manager's.
#include <memory>
#include <string>
#include <vector>

#include "game/play/level_resume.h"
#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

struct MAHJONG_TASK_LINE {
    std::u16string text;
    int icon = 0;  // index into the screen's icons
};

class MAHJONG_LEVEL_START_SCREEN : public MAHJONG_SCREEN {
public:
    static constexpr float TITLE_ABOVE = 140.0f;  // the title, above the panel's centre
    static constexpr float FIRST_LINE_BELOW_TITLE = 89.0f;
    static constexpr float LINE_STEP = 45.0f;
    static constexpr float ICON_LEFT = 165.0f, MARKER_RIGHT = 195.0f;
    static constexpr float ICON_SCALE = 0.85f;  // the 48-pixel task icons, a gap apart on 45-pixel lines
    static constexpr float BUTTON_BELOW = 150.0f;
    static constexpr float CHOICE_APART = 95.0f;  // Continue and Start over, either side of the centre
    static constexpr float LABEL_DOWN = 7.0f;     // their words sit this much below the plate's node, centred on it
    static constexpr float OUT_Y = -300.0f;       // above the window

    explicit MAHJONG_LEVEL_START_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_LEVEL_START_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // Start, or Continue (where the keys start) and Start over, while the panel rests.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Deals the manager's level (afresh, or as it was left when the player continues it) and
    // slides the panel in.
    void fEnter(int from) override;
    // Once the panel rests over the landed board, nothing changes until the player answers.
    float fQuietFor() const override;

    // Builds the panel's lines from the open board.
    void fBuildPanel();
    float fPanelY() const { return panelY; }

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> panel, marker;
    std::unique_ptr<KOR::KC_SPRITE> icons[4];  // special, moves, time, money
    std::unique_ptr<KOR::KC_PUSH_BUTTON> startButton, continueButton, startOverButton;
    std::vector<MAHJONG_TASK_LINE> lines;  // the special tiles first, then the tasks
    float panelY = OUT_Y;
    MAHJONG_SLIDE slide;              // the panel's y
    MAHJONG_FADE veil;                // the darkened backdrop over the board
    bool starting = false;            // started: the panel slides out, then play
    bool offerResume = false;         // the level was left unfinished: Continue or Start over
    bool refused = false;             // the level file was refused: its notice, then back to the levels
    MAHJONG_RESUME_STATE unfinished;  // what Continue puts back

private:
    void fStart(bool resume);
    void fPlaceButtons();
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' faces: each button gives its own back when it goes, so these are only put away
    // while the screen is not shown, never given back by the screen.
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;
};
