// The forged menu art composed into the screens of the career through the real GL backend, at the
// positions the screens use, with the game's fonts and the string table in English and in Russian:
// the title with its buttons, the players list, the packs and the levels under the menu panel, the
// level-start and level-complete panels, the options, help pages 1 and 3, the credits, and the
// message box as a notice and as a question. Each is written to the working folder as
// art_menu_<screen>_<en|ru>.png for a look, and checked: no picture is the default texture, the
// window is covered, and every text fits the plate or panel it is written on.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/gui/locman.h"
#include "engine/gui/mahjong_slider.h"
#include "engine/gui/progress_bar.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/pack_keys.h"
#include "tests/harness/forged_gl_test.h"

using namespace KOR;

namespace {

constexpr float W = 1024, H = 768;
constexpr uint32_t GOLDEN = 0xFFFFDF8C;  // consts.xml golden_color
constexpr uint32_t MONEY = 0xFFF6CF5A;   // consts.xml money_color
// fShoot counts pixels of exactly this value as uncovered, so no picture should contain opaque
// pure magenta.
constexpr uint32_t CLEAR = 0xFFFF00FF;

// Menu panel column, shown at x 0.
constexpr float PANEL_AXIS = 135;

// Screens are composed in two phases. The helpers build sprites, measure texts at once and append
// a closure to draws; fShoot then runs the closures inside one frame, reads it back and empties
// the queue. The closures hold raw pointers into sprites, sliders and fonts, so those owners must
// outlive the queue. Each test calls fLanguage first, because the texts and fonts come from it.
class MenuScreensGl : public KC_FORGED_GL_TEST {
protected:
    void SetUp() override {
        KC_FORGED_GL_TEST::SetUp();
        // A fatal failure in the base SetUp does not leave this function by itself, hence the test
        // before render is used.
        if (IsSkipped() || HasFatalFailure()) return;
        render->fSetClearColor(CLEAR);
        for (const char* pack : {"XML/config", "data/tiles", "data/fonts", "data/btns", "data/surfaces"})
            ASSERT_EQ(fAddPasswordPack(pack), 1) << pack;
        strings = loader.fLoadXml("strings.xml");
        ASSERT_NE(strings, nullptr);
    }
    void TearDown() override {
        // The queue goes first, since its closures point at the fonts cleared next.
        fClear();
        fonts.clear();
        KC_FORGED_GL_TEST::TearDown();
    }

    // The string table and the three fonts of the language column (2 English, 3 Russian).
    void fLanguage(int column) {
        language = column == 2 ? "en" : "ru";
        ASSERT_GT(texts.fInit(strings, 1, column), 100);
        // Destroys the fonts of the previous language, so no text may still be queued when the
        // language changes. The tests meet this by ending each language with fShoot or fClear.
        fonts.clear();
        // The table itself names the font description and page, so each language column can bring
        // its own font files. The returned pointer stays valid while fonts grows, because the
        // vector moves only the owning pointers.
        const auto font = [&](const char* description, const char* page, int tracking) {
            auto f = std::make_unique<KC_FONT>();
            EXPECT_EQ(f->fInitFromDocument(loader.fLoadXml(texts.fLookup(description)),
                                           fImage(texts.fLookup(page).c_str()), 600),
                      0);
            f->fSetTracking(tracking);
            f->fSetColor(GOLDEN);
            fonts.push_back(std::move(f));
            return fonts.back().get();
        };
        regular = font("regular_font_fnt", "regular_font_png", -8);
        const std::string quit = texts.fLookup("quit");
        // The tracking follows the table's word for quit and not the column number: "Exit" or
        // "Выход" gives -3, any other word -6. Rewording that one entry therefore also changes the
        // spacing of the bold texts.
        bold = font("bold_font_fnt", "bold_font_png", quit == "Exit" || quit == "Выход" ? -3 : -6);
        outlined = font("bold_font_fnt", "bold_font_stroke_png", -3);
    }

