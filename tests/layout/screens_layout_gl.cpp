// The screens as a player sees them, in every language of the game: each is walked to through the
// real game, drawn, written to the working folder as layout_<screen>_<code>.png, and its texts are
// checked with the harness's text-layout check (tests/harness/text_layout.h): every text inside the
// box it is drawn in and nothing cut off by the window. The boxes are the screen's own pictures
// (panels, plates, buttons) as the frame drew them, and the window for texts written on a backdrop.
// Beside that each screen's own fault is checked: where a picture and its words stand, how rows
// are spaced, where a label sits on its button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/gui/gui_textbox.h"
#include "engine/gui/push_button.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/editor/editor_menu.h"
#include "game/editor/editor_text.h"
#include "game/editor/level_editor.h"
#include "game/play/consts.h"
#include "game/screens/awards.h"
#include "game/screens/comics_screens.h"
#include "game/screens/credits_panel.h"
#include "game/screens/daily_panel.h"
#include "game/screens/editor_screen.h"
#include "game/screens/free_play_screen.h"
#include "game/screens/help_screen.h"
#include "game/screens/level_complete_screen.h"
#include "game/screens/level_start_screen.h"
#include "game/screens/intro.h"
#include "game/screens/menu_panel.h"
#include "game/screens/message_box.h"
#include "game/screens/options_screen.h"
#include "game/screens/records_screen.h"
#include "game/screens/title_screen.h"
#include "game/screens/screen_images.h"
#include "game/play/calendar.h"
#include "game/play/daily.h"
#include "game/play/free_play.h"
#include "game/play/text_fill.h"
#include "game/play/trophies.h"
#include "game/screens/trophies_screen.h"
#include "tests/harness/game_gl_test.h"

