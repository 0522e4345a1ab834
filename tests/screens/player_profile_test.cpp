/*
 * Tests how players are kept in player.xml: preparing the file, loading and saving a player,
 * listing, deleting and choosing the last one. Each test works in a scratch home folder, writes a
 * file by hand or lets fCheckPlayerFile build it from the defaults, then acts through
 * MAHJONG_PLAYER or the free functions and reads the file back, often with pugixml directly. An
 * empty name passed to MAHJONG_PLAYER asks for the player named in the file's lastplayer element.
 * The later tests damage the file or make writing fail, and check that the old data survives and
 * the log tells what happened.
 */
#include "game/play/player_profile.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/app.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/virtual_platform.h"
#include "game/play/studio.h"
#include "game/screens/player_options.h"
#include "tests/harness/temp_folder.h"

using namespace KOR;

namespace {

// Reads in binary so that files can be compared byte for byte. A file that cannot be opened gives
// an empty string.
std::string fReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void fWriteAll(const std::string& path, const std::string& text) {
    // An output stream does not create folders, so the parents are made first. The stream below is
    // a temporary, closed at the end of its statement, so the text is in the file when the
    // function returns.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// A user whose home is a scratch folder, so the documents folder is $HOME/Documents.
class PlayerProfile : public ::testing::Test {
protected:
    void SetUp() override {
        previousPlatform = fSetPlatform(&platform);
        // The path depends on the user's home, which the scratch home member has already replaced
        // by the time SetUp runs.
        path = fPlayerFilePath();
        defaults.load_file((std::string(KOR_SOURCE_DIR) + "/content/default_player.xml").c_str());
    }
    void TearDown() override { fSetPlatform(previousPlatform); }
    // A player.xml with the career tables and the given player elements.
    void fWriteFile(const std::string& players, const std::string& last = "") {
        // The players text goes in as it is, so a test can write duplicates, odd values or unknown
        // ids that a save would not produce. The file has several elements at its top level and no
        // single root, which pugixml accepts.
        fWriteAll(path, "<lastplayer lpname=\"" + last + "\"/><ranks><rank title=\"Novice\" xp=\"15\"/></ranks>" +
                            "<packs><pack id=\"1\"/></packs>" + players);
    }

    // Creates a player as the players screen does, options applied to nothing but the cursor.
    void fCreate(MAHJONG_PLAYER& current, const std::u16string& name) {
        MAHJONG_OPTION_VIEWS views;
        fCreatePlayer(current, name, views);
    }

    KC_VIRTUAL_PLATFORM platform;
    KC_PLATFORM* previousPlatform = nullptr;
    KC_LOG_CAPTURE quiet;  // keeps the test output readable; checks capture their own lines
    KC_SCRATCH_HOME home;
    std::string path;
    pugi::xml_document defaults;
};

TEST_F(PlayerProfile, SavePathIsUnderTheDocumentsFolder) {
    EXPECT_EQ(path, home.path + "/Documents/Quillwork/Amberfall/player.xml");
    // A documents folder set in the XDG user folders file takes the place of $HOME/Documents. The
    // second call sees it at once, so the path is worked out anew and not remembered.
    fWriteAll(home.path + "/.config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
    EXPECT_EQ(fPlayerFilePath(), home.path + "/Papers/Quillwork/Amberfall/player.xml");
    // The engine's settings folder, under the names the game gives it, is the profile's folder.
    KC_APP& app = *kcAPP();
    // These are copies, because fUseGameNames overwrites the names in the shared application; both
    // are put back at the end.
    const std::string company = app.companyName, game = app.gameName;
    fUseGameNames(app);
    EXPECT_EQ(app.fSettingsFolder() + "/player.xml", fPlayerFilePath());
    app.companyName = company;
    app.gameName = game;
}

TEST_F(PlayerProfile, FirstRunCopiesTheDefaultsAndGivesANamelessDefaultPlayer) {
    ASSERT_TRUE(defaults.child("ranks")) << "content/default_player.xml must hold the rank table";
    // The defaults must hold no player, or the nameless player expected below would prove nothing.
    ASSERT_FALSE(defaults.child("player"));
    {
        // The block closes this capture before the next one opens, so each sees the lines of its
        // own step.
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(fCheckPlayerFile(path, &defaults), 1);
        EXPECT_TRUE(cap.fHasLine("FILESYS CREATED FILE AT PATH " + path)) << cap.text;
        EXPECT_EQ(cap.text.find("FAILED"), std::string::npos) << "a first run that succeeds reports no failure";
        EXPECT_TRUE(cap.fHasLine("PUGII -- SAVED file at path " + path)) << cap.text;
    }
    pugi::xml_document written;
    ASSERT_TRUE(written.load_file(path.c_str()));
    EXPECT_EQ(
        std::distance(written.child("ranks").children("rank").begin(), written.child("ranks").children("rank").end()),
        6);
    EXPECT_TRUE(written.child("packs").child("pack"));
    EXPECT_NE(fReadAll(path).find("\n\t<rank "), std::string::npos) << "indented with tabs";

    KC_LOG_CAPTURE cap;
    // The file names no last player and holds none to fall back on, so the object keeps its
    // built-in defaults. The log line has two spaces because the empty name stands between them.
    MAHJONG_PLAYER player(path, u"");
    EXPECT_TRUE(player.name.empty());
    EXPECT_TRUE(cap.fHasLine("filepath - " + path));
    EXPECT_TRUE(cap.fHasLine("player  not found"));
    EXPECT_EQ(player.filePath, path);
    EXPECT_EQ(player.tileSet, "2");
    EXPECT_EQ(player.lastPack, 1);
    // -1 stands for a level without a result.
    EXPECT_EQ(player.levels[0][0], -1);
    EXPECT_TRUE(player.tutorialShow);
    ASSERT_EQ(player.bonuses.size(), 4u);
    EXPECT_EQ(player.fBonus(BONUS_SHUFFLE).improvement, 1);
    EXPECT_EQ(player.fAbility(ABILITY_FADE_UNABLE).improvement, 1);

    // A second start finds the file and leaves it alone.
    const std::string before = fReadAll(path);
    KC_LOG_CAPTURE again;
    // The answer is 1 both for a file just created and for one already there, so the log and the
    // unchanged bytes tell the two apart.
    EXPECT_EQ(fCheckPlayerFile(path, &defaults), 1);
    EXPECT_TRUE(again.fHasLine("File exists"));
    EXPECT_EQ(fReadAll(path), before);
}

TEST_F(PlayerProfile, CheckPlayerPreparesTheFileAndLoadsTheLastPlayer) {
    fWriteFile("<player name=\"Ann\" money=\"3\"/><player name=\"Bo\" money=\"4\"/>", "Bo");
    KC_RESOURCE_LOADER* loader = gLoader;
    gLoader = nullptr;  // no packs: the defaults are not needed for an existing file
    KC_LOG_CAPTURE cap;
    MAHJONG_PLAYER current;
    // Bo stands second in the file, so getting him shows that the lastplayer element decides and
    // not the order of the players.
    CheckPlayer(current);
    gLoader = loader;
    EXPECT_TRUE(cap.fHasLine("MAHJONG_GAME_MANAGER::CheckPlayer()"));
    EXPECT_TRUE(cap.fHasLine("File exists"));
    EXPECT_EQ(current.name, u"Bo");
    EXPECT_EQ(current.money, 4);
    EXPECT_EQ(current.filePath, path);
}

TEST_F(PlayerProfile, CreatedPlayerIsSavedAndBecomesTheLastPlayer) {
    fCheckPlayerFile(path, &defaults);
    MAHJONG_PLAYER current(path, u"");
    fCreate(current, u"Mei");
    current.money = 1234;
    // 17.25 has an exact binary form, so it can be written as the text 17.25 and read back without
    // rounding.
    current.XP = 17.25f;
    current.levels[1][14] = 3;
    current.trophies = {7, 3, 7};
    current.packs[1] = 1;
    current.customCursor = false;
    current.language = "pt_BR";
    current.highContrast = current.reducedMotion = true;
    ASSERT_EQ(current.fSave(), 1);

    // Loading with an empty name also shows that creating Mei wrote her into the lastplayer
    // element.
    MAHJONG_PLAYER loaded(path, u"");
    EXPECT_EQ(loaded.name, u"Mei");
    EXPECT_EQ(loaded.money, 1234);
    EXPECT_FLOAT_EQ(loaded.XP, 17.25f);
    EXPECT_EQ(loaded.levels[1][14], 3);
    EXPECT_EQ(loaded.trophies, (std::vector<int>{3, 7}));  // read back in number order, once each
    EXPECT_EQ(loaded.packs[1], 1);
    EXPECT_EQ(loaded.packs[0], 0);
    EXPECT_FALSE(loaded.customCursor);
    EXPECT_TRUE(loaded.fullScreen);
    EXPECT_EQ(loaded.language, "pt_BR");
    EXPECT_TRUE(loaded.highContrast);
    EXPECT_FALSE(loaded.largeTiles);
    EXPECT_TRUE(loaded.reducedMotion);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_TRUE(doc.child("ranks")) << "the career tables survive a save";
    pugi::xml_node player = doc.child("player");
    std::string order;
    for (pugi::xml_attribute a : player.attributes()) order += std::string(a.name()) + " ";
    // The whole order of the attributes is pinned, so adding, dropping or moving one in the save
    // means changing this list too.
    EXPECT_EQ(order,
              "name totalscore tileset money XP rank ability_slots bonus_slots totaltilesremoved totalbonusused "
              "custom_cursor full_screen sound_volume music_volume seen_start_comics DoTilesShadowing relaxed_play "
              "high_contrast large_tiles reduced_motion seen_end_comics tutorial_show show_shop_msg lastlevel lastpack "
              "sessionscount language ");
    // Flags are written as the words true and false. The loader takes only the word true as set,
    // so writing 1 here would read back as false.
    EXPECT_STREQ(player.attribute("custom_cursor").value(), "false");
    EXPECT_STREQ(player.attribute("XP").value(), "17.25");
    std::string children;
    for (pugi::xml_node c : player.children()) children += std::string(c.name()) + " ";
    EXPECT_EQ(children, "bonuses abilities trophies packs levels ");
    EXPECT_STREQ(player.child("bonuses").find_child_by_attribute("bonus", "id", "3").attribute("name").value(),
                 "deleteany");
    // The attribute name joins pack and level, both counted from 1, while the array counts from 0:
    // levels[1][14] is pack 2, level 15, so lvl215.
    EXPECT_STREQ(player.child("levels").attribute("lvl215").value(), "3");
    EXPECT_FALSE(player.child("levels").attribute("lvl11")) << "levels without a result are left out";
}

// A save replaces the player's element where it stands: the players keep one order, whoever saved last.
TEST_F(PlayerProfile, SavingReplacesOnlyTheFirstElementOfTheNameInItsPlace) {
    fWriteFile(
        "<player name=\"Ann\" money=\"1\"/><player name=\"Bob\" money=\"5\"/><player name=\"Ann\" money=\"2\"/>");
    // Two players are called Ann; loading by name takes the first, with money 1.
    MAHJONG_PLAYER ann(path, u"Ann");
    EXPECT_EQ(ann.money, 1);
    ann.money = 50;
    ASSERT_EQ(ann.fSave(), 1);

    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str()));
    std::vector<std::string> seen;
    for (pugi::xml_node p : doc.children("player"))
        seen.push_back(std::string(p.attribute("name").value()) + "=" + p.attribute("money").value());
    // The second Ann still has 2 and Bob stays between them, so the save changed one element and
    // moved none.
    EXPECT_EQ(seen, (std::vector<std::string>{"Ann=50", "Bob=5", "Ann=2"}));
    MAHJONG_PLAYER bob(path, u"Bob");
    ASSERT_EQ(bob.fSave(), 1);
    EXPECT_EQ(fListPlayers(path), (std::vector<std::string>{"Ann", "Bob", "Ann"}));
    // The document was loaded before Bob's save, so it shows the state Ann's save left: lpname was
    // written empty and now holds her name.
    EXPECT_STREQ(doc.child("lastplayer").attribute("lpname").value(), "Ann");
}

TEST_F(PlayerProfile, LoadingReadsOnlyWhatTheFileMayHold) {
    fWriteFile(
        "<player name=\"Kai\" money=\"99.9\" totalscore=\"12.7\" custom_cursor=\"1\" full_screen=\"true\" "
        "lastpack=\"4\" lastlevel=\"21\">"
        "<bonuses slot1=\"4\" slot2=\"3\"><bonus id=\"9\" recover=\"5\"/><bonus id=\"3\" recover=\"2\" impr=\"3\" "
        "set=\"1\"/>"
        "<bonus id=\"3\" recover=\"7\"/></bonuses>"
        "<abilities slot1=\"1\"/>"
        "<trophies id100=\"\" id99=\"\" id1=\"\"/>"
        "<levels lvl120=\"2\"/></player>",
        "Kai");
    KC_LOG_CAPTURE cap;
    MAHJONG_PLAYER kai(path, u"");
    EXPECT_EQ(kai.name, u"Kai");
    // Amounts with a fraction lose it: 99.9 becomes 99 and 12.7 becomes 12.
    EXPECT_EQ(kai.money, 99);
    EXPECT_EQ(kai.totalScore, 12);
    EXPECT_EQ(kai.lastPack, 4);
    // The number falls back to 1 and is not pulled in to 20, the nearest level.
    EXPECT_EQ(kai.lastLevel, 1) << "a damaged level number cannot point outside the career";
    EXPECT_TRUE(cap.fHasLine("player.xml: lastlevel 21 is not 1..20, 1 is used"));
    EXPECT_FALSE(kai.customCursor) << "only the text true is true";
    EXPECT_TRUE(kai.fullScreen);
    EXPECT_FALSE(kai.tutorialShow) << "absent flags read as false";
    EXPECT_EQ(kai.tileSet, "2");
    EXPECT_EQ(kai.bonusSlot[0], 2);
    EXPECT_EQ(kai.bonusSlot[1], 3);
    EXPECT_EQ(kai.abilitySlot[0], 3);
    // One record per id in id order: the first record of an id counts, unknown ids are left out and
    // ids the file lacks keep their defaults.
    ASSERT_EQ(kai.bonuses.size(), 4u);
    for (int id = 1; id <= 4; ++id) EXPECT_EQ(kai.bonuses[id - 1].id, id);
    EXPECT_EQ(kai.fBonus(BONUS_DELETE_ANY).maxCharge, 2);
    EXPECT_EQ(kai.fBonus(BONUS_DELETE_ANY).charge, 2);
    EXPECT_EQ(kai.fBonus(BONUS_DELETE_ANY).recover, 1);
    EXPECT_EQ(kai.fBonus(BONUS_SHUFFLE).improvement, 1);
    EXPECT_TRUE(cap.fHasLine("player.xml: bonus id 9 is unknown and left out"));
    ASSERT_EQ(kai.abilities.size(), 4u);
    EXPECT_EQ(kai.fAbility(ABILITY_FADE_UNABLE).improvement, 1);
    // Trophy 100 is dropped while 99 is kept, and the list comes back in number order although the
    // file has them reversed.
    EXPECT_EQ(kai.trophies, (std::vector<int>{1, 99}));
    // lvl120 is pack 1, level 20, so levels[0][19] holds 2 and the other 119 cells stay at -1.
    for (int pack = 0; pack < 6; ++pack)
        for (int level = 0; level < 20; ++level)
            EXPECT_EQ(kai.levels[pack][level], pack == 0 && level == 19 ? 2 : -1) << pack << " " << level;
    for (int owned : kai.packs) EXPECT_EQ(owned, 0);

    // 1e30 does not fit an int, and in C++ converting such a value is undefined, so the limit has
    // to be applied before the conversion. Pack 6 and level 20 are the highest values and must
    // pass unchanged.
    fWriteFile("<player name=\"Rich\" money=\"1e30\" totalscore=\"-1e30\" lastpack=\"6\" lastlevel=\"20\"/>");
    MAHJONG_PLAYER rich(path, u"Rich");
    EXPECT_EQ(rich.money, MAHJONG_PLAYER::MAX_AMOUNT) << "clamped to the range the game keeps";
    EXPECT_EQ(rich.totalScore, 0);
    EXPECT_EQ(rich.lastPack, 6);
    EXPECT_EQ(rich.lastLevel, 20);

    // The capture opened for Kai is still running, so it records this line too.
    MAHJONG_PLAYER missing(path, u"Nobody");
    EXPECT_TRUE(cap.fHasLine("player Nobody not found"));
    EXPECT_EQ(missing.name, u"Rich") << "an unknown name falls back to the first player";
}

TEST_F(PlayerProfile, MaximumChargesFollowTheImprovementTable) {
    MAHJONG_PLAYER player;
    // The second value of a record is its maximum charge and the fourth its improvement. The two
    // records of id 1 differ only in the fourth, 4 against 1, and get 10 and 15. Id 9 has no row
    // in the table, so its 77 stays.
    player.bonuses = {{1, 0, 0, 4, 0}, {2, 0, 0, 3, 0}, {3, 0, 0, 2, 0},
                      {4, 0, 0, 0, 0}, {1, 0, 0, 1, 0}, {9, 77, 0, 4, 0}};
    KC_LOG_CAPTURE cap;
    player.fSetMaxCharges();
    std::vector<int> charges;
    for (const MAHJONG_BONUS& b : player.bonuses) charges.push_back(b.maxCharge);
    EXPECT_EQ(charges, (std::vector<int>{10, 6, 3, 8, 15, 77}));
    EXPECT_TRUE(cap.fHasLine("bonus id==2 rec = 6"));
    EXPECT_TRUE(cap.fHasLine("bonus id==9 rec = 77")) << "an unknown id keeps its charge but is still logged";
    // Each record is logged once, also when two share an id: one line with 10 and one with 15.
    EXPECT_EQ(cap.fCountLine("bonus id==1 rec = 10") + cap.fCountLine("bonus id==1 rec = 15"), 2);
}

TEST_F(PlayerProfile, HostileNamesRoundTripAndNeverBreakTheFile) {
    fCheckPlayerFile(path, &defaults);
    const std::u16string names[] = {
        u"O'Brien \"the <b>bold</b>\" & co",
        u"Ёжик в тумане",
        u"]]> <!-- --> <?xml?> &amp;",
        u"  spaced  ",
        u"\U0001F004 tile",  // outside the basic plane: a surrogate pair
        std::u16string(400, u'Ж'),
        u"line\nbreak\ttab",
    };
    for (const std::u16string& name : names) {
        // An empty name loads whoever was created last, so each pass starts from a filled player
        // and turns it into a new one.
        MAHJONG_PLAYER created(path, u"");
        fCreate(created, name);
        // The length of the typed name serves as a mark by which the right record is recognised.
        // It counts UTF-16 units, so the tile name gives 7: two for the surrogate pair and five
        // for the rest.
        created.money = static_cast<int>(name.size());
        ASSERT_EQ(created.fSave(), 1);
    }
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_file(path.c_str())) << "the file stays well-formed";
    EXPECT_TRUE(doc.child("ranks"));
    // Control characters are no part of a name: the last one is kept without them.
    auto kept = [](const std::u16string& name) { return name == u"line\nbreak\ttab" ? u"linebreaktab" : name; };
    for (const std::u16string& name : names) {
        // The lookup uses the name as typed. The last one must still find its record, stored
        // without the newline and the tab, and not fall back to another player; the money check
        // tells the difference.
        MAHJONG_PLAYER loaded(path, name);
        EXPECT_EQ(loaded.name, kept(name));
        EXPECT_EQ(loaded.money, static_cast<int>(name.size()));
        EXPECT_TRUE(fPlayerExists(path, name));
    }
    // As many players as names means that no name was merged with another or stored twice.
    EXPECT_EQ(fListPlayers(path).size(), std::size(names));
    EXPECT_EQ(MAHJONG_PLAYER(path, u"").name, kept(names[std::size(names) - 1])) << "lpname round-trips too";
}

