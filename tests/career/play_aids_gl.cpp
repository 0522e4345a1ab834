// The aids of the play screen as a player meets them through the real loop and the forged
// resources: every deal draws a seed of its own, shown as the deal's number; Replay asks for the same
// deal or a new one and deals what was chosen; Ctrl+Z and Ctrl+Y take a pair back and play it again;
// H marks a pair and pays its price on the clock; relaxed play, switched on in the options, turns a
// stuck board into a free shuffle. The panel with its aids, the replay question and the options are
// written as PNGs in English and in Russian for a look.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/key_codes.h"
#include "engine/core/random.h"
#include "engine/gui/push_button.h"
#include "engine/gui/toggle_button.h"
#include "engine/core/utf.h"
#include "engine/render/render.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/board/layout.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/screens/level_play.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/message_box.h"
#include "game/screens/options_screen.h"
#include "tests/harness/game_gl_test.h"

using namespace KOR;

namespace {

class PlayAidsGl : public KC_GAME_GL_TEST {
protected:
    PlayAidsGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}

    // The faces of the board by the tiles' numbers in the first state.
    std::map<int, int> fFaces() {
        std::map<int, int> faces;
        for (const MAHJONG_CHIP* chip : fBoard().chips)
            if (!chip->bRemoved) faces[chip->dealIndex] = chip->type;
        return faces;
    }
    // A shortcut: Ctrl held while the key is pressed, both let go in the next pass.
    void fCtrlKey(int code) {
        harness->fAt(harness->pass, [this, code] {
            harness->platform.fKeyDown(KEY_CTRL);
            harness->platform.fKeyDown(code);
        });
        harness->fAt(harness->pass + 1, [this, code] {
            harness->platform.fKeyUp(code);
            harness->platform.fKeyUp(KEY_CTRL);
        });
        fRun(3);
    }
    // The next free pair of the deal's own order that keeps the level going (not its special tiles).
    bool fTakePlainPair() {
        const std::vector<MAHJONG_CHIP*>& order = fBoard().dealOrder;
        for (size_t i = 0; i + 1 < order.size(); i += 2) {
            MAHJONG_CHIP *a = order[i], *b = order[i + 1];
            if (a->isspecial || b->isspecial || !MAHJONG_LAYOUT::fIsLegalPair(a, b)) continue;
            const int moves = fBoard().movesMade;
            fClickChip(a);
            fClickChip(b);
            return fBoard().movesMade == moves + 1;
        }
        return false;
    }
    bool fAtRest() {
        return fRunUntil([this] {
            for (const MAHJONG_CHIP* chip : fBoard().chips)
                if (chip->fInFlight()) return false;
            return !fBoard().fShuffling();
        });
    }
    // Replay in the pause menu: the question with its two plates.
    void fAskReplay() {
        MAHJONG_GAME_MANAGER& m = fManager();
        fClick(*m.play->panel->menuButton);
        ASSERT_TRUE(m.play->panel->pauseMenuOpen);
        fClick(*m.play->panel->replayButton);
        ASSERT_TRUE(m.messageBox->choiceMode);
        EXPECT_EQ(m.messageBox->text, m.fText("restartlevel"));
        EXPECT_EQ(m.messageBox->firstWord, m.fText("same_deal"));
        EXPECT_EQ(m.messageBox->secondWord, m.fText("new_deal"));
        ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->slide.active; }));
    }
    // A plate of the replay question clicked: the level is dealt again under its start panel and
    // played once more.
    void fReplayWith(const KC_PUSH_BUTTON& plate) {
        MAHJONG_GAME_MANAGER& m = fManager();
        fClick(plate);
        ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVEL_START_SCREEN && !fStart().slide.active; }));
        ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
        ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible(); })) << "the question has gone";
    }
};

