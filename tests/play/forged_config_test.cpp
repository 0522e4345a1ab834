// The configuration pack the forge built: the game reads it with the password from the forged
// pack_keys.xml, its values match content/, and the string table holds every key the screens ask
// for in every language. Skipped when the build has not forged its Resources folder.
#include <filesystem>
#include <string>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/locman.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "game/board/tuning.h"
#include "game/play/consts.h"
#include "game/play/languages.h"
#include "tests/harness/prerequisite.h"

namespace {

// Runs in the folder that holds the forged Resources/, with a file system and loader made there.
class ForgedConfigTest : public ::testing::Test {
protected:
    // Both files are looked for before anything is changed, so a skipped run leaves files null and
    // TearDown has nothing to undo.
    void SetUp() override {
        // The path must not end in a slash: parent_path() would then strip just the slash and give
        // Resources itself, and pack_keys.xml would be sought inside it instead of beside it.
        const std::filesystem::path resources = KOR_RESOURCES_DIR;
        if (!std::filesystem::is_regular_file(resources / "XML/config") ||
            !std::filesystem::is_regular_file(resources.parent_path() / "pack_keys.xml"))
            KC_PREREQUISITE_MISSING() << "no forged configuration pack in " << resources;
        // The working folder belongs to the whole process, so it is noted before the change;
        // without that, later tests in the same program would start in the forged folder.
        savedFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(resources.parent_path());
        savedFiles = KOR::gFileSystem;
        savedLoader = KOR::gLoader;
        files = new KOR::KC_FILE_SYSTEM();
        // fBuildConsts is given no loader or file system, so the globals are what must lead it to
        // the fixture's objects. The tests then read further XML through the same loader.
        KOR::gFileSystem = files;
        loader = new KOR::KC_RESOURCE_LOADER();
        KOR::gLoader = loader;
    }
    // GoogleTest calls this after a skipped or failed SetUp as well, hence the check on files,
    // which is set after the folder and both old globals have been saved.
    void TearDown() override {
        if (!files) return;
        // The globals go back first, so they do not point at deleted objects, and the loader is
        // deleted before the file system it was made after.
        KOR::gLoader = savedLoader;
        KOR::gFileSystem = savedFiles;
        delete loader;
        delete files;
        std::filesystem::current_path(savedFolder);
    }

