/*
 * Runs the level editor around a layout and its menu: undo and redo, saving and opening, the
 * placement check, the test report and the lines drawn over the board. Each update lets the layout
 * handle the mouse and keys first, then acts on the menu's save and load clicks, compares the
 * tiles with an earlier snapshot to record an undo step, and checks the placement again. Snapshots
 * are plain copies of the tiles, and undo, the return from a failed load and the question before
 * leaving all rest on them. The test works on a document built from the current board, so nothing
 * has to be saved first.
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
#include "game/play/studio.h"

using namespace KOR;

namespace {

constexpr size_t MAX_UNDO = 200;
// The status and fault lines lie under the board, the report over its middle, both on a dark back.
constexpr float FAULTS_X = 176.0f, FAULTS_Y = 682.0f, FAULTS_W = 718.0f;
constexpr size_t FAULT_LINES = 4;
constexpr uint32_t STATUS_COLOUR = 0xFFFFFFFF, FAULT_COLOUR = 0xFFFF8080, TITLE_COLOUR = 0xFFFFD060;

int fKey(int code) { return gInput ? gInput->fKeyState(code) : 0; }

// "pk3lv7": a career level's name.
bool fCareerName(const std::string& name) {
    // The trailing %c catches leftovers. "pk3lv7" fills two fields and passes, "pk3lv7b" fills
    // three and is refused, and "pk3" fills only one.
    int pack = 0, level = 0;
    char rest = 0;
    return std::sscanf(name.c_str(), "pk%dlv%d%c", &pack, &level, &rest) == 2 && pack >= 1 && level >= 1;
}

// The background box's text for a level file's `background`: the name the writer made it from.
std::string fBackgroundName(const pugi::xml_document& document) {
    const std::string value = document.child("tiles").attribute("background").value();
    const std::string prefix = "data/surfaces/", suffix = ".png";
    // The value has to be longer than prefix and suffix together, so the name has at least one
    // character. "data/surfaces/wood.png" has 22 characters; cutting 14 in front and 4 at the end
    // leaves "wood". Other forms give an empty box.
    if (value.size() > prefix.size() + suffix.size() && value.compare(0, prefix.size(), prefix) == 0 &&
        value.compare(value.size() - suffix.size(), suffix.size(), suffix) == 0)
        return value.substr(prefix.size(), value.size() - prefix.size() - suffix.size());
    return {};
}

// This is the form fShowLevel uses for a time task, so 125 seconds read "2.05" in the report and
// in the box alike.
std::string fTimeText(int seconds) {
    char text[16];
    std::snprintf(text, sizeof text, "%d.%02d", seconds / 60, seconds % 60);
    return text;
}

}  // namespace

std::string fDesignerLevelsFolder() {
    const char* documents = fGetFileSystem()->fGetUserFolder();
    // An empty folder stands for "nowhere to save": fSave refuses it, while fOpen can still read
    // career levels.
    if (!documents) return {};
    return std::string(documents) + "/" + MAHJONG_STUDIO_NAME + "/" + MAHJONG_GAME_NAME + "/levels";
}

MAHJONG_LEVEL_EDITOR::MAHJONG_LEVEL_EDITOR(const std::string& tileSet, const std::string& levelsFolder)
    : folder(levelsFolder) {
    // The layout takes its editor pictures from the editor's pack, so the pack comes first.
    if (gLoader) gLoader->fAddPack("data/editor/", nullptr);
    layout = std::make_unique<MAHJONG_LAYOUT>(tileSet, nullptr, true, nullptr);
    KC_TEXTURE* palette = gLoader ? gLoader->fSubscribeImage("data/editor/ palette.png") : nullptr;
    KC_TEXTURE* dark = gLoader ? gLoader->fSubscribeImage("Dark_back.png") : nullptr;
    for (KC_TEXTURE* t : {palette, dark})
        if (t && !(gRender && t == gRender->defaultTexture)) _subscriptions.push_back(t);
    menu = std::make_unique<MAHJONG_EDITOR_MENU>(palette);
    // The layout only borrows the menu through this pointer, which is why the destructor drops the
    // layout first.
    layout->editorMenu = menu.get();
    _back = std::make_unique<KC_SPRITE>(dark);
    _back->fSetPivot(1);
    _before = fTiles();
}

MAHJONG_LEVEL_EDITOR::~MAHJONG_LEVEL_EDITOR() {
    layout.reset();
    menu.reset();
    _back.reset();
    if (gLoader)
        for (KC_TEXTURE* t : _subscriptions) gLoader->fUnscribeImage(t);
}

void MAHJONG_LEVEL_EDITOR::fSetStatus(const std::string& text) {
    status = text;
    fLog("editor: " + text);
}

std::string MAHJONG_LEVEL_EDITOR::fFileName() const {
    const std::string name = menu->fName();
    return (name.empty() ? "default" : name) + ".xml";
}

// The comparison of two snapshots goes tile by tile in list order. Free flags are not kept,
// because fRestore has them worked out again.
MAHJONG_LEVEL_EDITOR::TILES MAHJONG_LEVEL_EDITOR::fTiles() const {
    TILES tiles;
    tiles.reserve(layout->chips.size());
    for (const MAHJONG_CHIP* c : layout->chips)
        tiles.push_back({c->pos, c->level, c->type, c->fixed, c->isbonus, c->isspecial});
    return tiles;
}

void MAHJONG_LEVEL_EDITOR::fRestore(const TILES& tiles) {
    // fClearBoard sets the current level to 0, so it is remembered first. If level 5 was shown and
    // the restored tiles reach only 3, the editor ends on 3.
    const int shown = layout->currentLevel;
    layout->fClearBoard();
    for (const TILE& t : tiles) {
        MAHJONG_CHIP* c = layout->fAddChip(0.0f, 0.0f, t.level, t.isbonus, t.isspecial);
        c->pos = c->homePos = t.pos;
        c->type = t.type;
        c->fixed = t.fixed;
    }
    layout->fSortChips(1, true);
    layout->fUpdateFreeFlags();
    // The level being edited stays where it was when the tiles still reach it.
    layout->currentLevel = std::min(std::max(shown, 0), layout->highestLevel);
}

void MAHJONG_LEVEL_EDITOR::fUndo() {
    if (undo.empty()) return;
    redo.push_back(fTiles());
    fRestore(undo.back());
    // The entry is removed only after the restore, because fRestore reads it by reference. Taking
    // _before again afterwards keeps fUpdate from recording the undo itself as a new edit.
    undo.pop_back();
    _before = fTiles();
}

void MAHJONG_LEVEL_EDITOR::fRedo() {
    if (redo.empty()) return;
    undo.push_back(fTiles());
    fRestore(redo.back());
    redo.pop_back();
    _before = fTiles();
}

// The method is const but still changes the layout, whose targetMoves is set from the menu before
// writing.
void MAHJONG_LEVEL_EDITOR::fLevelDocument(pugi::xml_document& document) const {
    layout->targetMoves = menu->fTargetMoves();
    layout->fWriteLevelDocument(document, menu->fExtras());
}

bool MAHJONG_LEVEL_EDITOR::fSave() {
    if (folder.empty()) {
        fSetStatus("Not saved: there is no documents folder to keep levels in");
        return false;
    }
    std::string path;
    if (!fLevelFilePath(folder, menu->fName(), path)) {
        fSetStatus("Not saved: the name \"" + menu->fName() + "\" cannot be a file name");
        return false;
    }
    layout->targetMoves = menu->fTargetMoves();
    const bool saved = layout->fSaveLevelNamed(folder, menu->fName(), menu->fExtras());
    fSetStatus(saved ? "Saved to " + path : "Not saved: " + path + " cannot be written");
    // Only a successful save moves the mark that Escape compares with, so after a failed one the
    // editor still asks before leaving.
    if (saved) _saved = fTiles();
    return saved;
}

bool MAHJONG_LEVEL_EDITOR::fOpen(const std::string& name) {
    std::string path;
    if (name.empty()) {
        fSetStatus("Type the name of the level to load in the name box");
        return false;
    }
    if (!fLevelFilePath(folder, name, path)) {
        fSetStatus("No level named \"" + name + "\" can be opened");
        return false;
    }
    pugi::xml_document document;
    std::string why;
    const pugi::xml_document* level = nullptr;
    // The designer's own file comes first: a pk3lv7.xml in the folder is opened in place of the
    // career level of that name.
    if (!folder.empty() && fGetFileSystem()->fPathKind(path) != 0) {
        if (fReadLevelFile(path, document, why) != 1) {
            fSetStatus("Cannot open " + path + ": " + why);
            return false;
        }
        level = &document;
    } else if (fCareerName(name) && gLoader) {
        // A career level as the start of a new one: read from the levels pack, saved as the designer's.
        path = name + ".xml";
        // This document stays with the loader, whereas a designer's file is read into the local
        // one; level points at either of them until the end of the method.
        level = gLoader->fLoadXml(path);
        const KC_RESOURCE* record = level ? gLoader->lastFound : nullptr;
        if (!level || (record && record->parseStatus != pugi::status_ok)) {
            fSetStatus("Cannot open the career level " + name);
            return false;
        }
    } else {
        fLog("File doesn't exist " + path);
        fSetStatus("File doesn't exist " + path);
        return false;
    }
    const TILES before = fTiles();
    layout->targetMoves = menu->fTargetMoves();
    if (layout->fLoadLevelDocument(level, path) != 1) {
        // The reader refused it and emptied the board; the designer's work comes back.
        fRestore(before);
        fSetStatus("Cannot open " + path + ": it does not fit the board (see the log)");
        return false;
    }
    layout->currentLevel = layout->highestLevel;
    // The boxes have to be filled before the next editor update, which copies the suit boxes back
    // into the layout.
    menu->fShowLevel(*layout, fBackgroundName(*level));
    menu->fSetName(name);
    fSetStatus("Opened " + path);
    _saved = fTiles();
    return true;
}

// The marked list holds plain pointers to chips, which erasing, clearing or restoring makes stale.
// It is therefore rebuilt after the edits of a frame and before the board is drawn.
void MAHJONG_LEVEL_EDITOR::fCheck() {
    faults.clear();
    marked.clear();
    if (layout->chips.empty()) return;
    layout->specsTotal = std::atoi(menu->fExtras().specsTotal.c_str());
    LEVELCHECK::fCheckPlacement(*layout, faults);
    // A fault without a chip appears only as text; there is no tile to tint.
    for (const LEVELCHECK::PLACEMENT_FAULT& f : faults)
        if (f.chip) marked.push_back(f.chip);
}

void MAHJONG_LEVEL_EDITOR::fRunTest() {
    report.clear();
    pugi::xml_document document;
    fLevelDocument(document);
    const std::string path = fFileName();
    fCheck();
    if (!faults.empty())
        report.push_back(std::to_string(faults.size()) + " placement fault(s): " + faults.front().text);
    // A deal needs at least two tiles. The report is still shown, so the designer learns why
    // nothing was played.
    if (layout->chips.size() < 2) {
        report.push_back("Paint some tiles first: there is nothing to deal.");
        reportShown = true;
        return;
    }
    LEVELCHECK::DEAL_STATS deals;
    std::vector<std::string> dealFaults;
    LEVELCHECK::fCheckDeals(document, path, TEST_SEEDS, deals, dealFaults);
    report.push_back("Deals: " + std::to_string(deals.deals - deals.fallbacks) + " of " + std::to_string(deals.deals) +
                     " dealt without a fall-back");
    for (const std::string& f : dealFaults) report.push_back("  " + f);

    MAHJONG_BALANCE balance;
    // A pack number outside 1 to 6 is tested with the balance of pack 1. If the balance file is
    // not found, the default values stay.
    const int pack = layout->packId >= 1 && layout->packId <= 6 ? layout->packId : 1;
    if (const pugi::xml_document* b = gLoader ? gLoader->fLoadXml("balance.xml") : nullptr)
        fReadBalance(*b, pack, balance);
    std::vector<LEVELCHECK::GAME_RESULT> careful, careless;
    int won = 0;
    // The seeds are fixed, so repeating the test on an unchanged level uses the same ones, and a
    // different result comes from an edit. The careful games also supply the suggested tasks.
    for (int g = 0; g < TEST_GAMES; ++g) {
        careful.push_back(LEVELCHECK::fPlayGame(document, path, 100000u + g, LEVELCHECK::PLAYER_CAREFUL, balance));
        careless.push_back(LEVELCHECK::fPlayGame(document, path, 200000u + g, LEVELCHECK::PLAYER_CARELESS, balance));
        won += careful.back().won ? 1 : 0;
    }
    report.push_back("Careful player: " + std::to_string(won) + " of " + std::to_string(TEST_GAMES) + " games won");
    const LEVELCHECK::TASK_SUGGESTION s = LEVELCHECK::fSuggestTasks(careful);
    report.push_back("Suggested tasks: moves " + std::to_string(s.moves) + ", time " + fTimeText(s.seconds));
    // The tasks as the game will read them from the file.
    MAHJONG_LAYOUT written;
    {
        KC_LOG_NULL quiet;
        // The sink is a local object, so the previous one has to be put back before this block
        // ends.
        KC_LOG_SINK* previous = fSetLogSink(&quiet);
        written.fLoadLevelDocument(&document, path);
        fSetLogSink(previous);
    }
    // The index is the layout's task kind, whose order differs from the menu's KIND_ boxes. The
    // clamp below keeps it inside the four names.
    const char* kinds[] = {"none", "time", "moves", "money"};
    for (int t = 0; t < 2; ++t) {
        const MAHJONG_TASK task = written.task[t];
        if (task.kind == TASK_NONE) continue;
        int metCareful = 0, metCareless = 0;
        for (const auto& r : careful) metCareful += LEVELCHECK::fMeetsTask(r, task.kind, task.value) ? 1 : 0;
        for (const auto& r : careless) metCareless += LEVELCHECK::fMeetsTask(r, task.kind, task.value) ? 1 : 0;
        report.push_back("Task " + std::to_string(t + 1) + " (" + kinds[std::clamp(task.kind, 0, 3)] + " " +
                         std::to_string(task.value) + "): met by " + std::to_string(metCareful) + " careful and " +
                         std::to_string(metCareless) + " careless games of " + std::to_string(TEST_GAMES));
    }
    for (const std::string& line : report) fLog("test: " + line);
    reportShown = true;
}

int MAHJONG_LEVEL_EDITOR::fUpdate() {
    const bool keys = !menu->fTyping();
    // Returning here means that the Escape or F5 which closes the report does not also leave the
    // editor or start another test.
    if (reportShown) {
        // The report waits for a key or a click; the board is left alone meanwhile.
        if (fKey(KEY_ESCAPE) == -1 || fKey(KEY_F5) == -1 || fKey(KEY_LEFT_BUTTON) == -1 || fKey(KEY_RIGHT_BUTTON) == -1)
            reportShown = false;
        return 0;
    }
    if (keys && fKey(KEY_CTRL) > 0 && fKey('Z') == 1) fUndo();
    if (keys && fKey(KEY_CTRL) > 0 && fKey('Y') == 1) fRedo();
    // During a stroke the snapshot from before the press is kept. _stroke still has last frame's
    // value here, so on the frame of the press the snapshot is taken before the first tile is
    // painted.
    if (!_stroke) _before = fTiles();
    const int result = layout->fUpdateEditor();
    if (menu->saveClicked) fSave();
    if (menu->loadClicked) fOpen(menu->fName());
    // A stroke lasts while a mouse button is held; it is taken back as a whole, and so is a load.
    _stroke = fKey(KEY_LEFT_BUTTON) > 0 || fKey(KEY_RIGHT_BUTTON) > 0;
    if (!_stroke) {
        TILES now = fTiles();
        // One comparison covers strokes, clearing, arrow shifts and loads. A drag that paints
        // twelve tiles becomes a single undo step. A new edit also empties redo, whose snapshots
        // no longer follow from this board, and withdraws an earlier first Escape.
        if (!(now == _before)) {
            _leaving = false;
            undo.push_back(std::move(_before));
            if (undo.size() > MAX_UNDO) undo.erase(undo.begin());
            redo.clear();
            _before = std::move(now);
        }
    }
    fCheck();
    if (keys && fKey(KEY_F5) == -1) fRunTest();
    if (result == MAHJONG_LAYOUT::EDITOR_QUIT) {
        // Tiles painted since the last save are not lost to one stray key.
        if (fTiles() == _saved || _leaving) return QUIT;
        _leaving = true;
        fSetStatus("The tiles have changed since the last save: Escape again leaves without saving");
        return 0;
    }
    if (keys && fKey(KEY_F6) == -1) return PLAY;
    return 0;
}

void MAHJONG_LEVEL_EDITOR::fDraw() {
    layout->fDrawEditor(&marked);
    fDrawFaults();
    if (reportShown) fDrawReport();
}

void MAHJONG_LEVEL_EDITOR::fDrawFaults() {
    std::vector<std::string> lines;
    if (!status.empty()) lines.push_back(status);
    // The status takes one of the four lines, which leaves three for faults; without a status all
    // four are theirs.
    const size_t room = FAULT_LINES - lines.size();
    for (size_t i = 0; i < faults.size() && i < room; ++i) lines.push_back(faults[i].text);
    if (faults.size() > room) lines.back() += "   (and " + std::to_string(faults.size() - room + 1) + " more)";
    if (lines.empty()) return;
    const float line = menu->fLabelLine();
    _back->fSetSize(FAULTS_W, line * static_cast<float>(lines.size()) + 8.0f);
    _back->fDrawAt(FAULTS_X, FAULTS_Y);
    for (size_t i = 0; i < lines.size(); ++i) {
        const bool isStatus = i == 0 && !status.empty();
        menu->fDrawLabel(FAULTS_X + 8.0f, FAULTS_Y + 4.0f + line * static_cast<float>(i), lines[i],
                         isStatus ? STATUS_COLOUR : FAULT_COLOUR);
    }
}

void MAHJONG_LEVEL_EDITOR::fDrawReport() {
    const float line = menu->fLabelLine() + 4.0f;
    const float x = 240.0f, y = 220.0f, w = 600.0f;
    // The title, the report lines and the closing hint take two lines more than the report has,
    // and the third extra line is margin. The sprite is shared with fDrawFaults, so both set its
    // size before drawing.
    _back->fSetSize(w, line * static_cast<float>(report.size() + 3) + 24.0f);
    _back->fDrawAt(x, y);
    menu->fDrawLabel(x + 16.0f, y + 12.0f, "Test of " + fFileName(), TITLE_COLOUR);
    for (size_t i = 0; i < report.size(); ++i)
        menu->fDrawLabel(x + 16.0f, y + 12.0f + line * static_cast<float>(i + 1) + 4.0f, report[i], STATUS_COLOUR);
    menu->fDrawLabel(x + 16.0f, y + 12.0f + line * static_cast<float>(report.size() + 1) + 12.0f,
                     "F5, Escape or a click closes this report", TITLE_COLOUR);
}
