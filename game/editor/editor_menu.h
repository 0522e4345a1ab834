#pragma once
// MAHJONG_EDITOR_MENU, the level editor's column at the left of the board (0 .. COLUMN_RIGHT) and
// its bar above the board: load, save, the level's name, the layers shown, the three tools with a
// ring on the current one, the two tasks (a value and three kinds each), clear, the palette of
// fixed faces and the free tile, the special-tile count, the seven suits, and the choice of the
// level's room among the six rooms' pictures. Every control says what it does in a tooltip, and
// every label is in the player's language. The menu owns its widgets and sprites; it subscribes its
// pictures through the resource loader and gives them back when it goes. It only collects what the
// designer did; the layout's editor update and the level editor act on it.
#include <memory>
#include <string>
#include <vector>

#include <cstdint>

#include "engine/math/vec2.h"
#include "game/board/layout.h"

namespace KOR {
class KC_FONT;
class KC_GUI_TEXTBOX;
class KC_PUSH_BUTTON;
class KC_SPRITE;
class KC_TOGGLE_BUTTON;
struct KC_HIT_SHAPE;
struct KC_TEXTURE;
}  // namespace KOR
class MAHJONG_EDITOR_TEXT;

class MAHJONG_EDITOR_MENU {
public:
    static constexpr int PALETTE_ENTRIES = 43;  // 42 fixed faces and the free tile
    enum TOOL { TOOL_BONUS = 0, TOOL_NORMAL = 1, TOOL_SPECIAL = 2 };
    enum TASK_KIND_BOX { KIND_TIME = 0, KIND_MONEY = 1, KIND_MOVES = 2 };
    // Characters the boxes take: a level's name (a file name), and a number.
    static constexpr int NAME_LIMIT = 40, VALUE_LIMIT = 8;
    // The column's right edge and the bar's bottom: the board lies right of the one and under the other.
    static constexpr float COLUMN_RIGHT = 176.0f, BAR_BOTTOM = 100.0f;
    static constexpr float ROOM_W = 64.0f, ROOM_H = 48.0f;  // a room's picture in the bar
    static constexpr float TIP_DELAY = 0.35f;                // seconds over a control before its tooltip

    // palette: the 9 x 5 picture whose cell i + 1 shows entry i (subscribed by the caller).
    MAHJONG_EDITOR_MENU(KOR::KC_TEXTURE* palette, MAHJONG_EDITOR_TEXT& text);
    ~MAHJONG_EDITOR_MENU();
    MAHJONG_EDITOR_MENU(const MAHJONG_EDITOR_MENU&) = delete;
    MAHJONG_EDITOR_MENU& operator=(const MAHJONG_EDITOR_MENU&) = delete;

    // Polls the buttons of one frame; their clicks wait in the *Clicked flags for the editor.
    void fUpdateButtons();
    // The boxes of one frame: suits, the task kinds as radio buttons, the text boxes, the palette,
    // the rooms and the tooltip.
    void fUpdate();
    // The menu's back, drawn under the board.
    void fDrawBack();
    // The column's widgets; chips, level and highest: the counters shown.
    void fDraw(int chips, int level, int highest);
    // The bar above the board: the level's file name, the editor's keys and the rooms.
    void fDrawBar(const std::string& file);
    // The tooltip of the control under the pointer (Save and Load name the file), over everything.
    void fDrawTooltip(const std::string& file);

    void fSelectTool(int newTool);
    // True while a text box has the keyboard: the editor's keys are then the box's.
    bool fTyping() const;
    // True when the point lies on a widget of the menu (or the open palette): no tile is painted there.
    bool fOver(int x, int y) const;
    // What the boxes and the room hold, as the level writer takes it.
    MAHJONG_LEVEL_EXTRAS fExtras() const;
    // The boxes show a loaded level: its tasks, special count and suits (suits from the layout) and
    // its room.
    void fShowLevel(const MAHJONG_LAYOUT& layout, int shownRoom);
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
    int room = 1;  // the level's room, 1..6

    std::unique_ptr<KOR::KC_PUSH_BUTTON> save, load, clear, levelUp, levelDown, paletteButton;
    std::unique_ptr<KOR::KC_PUSH_BUTTON> tools[3];                 // bonus, normal, special
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> suitBoxes[SUIT_COUNT];  // in MAHJONG_SUIT order
    std::unique_ptr<KOR::KC_TOGGLE_BUTTON> kindBoxes[2][3];        // per task: time, money, moves
    std::unique_ptr<KOR::KC_GUI_TEXTBOX> nameBox, taskBoxes[2], countBox;
    std::unique_ptr<KOR::KC_FONT> font;  // the text boxes' font
    std::unique_ptr<KOR::KC_SPRITE> back, marker, bubble, paletteCell, freeEntry, kindIcons[3], rooms;
    MAHJONG_EDITOR_TEXT& text;

    // Centre of palette entry i (0..42) on the screen.
    static KOR::KC_VEC2 fEntryCentre(int entry);
    // The palette entry at the point, or -1.
    static int fEntryAt(int x, int y);
    // Top left of room r's picture (1..6) in the bar.
    static KOR::KC_VEC2 fRoomCorner(int r);
    // The room whose picture lies under the point, or 0.
    static int fRoomAt(int x, int y);

private:
    struct TIP {
        const KOR::KC_HIT_SHAPE* shape;
        const char* key;
    };
    void fDrawEntry(int entry, float x, float y);
    // The key of the tooltip under the pointer ("" for none), and the file for Save and Load.
    std::string fTipUnder(int x, int y) const;
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
    std::vector<TIP> _tips;
    std::vector<std::string> _roomNames;  // string-table keys of the six rooms, in pack order
    std::string _tip;                     // the tooltip's key under the pointer
    float _tipTime = 0.0f;                // seconds it has been under the pointer
};
