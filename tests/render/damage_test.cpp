// The boxes a frame's changes are kept in: overlapping ones join, far ones stay apart, and past
// the most kept the two whose union wastes the least area join.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/damage.h"

using namespace KOR;

namespace {

using BOX = KC_DAMAGE::BOX;

// The box starts out empty and grows by two opposite corners, so it spans exactly the area between
// them.
BOX fBox(float x0, float y0, float x1, float y1) {
    BOX box;
    box.fAdd(x0, y0);
    box.fAdd(x1, y1);
    return box;
}

// Exact float equality works here because a joined box should carry over corner values from its
// inputs unchanged, not compute new ones.
bool fSame(const BOX& a, const BOX& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

}  // namespace

TEST(Damage, BoxesJoinWhereTheyOverlapAndStayApartElsewhere) {
    struct CASE {
        const char* what;
        std::vector<BOX> added;
        std::vector<BOX> kept;  // in order
    };
    // In the swallowing case the third box spans x .05 to .35 and so bridges two boxes that don't
    // touch, leaving one from 0 to .4. In the last case, joining the final two gives an area of
    // .02 against .01 + .008 apart, wasting only .002.
    const CASE cases[] = {
        {"two apart",
         {fBox(0, 0, .1f, .1f), fBox(.5f, .5f, .6f, .6f)},
         {fBox(0, 0, .1f, .1f), fBox(.5f, .5f, .6f, .6f)}},
        {"an overlap joins", {fBox(0, 0, .2f, .2f), fBox(.1f, .1f, .3f, .3f)}, {fBox(0, 0, .3f, .3f)}},
        {"a joined box swallows what it grew over",
         {fBox(0, 0, .1f, .1f), fBox(.3f, 0, .4f, .1f), fBox(.05f, 0, .35f, .05f)},
         {fBox(0, 0, .4f, .1f)}},
        {"an empty box adds nothing", {BOX{}, fBox(0, 0, .1f, .1f)}, {fBox(0, 0, .1f, .1f)}},
        {"a fifth box: the closest two join, the far ones stay",
         {fBox(-1, -1, -.9f, -.9f), fBox(.9f, .9f, 1, 1), fBox(-1, .9f, -.9f, 1), fBox(.2f, .2f, .3f, .3f),
          fBox(.32f, .2f, .4f, .3f)},
         {fBox(-1, -1, -.9f, -.9f), fBox(.9f, .9f, 1, 1), fBox(-1, .9f, -.9f, 1), fBox(.2f, .2f, .4f, .3f)}},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        KC_DAMAGE damage;
        for (const BOX& box : c.added) damage.fAdd(box);
        // A wrong count ends the test here, before the loop below could index past the end of the
        // boxes; comparing by index makes their order count too.
        ASSERT_EQ(damage.boxes.size(), c.kept.size());
        for (size_t i = 0; i < c.kept.size(); ++i) EXPECT_TRUE(fSame(damage.boxes[i], c.kept[i])) << i;
        EXPECT_LE(damage.boxes.size(), KC_DAMAGE::MOST_BOXES);
    }
}
