// The forged interface art, decoded from its packs: every picture has the size the game draws it
// at, button strips hold five distinct frames, the dial and charge sheets fill step by step without
// moving, the multiplier numbers are centred in their frames, the overlays have the opacity their
// use needs, pointers point at their top-left corner, and the rooms keep a calm middle.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/resources/file_system.h"
#include "engine/resources/resource.h"
#include "game/screens/comics_screens.h"
#include "tests/harness/prerequisite.h"

namespace fs = std::filesystem;

namespace {

// The tests take the parent of this path for the working directory, pack_keys.xml and the icons,
// so the macro's value must not end in a slash: parent_path() would then give the folder itself.
const fs::path RESOURCES = KOR_RESOURCES_DIR;

// Pixels lie row by row without padding, four bytes each in the order red, green, blue, alpha. An
// empty rgba marks a picture that was not decoded.
struct PICTURE {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
    // The offset counts whole rows first: in a picture 10 wide, pixel (2, 1) starts at byte (1 *
    // 10 + 2) * 4 = 48. Nothing checks the range, so callers must keep x and y inside the picture
    // and must not ask an empty one.
    const unsigned char* fAt(int x, int y) const { return &rgba[(static_cast<size_t>(y) * width + x) * 4]; }
};

class ForgedArt : public ::testing::Test {
protected:
    // Runs once before the first test of the suite. The change of working directory holds for the
    // whole process and is not undone afterwards.
    static void SetUpTestSuite() {
        // Returning here leaves files null, which is the sign SetUp looks for before each test.
        if (!fs::is_regular_file(RESOURCES / "data/surfaces")) return;
        fs::current_path(RESOURCES.parent_path());
        files = KOR::fGetFileSystem();
        pugi::xml_document doc;
        // When the file cannot be loaded, doc stays empty, the loop below runs zero times and keys
        // has no entries.
        doc.load_file((RESOURCES.parent_path() / "pack_keys.xml").c_str());
        // The name attribute must equal the pack string given to fLoad letter for letter,
        // including the trailing slash of names such as "data/buttons/", because it is the key of
        // a plain map lookup.
        for (pugi::xml_node pack : doc.child("pack_keys").children("pack"))
            keys[pack.attribute("name").as_string()] = pack.attribute("password").as_string();
    }
    void SetUp() override {
        if (!files) KC_PREREQUISITE_MISSING() << "no forged art in " << RESOURCES;
    }

    // Decodes "pack file"; an empty picture (and a failure) when it cannot be read.
    static PICTURE fLoad(const std::string& pack, const std::string& file) {
        KOR::KC_RESOURCE res;
        res._sgResName = file;
        res.location = pack;
        // operator[] adds an empty password for a pack that has no entry instead of throwing, so
        // the outcome shows in the read below.
        res._sgPass = keys[pack];
        PICTURE picture;
        const int read = files->fReadResource(&res);
        // An EXPECT and not an ASSERT: gtest's fatal assertions return without a value, which a
        // function returning a PICTURE cannot do. The test therefore carries on with whatever
        // comes back.
        EXPECT_EQ(read, 1) << pack << " " << file;
        if (read == 1 && res.kind == KOR::KC_RESOURCE::BYTES) {
            int channels = 0;
            unsigned char* pixels =
                stbi_load_from_memory(static_cast<const unsigned char*>(res.content), static_cast<int>(res.size),
                                      &picture.width, &picture.height, &channels, 4);
            // The pixels are copied because stb_image owns its buffer and the next line frees it.
            // On a failed decode pixels is null, nothing is copied, and freeing null does nothing.
            if (pixels) picture.rgba.assign(pixels, pixels + static_cast<size_t>(picture.width) * picture.height * 4);
            stbi_image_free(pixels);
        }
        // The bytes are released only after decoding, since stb_image reads straight from
        // res.content.
        files->fFreeBytes(&res);
        EXPECT_FALSE(picture.rgba.empty()) << file << " does not decode";
        return picture;
    }
    static PICTURE fSurface(const std::string& file) { return fLoad("data/surfaces", file); }

