/*
 * Runs the level editor: each frame it lets the layout apply the designer's input, then acts on
 * the menu's clicks and the keys, records undo steps and checks the placement again. Undo, redo, a
 * refused load and the unsaved-work warning all rest on value snapshots of the board, taken by
 * fTiles and put back by fRestore. Saving writes the layout together with what the menu's boxes
 * hold, and the test run deals and plays that same document in memory. Drawing only reads the
 * results, apart from swapping the room's picture when the menu's choice changes.
 */
#include "game/editor/level_editor.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/board/tuning.h"
#include "game/editor/editor_menu.h"
#include "game/editor/editor_text.h"
#include "game/play/rooms.h"
#include "game/play/studio.h"
#include "game/play/text_fill.h"

using namespace KOR;

namespace {

// Each step is a copy of the whole board, so the limit bounds memory; the oldest step goes first.
constexpr size_t MAX_UNDO = 200;
// The notice and fault lines lie under the board; the report over its middle, on an opaque panel.
constexpr float LINES_Y = 682.0f, LINES_BOTTOM = 766.0f;
constexpr float REPORT_X = 244.0f, REPORT_Y = 150.0f, REPORT_W = 640.0f;
constexpr uint32_t FAULT_COLOUR = 0xFFFFA0A0, TITLE_COLOUR = 0xFFFFD060, LINE_COLOUR = 0xFFF4EBD4;
constexpr uint32_t DARK_FILL = 0xE8140C08, PANEL_FILL = 0xFF2A1A12, GOLD_BORDER = 0xFFD4AF5A;
// Each kind of notice in its own colours: fill, border and letters.
constexpr uint32_t NOTICE_COLOURS[3][3] = {{0xF0184A22, 0xFF7CD98A, 0xFFE8FFE8},
                                           {0xF05A3A08, 0xFFFFC040, 0xFFFFF0C0},
                                           {0xF0701414, 0xFFFF7070, 0xFFFFFFFF}};

// Without an input object each key reads 0, so no shortcut fires and no stroke counts as held.
int fKey(int code) { return gInput ? gInput->fKeyState(code) : 0; }

// "pk3lv7": a career level's name.
bool fCareerName(const std::string& name) {
    // The trailing %c catches anything after the level number: "pk3lv7" converts 2 fields and
    // passes, "pk3lv7x" converts 3 and fails, and so does "pk3" with 1. Pack and level count from
    // 1, so "pk0lv7" is refused too.
    int pack = 0, level = 0;
    char rest = 0;
    return std::sscanf(name.c_str(), "pk%dlv%d%c", &pack, &level, &rest) == 2 && pack >= 1 && level >= 1;
}

// Minutes and two-digit seconds with a point between: 95 gives "1.35" and 65 gives "1.05".
std::string fTimeText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", seconds / 60, seconds % 60);
    return text;
}

// A deal fault without its seed ("seed 3: a tile was dropped" says "a tile was dropped").
std::string fReason(const std::string& fault) {
    // Only the first ": " is cut at, so a colon inside the reason itself survives.
    const size_t colon = fault.find(": ");
    return colon == std::string::npos ? fault : fault.substr(colon + 2);
}

}  // namespace

MAHJONG_LEVEL_EDITOR::MAHJONG_LEVEL_EDITOR(const std::string& tileSet, const std::string& levelsFolder)
    : folder(levelsFolder) {
    // The layout takes its editor pictures from the editor's pack, so the pack comes first.
    if (gLoader) gLoader->fAddPack("data/editor/", nullptr);
    // Subscribes a picture and notes it for the destructor. The device's default texture is handed
    // on for drawing but not noted, because it is no subscription of ours to give back.
    auto take = [this](const char* name) {
        KC_TEXTURE* t = gLoader ? gLoader->fSubscribeImage(name) : nullptr;
        if (t && !(gRender && t == gRender->defaultTexture)) _subscriptions.push_back(t);
        return t;
    };
    text = std::make_unique<MAHJONG_EDITOR_TEXT>(take("data/editor/ plate.png"));
    layout = std::make_unique<MAHJONG_LAYOUT>(tileSet, nullptr, true, nullptr);
    // Tiles lie where the level file says, from the origin: only the picture moves.
    layout->origin.x += BOARD_SHIFT;
    menu = std::make_unique<MAHJONG_EDITOR_MENU>(take("data/editor/ palette.png"), *text);
    layout->editorMenu = menu.get();
    _room = std::make_unique<KC_SPRITE>(static_cast<KC_TEXTURE*>(nullptr));
    _room->fSetPivot(1);
    _before = fTiles();
}

