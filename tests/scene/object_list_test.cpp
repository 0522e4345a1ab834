// The object registry: z order, the advance and draw passes with their filters, finished objects,
// lookups and removal, also while a pass is running.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/scene/bot_sleep.h"
#include "engine/scene/object_list.h"

namespace KOR {
namespace {

// An object that writes each message it gets into a shared journal as "<name>:<code>" and answers
// what its script says; its destructor writes "<name>:deleted".
class PROBE : public KC_BASE {
public:
    // The journal is held by reference and written to even by the destructor, so it has to outlive
    // every probe.
    PROBE(std::vector<std::string>& journal, const std::string& objectName, float depth, uint8_t group = 1)
        : journal(journal) {
        name = objectName;
        z = depth;
        updateGroup = drawGroup = group;
    }
    ~PROBE() override { journal.push_back(name + ":deleted"); }
    int fMessage(int code, float a, intptr_t, intptr_t, void*) override {
        journal.push_back(name + ":" + std::to_string(code));
        lastTime = a;
        const int result = answer;  // read first: the hook may delete this object
        if (onMessage) onMessage();
        return result;
    }
    std::vector<std::string>& journal;
    int answer = BOT_CARRY_ON;
    float lastTime = -1.0f;
    std::function<void()> onMessage;
};

// The parameter is really a pointer, so the length is taken from value: four bytes are copied and
// a literal's terminator is left out. The number depends on the machine's byte order, so it is fit
// for comparing, not for storing.
uint32_t fId(const char letters[4]) {
    uint32_t value = 0;
    std::memcpy(&value, letters, sizeof value);
    return value;
}

// Probes belong to owned, while the list holds plain pointers to them. A test in which the list
// deletes a probe must call fDisown for it, or it would be freed twice.
class ObjectList : public ::testing::Test {
protected:
    // A probe the fixture owns (and frees at the end unless a pass deleted it).
    PROBE* fProbe(const std::string& objectName, float depth, uint8_t group = 1) {
        owned.push_back(std::make_unique<PROBE>(journal, objectName, depth, group));
        return owned.back().get();
    }
    PROBE* fAdded(const std::string& objectName, float depth, uint8_t group = 1) {
        PROBE* probe = fProbe(objectName, depth, group);
        list.fAdd(probe);
        return probe;
    }
    // The list deleted this probe itself.
    void fDisown(PROBE* probe) {
        // release gives the pointer up without deleting it and leaves an empty entry behind, so
        // the other probes keep their places.
        for (auto& p : owned)
            if (p.get() == probe) (void)p.release();
    }
    // Names in list order, which after an advance pass runs from the largest z to the smallest.
    std::vector<std::string> fNames() const {
        std::vector<std::string> names;
        for (const KC_BASE* object : list.objects) names.push_back(object->name);
        return names;
    }
    // The frame time is a global, so a value set by one test would otherwise reach the next.
    void TearDown() override { gFrameDelta = 0.0f; }

    // Declared before owned on purpose of order: members are destroyed last to first, and the
    // probes freed with owned still write their last entry here.
    std::vector<std::string> journal;
    std::vector<std::unique_ptr<PROBE>> owned;
    KC_OBJECT_LIST list;
    KC_LOG_CAPTURE log;
};

TEST_F(ObjectList, AdvancePassRestoresZOrderAfterInsertsAndMoves) {
    fAdded("low", 1);
    fAdded("high", 9);
    fAdded("mid", 5);
    list.fAdvanceAll();
    EXPECT_EQ(list.orderBreaks, 1);  // "high" after "low"; "mid" is below "high"
    EXPECT_EQ(fNames(), (std::vector<std::string>{"high", "mid", "low"}));
    // Objects visited in the order they stood before the sort.
    EXPECT_EQ(journal, (std::vector<std::string>{"low:1", "high:1", "mid:1"}));

    // The count belongs to a single pass: the list is in order now, so it falls back to 0.
    list.fAdvanceAll();
    EXPECT_EQ(list.orderBreaks, 0);
    PROBE* low = static_cast<PROBE*>(list.fFind("low"));
    // The list stands as 9, 5, 7 when the pass runs, which is one neighbour pair out of order.
    low->z = 7;  // rises above its front neighbour
    list.fAdvanceAll();
    EXPECT_EQ(list.orderBreaks, 1);
    EXPECT_EQ(fNames(), (std::vector<std::string>{"high", "low", "mid"}));
    EXPECT_EQ(list.current, nullptr);
}

TEST_F(ObjectList, AdvanceHandsEachObjectTheFrameTime) {
    gFrameDelta = 0.25f;
    PROBE* probe = fAdded("a", 0);
    list.fAdvanceAll();
    EXPECT_EQ(probe->lastTime, 0.25f);

    // A sleep bot in the list finishes after its time and is dropped, not deleted.
    int woken = 0;
    // Two passes of 0.25 make up the 0.5, and only then is 7 written to woken. The bot lives on
    // the stack, so the list must not delete it.
    KC_BOT_SLEEP sleeper(&woken, 0.5f, 7);
    list.fAdd(&sleeper);
    list.fAdvanceAll();
    EXPECT_EQ(woken, 0);
    list.fAdvanceAll();
    EXPECT_EQ(woken, 7);
    EXPECT_EQ(list.fFind("bot_sleep"), nullptr);
}

TEST_F(ObjectList, FiltersSelectByGroupInBothPasses) {
    struct CASE {
        int mode;
        std::vector<std::string> taking;  // front to back, with value 2 and groups 3, 2, 1
    };
    const CASE cases[] = {
        {KC_OBJECT_LIST::AT_MOST, {"g2", "g1"}},
        {KC_OBJECT_LIST::EQUAL, {"g2"}},
        {KC_OBJECT_LIST::AT_LEAST, {"g3", "g2"}},
        {KC_OBJECT_LIST::NOT_EQUAL, {"g3", "g1"}},
        {0, {"g3", "g2", "g1"}},
    };
    // Added from the largest z down, so the list is in order from the start and the advance
    // journal can be compared with the table directly.
    fAdded("g3", 3, 3);
    fAdded("g2", 2, 2);
    fAdded("g1", 1, 1);
    // One value serves both passes; the mode says how an object's group is compared with it.
    // AT_MOST takes groups 2 and 1, and mode 0 lets every group through.
    list.updateFilter = list.drawFilter = 2;
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.mode);
        list.filterMode = c.mode;
        journal.clear();
        list.fAdvanceAll();
        std::vector<std::string> advanced;
        for (const std::string& entry : journal) advanced.push_back(entry.substr(0, entry.find(':')));
        EXPECT_EQ(advanced, c.taking);

