// The pause menu as the game panel draws it over the forged pictures: the words of the string table
// ("mainmenu", "options", "replay", "tutorials") stand on the plates in the regular font, in English
// and in Russian, and stay on them. Written as art_pause_words_<en|ru>.png for a look.
#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/gui/locman.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/pack_keys.h"
#include "game/play/player_profile.h"
#include "tests/harness/forged_gl_test.h"

using namespace KOR;

namespace {

constexpr int PLATE_LEFT = 6, PLATE_RIGHT = 154;  // the plates' part on the screen
constexpr int BUTTON_Y[] = {88, 132, 176, 220};   // Main menu, Options, Replay, Tutorials

class PauseMenuGl : public KC_FORGED_GL_TEST {
protected:
    void SetUp() override {
        KC_FORGED_GL_TEST::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        for (const char* pack : {"XML/config", "data/fonts", "data/btns", "data/surfaces"})
            ASSERT_EQ(fAddPasswordPack(pack), 1) << pack;
    }

    KC_FRAME_PIXELS fDrawMenu(MAHJONG_GAME_PANEL& panel) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        panel.fDrawPauseMenu();
        KC_FRAME_PIXELS frame = fRead();
        render->fEndFrame();
        return frame;
    }
};

TEST_F(PauseMenuGl, WordsOfTheStringTableStandOnThePlates) {
    for (const auto& [column, language] : {std::pair{2, "en"}, std::pair{3, "ru"}}) {
        SCOPED_TRACE(language);
        KC_LOCMAN texts;
        ASSERT_GT(texts.fInit(loader.fLoadXml("strings.xml"), 1, column), 100);
        KC_FONT font;
        ASSERT_EQ(font.fInitFromDocument(loader.fLoadXml(texts.fLookup("regular_font_fnt")),
                                         loader.fSubscribeImage(texts.fLookup("regular_font_png").c_str()), 600),
                  0);
        font.fSetTracking(-8);
        MAHJONG_PLAYER player;
        MAHJONG_GAME_PANEL panel(&player);
        const KC_FRAME_PIXELS bare = fDrawMenu(panel);

        std::array<std::u16string, 4> words;
        const char* const KEYS[] = {"mainmenu", "options", "replay", "tutorials"};
        for (int i = 0; i < 4; ++i) {
            const std::string text = texts.fLookup(KEYS[i]);
            ASSERT_NE(text, "not found") << KEYS[i];
            words[i] = fToUtf16(text);
            EXPECT_LE(font.fLineWidthExactW(words[i].c_str()), PLATE_RIGHT - PLATE_LEFT - 16)
                << text << " does not fit its plate";
        }
        panel.fSetPauseWords(&font, words);
        const KC_FRAME_PIXELS labelled = fDrawMenu(panel);
        EXPECT_TRUE(fWritePng(labelled, outputFolder + "/art_pause_words_" + language + ".png"));

        // Each word changes its plate and nothing beside the plates.
        for (int y0 : BUTTON_Y) {
            int inside = 0, outside = 0;
            for (int y = y0 - 22; y < y0 + 22; ++y)
                for (int x = 0; x < 240; ++x) {
                    if (labelled.fAt(x, y) == bare.fAt(x, y)) continue;
                    const bool onPlate = x >= PLATE_LEFT && x <= PLATE_RIGHT && y >= y0 - 17 && y <= y0 + 17;
                    (onPlate ? inside : outside) += 1;
                }
            EXPECT_GT(inside, 40) << "no word on the plate at y " << y0;
            EXPECT_EQ(outside, 0) << "the word at y " << y0 << " leaves its plate";
        }
        // The font comes back as it was given.
        EXPECT_EQ(font.alignment, 1);
    }
}

}  // namespace