    // Both are static because SetUpTestSuite and fLoad are static, and so one file system and one
    // set of keys serve all tests of the suite.
    static inline KOR::KC_FILE_SYSTEM* files = nullptr;
    static inline std::map<std::string, std::string> keys;
};

// The box of pixels with alpha above a threshold inside a cell; x0 > x1 when the cell is empty.
struct BOX {
    // The edges are inclusive and count from the cell's own corner, not the sheet's, so the ink is
    // x1 - x0 + 1 pixels wide. count holds the pixels above the threshold, not the area of the
    // box.
    int x0, y0, x1, y1, count;
};
BOX fInk(const PICTURE& p, int cx, int cy, int cw, int ch, int alpha = 40) {
    // The limits start the wrong way round so that the first pixel found sets all four. In a cell
    // 50 by 34 without ink the box stays at x 50 to -1 and y 34 to -1 with a count of 0.
    BOX box{cw, ch, -1, -1, 0};
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (p.fAt(cx + x, cy + y)[3] > alpha) {
                box.x0 = std::min(box.x0, x);
                box.y0 = std::min(box.y0, y);
                box.x1 = std::max(box.x1, x);
                box.y1 = std::max(box.y1, y);
                ++box.count;
            }
    return box;
}

// a and b are column numbers in the top row of a sheet, not pixels: with cw 60, cell 2 starts at x
// 120. The cells must match in every byte, so a difference in the colour under fully transparent
// pixels also makes them distinct.
bool fSameCell(const PICTURE& p, int a, int b, int cw, int ch) {
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            for (int k = 0; k < 4; ++k)
                if (p.fAt(a * cw + x, y)[k] != p.fAt(b * cw + x, y)[k]) return false;
    return true;
}

TEST_F(ForgedArt, PicturesHaveTheSizesTheGameDrawsThemAt) {
    // Board.png and board.png are two different pictures, 53 by 60 and 63 by 80, so the names in a
    // pack have to be told apart by case.
    const struct {
        const char* pack;
        const char* file;
        int width, height;
    } SIZES[] = {
        {"data/surfaces", "Left_back.png", 410, 68},
        {"data/surfaces", "Right_back.png", 410, 68},
        {"data/surfaces", "Special_back.png", 146, 48},
        {"data/surfaces", "Step_back.png", 146, 48},
        {"data/surfaces", "Time_back.png", 146, 48},
        {"data/surfaces", "Money.png", 146, 48},
        {"data/surfaces", "mult_back.png", 5 * 66, 7 * 66},
        {"data/surfaces", "Bonus_progres.png", 5 * 70, 7 * 70},
        {"data/surfaces", "Multiplier_numbers.png", 1000, 34},
        {"data/surfaces", "Multiplier_numbers_select.png", 1000, 34},
        {"data/surfaces", "full_bonus_pbar.png", 70, 70},
        {"data/surfaces", "Menu_back.png", 260, 226},
        {"data/surfaces", "Board.png", 53, 60},
        {"data/surfaces", "board.png", 63, 80},
        {"data/btns", "Skill_01_small.png", 300, 60},
        {"data/btns", "Bonus_01_small.png", 300, 60},
        {"data/btns", "GUI_menu_button.png", 320, 80},
        {"data/btns", "MainMenu.png", 1200, 38},
        {"data/btns", "Options.png", 1200, 38},
        {"data/btns", "Replay.png", 1200, 38},
        {"data/btns", "Tutorials.png", 1200, 38},
        {"data/surfaces", "Lotus_room.jpg", 1024, 768},
        {"data/surfaces", "Crane_room2.jpg", 1024, 768},
        {"data/surfaces", "Bamboo_room3.jpg", 1024, 768},
        {"data/surfaces", "Phoenix_room.jpg", 1024, 768},
        {"data/surfaces", "CherryTree_room.jpg", 1024, 768},
        {"data/surfaces", "Dragon_room6.jpg", 1024, 768},
        {"data/surfaces", "screen_back.jpg", 1024, 768},
        {"data/surfaces", "title_screen.jpg", 1024, 768},
        {"data/surfaces", "spl1.jpg", 1024, 768},
        {"data/surfaces", "spl2.jpg", 1024, 768},
    };
    // Sizes are checked with EXPECT, so one wrong picture does not hide the ones after it in the
    // table.
    for (const auto& s : SIZES) {
        const PICTURE p = fLoad(s.pack, s.file);
        EXPECT_EQ(p.width, s.width) << s.file;
        EXPECT_EQ(p.height, s.height) << s.file;
    }
    // The boxes must not run into each other at their centres 140, 288 and 734, 880, nor the
    // score box into the dial at 987 (radius 33).
    const PICTURE box = fSurface("Money.png");
    // The centres are 146 apart, which is exactly the box's width: at most the two boxes touch
    // edge to edge. The other pair, 140 and 288, leaves 148 and so is covered too.
    EXPECT_LE(box.width, 880 - 734);
    // The right edge falls at 880 + 73 = 953. The dial begins at 987 - 33 = 954, and the 6 allows
    // a small overlap, up to 960.
    EXPECT_LE(880 + box.width / 2, 987 - 33 + 6);
}

TEST_F(ForgedArt, ButtonStripsHoldFiveDistinctFrames) {
    for (const char* file : {"Skill_01_small.png", "Bonus_01_small.png", "GUI_menu_button.png", "MainMenu.png",
                             "Options.png", "Replay.png", "Tutorials.png"}) {
        SCOPED_TRACE(file);
        const PICTURE p = fLoad("data/btns", file);
        // Fatal, because the frame width below comes from this division and a remainder would
        // shift every later frame.
        ASSERT_EQ(p.width % 5, 0);
        const int cw = p.width / 5;
        for (int a = 0; a < 5; ++a) {
            // More than a quarter of the frame must be inked: for a 60 by 60 frame that means over
            // 900 pixels, for a 240 by 38 one over 2280.
            EXPECT_GT(fInk(p, a * cw, 0, cw, p.height).count, cw * p.height / 4) << "frame " << a << " nearly empty";
            // Starting b at a + 1 compares each pair once, ten pairs for five frames.
            for (int b = a + 1; b < 5; ++b)
                EXPECT_FALSE(fSameCell(p, a, b, cw, p.height)) << "frames " << a << " and " << b;
        }
    }
}

// ---- the menus, the career and the options ------------------------------------------------------

// Every menu picture at the size it is drawn, with its frame grid; the frames of a sheet differ.
TEST_F(ForgedArt, MenuPicturesHaveTheirSizesAndDistinctFrames) {
    const struct {
        const char* pack;
        const char* file;
        int frameWidth, frameHeight, frames;
    } SHEETS[] = {
        {"data/surfaces", "TitleScreenButtun_back.png", 540, 240, 1},
        {"data/btns", "PlayButton.png", 128, 128, 5},
        {"data/btns", "PlyersButton.png", 207, 71, 5},
        {"data/btns", "QuitButtin.png", 207, 71, 5},
        {"data/btns", "FreePlayButton.png", 207, 71, 5},
        {"data/surfaces", "ChangePlayerScreenTitle_back.png", 680, 600, 1},
        {"data/surfaces", "ChangePlayerScreenTitle_select.png", 520, 62, 1},
        {"data/btns", "PackName_button.png", 504, 50, 5},
        {"data/btns", "DeleteButton_smoll.png", 44, 44, 5},
        {"data/btns", "PlusButton_smoll.png", 44, 44, 5},
        {"data/surfaces", "Message_back.png", 480, 400, 1},
        {"data/btns", "Ok_middle.png", 64, 64, 5},
        {"data/btns", "Delete_middle.png", 64, 64, 5},
        {"data/surfaces", "MainMenu_back.png", 270, 768, 1},
        {"data/surfaces", "MainMenu_ButtonBack.png", 250, 438, 1},
        {"data/surfaces", "MainMenu_UpLayer.png", 250, 438, 1},
        {"data/surfaces", "Experience_back.png", 230, 64, 1},
        {"data/surfaces", "Exp_back.png", 230, 64, 1},
        {"data/surfaces", "Experience_color.png", 206, 12, 1},
        {"data/surfaces", "Money_back.png", 230, 48, 1},
        {"data/btns", "MainMenu_CareerButton.png", 240, 60, 5},
        {"data/btns", "MainMenu_TrophiesButton.png", 240, 60, 5},
        {"data/btns", "MainMenu_OptionsButton.png", 240, 60, 5},
        {"data/btns", "MainMenu_HelpButton.png", 240, 60, 5},
        {"data/btns", "MainMenu_StoreButton.png", 240, 60, 5},
        {"data/btns", "MainMenu_RecordsButton.png", 240, 60, 5},
        {"data/btns", "Back_button.png", 96, 48, 5},
        {"data/surfaces", "Glow.png", 280, 90, 1},
        {"data/btns", "Pack_button.png", 300, 176, 5},
        {"data/surfaces", "1_back.png", 280, 126, 1},
        {"data/surfaces", "6_back.png", 280, 126, 1},
        {"data/surfaces", "Pack_button_glow.png", 360, 236, 1},
        {"data/surfaces", "pcbtn_flash.png", 300, 176, 1},
        {"data/surfaces", "Lock.png", 72, 88, 1},
        {"data/surfaces", "Lock_flash.png", 160, 160, 1},
        {"data/surfaces", "flash.png", 200, 200, 1},
        {"data/surfaces", "star_active_passive.png", 34, 34, 2},
        {"data/btns", "Levels_button.png", 146, 136, 5},
        {"data/btns", "Levels_next.png", 64, 64, 5},
        {"data/btns", "Levels_back.png", 64, 64, 5},
        {"data/surfaces", "Levels_marker.png", 176, 166, 1},
        {"data/surfaces", "Special_icon.png", 48, 48, 1},
        {"data/surfaces", "Step_icon.png", 48, 48, 1},
        {"data/surfaces", "Time_icon.png", 48, 48, 1},
        {"data/surfaces", "Money_icon.png", 48, 48, 1},
        {"data/surfaces", "Task_marker.png", 36, 36, 3},
        {"data/surfaces", "StartPanel_back.png", 540, 420, 1},
        {"data/surfaces", "FinishPanel_back.png", 560, 460, 1},
        {"data/btns", "nextbtn.png", 100, 56, 5},
        {"data/surfaces", "FinishStar.png", 80, 80, 2},
        {"data/surfaces", "FinishStar_glow.png", 150, 150, 1},
        {"data/surfaces", "OptionsPanel_back.png", 480, 720, 1},
        {"data/surfaces", "sound_slider.png", 220, 24, 2},
        {"data/surfaces", "Runner_button.png", 28, 38, 1},
        {"data/btns", "Options_button.png", 38, 38, 5},
        {"data/btns", "Credits_button.png", 180, 48, 5},
        {"data/btns", "numbers.png", 60, 72, 5},
        {"data/btns", "classic.png", 60, 72, 5},
        {"data/btns", "cards.png", 60, 72, 5},
        {"data/btns", "marked.png", 60, 72, 5},
        {"data/surfaces", "Credits_back.png", 900, 640, 1},
        {"data/btns", "RightPoint_smoll.png", 44, 44, 5},
        {"data/btns", "LeftPoint_smoll.png", 44, 44, 5},
    };
    for (const auto& s : SHEETS) {
        SCOPED_TRACE(s.file);
        const PICTURE p = fLoad(s.pack, s.file);
        ASSERT_EQ(p.width, s.frameWidth * s.frames);
        ASSERT_EQ(p.height, s.frameHeight);
        for (int a = 0; a < s.frames; ++a) {
            EXPECT_GT(fInk(p, a * s.frameWidth, 0, s.frameWidth, s.frameHeight).count, 0)
                << "frame " << a << " is empty";
            for (int b = a + 1; b < s.frames; ++b)
                EXPECT_FALSE(fSameCell(p, a, b, s.frameWidth, s.frameHeight)) << "frames " << a << " and " << b;
        }
    }
    // The comics put the next button's centre 50 pixels from the window's right edge.
    EXPECT_LE(fLoad("data/btns", "nextbtn.png").width / 5, 2 * 50) << "the comics' next button is cut";
    // Two names of the XP frame, one picture.
    EXPECT_EQ(fSurface("Exp_back.png").rgba, fSurface("Experience_back.png").rgba);
}

// Buttons drawn over a picture leave their window clear when open and veil it when locked; the
// title's plates are hollow where the Play medallion overlaps them.
TEST_F(ForgedArt, MenuButtonsFitWhatTheyAreDrawnWith) {
    // Each tuple gives the strip, its frame width and a row that crosses the window.
    for (const auto& [file, frameWidth, windowY] :
         {std::tuple{"Pack_button.png", 300, 71}, std::tuple{"Levels_button.png", 146, 57}}) {
        SCOPED_TRACE(file);
        const PICTURE p = fLoad("data/btns", file);
        // The sample lies 30 pixels left of the middle in frame 0: x 120 for the pack button and x
        // 43 for the level button. It must be fully transparent, not merely faint.
        EXPECT_EQ(p.fAt(frameWidth / 2 - 30, windowY)[3], 0) << "the open window hides the picture";
        // The locked look is the fifth frame, so the same spot is read four frames further on: x 4
        // * 300 + 120 = 1320 for the pack button.
        EXPECT_GT(p.fAt(4 * frameWidth + frameWidth / 2 - 30, windowY)[3], 100)
            << "the locked window does not dim the picture";
        EXPECT_GT(p.fAt(frameWidth / 2, 4)[3], 200) << "no frame";
    }
    // Play sits 140 px from each plate's centre with a radius of 61 px.
    const PICTURE players = fLoad("data/btns", "PlyersButton.png"), quit = fLoad("data/btns", "QuitButtin.png");
    // The medallion's edge comes within 140 - 61 = 79 pixels of the plate's centre. With a half
    // width of 103.5 it covers about the last 24 columns on the side facing it. Column 203 lies in
    // that part and must be clear; column 20 is on the far side and must be solid. The quit plate
    // is the mirror image.
    EXPECT_EQ(players.fAt(207 - 4, 35)[3], 0);
    EXPECT_GT(players.fAt(20, 35)[3], 200);
    EXPECT_EQ(quit.fAt(4, 35)[3], 0);
    EXPECT_GT(quit.fAt(207 - 20, 35)[3], 200);
    // The pause buttons and scroll hang centred on x 37: nothing left of the screen's edge is drawn,
    // and the plates reach x 150 on the screen, where the game writes their words.
    for (const char* file : {"MainMenu.png", "Options.png", "Replay.png", "Tutorials.png"}) {
        const PICTURE p = fLoad("data/btns", file);
        // The frame column that lands on screen x 0: half of the 240 wide frame less the 37 of its
        // centre, 83. Screen x 150 is then column 233, still inside the frame.
        const int screenLeft = 240 / 2 - 37;
        EXPECT_EQ(fInk(p, 0, 0, screenLeft, p.height).count, 0) << file;
        EXPECT_GT(p.fAt(screenLeft + 150, 19)[3], 200) << file;
        EXPECT_EQ(p.fAt(screenLeft + 80, 19)[3], 255) << file;
    }
    // Here 130 - 37 = 93 columns lie off the screen; the check stops 4 short of that, so ink may
    // begin at column 89.
    EXPECT_EQ(fInk(fSurface("Menu_back.png"), 0, 0, 260 / 2 - 37 - 4, 226).count, 0);
    // The XP colour stretches: every column is alike. The volume bar's halves are empty and full.
    const PICTURE bar = fSurface("Experience_color.png");
    // Two columns well inside the bar are compared row by row, so the colour may change from top
    // to bottom but not between them.
    for (int y = 0; y < bar.height; ++y)
        for (int k = 0; k < 4; ++k) EXPECT_EQ(bar.fAt(20, y)[k], bar.fAt(180, y)[k]) << "row " << y;
    const PICTURE slider = fSurface("sound_slider.png");
    // The second frame starts at x 220, so both samples sit in the middle of their halves. Index 1
    // is the green channel, which must be more than 60 brighter in the full half.
    EXPECT_GT(slider.fAt(220 + 110, 12)[1], slider.fAt(110, 12)[1] + 60) << "the full half is not lit";
    // Each pack has its own picture.
    for (int a = 1; a <= 6; ++a)
        for (int b = a + 1; b <= 6; ++b)
            EXPECT_NE(fSurface(std::to_string(a) + "_back.png").rgba, fSurface(std::to_string(b) + "_back.png").rgba)
                << a << ", " << b;
}

// Pixels of the fill colour in a cell: jade for the dial, deep amber for the charge ring (the gold
// rims are paler).
int fFillColour(const PICTURE& p, int cx, int cy, int size, bool jade) {
    int n = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const unsigned char* c = p.fAt(cx + x, cy + y);
            // The comparison adds 1 or 0. As jade, (60, 140, 90) counts, since 140 is above both
            // 60 + 50 and 90. As amber, (230, 120, 40) counts, while a paler gold such as (230,
            // 190, 90) fails on green and on blue.
            n += c[3] > 128 && (jade ? c[1] > c[0] + 50 && c[1] > 90 : c[0] > 200 && c[1] < 150 && c[2] < 80);
        }
    return n;
}