namespace {

using namespace KOR;

// Every language of the game, by its catalogue's code.
const char* const LANGUAGES[] = {"en", "ru", "de", "fr", "es", "it", "pt_BR", "pl", "uk", "tr", "zh_CN", "ja"};

float fWidth(const KC_DRAW_BOX& b) { return b.x1 - b.x0; }
bool fOverlap(const KC_DRAW_BOX& a, const KC_DRAW_BOX& b) {
    return a.x0 < b.x1 && b.x0 < a.x1 && a.y0 < b.y1 && b.y0 < a.y1;
}

class SCREEN_LAYOUT : public KC_GAME_GL_TEST, public ::testing::WithParamInterface<const char*> {
protected:
    SCREEN_LAYOUT() : KC_GAME_GL_TEST(SETTLE_MS, SETTLE_FPS) {}
    void SetUp() override {
        KC_GAME_GL_TEST::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        if (std::string(GetParam()) != "en") fRestartInLanguage(GetParam());
    }
    bool fCyrillic() const { return std::string(GetParam()) == "ru" || std::string(GetParam()) == "uk"; }
    std::string fShot(const std::string& screen) const { return "layout_" + screen + "_" + GetParam() + ".png"; }
    // A picture's texture as the loader shares it, to find its quads in a frame.
    const KC_TEXTURE* fPicture(const char* name) {
        KC_TEXTURE* texture = gLoader->fSubscribeImage(name);
        gLoader->fUnscribeImage(texture);
        EXPECT_NE(texture, gRender->defaultTexture) << name;
        return texture;
    }
    // The frame drawn now, watched: written out, and its texts checked against the window and the
    // boxes boxes() names in it.
    template <class BOXES>
    void fCheck(const std::string& screen, KC_TEXT_LAYOUT& layout, BOXES boxes) {
        fCapture(fShot(screen), layout);
        layout.fBox("window", 0.0f, 0.0f, static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
        boxes();
        fExpectLaidOut(layout, screen);
    }
    const KC_TEXT_LAYOUT::TEXT* fOnly(const KC_TEXT_LAYOUT& layout, const std::u16string& text) {
        const std::vector<const KC_TEXT_LAYOUT::TEXT*> found = layout.fFind(fToUtf8(text));
        EXPECT_FALSE(found.empty()) << fToUtf8(text) << " is not drawn";
        return found.empty() ? nullptr : found.front();
    }
    // A long name in the player's alphabet (the name box takes only letters the fonts carry).
    const char* fLongName() const { return fCyrillic() ? "Александра" : "Alexandrina"; }
    void fToPacks() { ASSERT_NO_FATAL_FAILURE(fNewPlayerToPacks(fLongName())); }
};

INSTANTIATE_TEST_SUITE_P(Languages, SCREEN_LAYOUT, ::testing::ValuesIn(LANGUAGES),
                         [](const ::testing::TestParamInfo<const char*>& info) { return std::string(info.param); });

TEST_P(SCREEN_LAYOUT, TheLoadingPercentStandsCentredUnderTheTitle) {
    // The title with the percentage shows when the loading outlasts the splashes: the intro is
    // moved past them while the loading still runs.
    ASSERT_NO_FATAL_FAILURE(fRunPlayerLoaded());
    ASSERT_NE(gGame.intro, nullptr);
    ASSERT_LT(gGame.loadingPercent, 100);
    gGame.intro->clock = MAHJONG_INTRO::RUN_TIME + 0.05f;
    KC_TEXT_LAYOUT layout;
    fCheck("loading", layout, [] {});
    const auto found = layout.fFind("%");
    ASSERT_FALSE(found.empty()) << "the intro shows its percentage";
    const float middle = (found.front()->box.x0 + found.front()->box.x1) / 2.0f;
    EXPECT_NEAR(middle, fWindowWidth() / 2.0f, 12.0f) << "was about 90 pixels right of the middle";
}

TEST_P(SCREEN_LAYOUT, TheMenuTabsLabelsSitInTheMiddleOfTheirButtons) {
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MAHJONG_MENU_PANEL& panel = *fManager().menuPanel;
    KC_TEXT_LAYOUT layout;
    const char* keys[MAHJONG_MENU_PANEL::TABS] = {"career", "trophies", "options", "help", "store", "records"};
    fCheck("menu_tabs", layout, [&] {
        for (const auto& tab : panel.tabs) layout.fPictureBoxes("tab", tab->sprite->texture, 4.0f);
    });
    for (int tab = 0; tab < MAHJONG_MENU_PANEL::TABS; ++tab) {
        SCOPED_TRACE(keys[tab]);
        const KC_TEXT_LAYOUT::TEXT* label = fOnly(layout, fManager().fText(keys[tab]));
        if (!label) continue;
        // The letters' middle: the glyph boxes hold the line's full height, ascent and descent.
        const float middle = (label->box.y0 + label->box.y1) / 2.0f;
        EXPECT_NEAR(middle, panel.tabs[tab]->node->position.y, 4.0f) << "not in the top half of the button";
    }
}

TEST_P(SCREEN_LAYOUT, FreePlayAndTheRecordsKeepTheirWordsOnTheirCardsAndInTheirColumns) {
    // Records on every line a screen can show: a layout won and a daily history of wins and a loss.
    ASSERT_NO_FATAL_FAILURE(fNamedPlayerOnTitle(fLongName()));
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.layoutRecords[fCareerEntryId(1, 1)] = {12, 9, 3599, 123456, 108};
    m.player.levelRecords[0][0] = {7, 5, 95, 23456, 18};
    m.player.levelRecords[0][1] = {2, 0, 0, 0, 0};
    const int today = fDayNumber(fToday());
    for (int day = today - 9; day < today; ++day) m.player.daily.days.push_back({day, day != today - 4, 2, {60, 900, 30}});
    m.player.daily.bestStreak = 5;
    fClick(*fTitle().freePlay);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == FREE_PLAY_SCREEN && fStill(); }, 600));
    auto& free = *static_cast<MAHJONG_FREE_PLAY_SCREEN*>(m.fScreen(FREE_PLAY_SCREEN));
    {
        KC_TEXT_LAYOUT layout;
        fCheck("free_play", layout, [&] {
            layout.fPictureBoxes("card", free.cards[0]->sprite->texture, 6.0f);
            layout.fPictureBoxes("plate", free.plates[0]->sprite->texture, 4.0f);
            layout.fPictureBoxes("daily", free.daily->back->texture, 10.0f);
        });
        // The card's records stand right of its name, inside the card.
        const KC_TEXT_LAYOUT::TEXT* won = fOnly(layout, fFillText(m.fText("free_won"), {u"9", u"12"}));
        if (won) EXPECT_LE(won->box.x1, MAHJONG_FREE_PLAY_SCREEN::LIST_X + MAHJONG_FREE_PLAY_SCREEN::CARD_WIDTH / 2.0f);
        // The day's state stands above the play plate (a wrapped second line once ran into it).
        const KC_TEXT_LAYOUT::TEXT* state = fOnly(layout, m.fText("daily_open"));
        for (const auto& quad : layout.fQuads())
            if (state && quad.texture == free.daily->play->sprite->texture) EXPECT_FALSE(fOverlap(state->box, quad.box));
    }
    {
        // The pack with the longest name in some languages, and a two-figure level.
        free.daily->deal.pack = 3;
        free.daily->deal.level = 20;
        KC_TEXT_LAYOUT layout;
        fCheck("free_play_daily", layout, [&] { layout.fPictureBoxes("daily", free.daily->back->texture, 10.0f); });
    }
    fKey(KEY_ESCAPE);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == TITLE_SCREEN && fStill(); }, 600));
    fRun(30);  // the title's panel rises back
    ASSERT_NO_FATAL_FAILURE(fContinueToPacks());
    fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::RECORDS_TAB]);
    auto& records = *static_cast<MAHJONG_RECORDS_SCREEN*>(m.fScreen(RECORDS_SCREEN));
    ASSERT_TRUE(fRunUntil([&] {
        return m.currentScreen == RECORDS_SCREEN && !records.slide.active && !m.menuPanelSlide.active && fStill();
    }));
    KC_TEXT_LAYOUT layout;
    fCheck("records", layout, [&] {
        layout.fBox("page", MAHJONG_RECORDS_SCREEN::PLATE_LEFT, MAHJONG_RECORDS_SCREEN::PLATE_TOP,
                    MAHJONG_RECORDS_SCREEN::PLATE_RIGHT, MAHJONG_RECORDS_SCREEN::PLATE_BOTTOM);
    });
    // The column headers do not run into each other.
    std::vector<KC_DRAW_BOX> headers;
    const char* const columns[] = {"records_level", "records_col_won", "records_col_time", "records_col_score",
                                   "records_col_moves"};
    for (const char* key : columns)
        for (const KC_TEXT_LAYOUT::TEXT* text : layout.fFind(fToUtf8(m.fText(key))))
            if (text->text == m.fText(key)) headers.push_back(text->box);
    ASSERT_EQ(headers.size(), 5u);
    for (size_t i = 1; i < headers.size(); ++i) EXPECT_LT(headers[i - 1].x1 + 8.0f, headers[i].x0) << columns[i];
}