TEST_F(PlayerProfile, ACrashBeforeTheRenameLeavesTheOldFile) {
    fCheckPlayerFile(path, &defaults);
    MAHJONG_PLAYER player(path, u"");
    fCreate(player, u"Lin");
    player.money = 10;
    ASSERT_EQ(player.fSave(), 1);
    const std::string good = fReadAll(path);

    // The process died after writing part of the new document beside the old one, before renaming
    // it: what such a crash leaves is a temporary file of the save's own kind.
    const std::string stale = path + ".tmp-Xq3v9a";
    fWriteAll(stale, good.substr(0, good.size() / 2));
    EXPECT_EQ(fReadAll(path), good);
    KC_LOG_CAPTURE cap;
    // The check looks at player.xml itself and takes no notice of the half document beside it.
    EXPECT_EQ(fCheckPlayerFile(path, &defaults), 1);
    EXPECT_TRUE(cap.fHasLine("File exists"));
    EXPECT_EQ(MAHJONG_PLAYER(path, u"Lin").money, 10);

    // The next save is not disturbed by the stale temporary file, and leaves none of its own.
    player.money = 11;
    ASSERT_EQ(player.fSave(), 1);
    EXPECT_EQ(MAHJONG_PLAYER(path, u"Lin").money, 11);
    // The planted file is removed first, so anything besides player.xml found below would have
    // been left by the save.
    std::filesystem::remove(stale);
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(path).parent_path()))
        EXPECT_EQ(entry.path().filename(), "player.xml");
}

