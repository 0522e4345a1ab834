// The widget tree: hit shapes, dispatch order, hot flags, find and remove, drawing order.
#include <cmath>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/input.h"
#include "engine/gui/gui_manager.h"
#include "engine/gui/gui_object.h"
#include "engine/gui/hit_shape.h"

using namespace KOR;

namespace {

// A widget that records its updates and draws, takes the input when told to.
class PROBE : public KC_GUI_OBJECT {
public:
    // The journal is borrowed and must outlive the probe, because the destructor still writes to
    // it. The tests therefore declare the vector before the root or the manager, so that it is
    // destroyed after them.
    PROBE(int id, std::vector<std::string>* journal, int result = 0)
        : KC_GUI_OBJECT(id), journal(journal), result(result) {}
    ~PROBE() override { journal->push_back("delete " + std::to_string(id)); }
    // The returned result steers fDispatch: a non-zero value ends the walk and is handed back by
    // the root, while 0 lets the next widget have its turn.
    int fUpdate() override {
        journal->push_back("update " + std::to_string(id));
        return result;
    }
    void fDraw() override { journal->push_back("draw " + std::to_string(id)); }
    std::vector<std::string>* journal;
    int result;
};

TEST(WidgetHitShape, CircleAndRectangleBoundsAreExclusive) {
    KC_TRANSFORM node;
    node.fSetPosition(100, 100);
    KC_HIT_SHAPE circle{KC_HIT_SHAPE::CIRCLE, &node, 10};
    EXPECT_TRUE(circle.fHit(100, 100)) << "the centre hits";
    // The distance is 9, below the radius of 10. At x = 110 it equals the radius, and the strict
    // comparison rejects it.
    EXPECT_TRUE(circle.fHit(109, 100));
    EXPECT_FALSE(circle.fHit(110, 100)) << "on the circle is outside";
    // Here 8 * 8 + 8 * 8 = 128 exceeds 10 * 10 = 100, although each offset alone is below the
    // radius.
    EXPECT_FALSE(circle.fHit(108, 108)) << "inside the square, outside the circle";

    // The pivot is half the size, so the rectangle spans x 80 to 120 and y 90 to 110 around the
    // node at (100, 100).
    node.pivot = {20, 10, 0};  // a 40 x 20 quad centred on its node
    KC_HIT_SHAPE rect{KC_HIT_SHAPE::RECTANGLE, &node, 40, 20};
    EXPECT_TRUE(rect.fHit(119, 109));
    EXPECT_FALSE(rect.fHit(120, 100)) << "right edge";
    EXPECT_FALSE(rect.fHit(100, 110)) << "bottom edge";
    // x = 81 lies within 80 to 120, but y = 89 is just above the top edge at 90, so one failing
    // axis is enough for a miss.
    EXPECT_FALSE(rect.fHit(81, 89));

    // The point is the centre, where a circle or rectangle would hit, so the miss can only come
    // from the kind.
    KC_HIT_SHAPE odd{3, &node, 40, 20};
    EXPECT_FALSE(odd.fHit(100, 100));
    // A shape without a node reports a miss instead of reading through the null pointer.
    KC_HIT_SHAPE unbound{KC_HIT_SHAPE::RECTANGLE, nullptr, 40, 20};
    EXPECT_FALSE(unbound.fHit(100, 100));
}

TEST(WidgetHitShape, ParentScaleAndPositionAreComposed) {
    KC_TRANSFORM parent, node;
    parent.fSetPosition(200, 50);
    parent.fSetScale(2, 2);
    node.parent = &parent;
    // The parent's scale applies to the child's offset as well as to its size: x = 200 + 2 * 10.
    // The quad then spans x 180 to 260 and y 30 to 70, which puts (255, 65) inside and both x =
    // 261 and y = 71 outside.
    node.fSetPosition(10, 0);  // world (220, 50), 80 x 40 on screen
    node.pivot = {20, 10, 0};
    KC_HIT_SHAPE rect{KC_HIT_SHAPE::RECTANGLE, &node, 40, 20};
    EXPECT_TRUE(rect.fHit(255, 65));
    EXPECT_FALSE(rect.fHit(261, 50));
    EXPECT_FALSE(rect.fHit(220, 71));
}

TEST(WidgetHitShape, RotatedRectangleKeepsTheUnrotatedSquarePreTest) {
    // A 40 x 40 square turned 45 degrees is a diamond whose corners reach 28.3 along the axes, but
    // the pre-test square around the node keeps its half side of 20.
    KC_TRANSFORM node;
    node.pivot = {20, 20, 0};
    node.fSetRotation(0, 0, static_cast<float>(M_PI / 4));
    KC_HIT_SHAPE square{KC_HIT_SHAPE::RECTANGLE, &node, 40, 40};
    // A point must pass both tests: each offset below 20 for the square, and |x| + |y| below about
    // 28.3 for the diamond. (0, 19) passes both, (0, 25) fails the first, and (19, 19) with a sum
    // of 38 fails the second.
    EXPECT_TRUE(square.fHit(0, 19));
    EXPECT_FALSE(square.fHit(0, 25)) << "inside the diamond, outside the square: no hit";
    EXPECT_FALSE(square.fHit(19, 19)) << "inside the square, outside the diamond";

    // A long bar turned the same way is tested in its own frame.
    node.pivot = {50, 10, 0};
    KC_HIT_SHAPE bar{KC_HIT_SHAPE::RECTANGLE, &node, 100, 20};
    // (31, 31) lies about 43.8 along the bar's long axis, within its half length of 50. (30, -30)
    // lies about 42.4 across it, far beyond the half thickness of 10.
    EXPECT_TRUE(bar.fHit(31, 31));
    EXPECT_FALSE(bar.fHit(30, -30));
}

TEST(WidgetTree, FirstAddedChildWinsAndTheParentIsNotUpdated) {
    std::vector<std::string> journal;
    PROBE root(0, &journal);
    auto* first = new PROBE(1, &journal, 1);
    auto* second = new PROBE(2, &journal, 1);
    root.fAttach(first);
    root.fAttach(second);
    // The flags start out true so that the checks after the dispatch prove they were cleared, not
    // merely never set.
    second->hot = true;
    auto* grandchild = new PROBE(3, &journal);
    grandchild->hot = true;
    second->fAttach(grandchild);

    EXPECT_EQ(root.fDispatch(), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 1"}));
    EXPECT_TRUE(root.hot);
    EXPECT_FALSE(second->hot);
    EXPECT_FALSE(grandchild->hot) << "the losing sibling's whole subtree cools";

    journal.clear();
    first->result = 0;
    second->result = 0;
    // With no widget taking the input, the walk reaches the whole tree. Children come before their
    // parent, hence 3 before 2, and the root is updated last.
    EXPECT_EQ(root.fDispatch(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 1", "update 3", "update 2", "update 0"}));
}

TEST(WidgetTree, DisabledRootsGetNothingAndHiddenRootsStillReact) {
    std::vector<std::string> journal;
    PROBE root(0, &journal);
    root.fAttach(new PROBE(1, &journal, 5));
    root.fSetEnabled(false);
    // The child would return 5, so the 0 and the missing update entry show that a disabled root
    // stops the walk before its children.
    EXPECT_EQ(root.fDispatch(), 0);
    root.fDrawTree();
    EXPECT_EQ(journal, (std::vector<std::string>{"draw 0", "draw 1"})) << "disabled widgets are still drawn";

    journal.clear();
    root.fSetEnabled(true);
    root.fSetVisible(false);
    root.fDrawTree();
    EXPECT_TRUE(journal.empty());
    // Hiding stops drawing only. The child's 5 ends the walk, which is why the root has no update
    // entry.
    EXPECT_EQ(root.fDispatch(), 5);
    EXPECT_EQ(journal, (std::vector<std::string>{"update 1"}));
}

TEST(WidgetTree, AttachChainsNodesAndOwner) {
    std::vector<std::string> journal;
    int owner = 0;
    PROBE root(0, &journal);
    root.owner = &owner;
    root.fSetPosition(100, 50);
    auto* child = new PROBE(1, &journal);
    root.fAttach(child);
    // The child is moved after being attached, so its world position has to follow from the parent
    // link and not from a value fixed by fAttach: 100 + 10 and 50 + 5.
    child->fSetPosition(10, 5);
    EXPECT_EQ(child->parent, &root);
    EXPECT_EQ(child->owner, &owner);
    KC_TRANSFORM world = child->node.fGetWorld();
    EXPECT_FLOAT_EQ(world.position.x, 110);
    EXPECT_FLOAT_EQ(world.position.y, 55);
}

TEST(WidgetTree, FindAndRemoveAreDepthFirstAndSkipTheCaller) {
    std::vector<std::string> journal;
    KC_GUI_MANAGER gui;
    auto* a = new PROBE(7, &journal);
    auto* b = new PROBE(8, &journal);
    auto* inner = new PROBE(9, &journal);
    auto* deep = new PROBE(10, &journal);
    // The tree becomes 7 > 9 > 10 beside 8 > 9. The duplicate id 9 sits at the same depth in both
    // branches, so only the order of the walk decides which one is found.
    gui.fAdd(a);
    gui.fAdd(b);
    a->fAttach(inner);
    inner->fAttach(deep);
    auto* twin = new PROBE(9, &journal);
    b->fAttach(twin);

    EXPECT_EQ(a->fFind(7), nullptr) << "find never matches the widget it is called on";
    EXPECT_EQ(gui.fFind(9), inner) << "ids need not be unique; depth-first order wins";
    deep->event = 8;
    EXPECT_EQ(gui.fEventOf(10), 8);
    // An unknown id gives 0, so a caller cannot tell a missing widget from one whose event is 0 by
    // this call alone.
    EXPECT_EQ(gui.fEventOf(99), 0);
    EXPECT_EQ(gui.fFind(99), nullptr);

    // Removal destroys the match together with its subtree, so inner and deep dangle from here on.
    // Only the first 9 goes; the twin under b stays findable.
    EXPECT_TRUE(gui.fRemove(9));
    EXPECT_EQ(journal, (std::vector<std::string>{"delete 9", "delete 10"}));
    EXPECT_TRUE(a->children.empty());
    EXPECT_EQ(gui.fFind(9), twin);
    EXPECT_FALSE(gui.fRemove(99));

    // This widget lives on the stack and was never added. fRemove must refuse it without deleting
    // it.
    PROBE stranger(50, &journal);
    EXPECT_FALSE(gui.fRemove(&stranger));
    EXPECT_TRUE(gui.fRemove(b));
    EXPECT_EQ(gui.root->children.size(), 1u);
    // Removing b has also logged its own deletion and the twin's; clearing the journal leaves only
    // what fClear destroys.
    journal.clear();
    gui.fClear();
    // fClear destroys the widgets below the root but keeps the root itself, which is read again on
    // the next line.
    EXPECT_EQ(journal, (std::vector<std::string>{"delete 7"}));
    EXPECT_TRUE(gui.root->children.empty());
}

TEST(WidgetTree, ManagerKeepsTheLastResultAndMovesTheRoot) {
    std::vector<std::string> journal;
    KC_GUI_MANAGER gui;
    gui.fAdd(new PROBE(1, &journal, 3));
    EXPECT_EQ(gui.fUpdate(), 3);
    EXPECT_EQ(gui.lastResult, 3);
    gui.fSetEnabled(false);
    EXPECT_FALSE(gui.fIsEnabled());
    // A disabled manager still stores its result, so the earlier 3 is replaced by 0 and does not
    // linger.
    EXPECT_EQ(gui.fUpdate(), 0);
    EXPECT_EQ(gui.lastResult, 0);
    gui.fSetPosition(10, 20);
    gui.fMove(5, -5);
    EXPECT_FLOAT_EQ(gui.fGetPosition().x, 15);
    EXPECT_FLOAT_EQ(gui.fGetPosition().y, 15);
}

}  // namespace
