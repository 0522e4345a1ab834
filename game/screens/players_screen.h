#pragma once
// The players screen (PLAYERS_SCREEN): over the title, a board listing the profiles of player.xml
// in file order, where the player selects a profile, adds one (typed in the player box) or deletes
// one (after a question). The board shows seven rows, the add button standing after the last one;
// a longer list scrolls by its arrows, a row at a time, or by the Up and Down keys as they move past
// its first or last row in view (or on an arrow), and shows the selected row when it opens. OK, Enter or Escape remembers the selected player in the file and goes
// back to the title, making that player current when it is not already. The list is read from the
// file whenever the screen is entered or the menus are rebuilt: the file is the only lasting store.
// The screen owns its sprites, buttons and rows; the player box, fonts and backdrop are the
// manager's.
#include <memory>
#include <string>
#include <vector>

#include "game/screens/fade_slide.h"
#include "game/screens/screen.h"

namespace KOR {
class KC_SPRITE;
class KC_PUSH_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_GAME_MANAGER;

// A typed name as it can be kept: control characters dropped (the file's XML cannot hold them) and
// blanks trimmed at both ends.
std::u16string fCleanPlayerName(const std::u16string& typed);

// The player box answered OK to a new name: 1 the name is new (name holds it cleaned); otherwise
// "error.ogg" plays and the box stays open with the reason under its entry, which keeps the
// keyboard: 0 there is no name ("plnameempty"), -1 player.xml already holds it ("plexists").
int fCheckNewPlayerName(MAHJONG_GAME_MANAGER& manager, std::u16string& name);

struct MAHJONG_PLAYER_ROW {
    std::u16string name;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> button;  // the name plate: a click selects the row
    std::unique_ptr<KOR::KC_PUSH_BUTTON> remove;  // its delete button
};

class MAHJONG_PLAYERS_SCREEN : public MAHJONG_SCREEN {
public:
    // Tags of the player box's questions.
    static constexpr int ADD_QUESTION = 20, DELETE_QUESTION = 21;
    static constexpr int ROOM = 7;  // rows the board holds
    static constexpr float BOARD_BELOW_MIDDLE = 18.0f;
    static constexpr float FIRST_ROW_ABOVE_MIDDLE = 139.0f;  // from the window's middle, when shown
    static constexpr float TITLE_ABOVE = 225.0f;             // "changeplscr" over the board's middle
    static constexpr float OK_BELOW = 238.0f;                // the OK button under the board's middle
    static constexpr float DELETE_RIGHT = 30.0f;             // the delete buttons right of a row's end,
                                                             // the scroll arrows as far left of its start

    explicit MAHJONG_PLAYERS_SCREEN(MAHJONG_GAME_MANAGER& manager);
    ~MAHJONG_PLAYERS_SCREEN() override;

    int fUpdate() override;
    void fDraw() override;
    // Each row in view with its delete button, the add button, the scroll arrows and OK; the keys
    // start on the selected row, and going past the top or bottom row in view they scroll the list.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order) override;
    // Reads the list, selects the current player's row and slides the board in over the title.
    void fEnter(int from) override;
    // Reads the list again, keeping the selected name when it is still there.
    void fRebuild() override;

    // Rows stand this far apart (1.15 x the row height - 5).
    float fRowSpacing() const;
    // Where the row in view at place `slot` (0 the top one) stands while the board rests at boardY.
    float fRowY(int slot) const;
    // The name of the selected row, or empty when none is.
    std::u16string fSelectedName() const;
    // Row i is in view (rows.size() stands for the add button's place).
    bool fShown(int i) const { return i >= first && i < first + ROOM; }
    bool fAddShown() const { return fShown(static_cast<int>(rows.size())); }
    // The rows and the add button take more places than the board has.
    bool fScrolls() const { return static_cast<int>(rows.size()) + 1 > ROOM; }
    // Moves the view by `by` rows, as far as the list goes.
    void fScroll(int by);

    MAHJONG_GAME_MANAGER& manager;
    std::unique_ptr<KOR::KC_SPRITE> board, selection;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> addButton, okButton;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> upButton, downButton;  // the scroll arrows, while the list scrolls
    std::vector<MAHJONG_PLAYER_ROW> rows;
    int first = 0;  // the row in the top place
    int selected = -1;
    int deleting = -1;          // the row the delete question is about
    float boardY = 0.0f;        // the board's middle
    MAHJONG_SLIDE boardSlide;   // the board's y
    MAHJONG_FADE backdropFade;  // the manager's first backdrop under the board
    bool leaving = false;       // OK given: the board slides out, then the title is current again

private:
    void fReadRows();
    // Scrolls as little as brings row i (or the add button's place) into view.
    void fShowRow(int i);
    void fAddRow(const std::u16string& name);
    void fPlace();
    void fButtons();
    void fAnswer();
    void fAnswerDelete(int answer);
    void fAnswerName(int answer);
    void fConfirm();
    void fFinishLeaving();
    float fParkedY() const;
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    // The buttons' faces: each button gives its own back when it goes, so these are only put away
    // while the screen is not shown, never given back by the screen.
    std::vector<KOR::KC_TEXTURE*> _buttonFaces;
    KOR::KC_TEXTURE* _rowPicture = nullptr;
    KOR::KC_TEXTURE* _deletePicture = nullptr;
};
