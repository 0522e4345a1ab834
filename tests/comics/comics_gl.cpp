// The opening comic a new player meets after Play, page by page, and the closing comic after the
// career's last level: each is shown once, its seen flag kept in the profile file.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/gui/locman.h"
#include "engine/gui/push_button.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/player_profile.h"
#include "game/screens/comics_screens.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/message_box.h"
#include "game/screens/packs_screen.h"
#include "tests/harness/game_gl_test.h"

namespace KOR {
namespace {

class ComicsGl : public KC_GAME_GL_TEST {
protected:
    ComicsGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) { newcomer = true; }

    MAHJONG_START_COMICS_SCREEN& fComic() {
        return *static_cast<MAHJONG_START_COMICS_SCREEN*>(fManager().fScreen(START_COMICS_SCREEN));
    }
    MAHJONG_END_COMIC_SCREEN& fEndComic() {
        return *static_cast<MAHJONG_END_COMIC_SCREEN*>(fManager().fScreen(END_COMICS_SCREEN));
    }
    // Play on the title; true when the flow passed the opening comic on its way to the packs.
    bool fPlayShowsComic() {
        bool comic = false;
        fClick(*fTitle().play);
        fRunUntil([&] {
            comic = comic || fManager().currentScreen == START_COMICS_SCREEN;
            return comic || (fManager().currentScreen == PACKS_SCREEN && fStill());
        });
        return comic;
    }
    // The page resting: no fade runs and the next button is fully shown.
    void fPageShown() {
        ASSERT_TRUE(fRunUntil(
            [&] { return fStill() && !fComic().fade.active && fAlpha(*fComic().nextButton->sprite) == 255; }));
    }
};

TEST_F(ComicsGl, ANewPlayerReadsTheOpeningComicPageByPageOnce) {
    fRunToTitle();
    fNameFirstPlayer("Ann");
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == START_COMICS_SCREEN; })) << "the name leads to the comic";
    ASSERT_TRUE(fRunUntil([&] { return fStill(); }));
    MAHJONG_START_COMICS_SCREEN& comic = fComic();
    EXPECT_EQ(comic.step, 1);
    // The pieces come one at a time; the next button last, and it ignores clicks until it is shown.
    ASSERT_NE(comic.note, nullptr) << "the greeting's render target";
    fRun(3);
    EXPECT_TRUE(comic.fade.active);
    EXPECT_GT(fAlpha(*comic.pictures[0]), 0);
    EXPECT_EQ(fAlpha(*comic.pictures[2]), 0);
    EXPECT_EQ(fAlpha(*comic.nextButton->sprite), 0);
    fClick(*comic.nextButton);
    EXPECT_FALSE(m.screenFade.active) << "a click before the button shows does nothing";
    fPageShown();
    for (const auto& picture : comic.pictures) EXPECT_EQ(fAlpha(*picture), 255);
    fCapture("comics_page1.png");
    // Enter and Escape do not turn the page.
    fKey(ENTER);
    fKey(ESCAPE);
    EXPECT_EQ(m.currentScreen, START_COMICS_SCREEN);
    EXPECT_FALSE(m.screenFade.active);

    fClick(*comic.nextButton);
    EXPECT_TRUE(m.screenFade.active && m.screenFade.fadeIn) << "the page turns behind the black mask";
    ASSERT_TRUE(fRunUntil([&] { return comic.step == 2 && fStill(); }));
    fPageShown();
    EXPECT_EQ(comic.note, nullptr) << "page one's pictures are given back";
    EXPECT_EQ(fAlpha(*m.blackMask), 0);
    fCapture("comics_page2.png");
    EXPECT_FALSE(m.player.seenStartComics);

    fClick(*comic.nextButton);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
    EXPECT_TRUE(m.player.seenStartComics);
    EXPECT_TRUE(MAHJONG_PLAYER(fPlayerFilePath(), u"").seenStartComics) << "the flag is in the profile file";
    fCapture("comics_then_packs.png");

    // The next run goes straight to the packs.
    fRestartProgram();
    fRunToTitle();
    EXPECT_FALSE(fPlayShowsComic());
    EXPECT_EQ(fManager().currentScreen, PACKS_SCREEN);
}

