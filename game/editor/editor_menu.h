#pragma once
// MAHJONG_EDITOR_MENU, the level editor's column on the left of the board: load, save, clear, level
// up and down, the three tools with their marker, the palette of fixed faces and the free tile, the
// seven suit boxes, the two tasks (a value and three kinds each), the special-tile count and the
// background name, and the level's name. The menu owns its widgets and sprites; it subscribes its
// pictures through the resource loader and gives them back when it goes. It only collects what the
// designer did; the layout's editor update and the level editor act on it.
#include <memory>
#include <string>
#include <vector>

#include <cstdint>

#include "engine/math/transform.h"
#include "engine/math/vec2.h"
#include "game/board/layout.h"

namespace KOR {
class KC_FONT;
class KC_GUI_TEXTBOX;
class KC_PUSH_BUTTON;
class KC_SPRITE;
class KC_TOGGLE_BUTTON;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_EDITOR_MENU {
public:
    static constexpr int PALETTE_ENTRIES = 43;  // 42 fixed faces and the free tile
    enum TOOL { TOOL_BONUS = 0, TOOL_NORMAL = 1, TOOL_SPECIAL = 2 };
    enum TASK_KIND_BOX { KIND_TIME = 0, KIND_MONEY = 1, KIND_MOVES = 2 };
    // Characters the boxes take: a level's name (a file name), and a number.
    static constexpr int NAME_LIMIT = 40, VALUE_LIMIT = 8;

    // palette: the 9 x 5 picture whose cell i + 1 shows entry i (subscribed by the caller).
    explicit MAHJONG_EDITOR_MENU(KOR::KC_TEXTURE* palette);
    ~MAHJONG_EDITOR_MENU();
    MAHJONG_EDITOR_MENU(const MAHJONG_EDITOR_MENU&) = delete;
    MAHJONG_EDITOR_MENU& operator=(const MAHJONG_EDITOR_MENU&) = delete;

    // Polls the buttons of one frame; their clicks wait in the *Clicked flags for the editor.
    void fUpdateButtons();
    // The boxes of one frame: suits, the task kinds as radio buttons, the text boxes, the palette.
    void fUpdate();
    // The menu's back, drawn under the board: tiles at the board's left edge stay in sight.
    void fDrawBack();
    // The widgets over the board; chips and level: the counters shown at the top.
    void fDraw(int chips, int level);
    // Text in the small label font at (x, y) on the screen (its top left), in colour.
    void fDrawLabel(float x, float y, const std::string& text, uint32_t colour = 0xFF000000);
    static constexpr float LABEL_SCALE = 0.55f;
    // The label font's line height on the screen.
    float fLabelLine() const;

    void fSelectTool(int newTool);
    // True while a text box has the keyboard: the editor's keys are then the box's.
    bool fTyping() const;
    // True when the point lies on a widget of the menu (or the open palette): no tile is painted there.
    bool fOver(int x, int y) const;
    // What the boxes hold, as the level writer takes it.
    MAHJONG_LEVEL_EXTRAS fExtras() const;
    // The boxes show a loaded level: its tasks, special count and suits (suits from the layout).
    void fShowLevel(const MAHJONG_LAYOUT& layout, const std::string& background);
    std::string fName() const;
    void fSetName(const std::string& name);
    // The task 1 value as the target moves of the level file: its number, or 10 when it is empty.
    int fTargetMoves() const;

    // Clicks of this frame.
    bool saveClicked = false, loadClicked = false, clearClicked = false, upClicked = false, downClicked = false;
    int toolClicked = -1;

    bool paletteOpen = false;
    int selectedEntry = MAHJONG_LAYOUT::FREE_TILE;
    int tool = TOOL_NORMAL;

    std::unique_ptr<KOR::KC_PUSH_BUTTON> save, load, clear, levelUp, levelDown, paletteButton;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> tools[3];                 // bonus, normal, special
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> suitBoxes[SUIT_COUNT];  // in MAHJONG_SUIT order
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> kindBoxes[2][3];        // per task: time, money, moves
    std::unique_ptr<KOR::KC_GUI_TEXTBOX> nameBox, taskBoxes[2], countBox, backgroundBox;
    std::unique_ptr<KOR::KC_FONT> font;       // the text boxes' font
    std::unique_ptr<KOR::KC_FONT> labelFont;  // the same letters, scaled down for labels and counters
    std::unique_ptr<KOR::KC_SPRITE> back, marker, bubble, paletteCell, freeEntry, kindIcons[3];

    // Centre of palette entry i (0..42) on the screen.
    static KOR::KC_VEC2 fEntryCentre(int entry);
    // The palette entry at the point, or -1.
    static int fEntryAt(int x, int y);

private:
    void fDrawEntry(int entry, float x, float y);
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    KOR::KC_TRANSFORM _labelScale, _labelNode;  // the label font's glyphs hang under the scale
};