// The order follows who points at whom: the layout holds a raw pointer to the menu, and the menu a
// reference to the text. The pictures are given back last, once nothing that draws with them is
// left.
MAHJONG_LEVEL_EDITOR::~MAHJONG_LEVEL_EDITOR() {
    layout.reset();
    menu.reset();
    text.reset();
    _room.reset();
    if (gLoader) {
        for (KC_TEXTURE* t : _subscriptions) gLoader->fUnscribeImage(t);
        if (_roomPicture) gLoader->fUnscribeImage(_roomPicture);
    }
}

// There is one notice at a time, so a new one replaces the last; the log keeps them all.
void MAHJONG_LEVEL_EDITOR::fSetStatus(NOTICE kind, const std::string& words) {
    notice = kind;
    status = words;
    fLog("editor: " + words);
}

std::string MAHJONG_LEVEL_EDITOR::fSay(const char* key, const std::vector<std::string>& values) const {
    return fFillText(text->fText(key), values);
}

std::string MAHJONG_LEVEL_EDITOR::fFileName() const {
    const std::string name = menu->fName();
    return (name.empty() ? "default" : name) + ".xml";
}

// Copies values instead of chip pointers, because fRestore builds new chips and old pointers would
// not outlive it. Only tiles are recorded: the task boxes, suits and room take no part in undo or
// in the comparison with the last save.
MAHJONG_LEVEL_EDITOR::TILES MAHJONG_LEVEL_EDITOR::fTiles() const {
    TILES tiles;
    tiles.reserve(layout->chips.size());
    for (const MAHJONG_CHIP* c : layout->chips)
        tiles.push_back({c->pos, c->level, c->type, c->fixed, c->isbonus, c->isspecial});
    return tiles;
}

void MAHJONG_LEVEL_EDITOR::fRestore(const TILES& tiles) {
    // Read before the board is cleared and refilled, so that the designer's level can be set again
    // at the end.
    const int shown = layout->currentLevel;
    layout->fClearBoard();
    for (const TILE& t : tiles) {
        // The chip is made at the origin and its recorded position is then written straight into
        // pos and homePos, so it returns exactly where it was.
        MAHJONG_CHIP* c = layout->fAddChip(0.0f, 0.0f, t.level, t.isbonus, t.isspecial);
        c->pos = c->homePos = t.pos;
        c->type = t.type;
        c->fixed = t.fixed;
    }
    // Order and free flags are not part of the snapshot and have to be worked out again from the
    // restored tiles.
    layout->fSortChips(1, true);
    layout->fUpdateFreeFlags();
    // The level being edited stays where it was when the tiles still reach it.
    layout->currentLevel = std::min(std::max(shown, 0), layout->highestLevel);
}

// The current board goes to redo before it is replaced. After an edit from A to B, undo holds A;
// this call leaves A on the board and B in redo. Setting _before to the restored board keeps
// fUpdate from recording the undo as a fresh edit.
void MAHJONG_LEVEL_EDITOR::fUndo() {
    if (undo.empty()) return;
    redo.push_back(fTiles());
    fRestore(undo.back());
    undo.pop_back();
    _before = fTiles();
}

// The mirror of fUndo. It does not clear redo, so several steps can be redone in a row.
void MAHJONG_LEVEL_EDITOR::fRedo() {
    if (redo.empty()) return;
    undo.push_back(fTiles());
    fRestore(redo.back());
    redo.pop_back();
    _before = fTiles();
}

// The target moves travel through the layout and the other box values through fExtras, so the
// layout's field must be set before the write. Although const, this changes the layout.
void MAHJONG_LEVEL_EDITOR::fLevelDocument(pugi::xml_document& document) const {
    layout->targetMoves = menu->fTargetMoves();
    layout->fWriteLevelDocument(document, menu->fExtras());
}

// Refuses when there is no folder, when the name gives no usable path, or when the write fails. A
// refusal leaves _saved alone, so leaving the editor still warns about the unsaved tiles.
bool MAHJONG_LEVEL_EDITOR::fSave() {
    if (folder.empty()) {
        fSetStatus(NOTICE_REFUSED, fSay("editor_no_folder"));
        return false;
    }
    std::string path;
    if (!fLevelFilePath(folder, menu->fName(), path)) {
        fSetStatus(NOTICE_REFUSED, fSay("editor_bad_name", {menu->fName()}));
        return false;
    }
    layout->targetMoves = menu->fTargetMoves();
    const bool saved = layout->fSaveLevelNamed(folder, menu->fName(), menu->fExtras());
    if (saved)
        fSetStatus(NOTICE_DONE, fSay("editor_saved", {path}));
    else
        fSetStatus(NOTICE_REFUSED, fSay("editor_unwritable", {path}));
    if (saved) _saved = fTiles();
    return saved;
}

