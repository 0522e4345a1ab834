// The game in every language it speaks: the one it starts in, the options' choice, which texts,
// fonts and pictures follow a change at once, and what is kept for the next start.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/player_profile.h"
#include "game/play/save_notices.h"
#include "game/screens/credits_panel.h"
#include "game/screens/help_screen.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/levels_screen.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/options_screen.h"
#include "game/screens/own_level_checks.h"
#include "game/screens/store_screen.h"
#include "game/screens/tutorial.h"
#include "game/play/game_panel.h"
#include "game/screens/packs_screen.h"
#include "game/screens/screen_images.h"
#include "tests/harness/game_gl_test.h"
#include "tests/harness/text_layout.h"

namespace {

using KOR::KC_GAME_GL_TEST;

// The locale variables gettext reads, set for a test and put back after it.
class LOCALE_ENVIRONMENT {
public:
    explicit LOCALE_ENVIRONMENT(const std::map<std::string, std::string>& values) {
        for (const char* name : NAMES) {
            if (const char* value = std::getenv(name)) saved[name] = value;
            unsetenv(name);
        }
        for (const auto& [name, value] : values) setenv(name.c_str(), value.c_str(), 1);
    }
    ~LOCALE_ENVIRONMENT() {
        for (const char* name : NAMES) unsetenv(name);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
    }

private:
    static constexpr const char* NAMES[] = {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"};
    std::map<std::string, std::string> saved;
};

class LanguagesGl : public KC_GAME_GL_TEST {
protected:
    LanguagesGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}

    MAHJONG_OPTIONS_SCREEN& fOptions() { return *static_cast<MAHJONG_OPTIONS_SCREEN*>(fManager().optionsOverlay.get()); }
    // The options over the current screen, resting.
    void fOpenOptions() {
        fManager().fShowOptions();
        ASSERT_TRUE(fRunUntil([this] { return !fOptions().slide.active; }));
    }
    // The options' arrow clicked until the language of that code shows.
    void fChooseInOptions(const std::string& code) {
        for (int i = 0; i < 12 && fManager().language != code; ++i) {
            fClick(*fOptions().nextLanguage);
            fRun(2);
        }
        ASSERT_EQ(fManager().language, code);
    }
    bool fResident(const char* picture) {
        const KOR::KC_RESOURCE* record = KOR::gLoader->fFindResource(picture);
        return record && record->loaded;
    }
    std::string fPlayerFile() {
        std::ifstream in(fPlayerFilePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }
};

// A first start follows the system's locale; the region falls back to the language, and a
// language the game does not have leaves English.
TEST_F(LanguagesGl, AFreshProfileSpeaksTheSystemsLanguage) {
    const struct {
        std::map<std::string, std::string> locale;
        const char* code;
        const char16_t* quit;
    } cases[] = {
        {{{"LANG", "de_DE.UTF-8"}}, "de", u"Beenden"},
        {{{"LANG", "fr_CH.UTF-8"}, {"LANGUAGE", "sv:pt"}}, "pt_BR", u"Sair"},
        {{{"LANG", "sv_SE.UTF-8"}}, "en", u"Exit"},
        {{{"LANG", "C.UTF-8"}, {"LANGUAGE", "ja"}}, "en", u"Exit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.code);
        LOCALE_ENVIRONMENT locale(c.locale);
        std::remove(fPlayerFilePath().c_str());
        fRestartInLanguage("");
        ASSERT_NO_FATAL_FAILURE(fRunToTitle());
        EXPECT_EQ(fManager().language, c.code);
        EXPECT_EQ(fManager().fText("quit"), c.quit);
    }
}

// The bold font's letters are spaced alike in every language: its boxes carry the same padding.
TEST_F(LanguagesGl, BoldLettersAreSpacedAlikeInEveryLanguage) {
    for (const char* code : {"en", "ru", "de", "ja"}) {
        SCOPED_TRACE(code);
        fRestartInLanguage(code);
        fRunUntilStarted();
        ASSERT_TRUE(fManager().boldFont);
        EXPECT_EQ(fManager().boldFont->tracking, -3);
    }
}

// The options' choice shows at once: every text, the fonts (the old language's pages let go), the
// credits, the help and the store's title font; it is kept for the player, outlives a run of
// another --lang and comes back at the next start.
TEST_F(LanguagesGl, TheOptionsChoiceShowsAtOnceAndIsKept) {
    LOCALE_ENVIRONMENT locale(std::map<std::string, std::string>{{"LANG", "C.UTF-8"}});
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle("Mei"));
    fRestartInLanguage("");
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_EQ(m.language, "en");
    ASSERT_TRUE(fResident("bold_font_0.png"));
    ASSERT_NO_FATAL_FAILURE(fOpenOptions());
    ASSERT_NO_FATAL_FAILURE(fChooseInOptions("ja"));
    fRun(4);
    fCapture("language_options_ja.png");
    fRun(2);

    EXPECT_EQ(m.fText("options"), u"オプション");
    EXPECT_EQ(m.fText("quit"), u"終了");
    for (KOR::KC_FONT* font : {m.regularFont.get(), m.boldFont.get(), m.boldStrokeFont.get()})
        EXPECT_NE(font->fFindGlyph(u'終'), nullptr);
    EXPECT_TRUE(fResident("bold_font_ja_0.png"));
    EXPECT_TRUE(fResident("regular_font_ja_0.png"));
    EXPECT_FALSE(fResident("bold_font_0.png")) << "the common fonts are not kept beside Japanese";
    EXPECT_FALSE(fResident("regular_font_0.png"));
    EXPECT_EQ(fOptions().creditsPanel->lines, fBuildCreditsLines(m.strings));
    EXPECT_EQ(static_cast<MAHJONG_HELP_SCREEN*>(m.helpOverlay.get())->header, m.fText("help_header_1"));
    auto& store = *static_cast<MAHJONG_STORE_SCREEN*>(m.fScreen(STORE_SCREEN));
    EXPECT_NE(store.bigFont->fFindGlyph(u'シ'), nullptr) << "the store's title font speaks Japanese";
    EXPECT_EQ(m.player.language, "ja");
    EXPECT_NE(fPlayerFile().find("language=\"ja\""), std::string::npos) << "kept at once";

    // Back to English: the Japanese pages go in their turn.
    fClick(*fOptions().previousLanguage);
    fRun(2);
    EXPECT_EQ(m.language, "it");
    EXPECT_FALSE(fResident("bold_font_ja_0.png"));
    EXPECT_TRUE(fResident("bold_font_0.png"));
    ASSERT_NO_FATAL_FAILURE(fChooseInOptions("ja"));
    // Enter is the options' OK once the pointer has left the arrow (on it, Enter would press it).
    harness->fAt(harness->pass, [this] { harness->platform.fMouseMove(fWindowWidth() / 2, 40); });
    fRun(2);
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.optionsShown; }));

    // The next start speaks the player's language; --lang overrides it for one run only.
    fRestartInLanguage("");
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    EXPECT_EQ(fManager().language, "ja");
    EXPECT_EQ(fManager().fText("quit"), u"終了");
    fRestartInLanguage("fr_FR.UTF-8");
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    EXPECT_EQ(fManager().language, "fr");
    fRestartInLanguage("");
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    EXPECT_EQ(fManager().language, "ja");
}

