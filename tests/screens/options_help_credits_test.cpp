// The credits lines built from the string table and their spacing, and
// the help pages' keys.
#include <gtest/gtest.h>

#include <memory>

#include "engine/gui/locman.h"
#include "game/screens/credits_panel.h"
#include "game/screens/help_screen.h"
#include "game/screens/options_screen.h"

using namespace KOR;

namespace {

// Builds a string table in memory, with ids counted from 1 in the order of the rows. The entries
// are held by unique_ptr, so the table is moved out and not copied, and count has to be set by
// hand to match them.
KC_LOCMAN fTable(std::initializer_list<std::pair<const char*, const char*>> rows) {
    KC_LOCMAN table;
    int id = 0;
    for (const auto& [key, value] : rows) {
        auto entry = std::make_unique<KC_LOCMAN_ENTRY>();
        entry->id = ++id;
        entry->key = key;
        entry->value = value;
        table.entries.push_back(std::move(entry));
    }
    table.count = id;
    return table;
}

// Numbers are tried from 1 upwards: a bare key gives type 1, the ending _b type 2 and _company
// type 3. For 4 there is only credits_4x, which is none of these, so the list ends there and
// credits_5 is not reached.
TEST(CreditsLines, EachNumberTakesTheFirstKindPresentAndAGapEndsTheList) {
    const KC_LOCMAN table = fTable({{"credits_1", "Plain"},
                                    {"credits_2_b", "Heading"},
                                    {"credits_3_company", "Studio"},
                                    {"credits_5", "after the gap"},
                                    {"credits_4x", "not a credits key"}});
    const std::vector<MAHJONG_CREDITS_LINE> expected = {{1, u"Plain"}, {2, u"Heading"}, {3, u"Studio"}};
    EXPECT_EQ(fBuildCreditsLines(table), expected);
    // A plain line wins over the other kinds of the same number.
    const KC_LOCMAN both = fTable({{"credits_1_b", "Heading"}, {"credits_1", "Plain"}});
    EXPECT_EQ(fBuildCreditsLines(both), (std::vector<MAHJONG_CREDITS_LINE>{{1, u"Plain"}}));
    // A text that reads "not found" is still a line: presence is the key's, not the text's.
    const KC_LOCMAN odd = fTable({{"credits_1", "not found"}});
    EXPECT_EQ(fBuildCreditsLines(odd).size(), 1u);
    // Without a line for number 1 the list ends before it starts.
    EXPECT_TRUE(fBuildCreditsLines(KC_LOCMAN()).empty());
}

// The line's own type sets the base, 24 for type 1 and 40 for types 2 and 3. The line before
// shifts it: type 2 adds 7 and type 3 takes 7 away, so 1 after 2 is 24 + 7 = 31 and 3 after 3 is
// 40 - 7 = 33.
TEST(CreditsLines, AdvanceDependsOnTheLineAndTheOneBefore) {
    const struct {
        int type, previous;
        float advance;
    } cases[] = {{1, 0, 24}, {2, 0, 40}, {3, 0, 40}, {1, 1, 24}, {1, 2, 31},
                 {1, 3, 17}, {2, 2, 47}, {3, 3, 33}, {2, 1, 40}};
    for (const auto& c : cases)
        EXPECT_FLOAT_EQ(fCreditsAdvance(c.type, c.previous), c.advance) << c.type << " after " << c.previous;
}

// Pages count from 1, and the first two share a header, so from page 3 on the header number is one
// less than the page. The text keys run on from page to page, 1 to 14, split 3, 3, 4, 2 and 2; a
// new text in the middle moves all the later ones.
TEST(HelpPages, HeadersAndTexts) {
    EXPECT_STREQ(fHelpHeaderKey(1), "help_header_1");
    EXPECT_STREQ(fHelpHeaderKey(2), "help_header_1");
    EXPECT_STREQ(fHelpHeaderKey(3), "help_header_2");
    EXPECT_STREQ(fHelpHeaderKey(4), "help_header_3");
    EXPECT_STREQ(fHelpHeaderKey(5), "help_header_4");
    EXPECT_EQ(fHelpTextKeys(1), (std::vector<std::string>{"help_text_1", "help_text_2", "help_text_3"}));
    EXPECT_EQ(fHelpTextKeys(2), (std::vector<std::string>{"help_text_4", "help_text_5", "help_text_6"}));
    EXPECT_EQ(fHelpTextKeys(3),
              (std::vector<std::string>{"help_text_7", "help_text_8", "help_text_9", "help_text_10"}));
    EXPECT_EQ(fHelpTextKeys(4), (std::vector<std::string>{"help_text_11", "help_text_12"}));
    EXPECT_EQ(fHelpTextKeys(5), (std::vector<std::string>{"help_text_13", "help_text_14"}));
    // Pages just outside 1 to 5 give an empty list.
    EXPECT_TRUE(fHelpTextKeys(0).empty());
    EXPECT_TRUE(fHelpTextKeys(6).empty());
}

}  // namespace