// Finds the level, reads it into a document of its own and only then touches the board, so a
// missing or unreadable file costs the designer nothing. Undo is not recorded here: fUpdate sees
// the changed board afterwards and stores the load as one step.
bool MAHJONG_LEVEL_EDITOR::fOpen(const std::string& name) {
    std::string path;
    if (name.empty()) {
        fSetStatus(NOTICE_WARNING, fSay("editor_type_name"));
        return false;
    }
    if (!fFindLevelFile(folder, name, path)) {
        fSetStatus(NOTICE_REFUSED, fSay("editor_unopenable_name", {name}));
        return false;
    }
    pugi::xml_document document;
    std::string why;
    const pugi::xml_document* level = nullptr;
    // The designer's own file is tried first, so it wins over a career level of the same name.
    // Without a folder only career levels can be opened.
    if (!folder.empty() && fGetFileSystem()->fPathKind(path) != 0) {
        if (fReadLevelFile(path, document, why) != 1) {
            fSetStatus(NOTICE_REFUSED, fSay("editor_unreadable", {path, why}));
            return false;
        }
        level = &document;
    } else if (fCareerName(name) && gLoader) {
        // A career level as the start of a new one: read from the levels pack, saved as the designer's.
        path = name + ".xml";
        const pugi::xml_document* career = gLoader->fLoadXml(path);
        const KC_RESOURCE* record = career ? gLoader->lastFound : nullptr;
        // A loaded document counts as parsed unless its resource record reports a parse error.
        const bool parsed = career && (!record || record->parseStatus == pugi::status_ok);
        // The board takes a copy: the pack's parsed file is not kept for every level opened.
        if (parsed) document.reset(*career);
        // Given back whether it parsed or not; from here on only the copy in document is used.
        if (career) gLoader->fUnscribeXml(career);
        if (!parsed) {
            fSetStatus(NOTICE_REFUSED, fSay("editor_no_career_level", {name}));
            return false;
        }
        level = &document;
    } else {
        fLog("File doesn't exist " + path);
        fSetStatus(NOTICE_REFUSED, fSay("editor_no_file", {path}));
        return false;
    }
    // Taken before the load, since the layout's reader empties the board when it refuses a
    // document.
    const TILES before = fTiles();
    layout->targetMoves = menu->fTargetMoves();
    if (layout->fLoadLevelDocument(level, path) != 1) {
        // The reader refused it and emptied the board; the designer's work comes back.
        fRestore(before);
        fSetStatus(NOTICE_REFUSED, fSay("editor_misfit", {path}));
        return false;
    }
    layout->currentLevel = layout->highestLevel;
    // The level's own room; a level that names none is shown in its pack's room, or the first.
    int room = fRoomOfBackground(level->child("tiles").attribute("background").value());
    if (room == 0) room = fPackIdFromName(name + ".xml");
    menu->fShowLevel(*layout, room >= 1 && room <= ROOM_COUNT ? room : 1);
    // A layout of another game is saved as a level of our own under its name.
    menu->fSetName(name.ends_with(".layout") ? name.substr(0, name.size() - 7) : name);
    fSetStatus(NOTICE_DONE, fSay("editor_opened", {path}));
    // A freshly opened board counts as saved, so Escape leaves at once until a tile changes.
    _saved = fTiles();
    return true;
}

// Rebuilds the faults and the chips marked for drawing. marked holds raw pointers into the board,
// so this must run again after any change to the chips and before the next draw. An empty board
// has no faults.
void MAHJONG_LEVEL_EDITOR::fCheck() {
    faults.clear();
    marked.clear();
    if (layout->chips.empty()) return;
    // The check reads the count from the layout, so the box's present value is copied there first;
    // an empty box gives 0.
    layout->specsTotal = std::atoi(menu->fExtras().specsTotal.c_str());
    LEVELCHECK::fCheckPlacement(*layout, faults);
    for (const LEVELCHECK::PLACEMENT_FAULT& f : faults)
        if (f.chip) marked.push_back(f.chip);
}