TEST_P(SCREEN_LAYOUT, ANewBestStandsInsideTheLevelCompletePanelBesideNext) {
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MAHJONG_GAME_MANAGER& m = fManager();
    fReturningPlayer();
    m.player.levelRecords[0][0] = {1, 1, 3599, 1, 999};  // an earlier slow win: this one beats it
    fGetConsts()->cheats = true;
    ASSERT_NO_FATAL_FAILURE(fOpenPack(1));
    ASSERT_NO_FATAL_FAILURE(fOpenLevel(1));
    ASSERT_NO_FATAL_FAILURE(fPlay(*fStart().startButton));
    fKey('U');
    ASSERT_TRUE(fRunUntil([&] {
        if (m.trophyBox->fVisible() && !m.trophyBox->slide.active) fKey(KEY_ENTER);
        return m.currentScreen == LEVEL_COMPLETE_SCREEN && !fComplete().slide.active && !m.trophyBox->fVisible();
    }));
    EXPECT_TRUE(fComplete().newBest.time);
    KC_TEXT_LAYOUT layout;
    fCheck("level_complete_best", layout,
           [&] { layout.fPictureBoxes("panel", fComplete().panel->texture, 4.0f); });
    // Beside Next on the deal's line, clear of the button.
    const KC_TEXT_LAYOUT::TEXT* best = fOnly(layout, m.fText("new_best_time"));
    ASSERT_NE(best, nullptr);
    bool beside = false;
    for (const KC_TEXT_LAYOUT::TEXT* deal : layout.fFind(fToUtf8(m.fText("deal"))))
        beside = beside || std::abs(deal->box.y0 - best->box.y0) < 2.0f;
    EXPECT_TRUE(beside) << "on the deal's line";
    for (const auto& quad : layout.fQuads())
        if (quad.texture == fComplete().nextButton->sprite->texture)
            EXPECT_FALSE(fOverlap(quad.box, best->box));
}