TEST_F(PlayerProfile, AFailedSaveIsLoggedAndKeepsTheOldFile) {
    fCheckPlayerFile(path, &defaults);
    MAHJONG_PLAYER player(path, u"");
    fCreate(player, u"Lin");
    // The good bytes are taken before the disk fills up, as the reference for both failed writes.
    const std::string good = fReadAll(path);

    // The disk is full: the temporary file cannot take the document.
    KC_FULL_DISK full;
    player.money = 999;
    KC_LOG_CAPTURE cap;
    EXPECT_EQ(player.fSave(), 0);
    EXPECT_NE(cap.text.find("PUGII -- FAILED to SAVE file at path " + path + " (cannot write "), std::string::npos)
        << cap.text;
    // This is the system's text for EFBIG, the error of a write that goes past the allowed file
    // size. The log has to carry the cause and not just the failure.
    EXPECT_NE(cap.text.find(": File too large)"), std::string::npos) << cap.text;
    EXPECT_EQ(fReadAll(path), good);
    // Changing the last player rewrites the same file, so it must fail in the same way: answer 0,
    // old bytes untouched.
    EXPECT_EQ(fSetLastPlayer(path, u"Other"), 0);
    EXPECT_EQ(fReadAll(path), good);
}

TEST_F(PlayerProfile, AnUnreadableFileIsKeptAsideAndTheGameStartsWithADefaultProfile) {
    // The text breaks off inside a tag, so the parser rejects the whole document although Ann's
    // money could still be read by eye.
    const std::string corrupt = "<lastplayer lpname=\"Ann\"/><player name=\"Ann\" money=\"5000\"><bonuses";
    fWriteAll(path, corrupt);
    KC_LOG_CAPTURE cap;
    // The answer is 1 in this case too, since a usable file stands at the path afterwards.
    EXPECT_EQ(fCheckPlayerFile(path, &defaults), 1);
    const std::string aside = path + ".unreadable";
    EXPECT_EQ(fReadAll(aside), corrupt) << "the player's data is kept byte for byte";
    EXPECT_NE(cap.text.find("kept as " + aside), std::string::npos) << cap.text;

    MAHJONG_PLAYER current(path, u"");
    // Ann is not carried over into the rebuilt file; her data lives on only in the copy kept
    // aside.
    EXPECT_TRUE(current.name.empty());
    EXPECT_EQ(current.money, 0);
    pugi::xml_document doc;
    EXPECT_TRUE(doc.load_file(path.c_str()));
    EXPECT_TRUE(doc.child("ranks")) << "rebuilt from the defaults";

    // A file that goes bad while the game runs is kept aside by the next save, under a fresh name.
    fWriteAll(path, corrupt);
    fCreate(current, u"Bea");
    // The second copy gets the ending -2 because the first name is taken. Reusing that name would
    // destroy the earlier copy, which the next line checks.
    EXPECT_EQ(fReadAll(aside + "-2"), corrupt);
    EXPECT_EQ(fReadAll(aside), corrupt);
    ASSERT_TRUE(doc.load_file(path.c_str()));
    EXPECT_TRUE(doc.child("ranks"));
    EXPECT_EQ(MAHJONG_PLAYER(path, u"").name, u"Bea");
}

TEST_F(PlayerProfile, PlayerListDeleteAndLastPlayer) {
    fWriteFile("<player name=\"A\"/><player name=\"B\"/><player name=\"A\"/>", "A");
    EXPECT_EQ(fListPlayers(path), (std::vector<std::string>{"A", "B", "A"}));
    // Only the first element of the name goes: A, B, A becomes B, A. The results are 1 for a
    // player removed, 0 for a name the file lacks and -1 for a file that cannot be loaded.
    EXPECT_EQ(fDeletePlayer(path, u"A"), 1);
    EXPECT_EQ(fListPlayers(path), (std::vector<std::string>{"B", "A"}));
    EXPECT_EQ(fDeletePlayer(path, u"Z"), 0);
    // The file still names A as the last player, so loading B with an empty name shows that the
    // element was rewritten.
    EXPECT_EQ(fSetLastPlayer(path, u"B"), 1);
    EXPECT_EQ(MAHJONG_PLAYER(path, u"").name, u"B");

    KC_LOG_CAPTURE cap;
    EXPECT_EQ(fDeletePlayer(home.path + "/missing.xml", u"B"), -1);
    EXPECT_TRUE(cap.fHasLine("xml doc is NULL!"));
}

}  // namespace