TEST_F(ComicsGl, TheGreetingFitsItsNoteInEveryLanguage) {
    fRunPlayerLoaded();
    const KC_FONT& font = *fManager().boldFont;
    // The part of the note the words may take, in its own turned frame; a player's name of eleven
    // letters. The screen shrinks a greeting that does not fit: every language's fits at four fifths
    // of the caption's size, so that none is written small.
    constexpr float NOTE_WIDTH = MAHJONG_START_COMICS_SCREEN::NOTE_TEXT_W;
    constexpr float NOTE_HEIGHT = MAHJONG_START_COMICS_SCREEN::NOTE_TEXT_H;
    const float scale = 0.8f * MAHJONG_START_COMICS_SCREEN::CAPTION_SCALE * MAHJONG_START_COMICS_SCREEN::NOTE_SCALE;
    for (int column : {2, 3}) {
        KC_LOCMAN table;
        ASSERT_GT(table.fInit(gLoader->fLoadXml("strings.xml"), 1, column), 0);
        const std::u16string text = fWithPlayerName(fToUtf16(table.fLookup("start_comics_text")), u"Alexandrina");
        size_t lines = 0;
        for (size_t at = 0; at <= text.size(); ++lines) {
            const size_t end = std::min(text.find(u'\n', at), text.size());
            const std::u16string line = text.substr(at, end - at);
            const float width =
                static_cast<float>(font.fLineWidthExactW(line.c_str()) +
                                   MAHJONG_START_COMICS_SCREEN::CAPTION_TRACKING * static_cast<int>(line.size())) *
                scale;
            EXPECT_LE(width, NOTE_WIDTH) << "column " << column << ": " << fToUtf8(line);
            at = end + 1;
        }
        EXPECT_LE(static_cast<float>(lines * font.lineHeight) * scale, NOTE_HEIGHT) << "column " << column;
    }
}

TEST(ComicsText, TheGreetingCarriesTheNameAsTyped) {
    const struct {
        const char16_t *text, *name, *shown;
    } cases[] = {
        {u"Greetings, %ls!\nLight them.", u"Ann", u"Greetings, Ann!\nLight them."},
        {u"Greetings, %ls!", u"%s%n%ls", u"Greetings, %s%n%ls!"},  // a name is never a format
        {u"Well done!", u"Ann", u"Well done!"},
        {u"Браво, %ls!", u"Аня", u"Браво, Аня!"},
    };
    for (const auto& c : cases) EXPECT_EQ(fWithPlayerName(c.text, c.name), c.shown);
}

TEST_F(ComicsGl, TheClosingComicFollowsTheCareersLastLevelOnce) {
    fRunToTitle();
    fNameFirstPlayer("Eve");
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.seenStartComics = true;  // while the title makes way
    fArriveAtPacks();
    fGetConsts()->cheats = true;
    fGetConsts()->unlockRequest = true;  // every level of every pack open
    fRun(2);
    m.fRebuildMenus();
    fRun(1);
    ASSERT_NO_FATAL_FAILURE(fOpenPack(6));
    ASSERT_NO_FATAL_FAILURE(fWinLastLevel());
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == END_COMICS_SCREEN && fStill(); }));
    fCapture("comics_end.png");
    fKey(ENTER);
    EXPECT_EQ(m.currentScreen, END_COMICS_SCREEN) << "only the next button leads on";
    fClick(*fEndComic().nextButton);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == PACKS_SCREEN && !fPacks().slide.active && fStill(); }));
    EXPECT_EQ(m.play, nullptr) << "the board is gone with the career's end";
    EXPECT_TRUE(MAHJONG_PLAYER(fPlayerFilePath(), u"").seenEndComics);

    // Won again, the last level leads to the packs.
    ASSERT_NO_FATAL_FAILURE(fOpenPack(6));
    ASSERT_NO_FATAL_FAILURE(fWinLastLevel());
    bool comic = false;
    ASSERT_TRUE(fRunUntil([&] {
        comic = comic || m.currentScreen == END_COMICS_SCREEN;
        return m.currentScreen == PACKS_SCREEN && fStill();
    }));
    EXPECT_FALSE(comic);
}

}  // namespace
}  // namespace KOR
