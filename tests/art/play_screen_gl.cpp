// The forged art composed into a play screen through the real GL backend: a room, the darkening
// backdrop, a row of classic tiles with the selection and hint frames, and every game-panel piece
// at its place with the figures drawn in the forged bold font and the multiplier number on its
// dial; then the same screen paused with the pause menu open. Both are written as PNGs to the working folder (art_play_screen.png,
// art_pause_menu.png) for a look, and checked: no picture is the loader's default texture, the
// figures and the multiplier stand out where they belong, the board area stays calm, the pause
// menu shows.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/gui/animation_bar.h"
#include "engine/platform/files.h"
#include "engine/platform/virtual_platform.h"
#include "engine/render/render.h"
#include "engine/render/texture.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/pack_keys.h"
#include "tests/harness/prerequisite.h"
#include "tests/harness/readback.h"

using namespace KOR;

namespace {

constexpr int W = 1024, H = 768;
constexpr uint32_t MONEY_COLOR = 0xFFF6CF5A;  // consts.xml money_color

struct RGB {
    int r, g, b;
};
RGB fRgb(uint32_t p) { return {int((p >> 16) & 0xFF), int((p >> 8) & 0xFF), int(p & 0xFF)}; }
double fLuma(uint32_t p) {
    const RGB c = fRgb(p);
    return 0.3 * c.r + 0.59 * c.g + 0.11 * c.b;
}

class PlayScreenGl : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string resources = KOR_RESOURCES_DIR;
        if (fPlatformPathKind(resources + "/data/surfaces") != 1)
            KC_PREREQUISITE_MISSING() << "no forged surfaces pack in " << resources;
        outputFolder = fCurrentFolder();
        // The file system enters the Resources folder below the current one; the pack passwords
        // lie beside it.
        ASSERT_TRUE(fSetCurrentFolder(resources + "/.."));
        fGetFileSystem();
        previous = fSetPlatform(&platform);
        if (!platform.fCreateWindow("art test", W, H)) KC_PREREQUISITE_MISSING() << "no GL window here";
        platform.fPlaceWindow(0, 0, W, H, false);
        render = std::make_unique<KC_RENDER>();
        ASSERT_EQ(render->fInit(nullptr, 0.1f, 0.0f), 1);
        gRender = render.get();
        render->fSetClearColor(0xFFFF00FF);
        gLoader = &loader;
        for (const char* pack : {"data/tiles", "data/fonts", "data/btns", "data/surfaces"})
            ASSERT_EQ(fAddPasswordPack(pack), 1) << pack;
    }
    void TearDown() override {
        for (auto* layer : {&board, &pause, &panel}) layer->clear();
        sprites.clear();
        bars.clear();
        font.reset();
        gLoader = nullptr;
        gRender = nullptr;
        render.reset();
        if (previous) fSetPlatform(previous);
        if (!outputFolder.empty()) fSetCurrentFolder(outputFolder);
    }

    // A subscribed picture; a missing one would come back as the default checker texture.
    KC_TEXTURE* fImage(const char* name) {
        KC_TEXTURE* texture = loader.fSubscribeImage(name);
        EXPECT_NE(texture, nullptr) << name;
        EXPECT_NE(texture, render->defaultTexture) << name << " is missing: the default texture stands in";
        return texture;
    }
    // A sprite of one frame of a columns x rows grid with its pivot by anchor code at (x, y),
    // drawn with the layer being built.
    KC_SPRITE* fSprite(const char* name, float x, float y, int anchor = 0, int columns = 1, int rows = 1,
                       int frame = 0) {
        auto sprite = std::make_unique<KC_SPRITE>(fImage(name));
        if (columns * rows > 1) {
            sprite->fSetSize(float(sprite->width / columns), float(sprite->height / rows));
            sprite->fSetFrame(columns, rows, frame);
        }
        sprite->fSetPivot(anchor);
        sprite->fSetPosition(x, y);
        KC_SPRITE* raw = sprite.get();
        sprites.push_back(std::move(sprite));
        building->push_back([raw] { raw->fDraw(); });
        return raw;
    }
    void fBar(const char* name, int size, float x, float y, float percent) {
        bars.push_back(std::make_unique<KC_GUI_ANIMATION_BAR>(0, loader.fSubscribeImage(name), 5, 7, 33));
        KC_GUI_ANIMATION_BAR* bar = bars.back().get();
        EXPECT_NE(bar->sprite->texture, render->defaultTexture) << name;
        bar->fSetSize(size, size);
        bar->fSetPosition(x, y);
        bar->fSetPercent(percent);
        building->push_back([bar] { bar->fDraw(); });
    }

    // The room, the backdrop, a row of classic tiles with a selected face and a hinted pair.
    void fBuildBoard() {
        building = &board;
        fSprite("Lotus_room.jpg", W / 2.0f, H / 2.0f);
        KC_SPRITE* backdrop = fSprite("Dark_back.png", W / 2.0f, H / 2.0f);
        backdrop->fSetSize(W, H);
        backdrop->fSetPivot(0);
        backdrop->fSetColor(0x40FFFFFF);
        for (int i = 0; i < 12; ++i) {
            const float x = TILE_X + i * 48.0f;
            fSprite("tileset_classic.png", x - 3, TILE_Y + 4, 0, 9, 6, 45);  // shadow
            fSprite("tileset_classic.png", x, TILE_Y, 0, 9, 6, i == 3 ? 44 : 42);
            fSprite("tileset_classic.png", x + 5, TILE_Y - 5, 0, 9, 6, (i * 5) % 42);
        }
        fSprite("Board.png", TILE_X + 6 * 48 + 5, TILE_Y - 5);  // the seventh tile is selected
        for (int i : {9, 10}) {
            KC_SPRITE* hint = fSprite("board.png", TILE_X + i * 48 - 29, TILE_Y - 40, 1);
            hint->fSetSize(63, 80);
        }
        // The pause overlay and menu, drawn by the board when paused.
        building = &pause;
        KC_SPRITE* overlay = fSprite("Dark_back.png", W / 2.0f, H / 2.0f);
        overlay->fSetSize(W, H);
        overlay->fSetPivot(0);
        fSprite("Menu_back.png", 37, 33, 5);
        fSprite("MainMenu.png", 37, 88, 0, 5, 1, 0);
        fSprite("Options.png", 37, 132, 0, 5, 1, 1);  // the pointer is over Options
        fSprite("Replay.png", 37, 176, 0, 5, 1, 0);
        fSprite("Tutorials.png", 37, 220, 0, 5, 1, 0);
    }

    // Every panel piece at its place and in the panel's order; the figures in the bold font.
    void fBuildPanel() {
        building = &panel;
        fSprite("Left_back.png", 0, 0, 1);
        fSprite("Right_back.png", W, 0, 2);
        boxes[2] = fSprite("Time_back.png", 734, 29);
        boxes[3] = fSprite("Money.png", 880, 29);
        fBar("mult_back.png", 66, 987, 35, 70.0f);
        boxes[1] = fSprite("Step_back.png", 288, 29);
        boxes[0] = fSprite("Special_back.png", 140, 29);
        font = std::make_unique<KC_FONT>();
        ASSERT_EQ(font->fInitFromDocument(loader.fLoadXml("bold_font.fnt"), fImage("bold_font_0.png"), 600), 0);
        font->fSetTracking(-3);
        font->fSetAlignment(0);
        font->fSetColor(MONEY_COLOR);
        panel.push_back([this] {
            if (!showFigures) return;
            const char* figures[] = {"4", "37", "03:25", "12840"};
            for (int i = 0; i < 4; ++i)
                font->fDrawText(boxes[i]->node->position.x + 10.0f, boxes[i]->node->position.y + 2.0f, figures[i]);
        });
        KC_SPRITE* number = fSprite("Multiplier_numbers.png", 989, 33, 0, 20, 1, 12);  // x13
        panel.back() = [this, number] {
            if (showFigures) number->fDraw();
        };
        fSprite("Slots_back.png", 0, H + 150, 3);
        KC_SPRITE* mirrored = fSprite("Slots_back.png", W, H + 150, 4);
        mirrored->fSetUV(1, 0, 0, 1);
        fSprite("Skill_Slot1.png", 60, H - 70);
        fSprite("Bonus_Slot1.png", W - 60, H - 70);
        fSprite("Skill_01_small.png", 60, H - 70, 0, 5, 1, 0);
        fSprite("Skill3_s.png", 60, H - 70);
        fSprite("Bonus_01_small.png", W - 60, H - 70, 0, 5, 1, 0);
        fSprite("Bonus1_2s.png", W - 60, H - 70);
        fBar("Bonus_progres.png", 70, W - 60, H - 70, 60.0f);
        fSprite("GUI_menu_button.png", 37, 4, 0, 5, 1, 0);
    }

    KC_FRAME_PIXELS fDraw(bool paused, bool figures = true) {
        showFigures = figures;
        KC_FRAME_PIXELS frame;
        EXPECT_EQ(render->fBeginFrame(), 1);
        for (auto* layer : {&board, paused ? &pause : nullptr, &panel})
            if (layer)
                for (auto& draw : *layer) draw();
        EXPECT_TRUE(fReadFrame(frame));
        render->fEndFrame();
        return frame;
    }

    static constexpr float TILE_X = 250.0f, TILE_Y = 420.0f;
    KC_VIRTUAL_PLATFORM platform{fSdlPlatform()};
    KC_PLATFORM* previous = nullptr;
    std::unique_ptr<KC_RENDER> render;
    KC_RESOURCE_LOADER loader;
    std::vector<std::unique_ptr<KC_SPRITE>> sprites;
    std::vector<std::unique_ptr<KC_GUI_ANIMATION_BAR>> bars;
    std::vector<std::function<void()>> board, pause, panel;
    std::vector<std::function<void()>>* building = &board;
    KC_SPRITE* boxes[4] = {};
    bool showFigures = true;
    std::unique_ptr<KC_FONT> font;
    std::string outputFolder;
};