TEST_P(SCREEN_LAYOUT, TheAwardBoxShowsTheTrophyBesideItsWords) {
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MAHJONG_GAME_MANAGER& m = fManager();
    for (int id : {24, 26, 12}) {
        SCOPED_TRACE(id);
        m.fAwardTrophy(id);
        ASSERT_TRUE(fRunUntil([&] { return m.trophyBox->fVisible() && !m.trophyBox->slide.active; }));
        KC_TEXT_LAYOUT layout;
        fCheck("award_box_" + std::to_string(id), layout,
               [&] { layout.fPictureBoxes("message box", fPicture("Message_back.png"), 24.0f); });
        ASSERT_NE(m.pendingTrophy, nullptr);
        KC_DRAW_BOX picture{};
        int boxDrawn = 0;
        for (const auto& quad : layout.fQuads()) {
            if (quad.texture == m.pendingTrophy->sprite->texture) picture = quad.box;
            if (quad.texture == m.trophyBox->back->texture) boxDrawn = quad.order;
        }
        ASSERT_GT(fWidth(picture), 0.0f) << "the trophy is drawn";
        // The box's own words, drawn over it, stand beside the picture.
        for (const auto& text : layout.fTexts()) {
            if (text.order < boxDrawn) continue;
            for (const KC_DRAW_BOX& glyph : text.glyphs)
                EXPECT_FALSE(fOverlap(glyph, picture)) << "\"" << fToUtf8(text.text) << "\" is drawn across the trophy";
        }
        EXPECT_FALSE(layout.fFind(fToUtf8(m.pendingTrophy->title.substr(0, 4))).empty()) << "the title is shown";
        fKey(ENTER);
        ASSERT_TRUE(fRunUntil([&] { return !m.trophyBox->fVisible(); }));
    }
}

TEST_P(SCREEN_LAYOUT, TrophiesPagesKeepTheirWordsOnTheirPlatesUnderTheTitle) {
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MAHJONG_GAME_MANAGER& m = fManager();
    m.player.trophies = {3, 8, 9, 12, 13, 14, 17, 20, 26};
    m.fRebuildMenus();
    fClick(*m.menuPanel->tabs[MAHJONG_MENU_PANEL::TROPHIES_TAB]);
    auto* shelf = static_cast<MAHJONG_TROPHIES_SCREEN*>(m.fScreen(TROPHIES_SCREEN));
    ASSERT_TRUE(fRunUntil([&] {
        return m.currentScreen == TROPHIES_SCREEN && !shelf->slide.active && !m.menuPanelSlide.active && fStill();
    }));
    std::vector<float> pageOne;
    for (int page = 1; page <= SHELF_PAGES; ++page) {
        SCOPED_TRACE(page);
        KC_TEXT_LAYOUT layout;
        fCheck("trophies_page" + std::to_string(page), layout,
               [&] { layout.fPictureBoxes("plate", shelf->plate->texture, 2.0f); });
        // The plates stand under the screen's title band and inside the window.
        std::vector<float> places;
        for (const auto& quad : layout.fQuads())
            if (quad.texture == shelf->plate->texture && fWidth(quad.box) < fWindowWidth() / 2.0f) {
                EXPECT_GE(quad.box.y0, 96.0f) << "a card runs into the title";
                places.push_back(quad.box.x0);
            }
        EXPECT_EQ(places.size(), page < SHELF_PAGES ? 6u : 2u) << "six cards a page, two on the last";
        std::sort(places.begin(), places.end());
        if (page == 1) {
            pageOne = places;
        } else if (places.size() == pageOne.size()) {
            // The same columns as page 1's: the pages line up.
            for (size_t i = 0; i < places.size(); ++i) EXPECT_NEAR(places[i], pageOne[i], 1.0f) << i;
        } else if (places.size() == 2u && !pageOne.empty()) {
            // The last page's one row: its left and right columns.
            EXPECT_NEAR(places.front(), pageOne.front(), 1.0f);
            EXPECT_NEAR(places.back(), pageOne.back(), 1.0f);
        }
        if (page < SHELF_PAGES) {
            fClick(*shelf->forwardButton);
            ASSERT_TRUE(fRunUntil([&] { return !shelf->slide.active; }));
        }
    }
}