// Pixels of a cell that differ clearly from the same pixel of the first (empty) cell.
int fChanged(const PICTURE& p, int cx, int cy, int size) {
    int n = 0;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const unsigned char *a = p.fAt(cx + x, cy + y), *b = p.fAt(x, y);
            // The differences of all four channels are summed before the threshold: 20 each in
            // red, green and blue make 60, which does not count yet. Small shading noise is thus
            // ignored, and the first cell compared with itself gives 0.
            n += std::abs(a[0] - b[0]) + std::abs(a[1] - b[1]) + std::abs(a[2] - b[2]) + std::abs(a[3] - b[3]) > 60;
        }
    return n;
}

TEST_F(ForgedArt, DialAndChargeSheetsFillInPlace) {
    for (const auto& [file, size, jade] :
         {std::tuple{"mult_back.png", 66, true}, std::tuple{"Bonus_progres.png", 70, false}}) {
        SCOPED_TRACE(file);
        const PICTURE p = fSurface(file);
        ASSERT_EQ(p.width, 5 * size);
        ASSERT_EQ(p.height, 7 * size);
        // One below the smallest possible count, so that frame 0 with its count of 0 passes the
        // comparison.
        int previous = -1;
        const BOX first = fInk(p, 0, 0, size, size);
        // The sheets have 5 * 7 = 35 cells, of which frames 0 to 32 are used: the empty state and
        // 32 steps.
        for (int frame = 0; frame < 33; ++frame) {
            // Frames run left to right, then down: frame 32 is column 2 of row 6, at (132, 396) in
            // the sheet with 66 pixel cells.
            const int cx = (frame % 5) * size, cy = (frame / 5) * size;
            const int fill = fChanged(p, cx, cy, size);
            // The colour test is needed for frame 0 because fChanged measures against this very
            // cell and would give 0 even if it were already filled.
            if (frame == 0) { EXPECT_EQ(fFillColour(p, cx, cy, size, jade), 0) << "frame 0 shows a fill"; }
            // Equal counts pass, so a step may change too little to be counted, but the fill must
            // not shrink.
            EXPECT_GE(fill, previous) << "frame " << frame << " holds less fill than the one before";
            previous = fill;
            // Every frame has the same outline, centred in its cell: the dial does not jump.
            const BOX ink = fInk(p, cx, cy, size, size);
            EXPECT_EQ(ink.x0, first.x0) << "frame " << frame;
            EXPECT_EQ(ink.x1, first.x1) << "frame " << frame;
            EXPECT_EQ(ink.y0, first.y0) << "frame " << frame;
            EXPECT_EQ(ink.y1, first.y1) << "frame " << frame;
            // The outline may be off centre by one pixel: ink from 2 to 63 in a 66 pixel cell has
            // its middle at 32.5 against 33.
            EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, size / 2.0, 1.0);
            EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, size / 2.0, 1.0);
        }
        // Column 2 of row 6 is frame 32. The count is of the fill colour itself, so a change to
        // some other colour does not pass as a full dial.
        EXPECT_GT(fFillColour(p, 2 * size, 6 * size, size, jade), 150) << "the last frame is not full";
        for (int frame = 33; frame < 35; ++frame)
            EXPECT_EQ(fInk(p, (frame % 5) * size, (frame / 5) * size, size, size).count, 0)
                << "unused cell " << frame << " is not empty";
        // The charge ring is hollow: the button and its icon show through.
        if (!jade) { EXPECT_EQ(p.fAt(size / 2, size / 2)[3], 0); }
    }
}