// Each deal is seeded afresh, whatever state the generator was left in: a program starts it at 0
// every time, and before every deal drew its faces from there, so every run dealt the same boards.
TEST_F(PlayAidsGl, EveryDealDrawsAFreshSeed) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Ann"));
    MAHJONG_LEVEL_PLAY& play = *fManager().play;
    std::vector<int> faces[2];
    for (auto& dealt : faces) {
        gRandom->fSetSeed(0);  // as a fresh start of the program leaves it
        ASSERT_EQ(play.fStartLevel(1, 1), 1);
        for (const MAHJONG_CHIP* chip : fBoard().chips) dealt.push_back(chip->type);
    }
    EXPECT_NE(faces[0], faces[1]) << "two starts of the program deal alike";
}

// Replay's same deal deals the faces of the first state again, with the same number; a new deal
// draws another.
TEST_F(PlayAidsGl, ReplayDealsTheSameDealOrANewOne) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Bea"));
    MAHJONG_GAME_MANAGER& m = fManager();

    const std::map<int, int> first = fFaces();
    const uint32_t seed = fBoard().dealSeed;
    EXPECT_TRUE(harness->log.fHasLine("deal " + std::to_string(seed)));
    ASSERT_TRUE(fTakePlainPair());
    ASSERT_NO_FATAL_FAILURE(fAskReplay());
    fCapture("aids_replay_question.png");
    ASSERT_NO_FATAL_FAILURE(fReplayWith(*m.messageBox->firstChoice));
    EXPECT_EQ(fBoard().dealSeed, seed);
    EXPECT_EQ(fFaces(), first) << "the same deal";
    EXPECT_EQ(fBoard().movesMade, 0);

    ASSERT_NO_FATAL_FAILURE(fAskReplay());
    ASSERT_NO_FATAL_FAILURE(fReplayWith(*m.messageBox->secondChoice));
    EXPECT_NE(fBoard().dealSeed, seed);
    EXPECT_NE(fFaces(), first) << "a new deal";
}

// Ctrl+Z takes the pair back, the score with it; Ctrl+Y plays it again as another move. H marks a
// pair and costs the price on the clock; its first use names the price. The panel is looked at in
// both languages.
TEST_F(PlayAidsGl, UndoRedoAndHintFromTheKeysAndThePanelInBothLanguages) {
    for (const std::string language : {"en", "ru"}) {
        SCOPED_TRACE(language);
        if (language == "en") {
            ASSERT_NO_FATAL_FAILURE(fRunToPlay("Cyd"));
        } else {
            fRestartInLanguage(language);
            ASSERT_NO_FATAL_FAILURE(fRunToTitle());
            ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
            fOpenPack(1);
            fOpenLevel(1);
            if (fStart().offerResume) fClick(*fStart().startOverButton);
            ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
        }
        MAHJONG_GAME_MANAGER& m = fManager();
        MAHJONG_GAME_PANEL& panel = *m.play->panel;
        for (const KC_PUSH_BUTTON* aid : {panel.undoButton.get(), panel.redoButton.get(), panel.hintButton.get()})
            EXPECT_NE(aid->sprite->texture, gRender->defaultTexture) << "a forged picture";
        EXPECT_EQ(panel.undoButton->state, BUTTON_CHECKED) << "nothing to take back yet";
        ASSERT_TRUE(fTakePlainPair());
        ASSERT_TRUE(fAtRest());
        const int score = panel.score, moves = fBoard().movesMade;
        ASSERT_GT(score, 0);
        EXPECT_NE(panel.undoButton->state, BUTTON_CHECKED);

        fCtrlKey('Z');
        ASSERT_TRUE(fAtRest());
        EXPECT_EQ(panel.score, 0);
        EXPECT_EQ(fBoard().movesMade, moves) << "the moves never go down";
        EXPECT_EQ(fBoard().history.at, 0u);
        fCtrlKey('Y');
        ASSERT_TRUE(fAtRest());
        EXPECT_EQ(fBoard().movesMade, moves + 1);
        EXPECT_GT(panel.score, 0);

        const float clock = fBoard().elapsedTime;
        fKey('H');
        ASSERT_TRUE(fBoard().hintFirst && fBoard().hintSecond);
        EXPECT_GE(fBoard().elapsedTime, clock + fGetConsts()->hintPrice);
        EXPECT_GT(panel.hintPriceShown, 0.0f);
        EXPECT_EQ(panel.aidWords.priceLine, fToUtf16("+20 ") + m.fText("seconds_short"));
        fCapture(std::string("aids_panel_") + language + ".png");

        // The options with relaxed play, its label and its help line.
        fClick(*panel.menuButton);
        fClick(*panel.optionsButton);
        ASSERT_TRUE(m.optionsShown);
        auto& options = *static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get());
        ASSERT_TRUE(fRunUntil([&] { return !options.slide.active; }));
        fCapture(std::string("aids_options_") + language + ".png");
        // The label between its box and the credits plate, the help line within the panel's rims.
        KC_FONT& words = *m.regularFont;
        const float labelRoom =
            options.credits->node->position.x - 90.0f - (options.relaxedPlay->node.position.x + 30.0f);
        EXPECT_LE(words.fLineWidthExactW(m.fText("relaxed_play").c_str()), labelRoom);
        EXPECT_LE(words.fLineWidthExactW(m.fText("relaxed_help").c_str()), options.panel->width - 60);
        fClick(*options.ok);
        ASSERT_TRUE(fRunUntil([&] { return !m.optionsShown; }));
    }
}