TEST_P(SCREEN_LAYOUT, HelpPagesStandTheirRowsEvenlyUnderTheHeader) {
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MAHJONG_GAME_MANAGER& m = fManager();
    m.fShowHelp();
    auto& help = *static_cast<MAHJONG_HELP_SCREEN*>(m.helpOverlay.get());
    ASSERT_TRUE(fRunUntil([&] { return !help.slide.active && fStill(); }));
    for (int page = 1; page <= MAHJONG_HELP_SCREEN::PAGES; ++page) {
        SCOPED_TRACE(page);
        KC_TEXT_LAYOUT layout;
        fCheck("help_page" + std::to_string(page), layout,
               [&] { layout.fPictureBoxes("panel", help.panel->texture, 16.0f); });
        // The header, the rows' texts, the page label, top to bottom: no band is left empty.
        std::vector<KC_DRAW_BOX> boxes;
        for (const auto& text : layout.fTexts())
            if (fWidth(text.box) > 30.0f && !layout.fHidden(text)) boxes.push_back(text.box);
        std::sort(boxes.begin(), boxes.end(), [](const KC_DRAW_BOX& a, const KC_DRAW_BOX& b) { return a.y0 < b.y0; });
        ASSERT_GE(boxes.size(), 3u);
        for (size_t i = 1; i + 1 < boxes.size(); ++i)
            EXPECT_LT(boxes[i].y0 - boxes[i - 1].y1, 100.0f) << "an empty band above text " << i;
        // The page label stands clear of its arrows.
        const KC_TEXT_LAYOUT::TEXT* label = fOnly(layout, m.fText("page"));
        for (const auto& quad : layout.fQuads()) {
            if (!label || (quad.texture != help.next->sprite->texture && quad.texture != help.previous->sprite->texture))
                continue;
            EXPECT_FALSE(fOverlap(label->box, quad.box)) << "the page label runs under an arrow";
        }
        if (page == 2) {
            // The bonus and the special example are tiles with faces, not blank bodies.
            int faces = 0;
            for (const auto& quad : layout.fQuads())
                if (quad.texture == help.pictures[4]->texture) ++faces;
            EXPECT_GE(faces, 4) << "two bodies and two faces";
        }
        if (page < MAHJONG_HELP_SCREEN::PAGES) fClick(*help.next);
    }
}

