#pragma once
// MAHJONG_LEVEL_EDITOR: a layout in editor mode with its menu, and what keeps a designer from saving
// a broken level: the level checker's placement rules run live and mark their faults on the board,
// Ctrl+Z and Ctrl+Y take back and redo whole strokes (and any other change of the tiles: arrows,
// clear, load), F5 deals the level under 50 seeds and lets the checker's simulated players suggest
// its tasks, F6 asks to play it, Escape asks to leave (twice when the tiles have changed since the
// last save). Levels are kept as files in the designer's levels folder; a career
// level opens as a start and is saved under the designer's name; a level keeps its room, shown
// behind the board and chosen in the menu's bar. The board lies BOARD_SHIFT further right than in
// play, clear of the menu's column, with the room moved along. Owns the layout, the menu, the
// editor's words and the room picture.
#include <memory>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/result_codes.h"
#include "engine/math/vec2.h"
#include "game/play/level_check.h"

class MAHJONG_LAYOUT;
class MAHJONG_EDITOR_MENU;
class MAHJONG_EDITOR_TEXT;
class MAHJONG_CHIP;
namespace KOR {
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_LEVEL_EDITOR {
public:
    // fUpdate's results.
    static constexpr int QUIT = KOR::RESULT_QUIT;  // Escape: leave the editor
    static constexpr int PLAY = 1;                 // F6: play the level as it stands (fLevelDocument)
    static constexpr int TEST_SEEDS = 50;
    static constexpr int TEST_GAMES = 20;  // careful games, and as many careless ones
    static constexpr float BOARD_SHIFT = 54.0f;
    // How the last save, load or refusal went: the notice under the board shows it in its colour.
    enum NOTICE { NOTICE_DONE, NOTICE_WARNING, NOTICE_REFUSED };

    // tileSet: the player's tile style. levelsFolder: where levels are saved and loaded.
    MAHJONG_LEVEL_EDITOR(const std::string& tileSet, const std::string& levelsFolder);
    ~MAHJONG_LEVEL_EDITOR();
    MAHJONG_LEVEL_EDITOR(const MAHJONG_LEVEL_EDITOR&) = delete;
    MAHJONG_LEVEL_EDITOR& operator=(const MAHJONG_LEVEL_EDITOR&) = delete;

    int fUpdate();
    void fDraw();

    // Opens the level of that name: the designer's file in the levels folder, else the career level
    // of that name (pk3lv7) from the levels pack. True when loaded; otherwise the board is kept and
    // the status line says why.
    bool fOpen(const std::string& name);
    // Saves under the name box's name. True when written.
    bool fSave();
    void fUndo();
    void fRedo();
    // The placement check of the board as it stands (faults and marked tiles).
    void fCheck();
    // F5: the deals and the simulated players' games; the report's lines.
    void fRunTest();
    // The level file's document of the board and the boxes, as a save writes it.
    void fLevelDocument(pugi::xml_document& document) const;
    // The level's file name for logs and the play screen: the name box's name + ".xml".
    std::string fFileName() const;

    // One tile as undo keeps it.
    struct TILE {
        KOR::KC_VEC2 pos;
        int level = 0, type = -1;
        bool fixed = false, isbonus = false, isspecial = false;
        bool operator==(const TILE& o) const {
            return pos.x == o.pos.x && pos.y == o.pos.y && level == o.level && type == o.type && fixed == o.fixed &&
                   isbonus == o.isbonus && isspecial == o.isspecial;
        }
    };
    using TILES = std::vector<TILE>;
    TILES fTiles() const;
    void fRestore(const TILES& tiles);

    std::unique_ptr<MAHJONG_EDITOR_TEXT> text;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    std::unique_ptr<MAHJONG_EDITOR_MENU> menu;
    std::string folder;
    std::vector<TILES> undo, redo;
    std::vector<LEVELCHECK::PLACEMENT_FAULT> faults;
    std::vector<const MAHJONG_CHIP*> marked;
    std::vector<std::string> report;  // the last F5 report; shown while reportShown
    bool reportShown = false;
    bool playable = false;  // the last report found deals that succeed
    std::string status;  // the last save, load or refusal, shown under the board
    NOTICE notice = NOTICE_DONE;

private:
    void fSetStatus(NOTICE kind, const std::string& words);
    // The text of key with {1}, {2}, ... replaced by the values.
    std::string fSay(const char* key, const std::vector<std::string>& values = {}) const;
    void fDrawRoom();
    void fDrawReport();
    void fDrawFaults();
    TILES _before;          // the tiles when the stroke in progress began
    TILES _saved;           // the tiles as last saved or opened
    bool _leaving = false;  // Escape was pressed once over unsaved tiles
    bool _stroke = false;
    std::unique_ptr<KOR::KC_SPRITE> _room;
    int _roomShown = 0;                    // the room whose picture _room holds
    KOR::KC_TEXTURE* _roomPicture = nullptr;
    std::vector<KOR::KC_TEXTURE*> _subscriptions;
};