// Tests the level as it would be saved, not the board on screen, and so needs no saved file. The
// report grows in stages: placement faults, deals, games, then tasks. playable turns true only
// when at least one deal came out without a fallback.
void MAHJONG_LEVEL_EDITOR::fRunTest() {
    report.clear();
    playable = false;
    reportShown = true;
    pugi::xml_document document;
    fLevelDocument(document);
    const std::string path = fFileName();
    fCheck();
    if (!faults.empty())
        report.push_back(fSay("editor_report_faults", {std::to_string(faults.size()), faults.front().text}));
    if (layout->chips.size() < 2) {
        report.push_back(fSay("editor_report_empty"));
        return;
    }
    LEVELCHECK::DEAL_STATS deals;
    std::vector<std::string> dealFaults;
    LEVELCHECK::fCheckDeals(document, path, TEST_SEEDS, deals, dealFaults);
    // A fallback is a deal the generator did not manage, so 50 deals with 4 fallbacks count as 46
    // dealt.
    const int dealt = deals.deals - deals.fallbacks;
    report.push_back(fSay("editor_report_deals", {std::to_string(dealt), std::to_string(deals.deals)}));
    // The same reason under several seeds is listed once: "seed 3: a tile was dropped" and "seed
    // 9: a tile was dropped" give one line.
    std::vector<std::string> reasons;
    for (const std::string& f : dealFaults)
        if (std::find(reasons.begin(), reasons.end(), fReason(f)) == reasons.end()) reasons.push_back(fReason(f));
    for (const std::string& r : reasons) report.push_back("  " + r);
    if (dealt == 0) {
        // Games on boards the generator could not deal say nothing about the level.
        report.push_back(fSay("editor_report_unplayable"));
        for (const std::string& line : report) fLog("test: " + line);
        return;
    }
    playable = true;

    MAHJONG_BALANCE balance;
    // A level outside packs 1 to 6 is played with the balance of pack 1.
    const int pack = layout->packId >= 1 && layout->packId <= 6 ? layout->packId : 1;
    if (const pugi::xml_document* b = gLoader ? gLoader->fLoadXml("balance.xml") : nullptr) {
        fReadBalance(*b, pack, balance);
        gLoader->fUnscribeXml(b);
    }
    std::vector<LEVELCHECK::GAME_RESULT> careful, careless, won;
    // The numbers handed to the games depend on g alone, so an unchanged level gets the same ones
    // on every run, and each kind of player has a range of its own.
    for (int g = 0; g < TEST_GAMES; ++g) {
        careful.push_back(LEVELCHECK::fPlayGame(document, path, 100000u + g, LEVELCHECK::PLAYER_CAREFUL, balance));
        careless.push_back(LEVELCHECK::fPlayGame(document, path, 200000u + g, LEVELCHECK::PLAYER_CARELESS, balance));
        if (careful.back().won) won.push_back(careful.back());
    }
    report.push_back(fSay("editor_report_careful", {std::to_string(won.size()), std::to_string(TEST_GAMES)}));
    if (won.empty()) {
        report.push_back(fSay("editor_report_unwon"));
    } else {
        // The suggestion is drawn from the careful player's won games only, and is asked for only
        // when there is at least one.
        const LEVELCHECK::TASK_SUGGESTION s = LEVELCHECK::fSuggestTasks(won);
        report.push_back(fSay("editor_report_suggested", {std::to_string(s.moves), fTimeText(s.seconds)}));
    }
    // The tasks as the game will read them from the file, in the units the task boxes take.
    MAHJONG_LAYOUT written;
    {
        // The previous sink must be set again before this block ends, because quiet dies with it
        // and the log would be left pointing at a dead object.
        KC_LOG_NULL quiet;
        KC_LOG_SINK* previous = fSetLogSink(&quiet);
        written.fLoadLevelDocument(&document, path);
        fSetLogSink(previous);
    }
    // Indexed by task kind minus 1, so kind 2 picks the moves label. This is not the order of the
    // menu's kind boxes, which is time, money, moves.
    const char* kinds[] = {"editor_kind_time", "editor_kind_moves", "editor_kind_score"};
    for (int t = 0; t < 2; ++t) {
        const MAHJONG_TASK task = written.task[t];
        if (task.kind == TASK_NONE) continue;
        // Counted over all games, lost ones included; fMeetsTask alone decides whether a game
        // meets the task.
        int metCareful = 0, metCareless = 0;
        for (const auto& r : careful) metCareful += LEVELCHECK::fMeetsTask(r, task.kind, task.value) ? 1 : 0;
        for (const auto& r : careless) metCareless += LEVELCHECK::fMeetsTask(r, task.kind, task.value) ? 1 : 0;
        const std::string value = task.kind == TASK_TIME ? fTimeText(task.value) : std::to_string(task.value);
        report.push_back(fSay("editor_report_task",
                              {std::to_string(t + 1), text->fText(kinds[std::clamp(task.kind, 1, 3) - 1]), value,
                               std::to_string(metCareful), std::to_string(metCareless), std::to_string(TEST_GAMES)}));
    }
    for (const std::string& line : report) fLog("test: " + line);
}