    KC_TEXTURE* fImage(const char* name) {
        KC_TEXTURE* texture = loader.fSubscribeImage(name);
        // A non-fatal check, so the remaining pictures are still reported and the screen is still
        // written for a look.
        EXPECT_NE(texture, render->defaultTexture) << name << " is missing: the default texture stands in";
        return texture;
    }
    // One frame of a columns x rows sheet, pivot by anchor code at (x, y), queued for drawing.
    KC_SPRITE* fSprite(const char* name, float x, float y, int frame = 0, int columns = 1, int rows = 1,
                       int anchor = 0) {
        auto sprite = std::make_unique<KC_SPRITE>(fImage(name));
        if (columns * rows > 1) {
            sprite->fSetSize(float(sprite->width / columns), float(sprite->height / rows));
            sprite->fSetFrame(columns, rows, frame);
        }
        sprite->fSetPivot(anchor);
        sprite->fSetPosition(x, y);
        // Taken before the move, which leaves the unique_ptr empty.
        KC_SPRITE* raw = sprite.get();
        sprites.push_back(std::move(sprite));
        // Only the pointer is captured and drawing waits for fShoot, so a size, pivot or colour
        // that the caller sets on the returned sprite afterwards still takes effect.
        draws.push_back([raw] { raw->fDraw(); });
        return raw;
    }
    // A five-frame button strip showing frame.
    KC_SPRITE* fButton(const char* name, float x, float y, int frame = 0) { return fSprite(name, x, y, frame, 5); }
    // A toggle as the widget draws it checked: the idle face, then the checked frame over it.
    void fChecked(const char* name, float x, float y) {
        fButton(name, x, y, 0);
        fButton(name, x, y, 3);
    }
    // Stretches a picture over the whole window, on top of what is queued so far. The pivot is
    // applied again because the size has changed since fSprite set it. The alpha of colour sets
    // the strength of the cover, as with 0xC0FFFFFF behind the help pages.
    KC_SPRITE* fCover(const char* name, uint32_t colour = 0xFFFFFFFF) {
        KC_SPRITE* s = fSprite(name, W / 2, H / 2);
        s->fSetSize(W, H);
        s->fSetPivot(0);
        s->fSetColor(colour);
        return s;
    }

    // Writes a text of the table (or, with a leading '=', the text itself) and checks that each of
    // its lines fits in room pixels.
    void fText(KC_FONT* font, float x, float y, const std::string& key, float room, int alignment = 0,
               uint32_t colour = GOLDEN, const std::string& tail = "") {
        // The tail is joined before measuring, so values such as " 02:41 / 03:20" count towards
        // the width of the last line.
        const std::string text = (key[0] == '=' ? key.substr(1) : texts.fLookup(key)) + tail;
        EXPECT_NE(text, "not found") << key;
        const std::u16string wide = fToUtf16(text);
        size_t start = 0;
        // The bound includes the size itself, so an empty text or an empty last line is still
        // visited once. For "ab\ncd", size 5, the lines are 0 to 2 and 3 to 5; start then becomes
        // 6 and the loop ends.
        while (start <= wide.size()) {
            size_t end = wide.find(u'\n', start);
            if (end == std::u16string::npos) end = wide.size();
            const std::u16string line = wide.substr(start, end - start);
            EXPECT_LE(font->fLineWidthExactW(line.c_str()), room)
                << "\"" << fToUtf8(line) << "\" (" << key << ", " << language << ") does not fit";
            start = end + 1;
        }
        // The text is copied into the closure, as the local is gone by the time it runs. Alignment
        // and colour are set again for each text because many texts share one font object.
        draws.push_back([font, x, y, wide, alignment, colour] {
            font->fSetAlignment(alignment);
            font->fSetColor(colour);
            font->fDrawTextW(x, y, wide.c_str());
        });
    }