TEST_F(ForgedArt, MultiplierNumbersAreCentredAndDistinct) {
    for (const char* file : {"Multiplier_numbers.png", "Multiplier_numbers_select.png"}) {
        SCOPED_TRACE(file);
        const PICTURE p = fSurface(file);
        // Twenty frames share the 1000 pixels, 50 for each.
        const int cw = p.width / 20;
        for (int frame = 0; frame < 20; ++frame) {
            // The threshold of 128 measures the solid part of the digits, so faint edges and glows
            // do not move the box.
            const BOX ink = fInk(p, frame * cw, 0, cw, p.height, 128);
            // Fatal for a reason: the box of an empty frame runs from 50 to -1, whose middle of
            // 24.5 would pass the centring checks below.
            ASSERT_GT(ink.count, 30) << "frame " << frame << " is empty";
            EXPECT_GT(ink.x0, 0) << "frame " << frame << " touches its left edge";
            EXPECT_LT(ink.x1, cw - 1) << "frame " << frame << " touches its right edge";
            EXPECT_NEAR((ink.x0 + ink.x1) / 2.0, cw / 2.0, 2.0) << "frame " << frame;
            EXPECT_NEAR((ink.y0 + ink.y1) / 2.0, p.height / 2.0, 2.0) << "frame " << frame;
            // Only neighbours are compared, so this catches a number repeated in the next frame,
            // not one repeated further along.
            if (frame > 0) {
                EXPECT_FALSE(fSameCell(p, frame - 1, frame, cw, p.height)) << "frames " << frame - 1 << ", " << frame;
            }
        }
    }
}

