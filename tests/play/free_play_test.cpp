// Free play's list of layouts from the levels folder and the command line, and the deal's number as
// a player types it.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "game/play/free_play.h"
#include "game/play/player_profile.h"
#include "tests/harness/temp_folder.h"

namespace {

// The digits 1, 2, 3 and 4 mark the quarters of a tile clockwise from the top left, so the two
// rows together make one tile on a board four wide, two high and one deep.
const char* const LAYOUT = "kmahjongg-layout-v1.1\nw4\nh2\nd1\n12..\n43..\n";  // one tile
const char* const LEVEL =
    "<tiles><tile posx=\"1\" posy=\"1\" level=\"0\"/><tile posx=\"3\" posy=\"1\" level=\"0\"/></tiles>";

// Three levels and a stray text file lie in the folder, and two more paths are passed as if from
// the command line, one of them to a file that does not exist.
TEST(FreePlay, ABadFileIsListedWithItsReasonAndALineAndTheOthersStillPlay) {
    KOR::KC_VIRTUAL_PLATFORM platform;
    KOR::KC_PLATFORM* previous = KOR::fSetPlatform(&platform);
    KOR::KC_TEMP_FOLDER folder, elsewhere;
    // Each stream is a temporary that closes at the end of its statement, so the text is on disk
    // before fFreePlayEntries reads it.
    std::ofstream(folder.path + "/turtle.layout") << LAYOUT;
    std::ofstream(folder.path + "/mine.xml") << LEVEL;
    // The heading is right but height, depth and rows are missing, so the file is taken for a
    // layout and then refused.
    std::ofstream(folder.path + "/broken.layout") << "kmahjongg-layout-v1.1\nw4\n";
    std::ofstream(folder.path + "/notes.txt") << "not a level";
    const std::string given = elsewhere.path + "/given.layout";
    std::ofstream(given) << LAYOUT;
    const std::string missing = elsewhere.path + "/missing.layout";

    KOR::KC_LOG_CAPTURE log;
    const MAHJONG_PLAYER player;
    const std::vector<MAHJONG_FREE_ENTRY> entries = fFreePlayEntries(player, folder.path, {given, missing});
    // Put back before the first ASSERT, which would leave the test early and the global pointing
    // at a platform that is gone.
    KOR::fSetPlatform(previous);

    struct EXPECTED {
        const char* id;
        // The ids all begin with "designer:", yet the kind differs: FREE_DESIGNER for the .xml
        // level, FREE_FILE for the .layout ones.
        int kind;
        const char* name;
        int tiles;  // 0: refused
    } expected[] = {
        {"designer:broken.layout", FREE_FILE, "broken", 0},
        {"designer:mine.xml", FREE_DESIGNER, "mine", 2},
        {"designer:turtle.layout", FREE_FILE, "turtle", 1},
    };
    // An ASSERT, since entries up to index 4 are read below. The folder's files come first, by
    // name and not in the order written, then the named files as given.
    ASSERT_EQ(entries.size(), 5u) << "the folder's three levels and the two files named, nothing else";
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(expected[i].id);
        EXPECT_EQ(entries[i].id, expected[i].id);
        EXPECT_EQ(entries[i].kind, expected[i].kind);
        EXPECT_EQ(entries[i].name, expected[i].name);
        EXPECT_EQ(entries[i].tiles, expected[i].tiles);
        // A document and a refusal exclude each other: with 0 tiles the document is null and the
        // reason is filled in, otherwise the reverse.
        EXPECT_EQ(entries[i].document != nullptr, expected[i].tiles > 0);
        EXPECT_EQ(entries[i].refusal.empty(), expected[i].tiles > 0) << entries[i].refusal;
    }
    EXPECT_EQ(entries[3].id, "file:" + given);
    ASSERT_NE(entries[3].document, nullptr) << entries[3].refusal;
    EXPECT_EQ(entries[3].tiles, 1);
    EXPECT_EQ(entries[4].id, "file:" + missing);
    EXPECT_EQ(entries[4].document, nullptr);
    EXPECT_FALSE(entries[4].refusal.empty());

    EXPECT_NE(entries[0].refusal.find("KDE layout"), std::string::npos) << entries[0].refusal;
    EXPECT_NE(log.text.find("free play: " + folder.path + "/broken.layout cannot be played: "), std::string::npos)
        << log.text;
    EXPECT_NE(log.text.find("free play: " + missing + " cannot be played: "), std::string::npos) << log.text;
    // Reading is all free play does to a file: a broken one is left as it was.
    std::ifstream broken(folder.path + "/broken.layout");
    // The empty braces make a default iterator, which stands for the end of the stream, so the
    // whole file is compared.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(broken), {}), "kmahjongg-layout-v1.1\nw4\n");
}

TEST(FreePlay, ADealsNumberIsAWholeNumberThatFitsInThirtyTwoBits) {
    struct CASE {
        std::u16string typed;
        bool read;
        uint32_t seed;
    } cases[] = {
        {u"0", true, 0},
        {u"2126809390", true, 2126809390u},
        {u"4294967295", true, 4294967295u},
        {u"007", true, 7},
        {u"4294967296", false, 0},
        {u"99999999999", false, 0},
        {u"", false, 0},
        {u"-1", false, 0},
        {u"12 3", false, 0},
        {u"1e5", false, 0},
        {u"\u0661\u0662", false, 0},  // digits of another script
    };
    // 4294967295 is the largest 32-bit value. One more would wrap to 0, and 99999999999 to
    // 1215752191, both believable seeds, so overflow must be refused rather than cut off.
    for (const CASE& c : cases) {
        // The starting value appears in no row, so a seed left alone can be told from one set to
        // 0.
        uint32_t seed = 12345;
        // The length is printed because a UTF-16 string cannot be written to the message stream.
        EXPECT_EQ(fParseDealNumber(c.typed, seed), c.read) << c.typed.size();
        EXPECT_EQ(seed, c.read ? c.seed : 12345u) << "a refused number leaves the seed alone";
    }
}

}  // namespace