    std::string savedFolder;
    // The saved pointers are borrowed and go back as they were, null included. The files and
    // loader pointers are owned by the fixture, which deletes them in TearDown.
    KOR::KC_FILE_SYSTEM* savedFiles = nullptr;
    KOR::KC_FILE_SYSTEM* files = nullptr;
    KOR::KC_RESOURCE_LOADER* savedLoader = nullptr;
    KOR::KC_RESOURCE_LOADER* loader = nullptr;
    // As a member it is built before SetUp runs, so it is already there when a test first touches
    // the forged pack.
    KOR::KC_LOG_CAPTURE log;
};

// The same structures are filled twice, from the forged pack and from the plain XML in content/,
// and compared. Expecting equal values rather than fixed numbers lets the content be retuned
// without touching this test.
TEST_F(ForgedConfigTest, ConstantsAndBalanceMatchTheContentFolder) {
    MAHJONG_CONSTS forged;
    fBuildConsts(forged);
    EXPECT_FALSE(log.fHasLine("Resource error")) << log.text;

    // KOR_SOURCE_DIR has to be a string literal, since the compiler joins it to the text after it.
    // It also has to hold after SetUp's change of folder, so a path relative to the starting
    // folder would not do.
    pugi::xml_document consts, fx, balance;
    ASSERT_TRUE(consts.load_file(KOR_SOURCE_DIR "/content/consts.xml"));
    ASSERT_TRUE(fx.load_file(KOR_SOURCE_DIR "/content/fx_params.xml"));
    ASSERT_TRUE(balance.load_file(KOR_SOURCE_DIR "/content/balance.xml"));
    MAHJONG_CONSTS source;
    fReadConsts(source, &consts, &fx);
    EXPECT_EQ(forged.windowHeader, source.windowHeader);
    // Equality alone would pass if both sides had read nothing and stayed at zero, so one value
    // must be positive as well.
    EXPECT_GT(forged.fpsLimit, 0);
    EXPECT_EQ(forged.fpsLimit, source.fpsLimit);
    EXPECT_EQ(forged.upsLimit, source.upsLimit);
    EXPECT_EQ(forged.sound, source.sound);
    EXPECT_EQ(forged.music, source.music);
    EXPECT_EQ(forged.goldenColor, source.goldenColor);
    EXPECT_FLOAT_EQ(forged.chipFlightDuration, source.chipFlightDuration);
    EXPECT_FLOAT_EQ(forged.trailLength, source.trailLength);

    // This works after fBuildConsts has registered the pack, so the order of the two calls
    // matters. The null check is an ASSERT because the loop dereferences the pointer.
    pugi::xml_document* forgedBalance = loader->fLoadXml("balance.xml");
    ASSERT_NE(forgedBalance, nullptr);
    for (int pack = 1; pack <= 6; ++pack) {
        // Fresh objects for every pack keep the values of one pack from passing for those of the
        // next when an entry is missing. The check that scorePair is above zero catches an entry
        // absent on both sides.
        MAHJONG_BALANCE a, b;
        fReadBalance(*forgedBalance, pack, a);
        fReadBalance(balance, pack, b);
        EXPECT_GT(a.scorePair, 0) << "pack " << pack;
        EXPECT_EQ(a.scorePair, b.scorePair) << "pack " << pack;
        EXPECT_EQ(a.multiStep, b.multiStep);
    }
}

TEST_F(ForgedConfigTest, StringTableHoldsEveryKeyTheScreensAskFor) {
    MAHJONG_CONSTS consts;
    fBuildConsts(consts);  // registers the configuration pack
    pugi::xml_document* strings = loader->fLoadXml("strings.xml");
    ASSERT_NE(strings, nullptr);
    // A key newly used by a screen has to be added here by hand; nothing gathers them from the
    // screens' code.
    std::vector<std::string> keys = {"page",
                                     "welcome",
                                     "players",
                                     "quit",
                                     "changeplscr",
                                     "want2quit",
                                     "deleteplayer",
                                     "typenewplname",
                                     "plexists",
                                     "restartlevel",
                                     "options",
                                     "store",
                                     "trophies",
                                     "career",
                                     "sound",
                                     "music",
                                     "fullscr",
                                     "customcursor",
                                     "fronts",
                                     "credits",
                                     "rank2low",
                                     "notmoney",
                                     "buypack",
                                     "level_start",
                                     "level_end",
                                     "help",
                                     "pleaseclickanywhere",
                                     "start_comics_text",
                                     "end_comics_text",
                                     "level_fail",
                                     "store_name",
                                     "trophies_name",
                                     "lastlevelpack",
                                     "no_moves_but_bonus",
                                     "end_comics_player_name",
                                     "task_money",
                                     "task_moves",
                                     "task_time",
                                     "task_special",
                                     "Candidate",
                                     "Novice",
                                     "Experienced",
                                     "Expert",
                                     "Master",
                                     "Grand Master",
                                     "Flourishing Lotus",
                                     "Golden Shadoof",
                                     "Bamboo Coppice",
                                     "Red Phoenix",
                                     "Branch of Sakura",
                                     "Azure Dragon",
                                     "skiptutorial",
                                     "regular_font_fnt",
                                     "regular_font_png",
                                     "bold_font_fnt",
                                     "bold_font_png",
                                     "bold_font_stroke_png",
                                     "big_font_fnt",
                                     "big_font_png"};
    // The numbered keys add 4 + 14 + 10 = 28 to the 59 above, 87 in all. The table must hold more
    // than that, at least 88 entries, as the credits are not in the list.
    for (int n = 1; n <= 4; ++n) keys.push_back("help_header_" + std::to_string(n));
    for (int n = 1; n <= 14; ++n) keys.push_back("help_text_" + std::to_string(n));
    for (int n = 1; n <= 10; ++n) keys.push_back("tut" + std::to_string(n));

    const std::vector<MAHJONG_LANGUAGE> languages = fTableLanguages(strings);
    // Twelve languages match columns 2 to 13 of the loop below. Adding a language means changing
    // this count and the loop's upper bound together, or the new column goes unchecked.
    ASSERT_EQ(languages.size(), 12u);
    for (int column = 2; column <= 13; ++column) {
        // A new table for each column, so a text left from the language before cannot answer for
        // one missing here.
        KOR::KC_LOCMAN table;
        table.fInit(strings, 1, column);
        EXPECT_GT(table.fCount(), static_cast<int>(keys.size()));
        for (const std::string& key : keys) {
            const std::string& value = table.fLookup(key);
            // A failed lookup comes back as ordinary text, so both failure texts are compared by
            // value. An empty translation would pass these two checks.
            EXPECT_NE(value, "not found") << key << " in column " << column;
            EXPECT_NE(value, "Value not loaded") << key << " in column " << column;
        }
        // The credits run from line 1 in one of its three forms.
        EXPECT_TRUE(table.fLookup("credits_1") != "not found" || table.fLookup("credits_1_b") != "not found" ||
                    table.fLookup("credits_1_company") != "not found");
    }
}

}  // namespace