    // Draws what was queued, writes the PNG and checks the window is covered.
    void fShoot(const std::string& screen) {
        ASSERT_EQ(render->fBeginFrame(), 1);
        // Queue order is paint order: what was queued later lies on top.
        for (auto& draw : draws) draw();
        // The pixels are read while the frame is still open, before fEndFrame.
        const KC_FRAME_PIXELS frame = fRead();
        render->fEndFrame();
        ASSERT_EQ(frame.width, int(W));
        EXPECT_TRUE(fWritePng(frame, outputFolder + "/art_menu_" + screen + "_" + language + ".png"));
        int uncovered = 0;
        // The device's half-pixel offset leaves the last column and row to the clear colour, as a
        // full-window quad does; the title picture, one pixel higher, leaves two rows.
        for (int y = 0; y < frame.height - 2; ++y)
            for (int x = 0; x < frame.width - 1; ++x) uncovered += frame.fAt(x, y) == CLEAR;
        EXPECT_EQ(uncovered, 0) << screen << ": the window is not covered";
        // Leaves an empty queue for the next screen; the fonts stay, so several screens can follow
        // one fLanguage call.
        fClear();
    }
    // The closures are dropped before the sprites and sliders they point to. Fonts are left alone,
    // since they belong to the language and not to the screen.
    void fClear() {
        draws.clear();
        sprites.clear();
        sliders.clear();
    }

    // ---- the screens' pieces -------------------------------------------------------------------

    void fTitle() {
        fSprite("title_screen.jpg", W / 2, H / 2 - 1);
        // With H 768 the back plate is centred at 649 and the row of buttons at 686; the free play
        // button sits 105 px above that row, at 581.
        const float panelY = H + 1 - 120, y = H + 1 - 83;
        fSprite("TitleScreenButtun_back.png", W / 2 + 100, panelY);
        fButton("PlayButton.png", W / 2 + 100, y, 1);
        fButton("PlyersButton.png", W / 2 - 40, y);
        fButton("QuitButtin.png", W / 2 + 240, y);
        fButton("FreePlayButton.png", W / 2 + 100, y - 105);
        // The plates' words, clear of the medallion that overlaps the plates' inner ends.
        fText(bold, W / 2 - 40 - 12, y, "players", 150);
        fText(bold, W / 2 + 240 + 12, y, "quit", 150);
        fText(bold, W / 2 + 100, y - 105, "freeplay", 180);
    }

    // Queued after the screen's own pictures, so that the panel lies over them.
    void fMenuPanel() {
        fSprite("MainMenu_back.png", 0, H / 2, 0, 1, 1, 7);
        fButton("Back_button.png", 145, 45);
        fText(outlined, PANEL_AXIS, 88, "Experienced", 220);
        fSprite("Experience_back.png", PANEL_AXIS, 140);
        KC_SPRITE* bar = fSprite("Experience_color.png", PANEL_AXIS - 103, 162, 0, 1, 1, 7);
        // The bar starts at 135 - 103 = 32, half of its full 206 px to the left of the axis, and
        // is filled to 60 percent, 123.6 px. The pivot is set again after the resize.
        bar->fSetSize(206 * 0.6f, 12);
        bar->fSetPivot(7);
        fText(regular, PANEL_AXIS, 128, "=52/80", 200);
        fSprite("Money_back.png", PANEL_AXIS, 235);
        fText(bold, PANEL_AXIS + 12, 235, "=12840", 170, 0, MONEY);
        // The tabs are sandwiched: this backing lies below them, MainMenu_UpLayer.png above them,
        // and the labels on top of both. That is why the labels have a loop of their own after the
        // upper layer.
        fSprite("MainMenu_ButtonBack.png", 120, 543);
        fSprite("Glow.png", 120, 373);
        const char* const TABS[][2] = {{"MainMenu_CareerButton.png", "career"},
                                       {"MainMenu_TrophiesButton.png", "trophies"},
                                       {"MainMenu_OptionsButton.png", "options"},
                                       {"MainMenu_HelpButton.png", "help"},
                                       {"MainMenu_StoreButton.png", "store"},
                                       {"MainMenu_RecordsButton.png", "records"}};
        // The tabs run from 373 to 713 in steps of 68, which centres them on 543, the y of both
        // layers. The first shows frame 3, the third frame 1 and the others frame 0, so one shot
        // holds three button states.
        for (int i = 0; i < 6; ++i) fButton(TABS[i][0], 110, 373 + 68 * i, i == 0 ? 3 : i == 2 ? 1 : 0);
        fSprite("MainMenu_UpLayer.png", 120, 543);
        // Labels 20 px right of the tabs' centre, clear of the emblem seat (up to panel x + 35).
        for (int i = 0; i < 6; ++i) fText(bold, 130, 373 + 68 * i, TABS[i][1], 2 * (130 - 37));
    }