        journal.clear();
        list.fDrawAll();
        std::vector<std::string> drawn;
        for (const std::string& entry : journal) {
            // Code 2 is the draw message, as 1 is the advance message.
            EXPECT_EQ(entry.substr(entry.find(':')), ":2");
            // Inserting at the beginning turns the drawing order round, so one table serves both
            // passes.
            drawn.insert(drawn.begin(), entry.substr(0, entry.find(':')));  // drawn back to front
        }
        EXPECT_EQ(drawn, c.taking);
    }
}

TEST_F(ObjectList, DrawPassPaintsLargestZLastAndStopsWhenAsked) {
    fAdded("back", 1);
    fAdded("front", 9);
    // The objects were added smallest z first; this pass puts the list in order before anything is
    // drawn.
    list.fAdvanceAll();
    journal.clear();
    EXPECT_EQ(list.fDrawAll(), 0);
    EXPECT_EQ(journal, (std::vector<std::string>{"back:2", "front:2"}));

    static_cast<PROBE*>(list.fFind("back"))->answer = BOT_STOP_PASS;
    journal.clear();
    // Drawing starts at the far end of the list, so "back" answers first, its answer ends the pass
    // and becomes the result, and "front" gets no message.
    EXPECT_EQ(list.fDrawAll(), BOT_STOP_PASS);
    EXPECT_EQ(journal, (std::vector<std::string>{"back:2"}));
}

TEST_F(ObjectList, FinishedObjectsLeaveTheAdvancePassWithoutBeingDeleted) {
    PROBE* first = fAdded("first", 3);
    fAdded("second", 2);
    fAdded("third", 1);
    first->answer = BOT_FINISHED;
    // "first" leaves the list while the pass is running and the others move up one place, yet
    // "second" must still get its message.
    list.fAdvanceAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "second:1", "third:1"}));  // nobody skipped
    EXPECT_EQ(fNames(), (std::vector<std::string>{"second", "third"}));
    EXPECT_EQ(first->name, "first");  // still alive: its creator owns it

    static_cast<PROBE*>(list.fFind("second"))->answer = BOT_STOP_PASS;
    journal.clear();
    list.fAdvanceAll();
    // The stopping object has had its own message; "third", behind it, is not reached.
    EXPECT_EQ(journal, (std::vector<std::string>{"second:1"}));
}

TEST_F(ObjectList, AdvanceMatchingDeletesFinishedObjects) {
    PROBE* only = fAdded("spark", 0);
    only->answer = BOT_FINISHED;
    // This form of the advance deletes what finishes, unlike fAdvanceAll, so the fixture gives the
    // probe up before the call.
    fDisown(only);
    EXPECT_EQ(list.fAdvanceMatching(1, 0.1f, 0, 0, nullptr, "spark", nullptr, 0, false, false), 1);
    EXPECT_EQ(journal, (std::vector<std::string>{"spark:1", "spark:deleted"}));
    ASSERT_TRUE(log.fHasLine("Complite"));
    EXPECT_LT(log.text.find("\nComplite"), log.text.find("\nObject list is empty"));
    EXPECT_EQ(list.fCount(), 0);
}