TEST_F(ForgedArt, OverlaysAndPointersSuitTheirUse) {
    // The fade mask turns the window black when opaque; the backdrop darkens without hiding.
    const PICTURE mask = fSurface("black_mask.png");
    // Every pixel is checked, and the ASSERTs stop at the first bad one instead of reporting each.
    // Channels cannot be negative, so a sum of 0 means all three are 0.
    for (size_t i = 0; i < mask.rgba.size(); i += 4) {
        ASSERT_EQ(mask.rgba[i + 3], 255);
        ASSERT_EQ(mask.rgba[i] + mask.rgba[i + 1] + mask.rgba[i + 2], 0);
    }
    const PICTURE dark = fSurface("Dark_back.png");
    // One pixel in 97 is sampled. The step must stay a multiple of 4, or i + 3 would no longer be
    // an alpha byte.
    for (size_t i = 0; i < dark.rgba.size(); i += 4 * 97) {
        EXPECT_GT(dark.rgba[i + 3], 100);
        EXPECT_LT(dark.rgba[i + 3], 235);
    }
    // Selection marker and hint frame leave the tile visible: their middles are nearly clear.
    for (const char* file : {"Board.png", "board.png"}) {
        const PICTURE p = fSurface(file);
        // The middle may keep a faint tint, below a quarter of full opacity, while the rim two
        // rows from the top must be more than half opaque.
        EXPECT_LT(p.fAt(p.width / 2, p.height / 2)[3], 64) << file;
        EXPECT_GT(p.fAt(p.width / 2, 2)[3], 128) << file << ": no visible rim";
    }
    // The cursor and the tutorial arrow are placed by their top-left corner: their tips are there.
    for (const char* file : {"Cursor.png", "arrow_tutorial.png"}) {
        const PICTURE p = fSurface(file);
        // One solid pixel in the 5 by 5 corner is enough for a tip. The two neighbouring corners
        // are tested at the lower default threshold, so even fairly faint ink there fails.
        EXPECT_GT(fInk(p, 0, 0, 5, 5, 128).count, 0) << file << " does not point at its corner";
        EXPECT_EQ(fInk(p, p.width - 4, 0, 4, 4).count, 0) << file;
        EXPECT_EQ(fInk(p, 0, p.height - 4, 4, 4).count, 0) << file;
    }
}