    // Darkens and covers what is already queued, so the screen behind the box has to be queued
    // first. A notice has one centred button; a question moves it 60 px to the left and adds a
    // second one 60 px to the right.
    void fMessageBox(bool question, const char* key) {
        fCover("Dark_back.png");
        const float x = W / 2, y = H / 2;
        fSprite("Message_back.png", x, y);
        fText(bold, x, y - 6, key, 440);
        fButton("Ok_middle.png", question ? x - 60 : x, y + 150);
        if (question) fButton("Delete_middle.png", x + 60, y + 150, 1);
    }

    KC_LOCMAN texts;
    pugi::xml_document* strings = nullptr;
    std::string language;
    std::vector<std::unique_ptr<KC_FONT>> fonts;
    // Borrowed from fonts and set anew by each fLanguage call; they must not be used after fonts
    // is cleared.
    KC_FONT *regular = nullptr, *bold = nullptr, *outlined = nullptr;
    std::vector<std::unique_ptr<KC_SPRITE>> sprites;
    std::vector<std::unique_ptr<MAHJONG_SLIDER>> sliders;
    // The pending screen, in paint order.
    std::vector<std::function<void()>> draws;
};

TEST_F(MenuScreensGl, TitleAndPlayers) {
    for (int column : {2, 3}) {
        fLanguage(column);
        fTitle();
        fShoot("title");

        // Queued a second time because fShoot emptied the queue; here the title is the backdrop
        // under the dark cover.
        fTitle();
        fCover("Dark_back.png");
        fSprite("ChangePlayerScreenTitle_back.png", W / 2, H / 2 + 18);
        fText(outlined, W / 2, H / 2 + 18 - 225, "changeplscr", 400);
        // The leading '=' makes fText take the names literally, so Cyrillic and Latin names are
        // both set in the fonts of both languages.
        const char* const NAMES[] = {"=Аня", "=Marco", "=Quillwork tester"};
        // The rows start at 384 - 139 = 245 and are 52.5 px apart, so the three names stand at
        // 245, 297.5 and 350, and the plus button takes the place of a fourth row at 402.5.
        const float first = H / 2 - 139, step = 1.15f * 50 - 5;
        for (int i = 0; i < 3; ++i) {
            const float y = first + i * step;
            fButton("PackName_button.png", W / 2, y, i == 2 ? 1 : 0);
            // Queued between the button and the name, so the selection lies over the plate but
            // under the text.
            if (i == 1) fSprite("ChangePlayerScreenTitle_select.png", W / 2, y);
            fText(regular, W / 2, y, NAMES[i], 480);
            fButton("DeleteButton_smoll.png", W / 2 + 252 + 30, y);
        }
        fButton("PlusButton_smoll.png", W / 2, first + 3 * step);
        fButton("Ok_middle.png", W / 2, H / 2 + 256);
        fShoot("players");
    }
}

TEST_F(MenuScreensGl, PacksAndLevelsUnderTheMenuPanel) {
    // These have no leading '=', so they are keys of the string table and the translated names are
    // what gets measured.
    const char* const PACK_NAMES[] = {"Flourishing Lotus", "Golden Shadoof",   "Bamboo Coppice",
                                      "Red Phoenix",       "Branch of Sakura", "Azure Dragon"};
    for (int column : {2, 3}) {
        fLanguage(column);
        fSprite("screen_back.jpg", W / 2, H / 2);
        for (int pack = 1; pack <= 6; ++pack) {
            // Two columns and three rows, filled row by row through integer division: pack 1 is at
            // (450, 192), pack 2 at (800, 192), pack 3 at (450, 402) and pack 6 at (800, 612).
            const float x = 450 + ((pack - 1) % 2) * 350, y = 192 + ((pack - 1) / 2) * 210;
            const bool open = pack <= 3;
            if (pack == 3) fSprite("Pack_button_glow.png", x, y);
            fSprite((std::to_string(pack) + "_back.png").c_str(), x, y - 17);
            fButton("Pack_button.png", x, y, open ? (pack == 2 ? 1 : 0) : 4);
            KC_SPRITE* plate = fButton("PackName_button.png", x, y + 65);
            // The strip is squeezed to 260 x 36 for this screen, and its pivot is set again for
            // the new size. The name gets 240 px, 10 px less than the plate on each side.
            plate->fSetSize(260, 36);
            plate->fSetPivot(0);
            fText(regular, x, y + 65, PACK_NAMES[pack - 1], 240);
            // Frame 0 goes to the first 4 - pack stars: three for pack 1, two for pack 2, one for
            // pack 3 and none for the closed packs.
            for (int star = 0; star < 3; ++star)
                fSprite("star_active_passive.png", x - 45 + 45 * star, y - 88, star < 4 - pack ? 0 : 1, 2);
            if (!open) fSprite("Lock.png", x, y - 17);
        }
        // Placed exactly on the lock of pack 6, whose y is 612 - 17 = 595, at about half opacity.
        fSprite("Lock_flash.png", 800, 595)->fSetColor(0x80FFFFFF);
        fMenuPanel();
        fShoot("packs");

        fSprite("Lotus_room.jpg", W / 2, H / 2);
        for (int level = 1; level <= 10; ++level) {
            // Three columns 210 px apart. Level 10 is alone in the fourth row and would fall into
            // the first column at 380, so it is put in the middle one at 590, with y 580.
            const float x = level == 10 ? 590 : 380 + ((level - 1) % 3) * 210, y = 130 + ((level - 1) / 3) * 150;
            // Gives levels 1 to 4 the values 3, 2, 4 and 3, and later levels 0. The 4 of level 3
            // fills the same three stars as a 3 would, because only three are drawn.
            const int stars = level <= 4 ? 4 - level % 3 : 0;
            // Queued before the level's picture and button, so the marker lies beneath both. Level
            // 5 is the last one drawn open; from 6 on the button shows frame 4.
            if (level == 5) fSprite("Levels_marker.png", x, y);
            fSprite(("bgnd/Levels/1/" + std::to_string(level) + ".png").c_str(), x, y - 11);
            fButton("Levels_button.png", x, y, level <= 5 ? 0 : 4);
            fText(bold, x, y + 60, "=" + std::to_string(level), 60);
            for (int star = 0; star < 3; ++star)
                fSprite("star_active_passive.png", x + 84, y - 42 + 42 * star, star < stars ? 0 : 1, 2);
        }
        fSprite("flash.png", 830, 280)->fSetColor(0x90FFFFFF);
        fText(regular, W / 2 + 65, H - 37, "page", 160, 0, GOLDEN, " 1/3");
        fButton("Levels_next.png", W / 2 + 185, H - 37);
        fMenuPanel();
        fShoot("levels");
    }
}

TEST_F(MenuScreensGl, LevelStartAndLevelComplete) {
    for (int column : {2, 3}) {
        fLanguage(column);
        fSprite("Bamboo_room3.jpg", W / 2, H / 2);
        fCover("Dark_back.png");
        const float x = W / 2, y = H / 2;
        fSprite("StartPanel_back.png", x, y);
        fText(outlined, x, y - 140, "level_start", 380);
        const struct {
            const char* key;
            const char* value;
            const char* icon;
        } LINES[] = {{"task_special", " 12", "Special_icon.png"},
                     {"task_time", " 03:20", "Time_icon.png"},
                     {"task_moves", " 64", "Step_icon.png"}};
        for (int i = 0; i < 3; ++i) {
            // The lines stand at y - 51, y - 6 and y + 39. Each text may be 270 px wide, 135 px to
            // either side of the centre, which ends 30 px short of the icon's centre.
            const float ly = y - 140 + 89 + (i > 0 ? 45 * i : 0);
            fSprite(LINES[i].icon, x - 165, ly);
            // Centred between the icon (165 px left) and the marker (195 px right).
            fText(regular, x, ly, LINES[i].key, 2 * (165 - 24 - 6), 0, GOLDEN, LINES[i].value);
            // The first line has no marker; the others show frame 0, while the level-complete
            // panel below uses frames 1 and 2.
            if (i > 0) fSprite("Task_marker.png", x + 195, ly, 0, 3);
        }
        fButton("nextbtn.png", x, y + 150);
        fShoot("level_start");

        fSprite("Bamboo_room3.jpg", W / 2, H / 2);
        fCover("Dark_back.png");
        fSprite("FinishPanel_back.png", x, y);
        fText(outlined, x, y - 188, "level_end", 380);
        fSprite("FinishStar_glow.png", x, y - 95);
        for (int star = 0; star < 3; ++star) fSprite("FinishStar.png", x - 90 + 90 * star, y - 95, star < 2 ? 0 : 1, 2);
        fText(outlined, x, y - 10, "=12840", 300, 0, MONEY);
        // The sample time is below its limit and takes marker frame 1; the sample moves, 71
        // against 64, exceed theirs and take frame 2.
        const struct {
            const char* key;
            const char* result;
            int marker;
        } TASKS[] = {{"task_time", " 02:41 / 03:20", 1}, {"task_moves", " 71 / 64", 2}};
        for (int i = 0; i < 2; ++i) {
            const float ly = y + 40 + 42 * i;
            // Centred 60 px left of the axis with 300 px of room, the text reaches x + 90 at most,
            // 30 px before the centre of the marker.
            fText(regular, x - 60, ly, TASKS[i].key, 2 * 150, 0, GOLDEN, TASKS[i].result);
            fSprite("Task_marker.png", x + 120, ly, TASKS[i].marker, 3);
        }
        fButton("nextbtn.png", x + 45, y + 175);
        fShoot("level_complete");
    }
}

TEST_F(MenuScreensGl, OptionsHelpAndCredits) {
    for (int column : {2, 3}) {
        fLanguage(column);
        const float x = W / 2, y = H / 2;
        fSprite("screen_back.jpg", x, y);
        fCover("Dark_back.png");
        fSprite("OptionsPanel_back.png", x, y);
        fText(bold, x, y - 290, "options", 330);
        // Seven rows 38 px apart: the two volumes, then the five check boxes.
        const float rows[] = {y - 235, y - 197, y - 157, y - 119, y - 81, y - 43, y - 5};
        // The order has to match rows. The two volume labels have only 160 + 35 - 110 - 8 = 77 px
        // before the slider bar, the five check box labels 160 + 126 - 19 - 8 = 259 px.
        const char* const LABELS[] = {"sound",         "music",       "fullscr",       "customcursor",
                                      "high_contrast", "large_tiles", "reduced_motion"};
        // Left-aligned at x - 160: up to the slider bars' left end (x + 35 - 110), or the check boxes'.
        for (int i = 0; i < 7; ++i)
            fText(regular, x - 160, rows[i], LABELS[i], i < 2 ? 160 + 35 - 110 - 8 : 160 + 126 - 19 - 8, 7);
        for (int i = 0; i < 2; ++i) {
            auto slider = std::make_unique<MAHJONG_SLIDER>(fImage("sound_slider.png"), fImage("Runner_button.png"));
            slider->bar->fSetRange(0, 100);
            // Bar and runner get the same place first; the percentage is applied after range and
            // position are set.
            slider->bar->fSetPosition(x + 35, rows[i]);
            slider->runner->fSetPosition(x + 35, rows[i]);
            slider->fShowPercent(i == 0 ? 70.0f : 35.0f);
            // The slider has no helper of its own, so ownership and the draw closure are set up by
            // hand in the way fSprite does it.
            MAHJONG_SLIDER* raw = slider.get();
            sliders.push_back(std::move(slider));
            draws.push_back([raw] { raw->fDraw(); });
        }
        fChecked("Options_button.png", x + 126, rows[2]);
        for (int i = 3; i < 7; ++i)
            if (i == 4)
                fChecked("Options_button.png", x + 126, rows[i]);
            else
                fButton("Options_button.png", x + 126, rows[i]);
        fText(bold, x, y + 45, "fronts", 200);
        // Four fronts 70 px apart, centred on the axis. The first shows frame 1 and the second is
        // checked, so the row holds both looks beside two idle buttons.
        fButton("numbers.png", x - 105, y + 101, 1);
        fChecked("classic.png", x - 35, y + 101);
        fButton("cards.png", x + 35, y + 101);
        fButton("marked.png", x + 105, y + 101);
        // The language, named in itself, between its arrows.
        fButton("LeftPoint_smoll.png", x - 104, y + 175);
        fButton("RightPoint_smoll.png", x + 104, y + 175);
        // The 164 px of room end 82 px from the axis, 22 px short of the centre of each arrow.
        fText(regular, x, y + 175, "language_name", 164);
        fButton("Options_button.png", x - 185, y + 228);
        // Starts at x - 155 with 190 px of room, so it ends at x + 35, 90 px before the centre of
        // the credits button.
        fText(regular, x - 155, y + 228, "relaxed_play", 185 - 30 + 125 - 90, 7);
        fText(regular, x, y + 268, "relaxed_help", 420);
        fButton("Credits_button.png", x + 125, y + 228);
        fText(regular, x + 125, y + 228, "credits", 160);
        fButton("Ok_middle.png", x, y + 323);
        fShoot("options");

        // Help and credits share the board; (bx, by) its centre, bw x bh its size.
        const float bw = 900, bh = 640;
        // Has to be called first for each page, since the preceding fShoot emptied the queue and
        // the backdrop must lie under everything else.
        const auto board = [&] {
            fSprite("screen_back.jpg", x, y);
            fCover("black_mask.png", 0xC0FFFFFF);
            fSprite("Credits_back.png", x, y);
        };
        // Leaves out the arrow that would lead past either end: page 1 has only the right one,
        // page 4 only the left one, page 3 both.
        const auto pageFooter = [&](int page) {
            if (page < 4) fButton("RightPoint_smoll.png", x + 85, y + bh / 2 - 40);
            if (page > 1) fButton("LeftPoint_smoll.png", x - 80, y + bh / 2 - 40);
            fButton("Ok_middle.png", x - bw / 2 + 80, y + bh / 2 - 80);
            fText(regular, x, y + bh / 2 - 40, "page", 2 * 75, 0, GOLDEN, " " + std::to_string(page) + "/4");
        };
        // Page 1: three rows of demonstration tiles with their texts to the right.
        board();
        fText(bold, x, y - bh / 2 + 100, "help_header_1", bw - 80);
        const int TYPES[3][4] = {{4, 14, 14, 4}, {41, 40, 39, 38}, {37, 36, 35, 34}};
        // Rows go from bottom to top and tiles from right to left, so where neighbours overlap,
        // the left tile covers the right one and the upper row covers the lower.
        for (int row = 2; row >= 0; --row)
            for (int i = 3; i >= 0; --i) {
                const float tx = x - bw / 2 + 3 * 48 + i * 48, ty = y - 120 + row * 120;
                // Each tile is two frames of the same 9 x 6 sheet: frame 42 as the body, then the
                // face from TYPES shifted 5 px right and up.
                fSprite("tileset_classic.png", tx, ty, 42, 9, 6);
                fSprite("tileset_classic.png", tx + 5, ty - 5, TYPES[row][i], 9, 6);
            }
        for (int row = 0; row < 3; ++row) {
            const float x4 = x - bw / 2 + 6 * 48, y4 = y - 120 + row * 120;
            // The text starts at 350 + 96 = 446 and may run to 30 px before the board's right edge
            // at 962, which leaves 486 px.
            fText(regular, x4 + 96, y4 - 24, "help_text_" + std::to_string(row + 1), x + bw / 2 - 30 - (x4 + 96), 1);
        }
        pageFooter(1);
        fShoot("help_1");

        // Page 3: the task icons with their texts.
        board();
        fText(bold, x, y - bh / 2 + 100, "help_header_2", bw - 80);
        const char* const ICONS[] = {"Time_icon.png", "Step_icon.png", "Special_icon.png", "Money_icon.png"};
        const float x0 = x - bw / 4, y0 = y - bh / 4 + 60 + 48;
        for (int k = 0; k < 4; ++k) {
            fSprite(ICONS[k], x0, y0 + k * 60);
            // Takes the keys help_text_7 to help_text_10, in the order of ICONS. The text starts
            // at 287 + 60 = 347, leaving 585 px.
            fText(regular, x0 + 60, y0 + k * 60 - 12, "help_text_" + std::to_string(7 + k), x + bw / 2 - 30 - (x0 + 60),
                  1);
        }
        pageFooter(3);
        fShoot("help_3");

        // Page 4: the skill and the shuffle, with relaxed play under the shuffle.
        board();
        fText(bold, x, y - bh / 2 + 100, "help_header_3", bw - 80);
        const float x4 = x - bw / 5, skillY = y - bh / 5, shuffleY = y + 90;
        for (const auto& [icon, iconY, key] : {std::tuple{"Skill3_s.png", skillY, "help_text_11"},
                                               std::tuple{"Bonus1_2s.png", shuffleY, "help_text_12"}}) {
            fSprite(icon, x4, iconY);
            fText(regular, x4 + 60, iconY - 24, key, x + bw / 2 - 30 - (x4 + 60), 1);
        }
        pageFooter(4);
        fShoot("help_4");

        // Credits: the lines from the table, advancing by their kind.
        board();
        float ly = y - bh / 2;
        int previous = 0;
        // The table decides the length: the loop ends at the first number that has none of the
        // three keys, so a gap in the numbering cuts off all that follows.
        for (int n = 1;; ++n) {
            const std::string base = "credits_" + std::to_string(n);
            int kind = 0;
            std::string key;
            // The first suffix found wins, because kind is no longer 0 for the ones after it. The
            // suffix fixes the kind: plain, bold or company.
            for (const auto& [k, suffix] : {std::pair{1, ""}, std::pair{2, "_b"}, std::pair{3, "_company"}})
                if (!kind && texts.fLookup(base + suffix) != "not found") kind = k, key = base + suffix;
            if (!kind) break;
            // The step depends on this line and the one before. A plain line advances 24 px after
            // another plain line, 31 after a bold one and 17 after a company; a bold or company
            // line starts from 40 instead.
            ly += (kind == 1 ? 24 : 40) + (previous == 2 ? 7 : previous == 3 ? -7 : 0);
            previous = kind;
            fText(kind == 1   ? regular
                  : kind == 2 ? bold
                              : outlined,
                  x, ly, key, bw - 80, 0, kind == 3 ? 0xFFFFFFFF : GOLDEN);
        }
        // The last line has to stay above y + 260, which keeps 60 px of the board free below it.
        EXPECT_LT(ly, y + bh / 2 - 60) << "the credits run off the board";
        fButton("Ok_middle.png", x - 420, y + 290);
        fShoot("credits");
    }
}

TEST_F(MenuScreensGl, MessageBoxAsNoticeAndQuestion) {
    for (int column : {2, 3}) {
        fLanguage(column);
        // Only queued here, as the backdrop for the box; the same is done again for the question
        // because fShoot clears it.
        fTitle();
        fMessageBox(false, "lastlevelpack");
        fShoot("message_notice");
        fTitle();
        fMessageBox(true, "want2quit");
        fShoot("message_question");
        // Every notice and question of the game fits the box.
        for (const char* key :
             {"rank2low", "lastlevelpack", "lastlevelpack_too", "want2quit", "restartlevel", "level_fail",
              "no_moves_but_bonus", "deleteplayer", "typenewplname", "plexists", "notmoney", "buypack",
              "save_impossible", "save_playon", "save_failed", "profile_kept_as", "profile_fresh"})
            fText(bold, 0, 0, key, 440);
        // The widths were checked when fText was called, so the texts queued at (0, 0) are dropped
        // undrawn. This also empties the queue before fLanguage destroys the fonts it refers to.
        fClear();
    }
}

}  // namespace