TEST_F(ObjectList, MatchingByNameLastNameIdAndSkipFlags) {
    PROBE* a = fAdded("bot", 0);
    PROBE* b = fAdded("bot", 0);
    PROBE* c = fAdded("other", 0);
    b->lastName = "tagged";
    // The id is four bare bytes with no terminator, and fIdValue gives them as the number that the
    // matching calls compare.
    std::memcpy(c->id, "wxyz", 4);
    const uint32_t wxyz = KC_OBJECT_LIST::fIdValue(*c);
    struct CASE {
        const char* name;
        const char* lastName;
        uint32_t id;
        bool skip1, skip2;
        int matched;
    };
    // A null name, a null last name or an id of 0 leaves that test out, so three blanks match all
    // three objects. Those given must hold together: "bot" with "tagged" leaves only b. Either
    // skip flag alone brings the two bots down to none.
    const CASE cases[] = {
        {"bot", nullptr, 0, false, false, 2},      {"bot", "tagged", 0, false, false, 1},
        {nullptr, nullptr, wxyz, false, false, 1}, {nullptr, nullptr, 0, false, false, 3},
        {"bot", nullptr, 0, true, false, 0},       {"bot", nullptr, 0, false, true, 0},
        {"nobody", nullptr, 0, false, false, 0},
    };
    for (const CASE& k : cases) {
        journal.clear();
        EXPECT_EQ(list.fAdvanceMatching(7, 0, 0, 0, nullptr, k.name, k.lastName, k.id, k.skip1, k.skip2), k.matched);
        EXPECT_EQ(static_cast<int>(journal.size()), k.matched);
        journal.clear();
        // Both calls must pick the same objects. The probes answer BOT_CARRY_ON, so none leaves
        // the list between the two calls or between cases.
        list.fSendMatching(7, 0, 0, 0, nullptr, k.name, k.lastName, k.id, k.skip1, k.skip2);
        EXPECT_EQ(static_cast<int>(journal.size()), k.matched);
    }
    (void)a;
}

TEST_F(ObjectList, RemoveHandsBackAndDeleteDeletesEveryMatch) {
    PROBE* a = fAdded("x", 0);
    PROBE* b = fAdded("x", 0);
    fAdded("y", 0);
    // Of two equal names, the one nearer the front is taken, and only that one. The caller gets
    // the pointer back, and the fixture still frees it.
    EXPECT_EQ(list.fRemove("x", nullptr, 0), a);
    EXPECT_TRUE(journal.empty());  // not deleted
    // "nolastname" matches b, whose last name was never set.
    EXPECT_EQ(list.fRemove("x", "nolastname", 0), b);
    EXPECT_EQ(list.fRemove("x", nullptr, 0), nullptr);

    PROBE* y2 = fAdded("y", 0);
    std::memcpy(y2->id, "abcd", 4);
    // Both remaining objects will be deleted by the list, one by each fDelete below, so both are
    // given up first. fDisown changes owned only, which leaves this loop over the list
    // undisturbed.
    for (KC_BASE* object : list.objects)
        if (object->name == "y") fDisown(static_cast<PROBE*>(object));
    // The name alone would match both; the id limits the deletion to y2.
    list.fDelete("y", KC_OBJECT_LIST::fIdValue(*y2));
    EXPECT_EQ(journal, (std::vector<std::string>{"y:deleted"}));
    ASSERT_EQ(list.fCount(), 1);
    EXPECT_NE(list.fFind("y"), y2);
    // "noid" is what an object whose id was never set matches, so this takes the other one.
    list.fDelete("y", fId("noid"));
    EXPECT_EQ(list.fCount(), 0);
}

TEST_F(ObjectList, ObjectsRemovedDuringAPassAreSkippedAndDropped) {
    PROBE* first = fAdded("first", 3);
    PROBE* second = fAdded("second", 2);
    PROBE* third = fAdded("third", 1);
    // The first object takes the third out, the second deletes itself.
    first->onMessage = [&] { EXPECT_EQ(list.fRemove("third", nullptr, 0), third); };
    second->onMessage = [&] {
        fDisown(second);
        // The id is read before the call starts, while the object still exists; nothing may touch
        // the object after it.
        list.fDelete("second", KC_OBJECT_LIST::fIdValue(*second));
    };
    second->answer = BOT_FINISHED;  // already gone: must not be deleted twice
    // With no name, last name or id given, the pass is open to all three objects.
    list.fAdvanceMatching(1, 0, 0, 0, nullptr, nullptr, nullptr, 0, false, false);
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "second:1", "second:deleted"}));
    EXPECT_EQ(fNames(), (std::vector<std::string>{"first"}));

    // An object added during a pass takes part in it.
    journal.clear();
    // The new object, with z 0, stands behind "first", so the running pass still comes to it. The
    // hook runs once, so only one is added.
    first->onMessage = [&] { list.fAdd(fProbe("late", 0)); };
    list.fAdvanceAll();
    EXPECT_EQ(journal, (std::vector<std::string>{"first:1", "late:1"}));
}

TEST_F(ObjectList, DumpListsNameLastNameAndZ) {
    fAdded("spark", 2.5f)->lastName = "panel";
    list.fDump();
    // The log puts a line break before each line and none after the last, so the expected text
    // begins with one and ends in dashes.
    const std::string dashes(35, '-');
    EXPECT_EQ(log.text, "\n" + dashes + "\nNAME   |   LAST_NAME   |   Z   |\n" + dashes +
                            "\nspark   |   panel   |   2.5   |\n" + dashes);
}

}  // namespace
}  // namespace KOR
