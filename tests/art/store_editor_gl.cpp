// The store's and the editor's pictures composed as their screens use them: a store page with
// bonuses, abilities and slots of several levels, with their labels, titles, descriptions and
// prices from the catalogue (art_store_page.png); the level editor's menu over the board grid with
// the palette open (art_editor_palette.png). Checked: every item shows its label, the four levels
// of an item look different, and the palette's 43 entries are distinct and sit on their bubble.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "tests/art/composer_gl.h"

using namespace KOR;

namespace {

// True when two rectangles of a frame hold the same pixels.
bool fSameRegion(const KC_FRAME_PIXELS& f, int ax, int ay, int bx, int by, int w, int h) {
    // The scan stops at the first differing pixel, so true means that each of the w x h pairs
    // matched.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (f.fAt(ax + x, ay + y) != f.fAt(bx + x, by + y)) return false;
    return true;
}

// Composes a store page from a list of ITEM records. The static helpers turn an item's type, id
// and level into picture names and a text key, fCatalogueNode finds its title and price, and fItem
// draws it all. The test composes the page bare and then dressed, so the difference between the
// two frames is just the labels and texts.
class StoreGl : public KC_COMPOSER_GL_TEST {
protected:
    // The test fills in only the first three values. The position defaults to zero and must be
    // assigned before the item is drawn.
    struct ITEM {
        int type, id, level;  // type 0 bonus, 1 bonus slot, 2 ability, 3 ability slot
        float x = 0, y = 0;
    };
    static std::string fButton(const ITEM& item) {
        // Levels above 4 share the fourth picture: level 6 of a bonus gives Bonus_04.png. The two
        // slot types ignore the level here.
        const std::string level = "0" + std::to_string(std::min(item.level, 4));
        switch (item.type) {
        case 0: return "Bonus_" + level + ".png";
        case 1: return "Bonus_Slot.png";
        case 2: return "Skill_" + level + ".png";
        default: return "Skill_Slot.png";
        }
    }
    // A bonus's label depends on its id alone. Abilities 1 and 2 have a label per level, so
    // ability 2 at level 3 gives Skill2_3.png, while ability 3 gives Skill3.png at any level.
    // Slots return an empty string, which callers must test before drawing.
    static std::string fLabel(const ITEM& item) {
        if (item.type == 0) return "Bonus1_" + std::to_string(item.id) + ".png";
        if (item.type != 2) return "";
        if (item.id <= 2) return "Skill" + std::to_string(item.id) + "_" + std::to_string(item.level) + ".png";
        return "Skill" + std::to_string(item.id) + ".png";
    }
    // Id and level are joined without a separator: bonus 2 at level 2 reads bn22. Slots leave the
    // id out, so a bonus slot of level 2 reads bnslot2.
    static std::string fDescriptionKey(const ITEM& item) {
        const std::string level = std::to_string(item.level);
        switch (item.type) {
        case 0: return "bn" + std::to_string(item.id) + level;
        case 1: return "bnslot" + level;
        case 2: return "ab" + std::to_string(item.id) + level;
        default: return "abslot" + level;
        }
    }
    // Bonuses and abilities are found by id and then by their improve entry of the level. Slots
    // have no such nesting: their level is matched against the id attribute. A null pugixml node
    // passes through the chained calls, so a failed step gives a null node at the end and not a
    // crash.
    pugi::xml_node fCatalogueNode(const ITEM& item) {
        const pugi::xml_document* doc = loader.fLoadXml("store_settings.xml");
        if (!doc) return {};
        const std::string id = std::to_string(item.id), level = std::to_string(item.level);
        switch (item.type) {
        case 0:
            return doc->child("bonuses")
                .find_child_by_attribute("bonus", "id", id.c_str())
                .find_child_by_attribute("improve", "lvl", level.c_str());
        case 1: return doc->child("slots4bonus").find_child_by_attribute("slot", "id", level.c_str());
        case 2:
            return doc->child("abilities")
                .find_child_by_attribute("ability", "id", id.c_str())
                .find_child_by_attribute("improve", "lvl", level.c_str());
        default: return doc->child("slots4ability").find_child_by_attribute("slot", "id", level.c_str());
        }
    }
    // An item as the store draws it: button, label, title and description right of it, the price
    // below (the price offset of this page is (0, 6)).
    void fItem(const ITEM& item, bool dressed) {
        // The button is drawn in both passes. Its sprite is kept because the price's place depends
        // on its height.
        KC_SPRITE* button = fDraw(fButton(item), item.x, item.y, 0, 5, 1, 0);
        if (!dressed) return;
        if (!fLabel(item).empty()) fDraw(fLabel(item), item.x, item.y);
        const pugi::xml_node node = fCatalogueNode(item);
        // This does not stop the drawing. With a null node the title reads as empty and the price
        // as 0, and the rest of the page is still composed.
        EXPECT_TRUE(node) << fDescriptionKey(item);
        const std::string title = fText(ENGLISH, node.attribute("title").as_string());
        // The description starts below however many lines the title takes: with one line break in
        // the title there are 2 lines, so it begins 2.35 line heights under the title's top.
        const int lines = 1 + static_cast<int>(std::count(title.begin(), title.end(), '\n'));
        fWrite(*bold, item.x + 90, item.y - 50, title, WHITE, 1);
        fWrite(*regular, item.x + 90, item.y - 50 + (lines + 0.35f) * bold->lineHeight,
               fText(ENGLISH, fDescriptionKey(item)), GOLDEN, 1);
        // A missing price attribute reads as 0, and then no price is written. For a button 100
        // high the price goes 66 below the item's y.
        const int price = node.attribute("price").as_int();
        if (price > 0) fWrite(*bold, item.x, item.y + 6 + 0.6f * button->height, std::to_string(price), MONEY, 0);
    }
    void fPage(const std::vector<ITEM>& items, bool dressed) {
        // The frame is still open on return, so the caller can read its pixels before ending it.
        EXPECT_EQ(render->fBeginFrame(), 1);
        fDraw("screen_back.jpg", W / 2.0f, H / 2.0f);
        for (const ITEM& item : items) fItem(item, dressed);
    }
};

TEST_F(StoreGl, PageShowsItemsOfSeveralLevels) {
    // The order matters twice: the first five go to the left column, and the first four must be
    // the bonuses of levels 1 to 4, because the last loop compares them by index. The slots' id 0
    // is not used.
    std::vector<ITEM> items = {{0, 1, 1}, {0, 2, 2}, {0, 3, 3}, {0, 4, 4}, {1, 0, 2},
                               {2, 1, 2}, {2, 2, 3}, {2, 3, 1}, {2, 4, 4}, {3, 0, 3}};
    for (size_t i = 0; i < items.size(); ++i) {
        // Item 7, for example, falls in the right column, third row: x 560, y 90 + 142 * 2 = 374.
        items[i].x = i < 5 ? 110.0f : 560.0f;
        items[i].y = 90.0f + 142.0f * (i % 5);
    }
    fPage(items, false);
    // The pixels are read before the frame ends and the dressed page is begun.
    const KC_FRAME_PIXELS bare = fRead();
    render->fEndFrame();
    fPage(items, true);
    const KC_FRAME_PIXELS shot = fShot("art_store_page.png");
    // Ends the test before the pixel checks if the missing list holds anything.
    ASSERT_TRUE(missing.empty());
    for (const ITEM& item : items) {
        SCOPED_TRACE(fButton(item) + " " + fLabel(item));
        const int x = int(item.x), y = int(item.y);
        // Slots have no label, so only their texts are checked. The label must change more than
        // 300 of the roughly 56 x 56 pixels around the button's centre.
        if (!fLabel(item).empty()) {
            EXPECT_GT(fChangedPixels(shot, bare, x - 28, y - 28, x + 28, y + 28), 300) << "no label";
        }
        // This area starts at the same offset, 90 right and 50 up, at which fItem writes the
        // title.
        EXPECT_GT(fChangedPixels(shot, bare, x + 90, y - 50, x + 400, y + 40), 300) << "no texts";
    }
    // The four bonus levels are four different medallions.
    for (int a = 0; a < 4; ++a)
        for (int b = a + 1; b < 4; ++b)
            EXPECT_FALSE(fSameRegion(bare, int(items[a].x) - 42, int(items[a].y) - 42, int(items[b].x) - 42,
                                     int(items[b].y) - 42, 84, 84))
                << "levels " << a + 1 << " and " << b + 1;
}

// Composes the editor's menu over the board, with the palette closed or open. It adds a font of
// its own to the base fixture, and fMenu needs it, so SetUp must have succeeded first.
class EditorGl : public KC_COMPOSER_GL_TEST {
protected:
    void fMenu(bool paletteOpen) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        fDraw("screen_back.jpg", W / 2.0f, H / 2.0f);
        // The board's grid and a few tiles: normal, bonus and special faces, a free and a covered tile.
        const float ox = 126, oy = 137;
        // The grid has 16 columns of 48 and 9 rows of 60, hence 17 vertical and 10 horizontal
        // lines. It spans x 126 to 894 and y 137 to 677.
        for (int i = 0; i <= 9; ++i) render->fDrawLine(ox, oy + i * 60.0f, ox + 48 * 16, oy + i * 60.0f, 0xFFFFFFFF);
        for (int i = 0; i <= 16; ++i) render->fDrawLine(ox + i * 48.0f, oy, ox + i * 48.0f, oy + 60 * 9, 0xFFFFFFFF);
        const struct {
            int column;
            uint32_t tint;
            int face;
        } CHIPS[] = {{8, 0xFFFFFFFF, 4}, {9, 0xFF9999FF, 13}, {10, 0xFFDDCC00, 27}, {11, 0xFFFFFFFF, 35}};
        for (const auto& chip : CHIPS) {
            // Half a cell is added to reach its centre: column 8 in row 4 gives x 126 + 384 + 24 =
            // 534 and y 137 + 240 + 30 = 407.
            const float x = ox + chip.column * 48.0f + 24, y = oy + 4 * 60.0f + 30;
            // The body is tinted before it is drawn. The face follows as a separate picture, so it
            // lies on top and keeps its own colours.
            KC_SPRITE* body = fSprite("tileset_classic.png", x, y, 0, 9, 6, 42);
            body->fSetColor(chip.tint);
            body->fDraw();
            fDraw("tileset_classic.png", x + 5, y - 5, 0, 9, 6, chip.face);
        }
        fDraw("free-chip.png", ox + 12 * 48.0f + 24, oy + 4 * 60.0f + 30);
        fDraw("empty-chip.png", ox + 13 * 48.0f + 24, oy + 4 * 60.0f + 30);
        // The menu.
        fDraw("editMenuBack.png", 60, 512);
        fDraw("circle.png", 84, 174);
        // Each tuple must deduce to the same type, a name and two ints, or the list would not
        // compile. That is why the places are cast to float only when drawn.
        for (const auto& [name, x, y] : {std::tuple{"save_btn.png", 130, 50}, std::tuple{"BTN_load.png", 30, 50},
                                         std::tuple{"BTN_clear.png", 30, 420}, std::tuple{"lvl_up.png", 30, 135},
                                         std::tuple{"lvl_dwn.png", 100, 135}, std::tuple{"BTN_4.png", 100, 420},
                                         std::tuple{"bonus_btn.png", 30, 175}, std::tuple{"normal_btn.png", 85, 175},
                                         std::tuple{"spec_btn.png", 140, 175}})
            fDraw(name, float(x), float(y), 0, 5, 1, 0);
        KC_FONT& menu = *trebuchet;
        const char* const SUITS[] = {"-digitsцифры", "-dotsточки",    "-bambooбамбуки", "-dragonsдраконы",
                                     "-windsветра",  "-flowersцветы", "-seasonsсезоны"};
        for (int i = 0; i < 7; ++i) {
            fDraw("checkbox.png", 15, 614 + 20.0f * i, 0, 5, 1, 3);
            fWrite(menu, 30, 610 + 20.0f * i - 6, SUITS[i], 0xFF000000, 1);
        }
        // Boxes with kinds set also get a row of three checkboxes with icons. An empty label is
        // skipped.
        const struct {
            float x, y, width;
            const char* label;
            bool kinds;
        } BOXES[] = {{85, 95, 170, "", false},
                     {80, 235, 160, "task 1 условие 1", true},
                     {80, 335, 160, "task 2 условие 2", true},
                     {50, 575, 100, "SpecsКоличество\nспецфишек", false},
                     {85, 490, 170, "BgndЗадник", false}};
        for (const auto& box : BOXES) {
            KC_SPRITE* field = fSprite("textbox.png", box.x, box.y);
            // Only the width is stretched; the picture's own height is passed back.
            field->fSetSize(box.width, float(field->height));
            field->fSetPivot(0);
            field->fDraw();
            if (*box.label) fWrite(menu, 5, box.y - 35, box.label, 0xFF000000, 1);
            if (!box.kinds) continue;
            const char* const ICONS[] = {"time.png", "money.png", "walk.png"};
            for (int k = 0; k < 3; ++k) {
                // For the box at (80, 235) the checkboxes land at x 20, 70 and 120 on y 275, each
                // with its icon 30 to the right.
                const float cx = box.x - 60 + 50.0f * k, cy = box.y + 40;
                fDraw("checkbox.png", cx, cy, 0, 5, 1, k == 0 ? 3 : 0);
                fDraw(ICONS[k], cx + 30, cy + 5);
            }
        }
        // The closed state shows a single palette entry and returns before the bubble is drawn.
        if (!paletteOpen) {
            fDraw("palette.png", 100, 420, 0, 9, 5, 1 + 4);
            return;
        }
        KC_SPRITE* bubble = fSprite("tooltip-bubble.png", 110, 405, 1);
        // The test relies on this place and size: it takes the bubble to span x 110 to 410 and y
        // 405 to 755.
        bubble->fSetSize(300, 350);
        bubble->fSetPivot(1);
        bubble->fDraw();
        for (int i = 0; i < 42; ++i) {
            // Rows hold nine entries. The last one, i = 41, is in column 5 of row 4, at (285,
            // 705). The picture's frames are counted from 1 here, hence i + 1.
            KC_SPRITE* entry = fSprite("palette.png", 140 + 29.0f * (i % 9), 505 + 50.0f * (i / 9), 0, 9, 5, i + 1);
            entry->fSetSize(25, 40);
            entry->fSetPivot(0);
            entry->fDraw();
        }
        // The 43rd entry takes the next place in the last row: 140 + 29 * 6 = 314.
        KC_SPRITE* free = fSprite("empty-chip.png", 314, 705);
        free->fSetSize(25, 40);
        free->fSetPivot(0);
        free->fDraw();
    }
    void SetUp() override {
        KC_COMPOSER_GL_TEST::SetUp();
        // A skip or fatal failure in the base SetUp returns only from that function, so it has to
        // be checked here before the loader is used.
        if (IsSkipped() || HasFatalFailure()) return;
        trebuchet = std::make_unique<KC_FONT>();
        ASSERT_EQ(trebuchet->fInitFromDocument(loader.fLoadXml("TrebuchetMSREGULAR.fnt"),
                                               fImage("TrebuchetMSREGULAR_0.png"), 600),
                  0);
        trebuchet->fSetTracking(-8);
        // Taken off the value the loaded font has, so it must follow the loading.
        trebuchet->lineHeight -= 15;
    }
    void TearDown() override {
        // The font was built from the base's loader and image, so it goes before the base is torn
        // down. Resetting is harmless when SetUp stopped early.
        trebuchet.reset();
        KC_COMPOSER_GL_TEST::TearDown();
    }
    std::unique_ptr<KC_FONT> trebuchet;
};