TEST_P(SCREEN_LAYOUT, CreditsStandInsideTheirFrameWithOkInside) {
    ASSERT_NO_FATAL_FAILURE(fToPacks());
    MAHJONG_GAME_MANAGER& m = fManager();
    m.fShowOptions();
    auto& options = *static_cast<MAHJONG_OPTIONS_SCREEN*>(m.optionsOverlay.get());
    ASSERT_TRUE(fRunUntil([&] { return !options.slide.active && fStill(); }));
    KC_TEXT_LAYOUT optionsLayout;
    fCheck("options", optionsLayout, [&] {
        optionsLayout.fPictureBoxes("panel", options.panel->texture, 20.0f);
        optionsLayout.fPictureBoxes("credits button", options.credits->sprite->texture, 4.0f);
    });
    fClick(*options.credits);
    MAHJONG_CREDITS_PANEL& credits = *options.creditsPanel;
    ASSERT_TRUE(fRunUntil([&] { return !credits.slide.active; }));
    KC_TEXT_LAYOUT layout;
    // Inside the frame's gold border.
    fCheck("credits", layout, [&] { layout.fPictureBoxes("panel", credits.back->texture, 16.0f); });
    KC_DRAW_BOX panel{}, ok{};
    int panelOrder = 0;
    for (const auto& quad : layout.fQuads()) {
        if (quad.texture == credits.back->texture) panel = quad.box, panelOrder = quad.order;
        if (quad.texture == credits.ok->sprite->texture) ok = quad.box;
    }
    ASSERT_GT(fWidth(panel), 0.0f);
    ASSERT_GT(fWidth(ok), 0.0f);
    EXPECT_GE(ok.x0, panel.x0 + 16.0f) << "OK sits on the frame's corner";
    EXPECT_LE(ok.y1, panel.y1 - 16.0f);
    // The first line clear of the top border, by more than a line (the options' texts lie under the
    // panel).
    float top = panel.y1;
    for (const auto& text : layout.fTexts())
        if (text.order > panelOrder && text.box.y0 > panel.y0) top = std::min(top, text.box.y0);
    EXPECT_GE(top, panel.y0 + 40.0f) << "the first line touches the top border";
}

TEST_P(SCREEN_LAYOUT, TheOpeningGreetingLiesOnItsNoteClearOfItsEdges) {
    newcomer = true;
    ASSERT_NO_FATAL_FAILURE(fRunToTitle());
    ASSERT_NO_FATAL_FAILURE(fNameFirstPlayer(fLongName()));
    MAHJONG_GAME_MANAGER& m = fManager();
    // The greeting is written into its picture once, when the page is built: watched from Play on.
    KC_TEXT_LAYOUT greeting;
    greeting.fStart(static_cast<float>(fWindowWidth()), static_cast<float>(fWindowHeight()));
    fClick(*fTitle().play);
    ASSERT_TRUE(fRunUntil([&] { return m.currentScreen == START_COMICS_SCREEN; }));
    auto& comic = *static_cast<MAHJONG_START_COMICS_SCREEN*>(m.fScreen(START_COMICS_SCREEN));
    ASSERT_TRUE(fRunUntil([&] { return fStill() && !comic.fade.active && fAlpha(*comic.nextButton->sprite) == 255; }));
    greeting.fStop();
    // Found by its last words: some languages open with the player's name.
    const std::u16string& words = m.fText("start_comics_text");
    const auto found = greeting.fFind(fToUtf8(words.substr(words.size() - 5)));
    ASSERT_FALSE(found.empty()) << "the greeting is written";
    // Its glyphs, from the picture they are written in to the screen through the turned note, and
    // into the note's own frame: inside the part of the note the words may take.
    using COMIC = MAHJONG_START_COMICS_SCREEN;
    const KC_SPRITE& note = *comic.note;
    const float c = std::cos(COMIC::NOTE_ANGLE), s = std::sin(COMIC::NOTE_ANGLE);
    const float pivotX = note.node->pivot.x, pivotY = note.node->pivot.y, scale = note.node->scale.x;
    for (const KC_DRAW_BOX& glyph : found.front()->glyphs)
        for (float gx : {glyph.x0 + 1.5f, glyph.x1 - 1.5f})
            for (float gy : {glyph.y0 + 2.0f, glyph.y1 - 2.0f}) {
                const float dx = (gx - pivotX) * scale, dy = (gy - pivotY) * scale;
                const float sx = note.node->position.x + c * dx - s * dy, sy = note.node->position.y + s * dx + c * dy;
                const float lx = c * (sx - COMIC::NOTE_X) + s * (sy - COMIC::NOTE_Y);
                const float ly = -s * (sx - COMIC::NOTE_X) + c * (sy - COMIC::NOTE_Y) + COMIC::NOTE_TEXT_UP;
                EXPECT_LE(std::fabs(lx), COMIC::NOTE_TEXT_W / 2.0f + 1.0f) << "off the note's side at " << sx;
                EXPECT_LE(std::fabs(ly), COMIC::NOTE_TEXT_H / 2.0f + 1.0f) << "into the blossoms or the seal at " << sy;
            }
    fCapture(fShot("opening_comic"));
}