// Relaxed play, switched on in the options, is kept in player.xml; a board left without a pair and
// without its shuffle is then shuffled for free after a notice, instead of lost.
TEST_F(PlayAidsGl, RelaxedPlayTurnsAStuckBoardIntoAFreeShuffle) {
    ASSERT_NO_FATAL_FAILURE(fRunToPlay("Dee"));
    MAHJONG_GAME_MANAGER& m = fManager();
    fClick(*m.play->panel->menuButton);
    fClick(*m.play->panel->optionsButton);
    ASSERT_TRUE(m.optionsShown);
    auto& options = *static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get());
    ASSERT_TRUE(fRunUntil([&] { return !options.slide.active; }));
    EXPECT_FALSE(options.relaxedPlay->fIsChecked()) << "off by default";
    // A check box takes a click once the pointer is over it, as a player's pointer comes to it.
    const KC_VEC3 box = options.relaxedPlay->node.position;
    harness->fAt(harness->pass,
                 [&] { harness->platform.fMouseMove(static_cast<int>(box.x), static_cast<int>(box.y)); });
    fRun(2);
    fClickAt(box.x, box.y);
    EXPECT_TRUE(options.relaxedPlay->fIsChecked());
    fClick(*options.ok);
    ASSERT_TRUE(fRunUntil([&] { return !m.optionsShown; }));
    EXPECT_TRUE(m.player.relaxedPlay);
    pugi::xml_document saved;
    ASSERT_TRUE(saved.load_file(m.player.filePath.c_str()));
    EXPECT_STREQ(saved.child("player").attribute("relaxed_play").value(), "true");

    // The board run out: no tile free, the shuffle spent.
    MAHJONG_LAYOUT& board = fBoard();
    for (MAHJONG_CHIP* chip : board.chips) chip->bFreee = false;
    board.CalcAvailableMoves();
    m.play->panel->bonusButton->fSetState(BUTTON_INERT);
    m.player.fBonus(BONUS_SHUFFLE).charge = 0;
    ASSERT_TRUE(fRunUntil([&] { return m.messageBox->fVisible(); }, 20));
    EXPECT_EQ(m.messageBox->text, m.fText("no_moves_relaxed"));
    ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->slide.active; }));
    fCapture("aids_relaxed_notice_en.png");
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible() && !board.fShuffling(); }));
    EXPECT_TRUE(board.relaxedUsed);
    EXPECT_GT(board.availableMoves, 0);
    EXPECT_EQ(m.currentScreen, GAME_SCREEN);
    EXPECT_FALSE(harness->log.fHasLine("THIS IS THE END!!!!!!!!!"));
}

}  // namespace