// The standard deviation of the brightness in a box, as a measure of how busy it looks. x1 and y1
// are exclusive, and every third pixel of every third row is read. The box must hold at least one
// pixel, because the count divides the sums.
double fSpread(const PICTURE& p, int x0, int y0, int x1, int y1) {
    double sum = 0, sum2 = 0;
    int n = 0;
    for (int y = y0; y < y1; y += 3)
        for (int x = x0; x < x1; x += 3) {
            const unsigned char* c = p.fAt(x, y);
            const double l = 0.3 * c[0] + 0.59 * c[1] + 0.11 * c[2];
            sum += l;
            sum2 += l * l;
            ++n;
        }
    const double mean = sum / n;
    // The mean of the squares less the square of the mean: brightnesses 10 and 20 give 250 - 225 =
    // 25, a spread of 5. For an even surface rounding can bring this just below zero, and without
    // the max the root would be NaN.
    return std::sqrt(std::max(0.0, sum2 / n - mean * mean));
}

TEST_F(ForgedArt, RoomsKeepACalmMiddleAndDifferFromEachOther) {
    std::vector<std::array<double, 3>> means;
    for (const char* file : {"Lotus_room.jpg", "Crane_room2.jpg", "Bamboo_room3.jpg", "Phoenix_room.jpg",
                             "CherryTree_room.jpg", "Dragon_room6.jpg"}) {
        SCOPED_TRACE(file);
        const PICTURE p = fSurface(file);
        ASSERT_EQ(p.width, 1024);
        // The board area (x 126..894, y 137..677) varies far less than the scenery around it.
        const double middle = fSpread(p, 140, 150, 880, 660);
        EXPECT_LT(middle, 14.0);
        // The strips are the outer 100 columns on each side, and the livelier one decides, so one
        // busy side is enough. A middle spread of 10 needs a strip above 15.
        EXPECT_LT(middle * 1.5, std::max(fSpread(p, 0, 0, 100, 768), fSpread(p, 924, 0, 1024, 768)));
        std::array<double, 3> mean{};
        for (size_t i = 0; i < p.rgba.size(); i += 4)
            for (int k = 0; k < 3; ++k) mean[k] += p.rgba[i + k];
        // Dividing by 4.0 turns the byte count into the number of pixels, 786432 for a 1024 by 768
        // room.
        for (double& m : mean) m /= p.rgba.size() / 4.0;
        means.push_back(mean);
    }
    // Each pack has its own colour: no two rooms share an overall tone.
    for (size_t a = 0; a < means.size(); ++a)
        for (size_t b = a + 1; b < means.size(); ++b) {
            // The tone distance adds the gaps of the three channel means: (100, 90, 80) and (110,
            // 95, 84) are 10 + 5 + 4 = 19 apart, too close for the limit of 20.
            const double d = std::abs(means[a][0] - means[b][0]) + std::abs(means[a][1] - means[b][1]) +
                             std::abs(means[a][2] - means[b][2]);
            EXPECT_GT(d, 20.0) << "rooms " << a + 1 << " and " << b + 1 << " look alike";
        }
}

}  // namespace

// ---- trophies, comics, the store's and the editor's pictures, the icon ---------------------------

namespace {

// Mean luma and a count of the opaque pixels of a picture.
std::pair<double, int> fOpaqueLuma(const PICTURE& p) {
    double sum = 0;
    int n = 0;
    for (size_t i = 0; i < p.rgba.size(); i += 4)
        if (p.rgba[i + 3] > 128) {
            sum += 0.3 * p.rgba[i] + 0.59 * p.rgba[i + 1] + 0.11 * p.rgba[i + 2];
            ++n;
        }
    // A picture without opaque pixels yields 0 for both values instead of dividing by zero.
    return {n ? sum / n : 0.0, n};
}

std::string fTrophyName(int id) {
    char name[32];
    // The number is padded to two digits: 7 gives trophy07.png and 26 gives trophy26.png.
    std::snprintf(name, sizeof name, "trophy%02d.png", id);
    return name;
}

}  // namespace

