#pragma once
// One level at play, as the game runs it: the room picture, the board with its panel, pause overlay
// and pop-up picture, the string table and font of the pause buttons' words, and the update and
// draw of a frame. It owns these; the player's profile and the sound manager are lent by whoever
// runs it (the play screen, or the end-to-end tests with their own levels).
// Needs the resource loader and the render device; the packs it reads must be registered first.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/gui/locman.h"
#include "engine/math/transform.h"

#include "game/board/tuning.h"
#include "game/play/career.h"
#include "game/play/player_profile.h"

namespace pugi {
class xml_document;
}
namespace KOR {
class KC_FOCUS_ORDER;
class KC_SPRITE;
class KC_FONT;
}  // namespace KOR

class MAHJONG_LAYOUT;
class MAHJONG_CHIP;
class MAHJONG_GAME_PANEL;
class MAHJONG_SOUND_MANAGER;

class MAHJONG_LEVEL_PLAY {
public:
    // `sounds` may be null: the level then plays silently.
    MAHJONG_LEVEL_PLAY(MAHJONG_PLAYER& player, MAHJONG_SOUND_MANAGER* sounds);
    ~MAHJONG_LEVEL_PLAY();
    MAHJONG_LEVEL_PLAY(const MAHJONG_LEVEL_PLAY&) = delete;
    MAHJONG_LEVEL_PLAY& operator=(const MAHJONG_LEVEL_PLAY&) = delete;

    // Makes the board with the player's tile set, the panel and the overlays, reads the board's show
    // and hide times, and gives the panel the pause buttons' words in the language of the constants.
    void fInit();
    // Loads level l of pack p from the levels pack and deals it: with nextSeed when it is set (the
    // same deal again, or the deal an unfinished level was kept from), else with a fresh seed.
    // 1 dealt; 0 the board refused the level file (the layout keeps why).
    int fStartLevel(int pack, int level);
    // Starts a level from a parsed document, as level l of pack p; the room picture is the pack's.
    void fStartLevelDocument(const pugi::xml_document& document, int pack, int level);
    // Starts a level from outside the career (a designer's file), named by name in the log, in the
    // room of pack p; nothing of it is paid into the profile. 1 dealt; 0 when the board or the level
    // checker's rules refuse the level (logged with the reason, the board then empty). What is odd
    // about a level dealt all the same goes to warnings (fJudgeOwnLevel).
    int fStartOwnLevel(const pugi::xml_document& document, const std::string& name, int pack,
                       std::vector<std::string>* warnings = nullptr);
    // One update: the board's effects and, until the level is won or lost, the play rules (which
    // wait while tiles fall in); afterwards only the flights of the last taken tiles. Returns the
    // board's result (MAHJONG_BOARD_RESULT) of this update.
    int fUpdate();
    // The room, the board with its effects and the panel.
    void fDraw();
    // Seconds until the level changes by itself, as fUpdate runs it (0 while anything moves).
    float fQuietFor() const;
    // The board as the player's options have it: the high-contrast board, large tiles (the zoom
    // fitted to the tiles now on the board) and reduced motion (the board's motions re-read).
    void fApplyPlayerLook();
    // What the keys reach while the level is played: the board (its tile cursor takes the arrows)
    // and the panel's buttons, or the pause menu's while it is open. The board is where they start.
    void fFocusOrder(KOR::KC_FOCUS_ORDER& order);
    // Slides the board down out of the window over the board's hide time (leaving the level or
    // dealing it again); the board's effects carry the slide.
    void fSlideAway();
    bool fSlidingAway() const;
    // Gives the panel the pause buttons' words (and their font) in the language of the constants'
    // column: at fInit, and again when the language changes; the aids' words (the deal, the finish
    // plate, the hint's price) follow at every start and after a change of language.
    void fGivePauseWords();
    void fGiveAidWords();

    MAHJONG_PLAYER& player;
    MAHJONG_SOUND_MANAGER* sounds;
    std::unique_ptr<KOR::KC_SPRITE> room, pauseOverlay, popup;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
    KOR::KC_LOCMAN texts;                    // the string table in the language shown
    std::unique_ptr<KOR::KC_FONT> wordFont;  // the regular font, for the pause buttons' words
    int pack = 1, level = 1;
    int restart = 0;                   // 100 once the level was lost and dealt again; 0 when opened from the levels
    std::optional<uint32_t> nextSeed;  // the seed the next deal uses instead of a fresh one, once
    std::string signature;             // of the level file: with the deal's seed, what ties an unfinished level to it
    // True once, in the update the deal's first pair is taken: the game counts as played from then on
    // (records, the daily deal's attempt). A continued game was begun before: fContinueLevel sets begun.
    bool fBegunNow();
    bool begun = false;
    bool over = false;                     // won or lost: only the effects run until the next start
    bool handed = false;                   // the tiles have landed and the player has the board (logged once)
    // Drawn over the board, under the game panel (the tutorial's band); true when it covers the
    // window's bottom line, where the panel writes the deal's number.
    std::function<bool()> drawUnderPanel;
    // The keyboard's focus the level is played with (the game manager's, not owned). Without one the
    // board has the keys, and Enter or Space chooses the tile under its cursor.
    KOR::KC_FOCUS_ORDER* focus = nullptr;
    KOR::KC_TRANSFORM boardArea;  // the middle of the board area: where the focus finds the board
    MAHJONG_SCREEN_TIMES times;   // the fall-in and slide-away times of fx_params.xml, as written

private:
    void fStartDealt();
};

// The first level of the career the player has not finished yet (pack 1, level 1 when all are).
void fFirstOpenLevel(const MAHJONG_PLAYER& player, int& pack, int& level);