// A language the game does not have, asked on the command line or found in player.xml, is said in
// the log; the player's own or the system's language shows instead.
TEST_F(LanguagesGl, AnUnknownLanguageIsLoggedAndPassedOver) {
    LOCALE_ENVIRONMENT locale(std::map<std::string, std::string>{{"LANG", "de_DE.UTF-8"}});
    fRestartInLanguage("xx");
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    EXPECT_TRUE(harness->log.fHasLine("--lang xx: the game has no such language (en ru de es fr it ja pl pt_BR tr uk zh_CN)"));
    EXPECT_EQ(fManager().language, "de");
    ASSERT_NO_FATAL_FAILURE(fNameFirstPlayer("Ada"));
    fManager().player.language = "klingon";
    ASSERT_EQ(fManager().player.fSave(), 1);
    fRestartInLanguage("");
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    EXPECT_TRUE(harness->log.fHasLine("The player's language klingon is not the game's (en ru de es fr it ja pl pt_BR tr uk zh_CN)"));
    EXPECT_EQ(fManager().language, "de");
}

}  // namespace

namespace {

// The screens a player meets first, walked to through the game in every language: the title, the
// packs and a locked pack's notice, a level's start, play, the tutorial's messages, the pause menu and
// completion, the store, the options, the notices of files that cannot be saved or read and of a
// level with faults (the help pages are the layout suite's, which writes them out in every language
// too). Each is written out as tour_<screen>_<code>.png and its texts are
// checked with the harness's text-layout check: inside the picture they are written on (a plate, a
// panel, a box) or the window, and no character missing from its font.
class LanguageTourGl : public KC_GAME_GL_TEST, public ::testing::WithParamInterface<const char*> {
protected:
    LanguageTourGl() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    void SetUp() override {
        KC_GAME_GL_TEST::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        fRestartInLanguage(GetParam());
    }
    // The frame drawn now, written out and checked against the window and the pictures boxes() names.
    template <class BOXES>
    void fShot(const std::string& screen, BOXES boxes) {
        KOR::KC_TEXT_LAYOUT layout;
        fCapture("tour_" + screen + "_" + GetParam() + ".png", layout);
        layout.fBox("window", 0.0f, 0.0f, static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
        boxes(layout);
        EXPECT_FALSE(layout.fTexts().empty()) << screen << ": no text was drawn";
        for (const std::string& problem : layout.fProblems())
            if (!fNumbersOnly(problem)) ADD_FAILURE() << screen << ": " << problem;
    }
    // The store's prices stand under their buttons, past the dark plates: the same figures in every
    // language, and not the words this suite is about.
    static bool fNumbersOnly(const std::string& problem) {
        const size_t end = problem.find('"', 1);
        return problem[0] == '"' && end > 1 &&
               problem.find_first_not_of("0123456789", 1) == end;
    }
    void fShot(const std::string& screen) {
        fShot(screen, [](KOR::KC_TEXT_LAYOUT&) {});
    }
    static void fMessageBox(KOR::KC_TEXT_LAYOUT& layout, const STORE_MESSAGE_BOX& box) {
        layout.fPictureBoxes("message box", box.back->texture, 24.0f);
    }
};

// The game panel's pieces in the bottom corners, which the tutorial's band runs between.
constexpr float CORNER_PIECES = 124.0f;

const char* const ALL_LANGUAGES[] = {"en", "ru", "de", "fr", "es", "it", "pt_BR", "pl", "uk", "tr", "zh_CN", "ja"};

INSTANTIATE_TEST_SUITE_P(Languages, LanguageTourGl, ::testing::ValuesIn(ALL_LANGUAGES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_P(LanguageTourGl, TheFirstScreensOfTheGame) {
    using KOR::KC_TEXT_LAYOUT;
    MAHJONG_GAME_MANAGER& m = fManager();
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_EQ(m.language, GetParam());
    fShot("title", [this](KC_TEXT_LAYOUT& layout) {
        for (const KOR::KC_PUSH_BUTTON* button : {fTitle().players.get(), fTitle().quit.get()})
            layout.fPictureBoxes("plate", button->sprite->texture, 12.0f);
    });
    ASSERT_NO_FATAL_FAILURE(fNameFirstPlayer("Mei"));
    fArriveAtPacks();
    auto packBoxes = [&](KC_TEXT_LAYOUT& layout) {
        layout.fPictureBoxes("name plate", fPacks().namePlate->texture, 4.0f);
        for (const MAHJONG_PACK_VIEW& view : fPacks().packs) layout.fPictureBoxes("picture", view.picture->texture, 4.0f);
        for (const auto& tab : m.menuPanel->tabs) layout.fPictureBoxes("tab", tab->sprite->texture, 4.0f);
    };
    fShot("packs", packBoxes);
    // A locked pack says what it waits for: the rank, and the last level of the pack before.
    // Pack 2 waits for both, the longest notice.
    fClickAt(MAHJONG_PACKS_SCREEN::SHOWN_X + MAHJONG_PACKS_SCREEN::COLUMN_STEP, MAHJONG_PACKS_SCREEN::FIRST_Y);
    ASSERT_TRUE(fRunUntil([&] { return m.messageBox->fVisible() && !m.messageBox->slide.active; }));
    fShot("locked_pack", [&](KC_TEXT_LAYOUT& layout) { fMessageBox(layout, *m.messageBox); });
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible(); }));
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
    ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
    fShot("level_start", [this](KC_TEXT_LAYOUT& layout) { layout.fPictureBoxes("panel", fStart().panel->texture, 16.0f); });
    ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
    fShot("play");
    // The tutorial's ten messages, each on its band between the game panel's corner pieces (the
    // band is shown as the tutorial shows it; the lessons themselves are the tutorial suite's).
    MAHJONG_TUTORIAL& tutorial = *m.tutorial;
    const float w = static_cast<float>(fWindowWidth()), h = static_cast<float>(fWindowHeight());
    tutorial.active = true;
    tutorial.bandY = MAHJONG_TUTORIAL::SHOWN_AT * h;
    for (int message = 1; message <= MAHJONG_TUTORIAL::MESSAGES; ++message) {
        tutorial.message = message;
        const float half = MAHJONG_TUTORIAL::BAND_LINES * static_cast<float>(m.regularFont->lineHeight) / 2.0f;
        fShot("tutorial" + std::to_string(message), [&](KC_TEXT_LAYOUT& layout) {
            layout.fBox("band", CORNER_PIECES, tutorial.bandY - half - 1.0f, w - CORNER_PIECES,
                        tutorial.bandY + half + 1.0f);
            EXPECT_FALSE(layout.fFind(KOR::fToUtf8(m.fText("tut" + std::to_string(message))).substr(0, 8)).empty())
                << "message " << message << " is drawn";
            EXPECT_TRUE(layout.fFind(KOR::fToUtf8(m.play->panel->dealLine)).empty())
                << "the deal's number, which stands on the band's line, is not drawn over the message";
        });
    }
    tutorial.active = false;
    tutorial.message = 0;
    tutorial.bandY = h + MAHJONG_TUTORIAL::PARKED_BELOW;
    fKey(ESCAPE);
    ASSERT_TRUE(fRunUntil([&] { return m.play->panel->pauseMenuOpen; }));
    fRun(10);
    fShot("pause_menu", [&](KC_TEXT_LAYOUT& layout) {
        const MAHJONG_GAME_PANEL& panel = *m.play->panel;
        for (const auto* plate : {&panel.mainMenuButton, &panel.optionsButton, &panel.replayButton, &panel.tutorialsButton})
            layout.fPictureBoxes("plate", (*plate)->sprite->texture, 2.0f);
    });
    fClickAt(600, 650);
    ASSERT_TRUE(fRunUntil([&] { return !m.play->panel->pauseMenuOpen; }));
    fGetConsts()->cheats = true;
    fKey('U');
    ASSERT_TRUE(fRunUntil([&] {
        if (m.trophyBox->fVisible() && !m.trophyBox->slide.active) fKey(ENTER);
        return m.currentScreen == LEVEL_COMPLETE_SCREEN && !fComplete().slide.active && !m.trophyBox->fVisible();
    }));
    fRun(60);  // the stars lit one by one
    fShot("level_complete",
          [this](KC_TEXT_LAYOUT& layout) { layout.fPictureBoxes("panel", fComplete().panel->texture, 16.0f); });
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == LEVELS_SCREEN && !fLevels().slide.active && fStill(); }));
    m.menuPanel->fFinishAward();
    fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::STORE_TAB]);
    auto& store = *static_cast<MAHJONG_STORE_SCREEN*>(m.fScreen(STORE_SCREEN));
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == STORE_SCREEN && !store.slide.active && fStill(); }));
    if (fRunUntil([&] { return m.messageBox->fVisible() && !m.messageBox->slide.active; }, 40)) {
        fShot("store_welcome", [&](KC_TEXT_LAYOUT& layout) { fMessageBox(layout, *m.messageBox); });
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return !m.messageBox->fVisible(); }));
    }
    fShot("store", [&](KC_TEXT_LAYOUT& layout) { layout.fPictureBoxes("column", store.plate->texture, 2.0f); });
    m.fShowOptions();
    ASSERT_TRUE(fRunUntil([&] { return !static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get())->slide.active; }));
    fShot("options", [&](KC_TEXT_LAYOUT& layout) {
        auto& options = *static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get());
        layout.fPictureBoxes("panel", options.panel->texture, 20.0f);
        layout.fPictureBoxes("credits button", options.credits->sprite->texture, 4.0f);
    });
    fKey(ENTER);
    ASSERT_TRUE(fRunUntil([&] { return !m.optionsShown; }));
    // What the game says of the player's files it cannot save or read (with a long folder and
    // cause), the question first, and of a level file with faults. Last: the player plays on unsaved.
    const std::string folder = "/home/mei/.local/share/Quillwork/Amberfall";
    fSaveNotices().fSaveFailed(folder + "/player.xml", "rename player.xml: No space left on device");
    fSaveNotices().fSetAside(folder + "/player.xml.unreadable-2");
    fSaveNotices().fCannotSave(folder + "/player.xml", "mkdir: Permission denied");
    for (const char* notice : {"save_impossible", "save_failed", "profile_kept_as"}) {
        ASSERT_TRUE(fRunUntil([&] { return m.noticeBox->fVisible() && !m.noticeBox->slide.active; })) << notice;
        EXPECT_EQ(m.noticeBox->text.rfind(m.fText(notice), 0), 0u) << notice;
        fShot(notice, [&](KC_TEXT_LAYOUT& layout) { fMessageBox(layout, *m.noticeBox); });
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return !m.noticeBox->fVisible(); }));
    }
    fShowLevelWarnings(m, "/home/mei/levels/garden.xml", {"odd tile count 143", "specsTotal 9 beyond 6 candidates"});
    ASSERT_TRUE(fRunUntil([&] { return m.messageBox->fVisible() && !m.messageBox->slide.active; }));
    fShot("level_faults", [&](KC_TEXT_LAYOUT& layout) { fMessageBox(layout, *m.messageBox); });
}

}  // namespace