double fLumaSpread(const KC_FRAME_PIXELS& f, int x0, int y0, int x1, int y1) {
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 2)
        for (int x = x0; x < x1; x += 2) {
            const double l = fLuma(f.fAt(x, y));
            sum += l;
            sum2 += l * l;
            ++n;
        }
    const double mean = sum / n;
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean));
}

TEST_F(PlayScreenGl, PanelBoardAndPauseMenuFromTheForgedPictures) {
    fBuildBoard();
    fBuildPanel();
    ASSERT_FALSE(HasFailure()) << "a picture is missing";

    const KC_FRAME_PIXELS play = fDraw(false);
    ASSERT_EQ(play.width, W);
    ASSERT_EQ(play.height, H);
    EXPECT_TRUE(fWritePng(play, outputFolder + "/art_play_screen.png"));
    const KC_FRAME_PIXELS paused = fDraw(true);
    EXPECT_TRUE(fWritePng(paused, outputFolder + "/art_pause_menu.png"));

    // The room covers the window: the clear colour shows nowhere. (The device's half-pixel
    // offset leaves the last column and row to the clear colour, as a full-window quad does.)
    int magenta = 0;
    for (int y = 0; y < H - 1; ++y)
        for (int x = 0; x < W - 1; ++x) magenta += (play.fAt(x, y) & 0xFFFFFF) == 0xFF00FF;
    EXPECT_EQ(magenta, 0);

    // Each figure lands on its box's dark plate (y 6..40), right of the icon (whose seat ends 27 px
    // from the box's left edge), and stands out from the plate.
    const KC_FRAME_PIXELS bare = fDraw(false, false);
    const struct {
        int cx;
        const char* name;
    } BOXES[] = {{140, "specials"}, {288, "moves"}, {734, "time"}, {880, "score"}};
    for (const auto& box : BOXES) {
        SCOPED_TRACE(box.name);
        int figure = 0, outside = 0;
        double figureLuma = 0, plateLuma = 0;
        for (int y = 0; y < 70; ++y)
            for (int x = box.cx - 80; x < box.cx + 80; ++x) {
                const int dr = std::abs(fRgb(play.fAt(x, y)).r - fRgb(bare.fAt(x, y)).r);
                if (dr < 40) continue;
                ++figure;
                outside += x < box.cx - 73 + 27 || x >= box.cx + 73 || y < 6 || y > 40;
                figureLuma += fLuma(play.fAt(x, y));
                plateLuma += fLuma(bare.fAt(x, y));
            }
        EXPECT_GT(figure, 40) << "no figure drawn";
        EXPECT_EQ(outside, 0) << "a figure runs off its plate or over the icon";
        EXPECT_GT((figureLuma - plateLuma) / std::max(figure, 1), 90.0) << "the figure does not stand out";
    }

    // The multiplier number sits inside the dial's plate (radius 22 around the dial's centre at
    // (987, 35)), on screen, and stands out from it.
    int numberPixels = 0, offPlate = 0;
    for (int y = 0; y < 75; ++y)
        for (int x = 940; x < W; ++x)
            if (std::abs(fLuma(play.fAt(x, y)) - fLuma(bare.fAt(x, y))) > 60) {
                ++numberPixels;
                offPlate += std::hypot(x - 987.0, y - 35.0) > 22.0;
            }
    EXPECT_GT(numberPixels, 40);
    EXPECT_EQ(offPlate, 0);

    // The board's area is calm: behind the board the room varies far less than at its edges.
    EXPECT_LT(fLumaSpread(play, 140, 150, 880, 380), 12.0);
    EXPECT_LT(fLumaSpread(play, 140, 150, 880, 380), fLumaSpread(play, 0, 80, 100, 700));

    // The pause menu darkens the board and shows its buttons left under the menu button; the
    // panel above stays as it was.
    EXPECT_LT(fLuma(paused.fAt(512, 600)), fLuma(play.fAt(512, 600)));
    for (int y : {88, 132, 176, 220}) EXPECT_NE(paused.fAt(37, y), play.fAt(37, y)) << "pause button at y " << y;
    EXPECT_EQ(paused.fAt(880, 29), play.fAt(880, 29));
}

}  // namespace