// A picture's edge rows meet across the texture's wrap when it is drawn filtered: the title's button
// backing, whose bottom lies below the window, must not bring a line to its top edge; and the
// opening comic's note, turned, stays wholly inside its picture (no corner cut straight).
TEST_F(ForgedArt, EdgesThatShowStayClear) {
    const auto clearRow = [](const PICTURE& p, int y) {
        for (int x = 0; x < p.width; ++x)
            if (p.fAt(x, y)[3] != 0) return false;
        return true;
    };
    const auto clearColumn = [](const PICTURE& p, int x) {
        for (int y = 0; y < p.height; ++y)
            if (p.fAt(x, y)[3] != 0) return false;
        return true;
    };
    const PICTURE back = fSurface("TitleScreenButtun_back.png");
    ASSERT_FALSE(back.rgba.empty());
    EXPECT_TRUE(clearRow(back, back.height - 1)) << "its last row is sampled into its top edge";
    EXPECT_TRUE(clearRow(back, 0));
    const PICTURE note = fSurface("Comic2.png");
    ASSERT_FALSE(note.rgba.empty());
    for (int x : {0, 1, note.width - 2, note.width - 1}) EXPECT_TRUE(clearColumn(note, x)) << "column " << x;
    for (int y : {0, 1, note.height - 2, note.height - 1}) EXPECT_TRUE(clearRow(note, y)) << "row " << y;
    // The part of the note the game writes the greeting in is parchment to its corners: light and
    // opaque, clear of the rim, the blossoms and the seal.
    using COMIC = MAHJONG_START_COMICS_SCREEN;
    const float c = std::cos(COMIC::NOTE_ANGLE), s = std::sin(COMIC::NOTE_ANGLE);
    const float left = 1024.0f - static_cast<float>(note.width), top = 1.0f;  // its top-right corner at (1024, 1)
    for (float dx : {-COMIC::NOTE_TEXT_W / 2, 0.0f, COMIC::NOTE_TEXT_W / 2})
        for (float dy : {-COMIC::NOTE_TEXT_H / 2, 0.0f, COMIC::NOTE_TEXT_H / 2}) {
            const float lx = dx, ly = dy - COMIC::NOTE_TEXT_UP;
            const int x = static_cast<int>(COMIC::NOTE_X + c * lx - s * ly - left);
            const int y = static_cast<int>(COMIC::NOTE_Y + s * lx + c * ly - top);
            ASSERT_TRUE(x >= 0 && x < note.width && y >= 0 && y < note.height) << dx << ", " << dy;
            const unsigned char* p = note.fAt(x, y);
            EXPECT_EQ(p[3], 255) << "at " << x << ", " << y;
            EXPECT_GT(p[0] + p[1] + p[2], 3 * 180) << "parchment at " << x << ", " << y;
        }
}

TEST_F(ForgedArt, CollectionPicturesHaveTheirSizes) {
    const struct {
        const char* pack;
        std::string file;
        int width, height;
    } SIZES[] = {
        {"data/trophies", "concealed.png", 150, 170},
        {"data/trophies", "shelf.png", 2200, 48},
        {"data/surfaces", "Comic1.png", 520, 766},
        {"data/surfaces", "Comic2.png", 503, 406},
        {"data/surfaces", "Comic3.png", 504, 360},
        {"data/surfaces", "Comic1-2.jpg", 1024, 768},
        {"data/surfaces", "Comic_finish.jpg", 1024, 768},
        {"data/buttons/", "Bonus_Slot.png", 420, 84},
        {"data/buttons/", "Skill_Slot.png", 420, 84},
        {"data/buttons/", "checkbox.png", 90, 18},
        {"data/buttons/", "BTN_4.png", 220, 56},
        {"data/buttons/labels/", "Skill3.png", 56, 56},
        {"data/buttons/labels/", "Skill4.png", 56, 56},
        {"data/editor/", "editMenuBack.png", 220, 1024},
        {"data/editor/", "tooltip-bubble.png", 300, 350},
        {"data/editor/", "circle.png", 37, 37},
        {"data/editor/", "textbox.png", 170, 28},
        {"data/editor/", "money.png", 20, 20},
        {"data/editor/", "time.png", 20, 20},
        {"data/editor/", "walk.png", 20, 20},
        {"data/editor/", "empty-chip.png", 48, 60},
        {"data/editor/", "free-chip.png", 48, 60},
        {"data/editor/", "palette.png", 9 * 25, 5 * 40},
        {"data/editor/", "plate.png", 8, 8},
        {"data/editor/", "rooms.png", 6 * 96, 72},
        {"data/editor/", "save_btn.png", 5 * 72, 36},
        {"data/editor/", "BTN_load.png", 5 * 56, 36},
        {"data/editor/", "BTN_clear.png", 5 * 56, 36},
        {"data/editor/", "lvl_up.png", 5 * 44, 36},
        {"data/editor/", "lvl_dwn.png", 5 * 44, 36},
        {"data/editor/", "bonus_btn.png", 5 * 36, 36},
        {"data/editor/", "normal_btn.png", 5 * 36, 36},
        {"data/editor/", "spec_btn.png", 5 * 36, 36},
    };
    for (const auto& s : SIZES) {
        const PICTURE p = fLoad(s.pack, s.file);
        EXPECT_EQ(p.width, s.width) << s.file;
        EXPECT_EQ(p.height, s.height) << s.file;
    }
    for (int id = 1; id <= 28; ++id) {
        const PICTURE p = fLoad("data/trophies", fTrophyName(id));
        EXPECT_EQ(p.width, 150) << id;
        EXPECT_EQ(p.height, 170) << id;
    }
    for (int n = 1; n <= 4; ++n)
        for (const std::string& file :
             {"Bonus_0" + std::to_string(n) + ".png", "Skill_0" + std::to_string(n) + ".png"}) {
            const PICTURE p = fLoad("data/buttons/", file);
            EXPECT_EQ(p.width, 420) << file;
            EXPECT_EQ(p.height, 84) << file;
        }
}

// Trophies stand on the middle of their bottom edge, each differs from every other, and the
// concealed placeholder is darker than any trophy.
TEST_F(ForgedArt, TrophiesStandOnTheirPedestalsAndTellApart) {
    const PICTURE concealed = fLoad("data/trophies", "concealed.png");
    const double hidden = fOpaqueLuma(concealed).first;
    std::vector<PICTURE> trophies;
    for (int id = 1; id <= 28; ++id) {
        SCOPED_TRACE(id);
        trophies.push_back(fLoad("data/trophies", fTrophyName(id)));
        const PICTURE& p = trophies.back();
        ASSERT_EQ(p.width, concealed.width);
        // The pedestal fills the bottom middle; the corners at the bottom stay clear.
        EXPECT_EQ(p.fAt(p.width / 2, p.height - 2)[3], 255);
        EXPECT_EQ(p.fAt(2, p.height - 2)[3], 0);
        EXPECT_EQ(p.fAt(p.width - 3, p.height - 2)[3], 0);
        const auto [luma, count] = fOpaqueLuma(p);
        EXPECT_GT(count, p.width * p.height / 6) << "the trophy is too slight";
        EXPECT_GT(luma, hidden + 15) << "not brighter than the concealed placeholder";
    }
    for (size_t a = 0; a < trophies.size(); ++a)
        for (size_t b = a + 1; b < trophies.size(); ++b)
            EXPECT_NE(trophies[a].rgba, trophies[b].rgba) << "trophies " << a + 1 << " and " << b + 1;
}

