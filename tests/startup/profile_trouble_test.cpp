// player.xml in the shapes players and their machines leave it: not XML at all, totals that would
// wrap, a symbolic link, a read-only file, names with control characters or broken UTF-8, and a
// file written while the career tables were missing. (A save that fails: tests/screens and the
// save-file suite.)
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <pugixml.hpp>

#include "engine/core/log.h"
#include "game/play/player_profile.h"
#include "game/play/save_notices.h"
#include "tests/harness/temp_folder.h"

namespace {

using namespace KOR;
namespace fs = std::filesystem;

// Reads in binary, so the bytes can be compared one for one. A file that cannot be opened gives an
// empty string, not an error.
std::string fRead(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Creates the folders above the file first, as the profile's folder need not exist yet. The
// temporary stream closes within the statement, so the bytes are in the file on return.
void fWrite(const std::string& path, const std::string& bytes) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// The search goes on one character after each hit, so overlapping occurrences count too: "aa" is
// found twice in "aaa".
int fCount(const std::string& text, const std::string& part) {
    int n = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
    return n;
}

class ProfileTrouble : public ::testing::Test {
protected:
    void SetUp() override {
        path = fPlayerFilePath();
        ASSERT_TRUE(defaults.load_file((std::string(KOR_SOURCE_DIR) + "/content/default_player.xml").c_str()));
    }
    // The game's start: player.xml checked, the last player loaded, a level won and saved.
    MAHJONG_PLAYER fStartAndWin(const std::u16string& fallbackName = u"Player", int money = 100) {
        // The check has to come first, since it creates or repairs the file that the next line
        // reads.
        EXPECT_EQ(fCheckPlayerFile(path, &defaults), 1);
        MAHJONG_PLAYER player(path, u"");
        // The empty name asks for the last player, and the fallback is used only if there is none.
        // A second call therefore carries on with the player saved by the first, and the winnings
        // add up.
        if (player.name.empty()) player.fReset(fallbackName);
        MAHJONG_PLAYER::fAddClamped(player.money, money);
        MAHJONG_PLAYER::fAddClamped(player.totalScore, money);
        player.levels[0][0] = 2;
        EXPECT_EQ(player.fSave(path), 1);
        return player;
    }

    KC_SCRATCH_HOME home;
    std::string path;
    pugi::xml_document defaults;
    // Captures the log for the whole test; a test that examines lines opens a capture of its own.
    KC_LOG_CAPTURE quiet;
};

TEST_F(ProfileTrouble, AFileThatIsNotAProfileIsKeptAsideWhateverTheParserMadeOfIt) {
    // Some of these are no XML at all, while others, such as the web page, parse without an error:
    // parsing alone does not make a file a profile. The second text is given its length, 4 zero
    // bytes and 18 letters, because it would otherwise end at its first zero.
    const std::string cases[] = {
        "plain text, nothing else",
        std::string("\0\0\0\0<player name=\"x\"/>", 22),
        "\x89\xFF\x13\x37 random \x01\x02 bytes",
        "<html><body>not a profile</body></html>",
        "<?xml version=\"1.0\"?>",
    };
    for (const std::string& bytes : cases) {
        // Removes the file set aside in the case before as well, so that the name looked for below
        // is free again.
        fs::remove_all(home.path + "/Documents");
        fWrite(path, bytes);
        KC_LOG_CAPTURE cap;
        fStartAndWin();
        EXPECT_EQ(fRead(path + ".unreadable"), bytes) << "kept byte for byte";
        EXPECT_NE(cap.text.find("kept as " + path + ".unreadable"), std::string::npos) << cap.text;
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        // None of the cases contains these tables, so they can only have come from the defaults.
        EXPECT_TRUE(fHasCareerTables(doc));
    }
    // Blank files hold nothing to keep.
    for (const std::string bytes : {"", "  \n\t\n"}) {
        fs::remove_all(home.path + "/Documents");
        fWrite(path, bytes);
        fStartAndWin();
        EXPECT_FALSE(fs::exists(path + ".unreadable"));
    }
}

TEST_F(ProfileTrouble, TotalsAreClampedOnReadingAndAdditionsSaturate) {
    fWrite(path,
           "<lastplayer lpname=\"Rich\"/><ranks/><packs/><player name=\"Rich\" money=\"1e30\" totalscore=\"-5\""
           " XP=\"nan\" totaltilesremoved=\"99999999999\" totalbonusused=\"2147483647\"/>");
    ASSERT_EQ(fCheckPlayerFile(path, &defaults), 1);
    MAHJONG_PLAYER player(path, u"");
    // The readings follow the file's attributes: 1e30 and 99999999999 are beyond an int and stop
    // at the maximum, a negative score becomes 0, and so does an XP that is not a number.
    EXPECT_EQ(player.money, MAHJONG_PLAYER::MAX_AMOUNT);
    EXPECT_EQ(player.totalScore, 0);
    EXPECT_EQ(player.XP, 0.0f);
    EXPECT_EQ(player.tilesRemoved, MAHJONG_PLAYER::MAX_AMOUNT);
    EXPECT_EQ(player.bonusesUsed, MAHJONG_PLAYER::MAX_AMOUNT);
    // Both totals are already at the maximum, so neither a huge addition nor an addition of 1 may
    // move them. The score shows the other end: 0 and -10 make 0.
    MAHJONG_PLAYER::fAddClamped(player.money, 2000000000);
    MAHJONG_PLAYER::fAddClamped(player.tilesRemoved, 1);
    EXPECT_EQ(player.money, MAHJONG_PLAYER::MAX_AMOUNT);
    EXPECT_EQ(player.tilesRemoved, MAHJONG_PLAYER::MAX_AMOUNT);
    MAHJONG_PLAYER::fAddClamped(player.totalScore, -10);
    EXPECT_EQ(player.totalScore, 0);
    ASSERT_EQ(player.fSave(), 1);
    EXPECT_EQ(MAHJONG_PLAYER(path, u"Rich").money, MAHJONG_PLAYER::MAX_AMOUNT) << "no wrap on the way back";
}

TEST_F(ProfileTrouble, CountsAndOptionsBeyondWhatTheGameUsesAreClampedOnReadingWithALine) {
    // 2e9 slots once made the game panel draw a frame per slot, for ever.
    fWrite(path,
           "<lastplayer lpname=\"Odd\"/><ranks><rank title=\"a\" xp=\"0\"/><rank title=\"b\" xp=\"9\"/></ranks><packs/>"
           "<player name=\"Odd\" ability_slots=\"2000000000\" bonus_slots=\"-7\" rank=\"999\" sound_volume=\"nan\""
           " music_volume=\"1e30\">"
           "<bonuses slot1=\"2\" slot2=\"77\" slot3=\"-1\"><bonus id=\"1\" impr=\"99\" set=\"5\"/></bonuses>"
           "<abilities slot1=\"3\" slot2=\"4\" slot3=\"9\"><ability id=\"2\" impr=\"-3\" set=\"-2\"/></abilities>"
           "<levels lvl11=\"999\" lvl12=\"-5\" lvl13=\"2\"/></player>");
    // Opened before the check and the reading, so it has the lines of both.
    KC_LOG_CAPTURE cap;
    ASSERT_EQ(fCheckPlayerFile(path, &defaults), 1);
    MAHJONG_PLAYER player(path, u"");
    // Two rules are at work. Counts, ranks and levels go to the nearest bound: 2000000000 slots
    // become 3, and -7 become 1. A slot that holds an unknown number, like 77 or -1, is emptied to
    // 0 instead. The highest rank depends on the file's own table: it lists two, so 999 becomes 1.
    struct EXPECTED {
        const char* what;
        int value, clamped;
    } expected[] = {
        {"ability_slots", player.abilitySlots, 3}, {"bonus_slots", player.bonusSlots, 1},
        {"rank", player.rank, 1},                  {"bonus slot2", player.bonusSlot[1], 0},
        {"bonus slot3", player.bonusSlot[2], 0},   {"ability slot2", player.abilitySlot[1], 4},
        {"ability slot3", player.abilitySlot[2], 0}, {"bonus 1 impr", player.bonuses[0].improvement, 4},
        {"bonus 1 set", player.bonuses[0].recover, 1}, {"ability 2 impr", player.abilities[1].improvement, 0},
        {"ability 2 set", player.abilities[1].set, 0}, {"lvl11", player.levels[0][0], 3},
        {"lvl12", player.levels[0][1], -1},          {"lvl13", player.levels[0][2], 2},
    };
    for (const EXPECTED& e : expected) EXPECT_EQ(e.value, e.clamped) << e.what;
    // NaN compares false with either bound, so there is no nearest one to move it to.
    EXPECT_EQ(player.soundVolume, 0.5f) << "NaN reads as the default";
    EXPECT_EQ(player.musicVolume, 1.0f);
    for (const char* line : {"player.xml: ability_slots 2000000000 is not 1..3, 3 is used",
                             "player.xml: bonus_slots -7 is not 1..3, 1 is used", "player.xml: rank 999 is not 0..1, 1 is used",
                             "player.xml: lvl11 999 is not -1..3, 3 is used", "player.xml: sound_volume nan is not 0..1, 0.5 is used",
                             "player.xml: music_volume 1e+30 is not 0..1, 1 is used"})
        EXPECT_TRUE(cap.fHasLine(line)) << line << "\n" << cap.text;
    // What is written back is what the game used.
    ASSERT_EQ(player.fSave(), 1);
    const std::string text = fRead(path);
    for (const char* kept : {"ability_slots=\"3\"", "bonus_slots=\"1\"", "rank=\"1\"", "sound_volume=\"0.5\"",
                             "music_volume=\"1\"", "lvl11=\"3\""})
        EXPECT_NE(text.find(kept), std::string::npos) << kept << "\n" << text;
    // lvl12 was clamped to -1, and a level with that value is not written at all.
    EXPECT_EQ(text.find("lvl12"), std::string::npos) << text;
}

TEST_F(ProfileTrouble, ASymbolicLinkKeepsGettingTheProgressAndAReadOnlyFileStaysReadOnly) {
    const std::string real = home.path + "/Dropbox/player.xml";
    // The target exists but is blank, so the link resolves and the check has nothing to set aside.
    fWrite(real, "");
    fs::create_directories(fs::path(path).parent_path());
    fs::create_symlink(real, path);
    fStartAndWin(u"Linked");
    // A save that renamed its new file over the path would have replaced the link by an ordinary
    // file and left the target behind.
    EXPECT_TRUE(fs::is_symlink(path));
    EXPECT_EQ(MAHJONG_PLAYER(real, u"Linked").levels[0][0], 2) << "the link's target got the progress";

    // Removes just the link, not its target; the next start then creates an ordinary file with 100
    // in it.
    fs::remove(path);
    fStartAndWin(u"Plain");
    ASSERT_EQ(chmod(path.c_str(), 0444), 0);
    fStartAndWin(u"Plain", 5);
    struct stat after;
    ASSERT_EQ(stat(path.c_str(), &after), 0);
    // The mask drops the file type from the mode and leaves the permission bits.
    EXPECT_EQ(after.st_mode & 0777, 0444u);
    // 100 from the first win and 5 from the second: the progress was saved although the file is
    // read-only.
    EXPECT_EQ(MAHJONG_PLAYER(path, u"Plain").money, 105);
}

TEST_F(ProfileTrouble, APlayerFileThatIsNotARegularFileIsNeitherWaitedOnNorReplaced) {
    // A FIFO stands for every node that is not a regular file: a link to /dev/zero once read as an
    // empty file, and the save renamed its temporary file over the device.
    const std::string fifo = home.path + "/fifo";
    ASSERT_TRUE(fMakeFifo(fifo));
    fs::create_directories(fs::path(path).parent_path());
    for (const bool linked : {false, true}) {
        SCOPED_TRACE(linked ? "a link to a FIFO" : "a FIFO");
        // In the second round this removes the FIFO of the first. The other FIFO, the link's
        // target, lies outside this folder and has to last until the end of the loop.
        fs::remove(path);
        if (linked)
            fs::create_symlink(fifo, path);
        else
            ASSERT_TRUE(fMakeFifo(path));
        KC_LOG_CAPTURE cap;
        // Neither of the values the check gives in these tests, so a call that never finished
        // cannot pass for a refusal.
        int checked = -1;
        // Opening a FIFO normally waits until the other end is opened too, so each call that might
        // open it runs under this guard. The guard is given the FIFO itself, not the link.
        EXPECT_TRUE(fReturnsWithoutWaiting(linked ? fifo : path, [&] { checked = fCheckPlayerFile(path, &defaults); }));
        EXPECT_EQ(checked, 0) << "nothing can be saved there";
        EXPECT_NE(cap.text.find("is not a regular file"), std::string::npos) << cap.text;
        MAHJONG_PLAYER player;
        EXPECT_TRUE(fReturnsWithoutWaiting(linked ? fifo : path, [&] { player = MAHJONG_PLAYER(path, u""); }));
        EXPECT_TRUE(player.name.empty());
        player.fReset(u"Ann");
        EXPECT_TRUE(fReturnsWithoutWaiting(linked ? fifo : path, [&] { EXPECT_EQ(player.fSave(), 0); }));
        EXPECT_TRUE(fs::is_fifo(fifo));
        EXPECT_EQ(fs::is_symlink(path), linked) << "left as it was";
        EXPECT_FALSE(fs::exists(path + ".unreadable")) << "not moved aside either";
        size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : fs::directory_iterator(fs::path(path).parent_path())) ++entries;
        // The one entry is the FIFO or the link put there above.
        EXPECT_EQ(entries, 1u) << "no temporary file is left";
    }
}

TEST_F(ProfileTrouble, WhenNothingCanBeSavedThePlayerIsAskedWithTheFolderAndTheCause) {
    // Each way a first start finds no place to keep the profile, and nothing lands in the working
    // folder meanwhile.
    const fs::path here = fs::current_path();
    const std::string work = home.path + "/work";
    fs::create_directories(work);
    // A path built without a home folder could come out relative and would then land here, where
    // the emptiness check finds it.
    fs::current_path(work);
    const std::string aFile = home.path + "/documents-is-a-file";
    fWrite(aFile, "not a folder");
    pugi::xml_document damaged;  // a default_player.xml without its career tables
    ASSERT_TRUE(damaged.load_string("<player name=\"x\"/>"));
    struct CASE {
        const char* what;
        // A plain function pointer, which a lambda can become only if it captures nothing; that is
        // why the file's path is passed as an argument.
        void (*arrange)(const std::string& aFile);
        bool damagedDefaults;
        const char* folder;  // ends the notice's folder ("" none)
        const char* cause;   // in the notice's cause
    } cases[] = {
        {"HOME unset", [](const std::string&) { unsetenv("HOME"); }, false, "", "HOME is not set"},
        {"the documents folder is a file", [](const std::string& file) { setenv("XDG_DOCUMENTS_DIR", file.c_str(), 1); },
         false, "/documents-is-a-file/Quillwork/Amberfall", "Not a directory"},
        {"HOME is a file", [](const std::string& file) { setenv("HOME", file.c_str(), 1); }, false,
         "/documents-is-a-file/Documents/Quillwork/Amberfall", "Not a directory"},
        {"a damaged default_player.xml", [](const std::string&) {}, true, "/Documents/Quillwork/Amberfall",
         "the career tables are missing"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // Made before arrange runs, so that the case's change to the environment is the last one
        // and holds.
        KC_SCRATCH_HOME caseHome;
        c.arrange(aFile);
        // The notices are shared and remember what was told, so what one case reported must not
        // silence the next.
        fSaveNotices().fReset();
        // Worked out after arrange, because the path depends on the variables it changes.
        const std::string target = fPlayerFilePath();
        EXPECT_EQ(fCheckPlayerFile(target, c.damagedDefaults ? &damaged : &defaults), 0);
        MAHJONG_SAVE_NOTICE notice;
        ASSERT_TRUE(fSaveNotices().fNext(notice));
        EXPECT_EQ(notice.kind, MAHJONG_SAVE_NOTICE::CANNOT_SAVE);
        // An ends-with test. The size is compared first, since the subtraction would wrap round
        // for a folder shorter than the expected ending. An empty ending, as in the case without
        // HOME, matches whatever the folder is.
        EXPECT_TRUE(notice.folder.size() >= std::strlen(c.folder) &&
                    notice.folder.compare(notice.folder.size() - std::strlen(c.folder), std::string::npos, c.folder) == 0)
            << notice.folder;
        EXPECT_NE(notice.cause.find(c.cause), std::string::npos) << notice.cause;
        EXPECT_FALSE(fSaveNotices().fNext(notice)) << "one question, nothing more";
        // The player plays on in memory: the saves that follow fail for the same cause, untold.
        MAHJONG_PLAYER player;
        player.fReset(u"Ann");
        // Fails for the cause already told at the start, so no further notice may be waiting
        // afterwards.
        EXPECT_EQ(player.fSave(target), 0);
        EXPECT_FALSE(fSaveNotices().fWaiting());
        EXPECT_TRUE(fs::is_empty(work)) << "nothing is written into the working folder";
    }
    {
        // A full disk at the first start.
        fSaveNotices().fReset();
        KC_FULL_DISK full;
        EXPECT_EQ(fCheckPlayerFile(path, &defaults), 0);
        MAHJONG_SAVE_NOTICE notice;
        ASSERT_TRUE(fSaveNotices().fNext(notice));
        EXPECT_EQ(notice.kind, MAHJONG_SAVE_NOTICE::CANNOT_SAVE);
        // This is the system's text for a write that passes a file size limit, so that is the
        // failure the helper produces here, not the one for a disk without space.
        EXPECT_EQ(notice.cause, "File too large");
        EXPECT_EQ(notice.folder, fs::path(path).parent_path().string());
    }
    fs::current_path(here);
}

TEST_F(ProfileTrouble, AFailedSaveIsToldOncePerCauseAndAFileKeptAsideIsTold) {
    MAHJONG_PLAYER player = fStartAndWin(u"Ann");
    // Clears what the successful start may have left, so that the notices below come from the
    // failures alone.
    fSaveNotices().fReset();
    {
        KC_FULL_DISK full;
        // Three failures by two different calls, all with one cause, leave a single notice in the
        // queue.
        EXPECT_EQ(player.fSave(), 0);
        EXPECT_EQ(player.fSave(), 0);
        EXPECT_EQ(fSetLastPlayer(path, u"Ann"), 0);
    }
    fs::remove(path);
    ASSERT_TRUE(fMakeFifo(path));
    EXPECT_EQ(player.fSave(), 0);
    MAHJONG_SAVE_NOTICE notice;
    ASSERT_TRUE(fSaveNotices().fNext(notice));
    // The start went well and a later save failed, hence this kind; when the start's own check
    // finds no place to save, the kind is CANNOT_SAVE.
    EXPECT_EQ(notice.kind, MAHJONG_SAVE_NOTICE::NOT_SAVED);
    EXPECT_EQ(notice.cause, "File too large");
    EXPECT_EQ(notice.folder, fs::path(path).parent_path().string());
    ASSERT_TRUE(fSaveNotices().fNext(notice)) << "another cause is told too";
    EXPECT_EQ(notice.cause, "it is not a regular file");
    EXPECT_FALSE(fSaveNotices().fNext(notice));

    // An unreadable player.xml: kept aside under a name the notice gives, and a fresh profile.
    fs::remove(path);
    fWrite(path, "<player name=\"cut");
    fSaveNotices().fReset();
    ASSERT_EQ(fCheckPlayerFile(path, &defaults), 1);
    ASSERT_TRUE(fSaveNotices().fNext(notice));
    EXPECT_EQ(notice.kind, MAHJONG_SAVE_NOTICE::SET_ASIDE);
    EXPECT_EQ(notice.file, "player.xml.unreadable");
    EXPECT_EQ(fRead(path + ".unreadable"), "<player name=\"cut");
}

TEST_F(ProfileTrouble, ANameWithControlCharactersOrBrokenUtf8IsConvertedOnceAndKeepsOneEntry) {
    // The second name has a lead byte without its continuation and two bytes that never occur in
    // UTF-8. The third is valid, and shows that a sound name beyond ASCII keeps one entry too.
    const std::string names[] = {"Tab\tand\x01ctl", "Broken \xC3 utf \xFF\xFE eight", "Ok \xD0\x96 name"};
    for (const std::string& raw : names) {
        fs::remove_all(home.path + "/Documents");
        fWrite(path, "<lastplayer lpname=\"\"/><ranks/><packs/>");
        ASSERT_EQ(fCheckPlayerFile(path, &defaults), 1);
        // The raw name as a hand edit leaves it (pugixml writes control characters as references).
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_file(path.c_str()));
        // The same raw bytes go into both places, since the last player is found by comparing this
        // name with the entries'.
        doc.child("lastplayer").attribute("lpname").set_value(raw.c_str());
        doc.append_child("player").append_attribute("name").set_value(raw.c_str());
        ASSERT_EQ(fWritePlayerFile(path, doc), 1);

        fStartAndWin();
        // The second start is the real test: if the converted name did not lead back to the entry
        // saved by the first, another one would be added.
        fStartAndWin();
        const std::string text = fRead(path);
        EXPECT_EQ(fCount(text, "<player "), 1) << text;
        const std::vector<std::string> listed = fListPlayers(path);
        ASSERT_EQ(listed.size(), 1u);
        // Taken as unsigned, because bytes from 0x80 up would be negative in a signed char and
        // fail the comparison.
        for (unsigned char c : listed.front()) EXPECT_GE(c, 0x20) << listed.front();
        EXPECT_EQ(MAHJONG_PLAYER(path, u"").levels[0][0], 2);
    }
}

TEST_F(ProfileTrouble, TheCareerTablesAreNeverLostAndAreRepairedFromTheDefaults) {
    // Without default_player.xml (the configuration pack missing) no player.xml is written at all.
    pugi::xml_document none;
    {
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(fCheckPlayerFile(path, &none), 0);
        EXPECT_FALSE(fs::exists(path));
        EXPECT_NE(cap.text.find("the career tables are missing"), std::string::npos) << cap.text;
    }
    // A file an older start wrote without them is repaired once the defaults are back.
    fWrite(path, "<player name=\"Old\" money=\"7\"/>");
    KC_LOG_CAPTURE cap;
    ASSERT_EQ(fCheckPlayerFile(path, &defaults), 1);
    for (const char* table : {"lastplayer", "ranks", "packs"})
        EXPECT_TRUE(cap.fHasLine(std::string("player.xml has no ") + table + ": taken from default_player.xml"));
    pugi::xml_document repaired;
    ASSERT_TRUE(repaired.load_file(path.c_str()));
    EXPECT_TRUE(fHasCareerTables(repaired));
    // One side is a std::string, so the titles are compared by their letters and not by their
    // addresses.
    EXPECT_EQ(repaired.child("ranks").first_child().attribute("title").as_string(),
              std::string(defaults.child("ranks").first_child().attribute("title").as_string()));
    // The repair adds the tables and leaves the player who was already there alone.
    EXPECT_EQ(MAHJONG_PLAYER(path, u"Old").money, 7);
}

}  // namespace