TEST_P(SCREEN_LAYOUT, TheEditorKeepsItsWordsInTheirBoxesAndClearOfTheBoard) {
    gGame.request.editor = true;
    gGame.request.editorLevel = "pk3lv7";
    ASSERT_NO_FATAL_FAILURE(fRunUntilStarted());
    ASSERT_EQ(fManager().currentScreen, EDITOR_SCREEN);
    ASSERT_TRUE(fRunUntil([this] { return fStill(); }));
    MAHJONG_LEVEL_EDITOR& editor = *static_cast<MAHJONG_EDITOR_SCREEN*>(fManager().fScreen(EDITOR_SCREEN))->editor;
    MAHJONG_EDITOR_MENU& menu = *editor.menu;
    const KC_TEXTURE* plate = fPicture("data/editor/ plate.png");
    const KC_TEXTURE* field = fPicture("data/editor/ textbox.png");
    const auto boxes = [&](KC_TEXT_LAYOUT& layout) {
        return [&] {
            // The parchment column inside its red edge, the plates, the text fields.
            layout.fBox("column", 0.0f, 0.0f, 156.0f, static_cast<float>(fWindowHeight()));
            layout.fPictureBoxes("plate", plate, 1.0f);
            layout.fPictureBoxes("field", field, 1.0f);
        };
    };
    // The whole board area is in sight: the column and the bar end before it.
    const MAHJONG_LAYOUT& board = *editor.layout;
    EXPECT_GE(board.origin.x, MAHJONG_EDITOR_MENU::COLUMN_RIGHT);
    EXPECT_GE(board.origin.y, MAHJONG_EDITOR_MENU::BAR_BOTTOM);
    // A long name in the box, and a refusal notice whose path must wrap.
    std::string name;
    for (int i = 0; i < 30; ++i) name += fCyrillic() ? "Ж" : "W";
    menu.fSetName(name);
    editor.status = editor.status + " /a/long/path/to/the/designer's/levels/folder/where/every/level/is/kept/name.xml";
    KC_TEXT_LAYOUT plain;
    fCheck("editor", plain, boxes(plain));
    // A tooltip over Save, then the test report over the board.
    harness->fAt(harness->pass, [&] {
        harness->platform.fMouseMove(static_cast<int>(menu.save->node->position.x),
                                     static_cast<int>(menu.save->node->position.y));
    });
    fRun(20);
    KC_TEXT_LAYOUT tip;
    fCheck("editor_tooltip", tip, boxes(tip));
    EXPECT_FALSE(tip.fFind(fToUtf8(fToUtf16(editor.text->fText("editor_tip_save")).substr(0, 6))).empty())
        << "Save says what it does";
    harness->fAt(harness->pass, [&] { harness->platform.fMouseMove(600, 650); });
    fRun(2);
    fKey(KEY_F5);
    ASSERT_TRUE(editor.reportShown);
    KC_TEXT_LAYOUT report;
    fCheck("editor_report", report, boxes(report));
    fKey(KEY_F5);
    fClick(*menu.paletteButton);
    ASSERT_TRUE(menu.paletteOpen);
    KC_TEXT_LAYOUT palette;
    fCheck("editor_palette", palette, boxes(palette));
    // The open palette covers no line under the board.
    KC_DRAW_BOX bubble{};
    for (const auto& quad : palette.fQuads())
        if (quad.texture == menu.bubble->texture) bubble = quad.box;
    for (const auto& text : palette.fTexts()) {
        if (text.box.y0 < 680.0f) continue;
        EXPECT_FALSE(fOverlap(text.box, bubble)) << fToUtf8(text.text);
    }
}

}  // namespace