TEST_F(ForgedArt, StoreAndEditorButtonsHoldFiveDistinctFrames) {
    const struct {
        const char* pack;
        std::string file;
    } STRIPS[] = {
        {"data/buttons/", "Bonus_01.png"},   {"data/buttons/", "Skill_04.png"}, {"data/buttons/", "Bonus_Slot.png"},
        {"data/buttons/", "Skill_Slot.png"}, {"data/buttons/", "BTN_4.png"},    {"data/buttons/", "checkbox.png"},
        {"data/editor/", "save_btn.png"},    {"data/editor/", "BTN_load.png"},  {"data/editor/", "BTN_clear.png"},
        {"data/editor/", "lvl_up.png"},      {"data/editor/", "lvl_dwn.png"},   {"data/editor/", "bonus_btn.png"},
        {"data/editor/", "normal_btn.png"},  {"data/editor/", "spec_btn.png"}};
    for (const auto& s : STRIPS) {
        SCOPED_TRACE(s.file);
        const PICTURE p = fLoad(s.pack, s.file);
        ASSERT_EQ(p.width % 5, 0);
        const int cw = p.width / 5;
        for (int a = 0; a < 5; ++a)
            for (int b = a + 1; b < 5; ++b)
                EXPECT_FALSE(fSameCell(p, a, b, cw, p.height)) << "frames " << a << " and " << b;
    }
    // The check box's checked frame (3) carries the tick: it differs most from the idle frame.
    const PICTURE box = fLoad("data/buttons/", "checkbox.png");
    int tick = 0;
    // Frame 3 starts at x 54. A pixel counts as part of the tick when its red exceeds its green by
    // more than 80, so white, grey and black marks do not count.
    for (int y = 0; y < 18; ++y)
        for (int x = 0; x < 18; ++x) tick += box.fAt(3 * 18 + x, y)[0] > box.fAt(3 * 18 + x, y)[1] + 80;
    EXPECT_GT(tick, 10) << "no lacquer tick in the checked frame";
}

TEST_F(ForgedArt, StoreLevelsAndLabelsTellApart) {
    for (const char* kind : {"Bonus_0", "Skill_0"}) {
        std::vector<PICTURE> levels;
        // The file names run from 01 to 04, and the levels are compared only within their own
        // kind.
        for (int n = 1; n <= 4; ++n) levels.push_back(fLoad("data/buttons/", kind + std::to_string(n) + ".png"));
        for (size_t a = 0; a < levels.size(); ++a)
            for (size_t b = a + 1; b < levels.size(); ++b)
                EXPECT_NE(levels[a].rgba, levels[b].rgba) << kind << a + 1 << " vs " << b + 1;
    }
    // With the twelve names added below this makes fourteen labels. pictures is filled in the same
    // order, so one index serves both lists in the messages.
    std::vector<std::string> labels = {"Skill3.png", "Skill4.png"};
    for (int n = 1; n <= 4; ++n)
        for (const char* stem : {"Bonus1_", "Skill1_", "Skill2_"}) labels.push_back(stem + std::to_string(n) + ".png");
    std::vector<PICTURE> pictures;
    for (const std::string& label : labels) {
        pictures.push_back(fLoad("data/buttons/labels/", label));
        EXPECT_EQ(pictures.back().width, 56) << label;
        // More than 300 of the 56 * 56 = 3136 pixels must be opaque, a little under a tenth.
        EXPECT_GT(fOpaqueLuma(pictures.back()).second, 300) << label << " is nearly empty";
    }
    for (size_t a = 0; a < pictures.size(); ++a)
        for (size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_NE(pictures[a].rgba, pictures[b].rgba) << labels[a] << " vs " << labels[b];
}

// The icon lies beside Resources/ at every size a desktop asks for, square, with a clear corner
// and an opaque middle.
TEST_F(ForgedArt, IconAtEverySize) {
    // This test uses no pack, yet it belongs to the fixture, so SetUp still demands the packs
    // before it runs.
    for (int size : {256, 128, 64, 48, 32}) {
        const std::string n = std::to_string(size);
        const fs::path path =
            RESOURCES.parent_path() / "icons/hicolor" / (n + "x" + n) / "apps/com.quillwork.Amberfall.png";
        SCOPED_TRACE(path.string());
        PICTURE p;
        int channels = 0;
        // The icons are plain files on disk, so they are read directly and not through fLoad. The
        // 4 again forces the layout that fAt expects.
        unsigned char* pixels = stbi_load(path.c_str(), &p.width, &p.height, &channels, 4);
        // Fatal, because the copy below would read from a null pointer if the file were missing or
        // not decodable.
        ASSERT_NE(pixels, nullptr) << "no icon";
        p.rgba.assign(pixels, pixels + static_cast<size_t>(p.width) * p.height * 4);
        stbi_image_free(pixels);
        EXPECT_EQ(p.width, size);
        EXPECT_EQ(p.height, size);
        EXPECT_EQ(p.fAt(0, 0)[3], 0);
        EXPECT_EQ(p.fAt(size / 2, size / 2)[3], 255);
    }
}
