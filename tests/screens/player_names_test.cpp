// Names typed for a new player, made fit to keep in player.xml and to show.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/utf.h"
#include "game/screens/players_screen.h"

namespace {

TEST(PlayerNames, CleanedForKeeping) {
    struct Case {
        std::u16string typed, kept;
    };
    const Case cases[] = {
        {u"Ann", u"Ann"},
        {u"  Ann  ", u"Ann"},
        {u"A\u0001B\u007F\u0085C", u"ABC"},
        {u"\t\n\r", u""},
        {u"\u3000Аня\u00A0", u"Аня"},
        {u"<a href=\"x\">&amp;</a>", u"<a href=\"x\">&amp;</a>"},
        {u"Li Wei", u"Li Wei"},
        {u"", u""},
    };
    for (const Case& c : cases) EXPECT_EQ(fCleanPlayerName(c.typed), c.kept) << KOR::fToUtf8(c.typed);
}

}  // namespace