// Returns QUIT, PLAY or 0 to stay. The order matters: undo and redo come before the snapshot, the
// snapshot before the layout's update, and the check after everything that can change the board.
int MAHJONG_LEVEL_EDITOR::fUpdate() {
    // While a text box has the keyboard, these shortcuts would act on what is being typed.
    const bool keys = !menu->fTyping();
    if (reportShown) {
        // The report waits for a key or a click; the board is left alone meanwhile.
        if (fKey(KEY_ESCAPE) == -1 || fKey(KEY_F5) == -1 || fKey(KEY_LEFT_BUTTON) == -1 || fKey(KEY_RIGHT_BUTTON) == -1)
            reportShown = false;
        return 0;
    }
    if (keys && fKey(KEY_CTRL) > 0 && fKey('Z') == 1) fUndo();
    if (keys && fKey(KEY_CTRL) > 0 && fKey('Y') == 1) fRedo();
    // Held still during a stroke, so it keeps the board from before the button went down. Painting
    // five tiles in one drag therefore makes one undo step.
    if (!_stroke) _before = fTiles();
    const int result = layout->fUpdateEditor();
    if (menu->clearClicked) fSetStatus(NOTICE_WARNING, fSay("editor_cleared"));
    if (menu->saveClicked) fSave();
    if (menu->loadClicked) fOpen(menu->fName());
    // A stroke lasts while a mouse button is held; it is taken back as a whole, and so is a load.
    _stroke = fKey(KEY_LEFT_BUTTON) > 0 || fKey(KEY_RIGHT_BUTTON) > 0;
    if (!_stroke) {
        TILES now = fTiles();
        if (!(now == _before)) {
            // A change to the tiles withdraws an earlier Escape warning, so the next Escape warns
            // again.
            _leaving = false;
            undo.push_back(std::move(_before));
            if (undo.size() > MAX_UNDO) undo.erase(undo.begin());
            // The redo steps led on from a board that this edit has replaced.
            redo.clear();
            _before = std::move(now);
        }
    }
    fCheck();
    if (keys && fKey(KEY_F5) == -1) fRunTest();
    if (result == MAHJONG_LAYOUT::EDITOR_QUIT) {
        // Tiles painted since the last save are not lost to one stray key.
        if (fTiles() == _saved || _leaving) return QUIT;
        // The first Escape with unsaved tiles only warns; a second one leaves if no tile was
        // changed in between.
        _leaving = true;
        fSetStatus(NOTICE_WARNING, fSay("editor_escape_again"));
        return 0;
    }
    if (keys && fKey(KEY_F6) == -1) return PLAY;
    return 0;
}

void MAHJONG_LEVEL_EDITOR::fDrawRoom() {
    if (_roomShown != menu->room && gLoader) {
        // One room's picture is held at a time: the one shown.
        KC_TEXTURE* previous = _roomPicture;
        // The new picture is subscribed and set on the sprite before the old one is given back, so
        // the sprite never holds a released texture.
        _roomPicture = gLoader->fSubscribeImage(fRoomPicture(menu->room));
        // The default texture means the picture was not found. Treated as none, it is neither
        // drawn nor given back later.
        if (gRender && _roomPicture == gRender->defaultTexture) _roomPicture = nullptr;
        _room->fSetTexture(_roomPicture);
        _room->fSetPivot(1);
        if (previous) gLoader->fUnscribeImage(previous);
        // Noted even when the picture was not found, so a missing one is not asked for again every
        // frame.
        _roomShown = menu->room;
    }
    if (_room->texture) _room->fDrawAt(BOARD_SHIFT, 0.0f);
}

// Drawn from back to front: the report covers board, faults and bar, and the tooltip lies over all
// of them.
void MAHJONG_LEVEL_EDITOR::fDraw() {
    fDrawRoom();
    layout->fDrawEditor(&marked);
    fDrawFaults();
    menu->fDrawBar(fFileName());
    if (reportShown) fDrawReport();
    menu->fDrawTooltip(fFileName());
}