TEST_F(EditorGl, MenuWithThePaletteOpen) {
    fMenu(false);
    fShot("art_editor_menu.png");
    fMenu(true);
    const KC_FRAME_PIXELS shot = fShot("art_editor_palette.png");
    ASSERT_TRUE(missing.empty());
    // The 43 entries (25 x 40 around their centres) are all different and lie on the bubble.
    std::vector<std::pair<int, int>> corners;
    // The centres repeat fMenu's layout and must change with it. Half of 25 x 40 is taken off to
    // get the top left corner: entry 0 gives (128, 485).
    for (int i = 0; i < 42; ++i) corners.push_back({140 + 29 * (i % 9) - 12, 505 + 50 * (i / 9) - 20});
    corners.push_back({314 - 12, 705 - 20});
    for (size_t a = 0; a < corners.size(); ++a) {
        EXPECT_GE(corners[a].first, 110);
        // The ninth column reaches furthest right, 360 + 25 = 385, and the last row ends at 685 +
        // 40 = 725, so both stay within the bubble.
        EXPECT_LE(corners[a].first + 25, 410);
        EXPECT_GE(corners[a].second, 405 + 40);  // below the bubble's tail
        EXPECT_LE(corners[a].second + 40, 755);
        // Starting at a + 1 compares each pair once, 903 in all.
        for (size_t b = a + 1; b < corners.size(); ++b)
            EXPECT_FALSE(
                fSameRegion(shot, corners[a].first, corners[a].second, corners[b].first, corners[b].second, 25, 40))
                << "palette entries " << a << " and " << b << " look the same";
    }
}

}  // namespace
