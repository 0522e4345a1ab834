// The trophies composed from the forged pictures as the trophies screen and the award box place
// them: the shelf's three pages with a mix of earned and concealed trophies (art_trophies_page1.png
// to art_trophies_page3.png) and the award message box with a trophy (art_trophy_award.png). Checked:
// every slot of the page in view shows its trophy standing on its shelf board, the other page's
// trophies are out of view, and the awarded trophy lands inside the box.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/render.h"
#include "tests/art/composer_gl.h"

using namespace KOR;

namespace {

class TrophiesGl : public KC_COMPOSER_GL_TEST {
protected:
    struct SLOT {
        std::vector<int> group;
        int x, y;  // the trophy's bottom centre on page 1
    };
    // The shelf's slots: the group each shows and its place (each page lies 1425 pixels right of the last).
    static std::vector<SLOT> fSlots() {
        const int L = W / 2 - 97, R = static_cast<int>(W / 2 + 229.6), P = 1425;
        return {{{1, 2, 3}, L, H - 516},
                {{4, 5, 6, 7, 8}, R, H - 516},
                {{9}, L, H - 316},
                {{10}, R, H - 316},
                {{11}, L, H - 116},
                {{12}, R, H - 116},
                {{13}, L + P, H - 516},
                {{14}, R + P, H - 516},
                {{15, 16, 17}, L + P, H - 316},
                {{18, 19, 20}, R + P, H - 316},
                {{21, 22, 23}, L + P, H - 116},
                {{24, 25, 26}, R + P, H - 116},
                {{27}, L + 2 * P, H - 516},
                {{28}, R + 2 * P, H - 516}};
    }
    // The highest earned id of a group, or its first id negated (concealed).
    static int fShown(const SLOT& slot, const std::vector<int>& earned) {
        int shown = -slot.group.front();
        for (int id : slot.group)
            if (std::find(earned.begin(), earned.end(), id) != earned.end()) shown = id;
        return shown;
    }
    static std::string fPicture(int id) {
        if (id < 0) return "concealed.png";
        char name[32];
        std::snprintf(name, sizeof name, "trophy%02d.png", id);
        return name;
    }
    // Draws a trophy with its title and description as the screens do.
    void fTrophy(int id, float x, float y) {
        fDraw(fPicture(id), x, y, 6);
        const int shown = id < 0 ? -id : id;
        const std::string title = fText(ENGLISH, "trophy_title_" + std::to_string(shown));
        const int titleLines = 1 + static_cast<int>(std::count(title.begin(), title.end(), '\n'));
        fWrite(*bold, x + 90, y - 145, title, WHITE, 0);
        fWrite(*regular, x + 90, y - 145 + (titleLines + 0.35f) * bold->lineHeight,
               fText(ENGLISH, "tr" + std::to_string(shown)), GOLDEN, 0);
    }
    // The trophies screen with the shelf at shelfX; without the trophies when bare.
    void fShelfPage(float shelfX, int page, const std::vector<int>& earned, bool bare) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        fDraw("screen_back.jpg", W / 2.0f, H / 2.0f);
        fWrite(*big, W / 2.0f + 65, 50, fText(ENGLISH, "trophies_name"), GOLDEN, 0);
        for (float y : {H - 110.0f, H - 310.0f, H - 510.0f}) {
            KC_SPRITE* shelf = fSprite("shelf.png", shelfX, y);
            shelf->fSetSize(2200, 48);
            shelf->fSetPivot(0);
            shelf->fDraw();
        }
        if (!bare)
            for (const SLOT& slot : fSlots()) fTrophy(fShown(slot, earned), slot.x + shelfX - W, float(slot.y));
        fWrite(*regular, W / 2.0f + 65, H - 37, fText(ENGLISH, "page") + " " + std::to_string(page) + "/3", GOLDEN, 0);
    }
};

TEST_F(TrophiesGl, ShelfPagesShowEarnedAndConcealedTrophies) {
    const std::vector<int> earned = {2, 6, 9, 11, 13, 16, 20, 22, 28};
    const struct {
        float shelfX;
        int page;
        const char* png;
    } PAGES[] = {{float(W), 1, "art_trophies_page1.png"},
                 {-0.45f * W, 2, "art_trophies_page2.png"},
                 {float(W) - 2 * 1425.0f, 3, "art_trophies_page3.png"}};
    for (const auto& page : PAGES) {
        SCOPED_TRACE(page.png);
        fShelfPage(page.shelfX, page.page, earned, true);
        const KC_FRAME_PIXELS bare = fRead();
        render->fEndFrame();
        fShelfPage(page.shelfX, page.page, earned, false);
        const KC_FRAME_PIXELS shot = fShot(page.png);
        ASSERT_TRUE(missing.empty());
        for (const SLOT& slot : fSlots()) {
            const int x = static_cast<int>(slot.x + page.shelfX - W), y = slot.y;
            SCOPED_TRACE("trophy " + std::to_string(fShown(slot, earned)) + " at x " + std::to_string(x));
            const int changed = fChangedPixels(shot, bare, x - 75, y - 170, x + 75, y);
            if (x < -75 || x > W + 75) {
                EXPECT_EQ(changed, 0) << "a trophy of the other page shows";
                continue;
            }
            // The trophy stands on its board: its pedestal covers the bottom middle of its place.
            EXPECT_GT(fChangedPixels(shot, bare, x - 20, y - 20, x + 20, y), 300) << "no pedestal on the shelf";
            EXPECT_GT(changed, 4000) << "the trophy hardly shows";
        }
    }
}

TEST_F(TrophiesGl, AwardBoxShowsTheTrophyWithItsTexts) {
    const float bx = W / 2.0f, by = H / 2.0f;
    const auto compose = [&](bool withTrophy) {
        EXPECT_EQ(render->fBeginFrame(), 1);
        fDraw("Lotus_room.jpg", W / 2.0f, H / 2.0f);
        KC_SPRITE* backdrop = fSprite("Dark_back.png", W / 2.0f, H / 2.0f);
        backdrop->fSetSize(W, H);
        backdrop->fSetPivot(0);
        backdrop->fDraw();
        KC_SPRITE* back = fDraw("Message_back.png", bx, by);
        fDraw("Ok_middle.png", bx, by + 150, 0, 5, 1, 0);
        if (withTrophy) fTrophy(21, bx - 100, by + 100);
        return back;
    };
    compose(false);
    const KC_FRAME_PIXELS bare = fRead();
    render->fEndFrame();
    const KC_SPRITE* back = compose(true);
    const KC_FRAME_PIXELS shot = fShot("art_trophy_award.png");
    ASSERT_TRUE(missing.empty());
    // Everything the award adds lies on the box's back.
    const int left = int(bx - back->width / 2), top = int(by - back->height / 2);
    const int inside = fChangedPixels(shot, bare, left, top, left + back->width, top + back->height);
    EXPECT_GT(inside, 5000);
    EXPECT_EQ(fChangedPixels(shot, bare, 0, 0, W, H), inside) << "the trophy or its texts run off the box";
}

}  // namespace