void MAHJONG_LEVEL_EDITOR::fDrawFaults() {
    // With COLUMN_RIGHT at 176 the plate runs from x 180 to 1020, which is 840 wide; 8 of padding
    // on each side leaves 824 for the text.
    const float x = MAHJONG_EDITOR_MENU::COLUMN_RIGHT + 4.0f, w = 1020.0f - x;
    const float line = text->fLine(), room = w - 16.0f;
    float y = LINES_Y;
    if (!status.empty()) {
        const std::vector<std::string> lines = text->fWrap(status, room);
        const uint32_t* colours = NOTICE_COLOURS[notice];
        const float h = line * static_cast<float>(lines.size()) + 8.0f;
        text->fPlate(x, y, w, h, colours[0], colours[1]);
        for (size_t i = 0; i < lines.size(); ++i)
            text->fDraw(x + 8.0f, y + 4.0f + line * static_cast<float>(i), lines[i], colours[2]);
        // The faults start 2 below the notice, so a long notice leaves them fewer lines.
        y += h + 2.0f;
    }
    // The faults fill the room left under the board, wrapped; the last line says how many more
    // there are when they do not all fit.
    const size_t fit = static_cast<size_t>(std::max(0.0f, (LINES_BOTTOM - y - 8.0f) / line));
    // Without a notice y is 682, so 766 - 682 - 8 = 76 is left for lines: at a line height of 20
    // that is 3. The max with 0 matters when a tall notice passes the bottom, as a negative value
    // must not be cast to size_t.
    std::vector<std::string> lines;
    size_t shown = 0;
    for (; shown < faults.size(); ++shown) {
        const std::vector<std::string> cut = text->fWrap(faults[shown].text, room);
        // A fault is shown with all its wrapped lines or not taken in, and the first that does not
        // fit ends the list.
        if (lines.size() + cut.size() > fit) break;
        lines.insert(lines.end(), cut.begin(), cut.end());
    }
    if (shown < faults.size() && fit > 0) {
        while (lines.size() >= fit) lines.pop_back();
        lines.push_back(fSay("editor_more_faults", {std::to_string(faults.size() - shown)}));
    }
    if (lines.empty()) return;
    text->fPlate(x, y, w, line * static_cast<float>(lines.size()) + 8.0f, DARK_FILL);
    for (size_t i = 0; i < lines.size(); ++i)
        text->fDraw(x + 8.0f, y + 4.0f + line * static_cast<float>(i), lines[i], FAULT_COLOUR);
}

void MAHJONG_LEVEL_EDITOR::fDrawReport() {
    const float line = text->fLine() + 3.0f, title = text->fLine(MAHJONG_EDITOR_TEXT::NOTICE);
    const float room = REPORT_W - 32.0f;
    const std::vector<std::string> heading =
        text->fWrap(fSay("editor_report_title", {fFileName()}), room, MAHJONG_EDITOR_TEXT::NOTICE);
    // All the text is wrapped before anything is drawn, because the panel lies behind it and its
    // height depends on the number of lines.
    std::vector<std::string> lines;
    for (const std::string& entry : report)
        for (const std::string& cut : text->fWrap(entry, room)) lines.push_back(cut);
    const std::vector<std::string> closing = text->fWrap(fSay("editor_report_close"), room);
    // The 44 is 14 above the heading, 8 after it, 8 before the closing lines and 14 at the bottom.
    // It has to change together with the steps of y below.
    const float h = title * static_cast<float>(heading.size()) + line * static_cast<float>(lines.size()) +
                    line * static_cast<float>(closing.size()) + 44.0f;
    text->fPlate(REPORT_X, REPORT_Y, REPORT_W, h, PANEL_FILL, GOLD_BORDER);
    float y = REPORT_Y + 14.0f;
    for (const std::string& cut : heading) {
        text->fDraw(REPORT_X + 16.0f, y, cut, TITLE_COLOUR, MAHJONG_EDITOR_TEXT::NOTICE);
        y += title;
    }
    y += 8.0f;
    for (const std::string& cut : lines) {
        text->fDraw(REPORT_X + 16.0f, y, cut, LINE_COLOUR);
        y += line;
    }
    y += 8.0f;
    for (const std::string& cut : closing) {
        text->fDraw(REPORT_X + 16.0f, y, cut, TITLE_COLOUR);
        y += line;
    }
}
