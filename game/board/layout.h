#pragma once
// MAHJONG_LAYOUT, the board: the chip list on a half-tile grid in layers, the board origin, the
// level's suits, special-tile count and extra tasks, the tile-set images, the move rules, the
// solvable deal generator and the shuffle, and the play and effect state the game screen runs on
// it. The layout owns its chips (created with new, deleted when erased, dropped or replaced) and the
// sprites it makes; textures belong to the resource loader (subscriptions) or the render device.
//
// The source is split by concern and by layer (game/README.md). The board's own operations live in
// game/board: layout.cpp (construction, tile set, drawing), level_file.cpp (reading, writing and
// sorting), move_rules.cpp (free test, pairs, hint), deal.cpp (deal generation), specials.cpp
// (special tiles, pair types, shuffle). The game's operations live in game/play: game_start.cpp,
// hover_and_click.cpp, play_rules.cpp and tile_effects.cpp; only they use the play collaborators
// (player, panel, sounds), which this header names by forward declaration alone. The editor mode
// lives in game/editor/editor_board.cpp, with the menu it reads.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/result_codes.h"
#include "engine/math/vec2.h"
#include "game/board/chip.h"
#include "game/board/play_state.h"
#include "game/board/tile_types.h"
#include "game/board/tuning.h"

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace KOR {
class KC_SPRITE;
class KC_FONT;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_PLAYER;
class MAHJONG_GAME_PANEL;
class MAHJONG_EDITOR_MENU;
class MAHJONG_SOUND_MANAGER;

// Board result codes of the play update, read by the game manager.
enum MAHJONG_BOARD_RESULT {
    BOARD_NOTHING = 0,
    BOARD_PAIR_TAKEN = 100501,
    BOARD_SHUFFLE_USED = 100502,
    BOARD_LEVEL_WON = 100503,
    BOARD_MENU_OPTIONS = 100504,
    BOARD_MENU_REPLAY = 100505,
    BOARD_MENU_TUTORIALS = 100506,
    BOARD_LOST = 100507,
    BOARD_NO_MOVES_BONUS = 100508,
    BOARD_NO_MOVES_RELAXED = 100509,  // no move left and no shuffle, but relaxed play shuffles for free
    BOARD_STEPPED = 100510,           // a move was taken back or repeated
    BOARD_DARK_TILES = 100512,
    BOARD_QUIT = KOR::RESULT_QUIT,
};

// An extra task of a level.
enum MAHJONG_TASK_KIND { TASK_NONE = 0, TASK_TIME = 1, TASK_MOVES = 2, TASK_MONEY = 3 };
struct MAHJONG_TASK {
    int kind = TASK_NONE;
    int value = 0;  // seconds, moves or money
};

// How the last deal went. The generator never stops: where the layout leaves it no legal move it
// falls back, logs it, and counts it here, so callers can tell a clean deal from a forced one.
struct MAHJONG_DEAL_REPORT {
    int stuckDigging = 0;   // digging steps that found no free tile near a covered special tile
    int pairedCovered = 0;  // special tiles paired while still covered, after the digging limit
    int unresolved = 0;     // rest passes that found nothing free and freed every tile left
    int dropped = 0;        // chips left unpaired and taken off the board (never by a shuffle)
    bool fFellBack() const { return stuckDigging + pairedCovered + unresolved + dropped > 0; }
};

// What the editor's boxes hold when a level is written: texts exactly as typed, check boxes as
// flags. The layout's own fields supply the chips, targetMoves and the suits.
struct MAHJONG_LEVEL_EXTRAS {
    std::string specsTotal;  // count box; written only when not empty
    std::string background;  // the `background` value as written; "" writes the editor's default room
    struct TASK_BOXES {
        std::string value;                                // written only when not empty
        bool money = false, time = false, moves = false;  // the later one wins
    } task[2];
};

// One of the two linear alpha fades of whole-board sprites (dark overlay, pause overlay, marker).
struct MAHJONG_SPRITE_FADE {
    bool active = false;
    KOR::KC_SPRITE* target = nullptr;
    float duration = 0.0f;
    float elapsed = 0.0f;
    bool fadeIn = true;
    int peak = 255;  // the alpha a fade in ends at
};

// A vertical slide of the board, used by the toss-out before a shuffle and by the fall-in of one
// level of tiles.
struct MAHJONG_BOARD_SLIDE {
    bool active = false;
    float elapsed = 0.0f;
    float duration = 0.0f;
    float startY = 0.0f;
    float targetY = 0.0f;
    float speed = 1.0f;
};

class MAHJONG_LAYOUT {
public:
    // A bare board: no images, no panel, metrics as gTileMetrics holds them. Tests and tools build
    // boards in code on it.
    MAHJONG_LAYOUT();
    // The game's and the editor's board: loads the tile set, the selection marker, the pop-up font
    // and the overlays through the resource loader and the render device.
    MAHJONG_LAYOUT(const std::string& tileSet, MAHJONG_PLAYER* player, bool editorMode, KOR::KC_SPRITE* pauseOverlay);
    ~MAHJONG_LAYOUT();
    MAHJONG_LAYOUT(const MAHJONG_LAYOUT&) = delete;
    MAHJONG_LAYOUT& operator=(const MAHJONG_LAYOUT&) = delete;

    // --- tile set and drawing (layout.cpp)
    // Reads tiles.xml, takes the named set's picture and builds the images from it; a repeat call
    // re-points the same sprites (the shared face, bodies, shadow, dark overlay) at the new
    // picture, so every chip changes at once. Returns the picture's texture (null without a
    // resource loader).
    // An unknown set name falls back to DEFAULT_TILE_SET (logged).
    KOR::KC_TEXTURE* fLoadTileSet(const std::string& setName);
    static constexpr const char* DEFAULT_TILE_SET = "2";
    // Screen position of grid point (0, 0) for the picture size and the current metrics.
    void fComputeOrigin();
    // Grid point (posx, posy) in half-tile steps to screen pixels, and back.
    KOR::KC_VEC2 fGridToScreen(float posx, float posy) const;
    KOR::KC_VEC2 fScreenToGrid(const KOR::KC_VEC2& screen) const;
    // The board area, edges included.
    bool fInBoardArea(float x, float y) const;
    // Large tiles: the board is drawn larger, by zoom about its tiles' middle, as far as its tiles
    // (at rest, not taken) leave room in the board area and at most MAX_ZOOM; smaller gains than
    // LEAST_ZOOM are not worth the softer pictures, and without `large` the zoom is 1.
    void fFitZoom(bool large);
    static constexpr float MAX_ZOOM = 1.6f, LEAST_ZOOM = 1.08f;
    // Board points (where the tiles lie and the rules measure) to the window's and back.
    KOR::KC_VEC2 fBoardToScreen(const KOR::KC_VEC2& p) const {
        return {p.x * zoom + zoomShift.x, p.y * zoom + zoomShift.y};
    }
    KOR::KC_VEC2 fScreenToBoard(const KOR::KC_VEC2& p) const {
        return {(p.x - zoomShift.x) / zoom, (p.y - zoomShift.y) / zoom};
    }
    float zoom = 1.0f;
    KOR::KC_VEC2 zoomShift;  // the window point of board point (0, 0)
    // Free tiles bright, blocked ones drawn dim (body and face tinted HIGH_CONTRAST_DIM), whether
    // or not the shade was bought.
    bool highContrast = false;
    static constexpr uint32_t HIGH_CONTRAST_DIM = 0xFF6E6E6E;
    // The board in painter's order: per level shadows then chips, then the flying chips.
    void fDrawBoard();
    // A new chip at grid point (posx, posy) with the shared face sprite; appended to chips.
    MAHJONG_CHIP* fAddChip(float posx, float posy, int level, bool isbonus = false, bool isspecial = false);
    // Takes the chip out of the list and every reference the board keeps (hover, selection, hint,
    // deal order) and deletes it; a chip not in the list is left alone.
    void fEraseChip(MAHJONG_CHIP* chip);

    // --- level files (level_file.cpp)
    // The game's load: replaces the board with the level resource (through the resource loader)
    // when it can be played. 1 loaded; 0 refused with a line naming the level and the reason (it
    // is missing, does not parse whole, is too large, or has no pair or no special tile), the
    // board then empty.
    int fLoadLevel(const std::string& path);
    // The reading alone, from a parsed document; null or empty leaves the chips and allows every
    // suit. 1 read; 0 refused (logged, board empty) when a tile lies outside the board's layers or
    // far outside its area, or a layer holds more tiles than the board area.
    int fLoadLevelDocument(const pugi::xml_document* document, const std::string& path);
    // False (logged, board empty) when the board has fewer than two tiles to deal or no special
    // tile: such a level could never be won.
    bool fCheckPlayable(const std::string& path);
    // Layers a level may use (0..MAX_LAYERS - 1): above them the top tiles leave the board area.
    static constexpr int MAX_LAYERS = 10;
    // Half-tile steps from the origin beyond which a tile cannot be meant for this board.
    static constexpr double MAX_GRID_STEPS = 1000.0;
    // Writes the board as a level file to path (atomically: a failed write leaves the old file).
    // Returns true when written; a failure is only logged.
    bool fSaveLevel(const std::string& path, const MAHJONG_LEVEL_EXTRAS& extras);
    // The level file's document of the board, as fSaveLevel writes it.
    void fWriteLevelDocument(pugi::xml_document& document, const MAHJONG_LEVEL_EXTRAS& extras) const;
    // The editor's save: the file named by the name box inside the levels folder (fLevelFilePath),
    // made when missing; false when the name is refused or the file cannot be written.
    bool fSaveLevelNamed(const std::string& folder, const std::string& name, const MAHJONG_LEVEL_EXTRAS& extras);
    // Re-reads the board's and the panel's effect settings from fx_params.xml, the motions shortened
    // as gMotion asks (motion.h).
    void fLoadEffects();
    // Reads balance.xml for packId.
    void fLoadBalance();
    // Bubble sort by level (1 ascending, -1 descending), then with drawOrder by distance from the
    // far corner within each level. list null sorts the board's chips.
    void fSortChips(int direction, bool drawOrder, std::vector<MAHJONG_CHIP*>* list = nullptr);

    // --- move rules (move_rules.cpp)
    // Free-tile rule against the chips of list; sets c->bFreee (not for removed chips).
    bool fIsChipFree(MAHJONG_CHIP* c, const std::vector<MAHJONG_CHIP*>& list);
    void fUpdateFreeFlags(const std::vector<MAHJONG_CHIP*>& list);
    void fUpdateFreeFlags() { fUpdateFreeFlags(chips); }
    static bool fIsLegalPair(const MAHJONG_CHIP* a, const MAHJONG_CHIP* b);
    int CalcAvailableMoves();
    // Sets hintFirst/hintSecond to a legal pair, specials first; true when one was found.
    bool fFindHint();

    // --- the keys' tile cursor (cursor.cpp): it stands only on free tiles
    // The free tile the cursor goes to from `from` in a direction (dx, dy: one of the four unit
    // steps), measured in tiles between footprints: the nearest ahead within a cone a little wider
    // than a right angle (else the nearest ahead at all), straight ahead counting half as much as
    // off to the side; a tie goes to the higher level, so the top tile of a heap comes first. Null
    // when no free tile lies that way.
    MAHJONG_CHIP* fCursorStep(const MAHJONG_CHIP* from, int dx, int dy) const;
    // Where the cursor starts: the free tile nearest the middle of the board area (the higher
    // first); null without a free tile.
    MAHJONG_CHIP* fCursorStart() const;
    // The free tile nearest to a point of the board (the higher first); null without one.
    MAHJONG_CHIP* fCursorNearest(const KOR::KC_VEC2& at) const;

    // --- deals (deal.cpp)
    // The solvable deal of the chips on the board; keepSpecials deals a board in play again (the
    // shuffle): the special tiles stay, and a tile left without a partner stays too, with its face.
    void fAlternBuildPath(bool keepSpecials);

    // --- special tiles, pair types and the shuffle (specials.cpp)
    bool fScatterSpecials();
    void fAssignPairType(MAHJONG_CHIP* a, MAHJONG_CHIP* b);
    // True when the suit of type t may be dealt on this level.
    bool fSuitAllowed(int type) const;
    // Starts the toss-out that precedes a shuffle.
    void fStartShuffle();
    // True from the shuffle's start until its new deal has fallen in (and while a level's first
    // deal falls in): the tiles are not where the player could take them.
    bool fShuffling() const;
    // True when a shuffle would have tiles to pair: two or more on the board that it deals.
    bool fShuffleCanPair() const;
    // The tile the board's slides measure from: the first one still on the board. A taken tile
    // follows its own flight, so measuring from it would carry the board away with it.
    const MAHJONG_CHIP* fBoardAnchor() const;
    // Per frame: false while the toss-out runs, true otherwise; deals again once it has ended.
    bool fTossChips();
    // Lifts the tiles above the picture and lets them fall in level by level.
    void fStartFallIn(bool lift);
    // Numbers the tiles as they lie now (dealIndex) and keeps where each lies: the level's first
    // state, which the play-state record names tiles by. Called once a level is dealt.
    void fNumberTiles();
    // The tile on the board with that number, flying or not; null when it has left.
    MAHJONG_CHIP* fChipNumbered(int index) const;
    // Per frame: advances the fall-in; true while it runs.
    bool fUpdateFallIn();

    // --- the start of a game (game/play/game_start.cpp)
    // Deals the freshly loaded level and resets the play state; packId 0 keeps the one of the file
    // name, levelId 0 means 1.
    void fStartGame(int packId, int levelId);
    // The same dealt from `seed`, which becomes the deal's number: a seed deals the same faces on the
    // same level every time.
    void fStartGame(int packId, int levelId, uint32_t seed);
    // fLoadLevel of path, then fStartGame with the stored ids.
    void fRestartLevel(const std::string& path);

    // --- hover and click (game/play/hover_and_click.cpp)
    // Marks the chip taken: it starts flying and stops blocking and counting.
    void fTakeChip(MAHJONG_CHIP* chip);
    // Takes a legal pair as a click does: both fly off, the free flags follow, a move is counted.
    void fTakePair(MAHJONG_CHIP* first, MAHJONG_CHIP* second);
    // One frame of hover and click, and of the keys on the board (fBoardKeys). Returns 1 when a
    // pair was taken (takenFirst, takenSecond: the tile selected first and the one chosen second), 2
    // when one tile was taken by delete-any (takenFirst), 0 otherwise.
    int fHoverAndClick();
    // What a click on the chip does: takes it alone (delete-any armed), takes the pair with the
    // selected tile, or selects it. Same results as fHoverAndClick.
    int fChooseChip(MAHJONG_CHIP* chip);

    // --- the keys on the board (game/play/board_keys.cpp)
    // While the board has the keys (keysOnBoard): an arrow or the D-pad moves the cursor (the first
    // only shows it), keyChoose chooses the tile under it as a click would. Same results.
    int fBoardKeys();
    // The cursor on a tile taken or covered moves to the free tile nearest to it.
    void fKeepCursorOnFreeTile();
    // Escape with a tile selected lets go of it (the key is used up, so the pause menu stays shut);
    // true when it did.
    bool fLetGoByKey();
    // Set by whoever runs the board before each fUpdateGame: the arrows are the board's (it has the
    // keyboard's focus), and Enter or Space chose the tile under the cursor in this update.
    bool keysOnBoard = true;
    bool keyChoose = false;
    // Set by fBoardKeys: the direction an arrow asked for where no free tile lies that way, for the
    // runner to move the focus on beyond the board (KOR::KC_DIRECTION; 0 none).
    int keysLeftBoard = 0;
    // The cursor is drawn: the keys moved it last, not the mouse.
    bool cursorShown = false;

    // --- play rules (game/play/play_rules.cpp)
    // One frame of play; returns a MAHJONG_BOARD_RESULT. The rules, in this order: the pause menu;
    // nothing but the flights while a shuffle runs; the slots and the panel; the debug keys; the
    // clock and the multiplier's decay (held while the lantern shows the special tiles); the
    // flights and the win; the player's clicks while a pair is left; and with none, the shuffle
    // offered when it can deal a pair, else the loss.
    int fUpdateGame();
    // Moves the taken tiles on their flights and takes off those that have landed, counting the
    // moves again; true when the last special tile's flight ended and the level was completed.
    bool fUpdateFlights();
    // A pair taken by two clicks: its points, the multiplier's progress, bonus tiles and the
    // shuffle's charge.
    void fScorePair(MAHJONG_CHIP* first, MAHJONG_CHIP* second);
    // A pair played: taken, scored and written into the undo list. Returns BOARD_PAIR_TAKEN.
    int fPlayPair(MAHJONG_CHIP* first, MAHJONG_CHIP* second);
    // True when a level ended after movesMade moves, with score and seconds (whole) meets the task;
    // a task without a value or kind earns nothing.
    static bool fTaskMet(const MAHJONG_TASK& task, int movesMade, int score, float seconds);
    // Game time, hint timer and the multiplier's decay of one frame.
    void fUpdateTimers();
    // End-of-level accounting: end bonus, money, the level's time (the whole seconds the clock
    // showed), stars, XP, sound, log line and profile save.
    void fCompleteLevel();
    // Recounts specsTotal; true when no special tile is left or the list is empty.
    bool fIsLevelWon();
    // Uses the player's bonus of that id; true when it was fully charged and took effect: the
    // shuffle starts, every free pair is taken, the chisel is armed or the special view starts.
    bool fUseBonus(int id);
    // Opens or closes the pause menu with its overlay fade.
    void fSetPaused(bool open);
    // Relaxed play's answer to a stuck board: the tiles left are dealt again without the shuffle's
    // charge, and the level is marked (one star at most).
    void fShuffleForFree();
    // Takes every free matching pair at once.
    void fTakeAllClickable();

    // --- the play-state record and the undo list (game/play/play_state.cpp)
    // The board's play state now.
    MAHJONG_PLAY_STATE fCaptureState() const;
    // Puts a freshly dealt board back as a record of the same deal describes (resuming a level):
    // the tiles not in it leave at once, the others get their faces, every counter is the record's.
    void fResumeState(const MAHJONG_PLAY_STATE& state);
    // Starts the undo list with the level's first state, once the deal, the panel and the bonuses
    // are set (numbering the tiles first when the deal did not).
    void fStartHistory();
    // Writes the state after a move into the undo list, dropping what redo could have brought back.
    void fRecordMove(int kind, const MAHJONG_CHIP* first = nullptr, const MAHJONG_CHIP* second = nullptr);
    // True while the board could take a move back or repeat one: dealt and at rest (no shuffle, no
    // tile flying back, no lantern), not paused, not won, and the aids allowed.
    bool fAtRest() const;
    bool fCanUndo() const;
    bool fCanRedo() const;
    // One step back in the undo list: the tiles of the step before fly back to their places, its
    // score and bonus charges return, the multiplier drops to its starting value; the moves and the
    // clock never go back. An armed chisel is put down first, as the whole step. True when done.
    bool fUndo();
    // One step forward: an undone pair is played again (flights, scoring and a move), any other
    // move is repeated as it was. True when done.
    bool fRedo();

    // --- aids on demand (game/play/play_aids.cpp)
    // Marks a free pair that keeps a clearable board clearable: the first pair of a clearing the
    // search finds (the tutorial's), else any free pair, specials first. In the career it costs
    // hintPrice seconds on the clock, named by the first hint of the level. True when marked.
    bool fTakeHint();
    // Hint price in seconds for this level: the constants' in the career, 0 outside it.
    float fHintPrice() const;
    // True when every tile left is free and a pair is left to take: the rest can be taken at once.
    bool fCanFinish() const;
    // Takes the rest one pair after another, with the usual flights and scoring.
    void fStartFinish();
    // One frame of the finish: the next pair when its time has come (BOARD_PAIR_TAKEN), else 0.
    int fUpdateFinish();
    // The aids' buttons as the board can give them now: greyed while they cannot be had, the
    // finish plate shown while every tile left is free.
    void fOfferAids();
    // The aids of one frame of play: their buttons offered as they can be had, the keys and clicks
    // that ask for them. Returns BOARD_STEPPED or BOARD_PAIR_TAKEN for a move taken back or
    // repeated, BOARD_PAIR_TAKEN for a pair of the finish, else 0.
    int fUpdateAids();
    static constexpr float FINISH_STEP = 0.18f;
    // What the aids keep between frames.
    struct AIDS {
        int hintsTaken = 0;      // hints asked for in this level
        bool offered = true;     // undo, redo, hint and finish are offered (the tutorial keeps them back)
        bool finishing = false;  // the rest is being taken, a pair every FINISH_STEP seconds
        float finishTimer = 0.0f;
        int lastClickX = 0, lastClickY = 0;  // the last left click on the board, for the double click
        float lastClickAge = 1e9f;
    } aids;

    // --- the store's bonuses and abilities in play (game/play/store_play.cpp, delete_any.cpp)
    // At each game start, once the panel's slots are placed: the bought slots, the bonuses' charges
    // from balance.xml (the bought slots' bonuses start empty), the starting multiplier, the hint's
    // pause and the shade's darkness of the abilities in the slots.
    void fStartStoreItems();
    // A taken pair charges the bonuses in the bought slots; a full one wakes its button.
    void fChargeBoughtBonuses();
    // Uses the bonus of a bought slot whose button was clicked; true when it took effect.
    bool fUseBoughtBonus(int id);
    // Escape while the chisel waits for its tile: disarmed, its charge given back. True when it did.
    bool fCancelDeleteAny();
    // The tile to take with `tile` (already taken) by the chisel: one of its kind, chosen so that
    // the tiles left can still all be cleared; null when an even number of its kind is left (none
    // included), since a partner taken would leave one of them unpaired: `tile` then goes alone.
    MAHJONG_CHIP* fDeleteAnyPartner(const MAHJONG_CHIP* tile);
    // True when the chips not taken, less the pair `first` and `second` when given, can all be cleared
    // in legal pairs (a search of at most `budget` positions; false also when it gave up).
    bool fSolvable(int budget, const MAHJONG_CHIP* first = nullptr, const MAHJONG_CHIP* second = nullptr) const;
    // The first pair of a clearing of the chips not taken (the same search); false when none was found.
    bool fClearingPair(int budget, MAHJONG_CHIP*& first, MAHJONG_CHIP*& second);
    // Over the board: the hint pair's blinking frames and the chisel's mark on the tile under the
    // mouse while it waits.
    void fDrawStoreMarks();
    // Whether the hint pair's frames show; then the seconds until their blink's next step.
    bool fHintShown() const;
    float fHintBlinkNextIn() const;
    // What the store's bonuses and abilities keep on the board.
    struct STORE_PLAY {
        bool deleteAnyPair = false;                  // the chisel is armed: the clicked tile goes with a partner
        int darkAlpha = 255;                         // the dark overlay's alpha when faded in
        float hintBlink = 0.0f;                      // the hint frames' blink clock
        std::unique_ptr<KOR::KC_SPRITE> hintFrame;   // "board.png" round each tile of the hint
        std::unique_ptr<KOR::KC_SPRITE> chiselMark;  // the chisel's symbol over the tile it would take
    } store;

    // --- tile effects (game/play/tile_effects.cpp)
    // The board's fades and animations of one frame: overlay and marker fades, toss-out, fall-in
    // (a left click speeds it up) and the special view.
    void fUpdateEffects();
    // One chip's highlight fade and trail, and while it flies its pop-up and flight; true when the
    // flight has just ended.
    bool fUpdateChipEffects(MAHJONG_CHIP* chip);
    // Replaces the running overlay fade (dark overlay or pause overlay).
    void fStartOverlayFade(KOR::KC_SPRITE* target, float duration, bool fadeIn);
    // Starts hiding the levels from the highest chip level down.
    void fStartSpecialView();
    // The board with its effects: the board (or the special view), point pop-ups, the pause menu
    // when asked for and open, the special view's waiting message.
    void fDrawGame(bool withPauseMenu = true);

    // --- what waits to change (game/play/board_quiet.cpp), for the frame loop to rest meanwhile
    // Seconds until what fUpdateEffects moves changes by itself: 0 while a fade, the fall-in, the
    // toss-out or the special view runs, infinity otherwise.
    float fEffectsQuietFor() const;
    // Seconds until the board in play changes by itself, as fUpdateGame runs it: 0 while its
    // effects, a tile's fade, flight or shake, the finish, the hint's blinking or the panel's flashes
    // run; else the clock's next second, the hint's pause, the multiplier's decay or the end of the
    // hint's price, whichever comes first.
    float fQuietFor() const;

    // --- the level editor (game/editor/editor_board.cpp)
    // Palette entry of the free tile: no fixed face, dealt by the generator.
    static constexpr int FREE_TILE = 42;
    // One frame of the editor in place of play: the preview tile under the mouse, painting (left
    // button) and erasing (right button) by strokes on one level, the menu's buttons, the tool and
    // level keys and the arrows. Returns EDITOR_QUIT when Escape asks to leave, 0 otherwise.
    static constexpr int EDITOR_QUIT = KOR::RESULT_QUIT;
    int fUpdateEditor();
    // The grid, the tiles up to the level being edited with the preview tile, and the menu; the
    // marked tiles (faults) are drawn red and framed.
    void fDrawEditor(const std::vector<const MAHJONG_CHIP*>* marked = nullptr);
    // A new tile at `at` (relative to the origin) on level; type FREE_TILE leaves it to the deal.
    // False (logged) outside the board area, off the half-tile grid or with a bad type.
    bool fPlaceChip(const KOR::KC_VEC2& at, int level, bool isbonus, bool isspecial, int type);
    // Moves every tile by offset, or none (logged) when one would leave the board area.
    bool fMoveAllChips(const KOR::KC_VEC2& offset);
    // The board emptied: no tiles, levels back to 0.
    void fClearBoard();
    // True when the screen point lies strictly inside the board area, as a tile's centre must.
    bool fStrictlyInside(const KOR::KC_VEC2& p) const;

    // --- editor fields
    MAHJONG_EDITOR_MENU* editorMenu = nullptr;  // the editor's (not owned); null outside the editor
    bool toolBonus = false;                     // new tiles are bonus tiles
    bool toolSpecial = false;                   // new tiles are special candidates
    int newChipType = FREE_TILE;
    std::unique_ptr<MAHJONG_CHIP> previewChip;
    bool previewShown = false;
    int strokeLevel = -1;  // level of the stroke in progress; -1 when none
    KOR::KC_VEC2 lastPainted{-1.0f, -1.0f};

    // --- board fields
    bool editorMode = false;
    std::vector<MAHJONG_CHIP*> chips;  // owned; painter's order between operations
    int currentLevel = 0;
    int highestLevel = 0;
    int targetMoves = 10;
    bool suits[SUIT_COUNT] = {true, true, true, true, true, true, true};
    int specsTotal = 0;
    MAHJONG_TASK task[2];
    int packId = 0;
    int levelId = 1;
    KOR::KC_VEC2 origin;

    // --- images (made by fLoadTileSet and the constructor; owned except the pause overlay)
    KOR::KC_TEXTURE* tileTexture = nullptr;      // subscribed from the resource loader
    std::unique_ptr<KOR::KC_SPRITE> faceSprite;  // whole picture, 9 x 6 frames, shared by all chips
    std::unique_ptr<KOR::KC_SPRITE> bodyNormal, bodyBonus, bodySpecial, shadow;
    std::unique_ptr<KOR::KC_SPRITE> editorEmpty, editorFree;
    std::unique_ptr<KOR::KC_SPRITE> marker;       // "Board.png", the selection frame
    std::unique_ptr<KOR::KC_SPRITE> cursorFrame;  // "Tile_cursor.png", the keys' tile cursor
    std::unique_ptr<KOR::KC_SPRITE> darkOverlay;  // frame 45, laid over covered tiles
    std::unique_ptr<KOR::KC_FONT> font;           // point pop-ups
    KOR::KC_SPRITE* pauseOverlay = nullptr;       // not owned
    std::vector<KOR::KC_TEXTURE*> subscriptions;  // images held from the resource loader
    std::string timeText = "00:00";

    // --- the play layer's collaborators (not owned; null runs without them; the board's own code
    // never uses them)
    MAHJONG_PLAYER* player = nullptr;
    MAHJONG_GAME_PANEL* panel = nullptr;
    MAHJONG_SOUND_MANAGER* sounds = nullptr;

    // --- move state
    MAHJONG_CHIP* hovered = nullptr;
    MAHJONG_CHIP* selected = nullptr;
    MAHJONG_CHIP* cursor = nullptr;  // the keys' tile cursor; null until the keys move it
    int availableMoves = 0;
    MAHJONG_CHIP* hintFirst = nullptr;
    MAHJONG_CHIP* hintSecond = nullptr;
    float hintInterval = 0.0f;
    float hintTimer = 0.0f;
    bool deleteAnyArmed = false;
    MAHJONG_CHIP* takenFirst = nullptr;  // set by fHoverAndClick for the caller's scoring
    MAHJONG_CHIP* takenSecond = nullptr;

    // --- deal state
    int movesForGold = 0;
    uint32_t dealSeed = 0;           // the seed of the last deal made with one: the deal's number
    MAHJONG_DEAL_REPORT dealReport;  // of the last fAlternBuildPath
    // Pairs dealt per tile type, so a type serves at most two pairs until the allowed suits are used
    // up. Emptied by every new deal (a shuffle continues it), so a deal depends only on the board,
    // the level and the random seed, never on what was dealt before.
    int typePool[TILE_TYPES] = {};
    // The last deal's removal sequence, two entries per pair in the order they were dealt: played
    // in this order the board is cleared through legal pairs. Fixed and flying chips are not in it;
    // erased chips leave it (fEraseChip).
    std::vector<MAHJONG_CHIP*> dealOrder;

    std::string refusal;  // why the last level was refused, in words for the player

    // --- play state
    int multiplierProgress = 0;
    int highestMultiplier = 1;
    float idleTime = 0.0f;
    float elapsedTime = 0.0f;
    int movesMade = 0;
    int scoreFactor = 1;
    MAHJONG_BALANCE balance;
    MAHJONG_EFFECTS effects;
    MAHJONG_PANEL_EFFECTS panelEffects;
    bool darkTiles = false;
    bool noMovesButBonus = false;
    // Relaxed play (the player's option) dealt a stuck board again for free: the level earns one star.
    bool relaxedUsed = false;
    bool dealtAgain = false;  // a shuffle dealt the tiles again since the rules last looked
    MAHJONG_PLAY_HISTORY history;
    int dealtSpecials = 0;    // special tiles of the first state
    int startMultiplier = 1;  // the multiplier and its progress a level starts with: undo returns to them
    int startProgress = 0;
    // A won level is paid into the player's profile (money, stars, experience) and saved; false
    // for a level played outside the career.
    bool careerLevel = true;
    // The win of this deal was paid; flights still ending afterwards must not pay it again.
    bool levelCompleted = false;
    struct SPECIAL_VIEW {
        bool running = false, waiting = false;
        int level = 0, topLevel = 0;
        float fadeTimer = 0.0f, pauseTimer = 0.0f;
        int alpha = 255;
        bool hiding = true;
    } specialView;

    int stars = 0;                         // stars earned by the last completed level
    KOR::KC_SPRITE* popupImage = nullptr;  // the game manager's pop-up picture; not owned
    KOR::KC_FONT* messageFont = nullptr;   // the game manager's font for the waiting message
    std::u16string specialViewMessage;     // shown while the special view waits

    // --- effect state
    MAHJONG_SPRITE_FADE overlayFade;  // dark overlay or pause overlay, one at a time
    MAHJONG_SPRITE_FADE markerFade;
    struct FALL_IN {
        bool active = false;
        int level = 0;            // the level falling now
        int referenceIndex = -1;  // first chip of that level in list order
        MAHJONG_BOARD_SLIDE slide;
        float delayTimer = 0.0f;
    } fallIn;
    static float speedUp;        // added to every later level's fall-in; process-wide
    float showLevelTime = 0.0f;  // seconds for one level to fall in (fx_params.xml, via the game manager)
    float hideLevelTime = 0.0f;  // seconds of the toss-out

    // --- shuffle state
    bool shuffleRequested = false;
    MAHJONG_BOARD_SLIDE tossOut;

    // Empties the board, keeps the reason in refusal and logs why the level at path cannot be played
    // (the reader's own checks, or a caller's stricter ones).
    void fRefuseLevel(const std::string& path, const std::string& reason);

private:
    void fDeleteChips();
    // False (refused) when a tile of tiles lies outside the layers or the area the board can show.
    bool fCheckLevelSize(const pugi::xml_node& tiles, const std::string& path);
    // Clears every reference to chip outside the chip list.
    void fForgetChip(const MAHJONG_CHIP* chip);
    void fDrawChip(MAHJONG_CHIP* chip);
    void fDrawSpecialView();
    int fPictureWidth() const;
    int fPictureHeight() const;
    // Moves the tiles on the board (not those in flight) so that the anchor lies at y.
    void fMoveBoardTo(float y);
};

// The numeric part of a level file name: the decimal number at the third character after the last
// "/" (pk12lv3.xml gives 12), read like atoi.
int fPackIdFromName(const std::string& path);
// Task value text of a level file to seconds: minutes.seconds, so 2.30 is 150 and 1.05 is 65.
int fTaskTimeSeconds(double value);
// The file a level named in the editor is kept in: folder + "/" + name + ".xml", or
// folder + "/default.xml" for an empty name. Names that could leave the levels folder (path
// separators, "..", drive letters, control characters) or that no file system holds (longer than
// MAX_LEVEL_NAME bytes) are refused: false, path unchanged, logged.
bool fLevelFilePath(const std::string& folder, const std::string& name, std::string& path);
constexpr size_t MAX_LEVEL_NAME = 200;
// The file of a level named in the editor or free play: folder/name.xml as fLevelFilePath gives it,
// or folder/name.layout (a KDE layout) when the name ends in ".layout", or when only that file exists.
// False (logged) for a name fLevelFilePath refuses.
bool fFindLevelFile(const std::string& folder, const std::string& name, std::string& path);
// Reads a level file from disk (a designer's, or one from anywhere) into document: our XML, or a KDE
// layout (kde_layout.h) read into the same form. 1 read; 0 when it is missing, unreadable, larger
// than MAX_LEVEL_FILE_BYTES, does not parse whole or holds no `tiles` element, or is a KDE layout the
// reader refuses, with why saying which in words for the player; document is then empty.
int fReadLevelFile(const std::string& path, pugi::xml_document& document, std::string& why);
constexpr size_t MAX_LEVEL_FILE_BYTES = 4u << 20;
