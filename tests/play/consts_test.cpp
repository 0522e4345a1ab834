// The game constants read from consts.xml and fx_params.xml, and the cheat switch.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <zip.h>

#include "engine/core/callback.h"
#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource_loader.h"
#include "game/play/consts.h"
#include "tests/harness/temp_folder.h"

namespace {

// Text that does not parse fails the test without stopping it, and the caller still gets a
// document. It is returned by value, which works because pugixml documents can be moved, though
// not copied.
pugi::xml_document fParse(const char* text) {
    pugi::xml_document document;
    EXPECT_TRUE(document.load_string(text)) << text;
    return document;
}

TEST(ConstsTest, EveryKeyLandsInItsField) {
    // The numbers all differ, so a value read from the wrong key or into the wrong field shows up
    // below. One colour is in capitals and one in small letters, as both must read as the same
    // kind of hex number.
    pugi::xml_document consts = fParse(R"(<mahjong_consts window_header="Amberfall" save_folder_studio="Quillwork"
        save_folder_game="Amber" FPS_LIMIT="60" UPS_LIMIT="50" SOUND="true" MUSIC="true"
        blend_multiply="true" money_color="FFF6CF5A" golden_color="ffffdf8c"
        trophies_store_header_text_space="0.35" pack_level_highlight="0.6" ability_tip_lvl1="40"
        ability_tip_lvl2="32" ability_tip_lvl3="25" ability_tip_lvl4="18" ability_show_tip_flickering="0.45"
        tutorial_flickering="0.55" storebtn_flickering="0.8" comics_fadein_speed="0.7"
        pause_fade_in_out="0.3" multiplier_sound_delay="0.15"/>)");
    pugi::xml_document fx = fParse(R"(<effects><remove_chip_bezier_durration val="0.9"/>
        <tilestrail chip_trail_frequency="0.03" chip_trail_length="7.0"/></effects>)");
    MAHJONG_CONSTS c;
    fReadConsts(c, &consts, &fx);
    EXPECT_EQ(c.windowHeader, "Amberfall");
    EXPECT_EQ(c.saveFolderStudio, "Quillwork");
    EXPECT_EQ(c.saveFolderGame, "Amber");
    EXPECT_EQ(c.lang, 2) << "English until the game manager chooses the language";
    EXPECT_EQ(c.fpsLimit, 60);
    EXPECT_EQ(c.upsLimit, 50);
    EXPECT_TRUE(c.sound);
    EXPECT_TRUE(c.music);
    EXPECT_TRUE(c.blendMultiply);
    EXPECT_EQ(c.moneyColor, 0xFFF6CF5Au);
    EXPECT_EQ(c.goldenColor, 0xFFFFDF8Cu);
    EXPECT_FLOAT_EQ(c.storeHeaderTextSpace, 0.35f);
    EXPECT_FLOAT_EQ(c.packLevelHighlight, 0.6f);
    EXPECT_FLOAT_EQ(c.abilityTipLvl1, 40.0f);
    EXPECT_FLOAT_EQ(c.abilityTipLvl2, 32.0f);
    EXPECT_FLOAT_EQ(c.abilityTipLvl3, 25.0f);
    EXPECT_FLOAT_EQ(c.abilityTipLvl4, 18.0f);
    EXPECT_FLOAT_EQ(c.abilityTipFlickering, 0.45f);
    EXPECT_FLOAT_EQ(c.tutorialFlickering, 0.55f);
    EXPECT_FLOAT_EQ(c.storeBtnFlickering, 0.8f);
    EXPECT_FLOAT_EQ(c.comicsFadeinSpeed, 0.7f);
    EXPECT_FLOAT_EQ(c.pauseFade, 0.3f);
    EXPECT_FLOAT_EQ(c.multiplierSoundDelay, 0.15f);
    EXPECT_FLOAT_EQ(c.chipFlightDuration, 0.9f);
    EXPECT_FLOAT_EQ(c.trailFrequency, 0.03f);
    EXPECT_EQ(static_cast<int>(c.trailLength), 7);
    // Neither document has a key for this offset or for the unlock request below, so these two
    // values do not come from the XML. The offset is the same when no file is read at all.
    EXPECT_EQ(c.startOffset, -300);
    EXPECT_TRUE(c.unlockRequest);
}

TEST(ConstsTest, SwitchesCountOnlyTheExactTextTrue) {
    // pugixml's own as_bool looks at the first character only and would take all three of these as
    // true, so the reader has to compare the whole text.
    pugi::xml_document consts = fParse(R"(<mahjong_consts MUSIC="True" SOUND="TRUE" blend_multiply="1"/>)");
    MAHJONG_CONSTS c;
    fReadConsts(c, &consts, nullptr);
    EXPECT_FALSE(c.music);
    EXPECT_FALSE(c.sound);
    EXPECT_FALSE(c.blendMultiply);
}

TEST(ConstsTest, MissingFilesLeaveZerosAndEmptyTexts) {
    MAHJONG_CONSTS c;
    // The attribute name is a real one but the root element is not mahjong_consts, so the 60 must
    // not reach fpsLimit.
    pugi::xml_document foreign = fParse("<something FPS_LIMIT=\"60\"/>");
    fReadConsts(c, &foreign, nullptr);
    // Null documents are allowed for both files and leave the fields as the checks below expect.
    fReadConsts(c, nullptr, nullptr);
    EXPECT_EQ(c.fpsLimit, 0);
    EXPECT_EQ(c.upsLimit, 0);
    EXPECT_EQ(c.windowHeader, "");
    EXPECT_FALSE(c.sound);
    EXPECT_EQ(c.goldenColor, 0u);
    EXPECT_FLOAT_EQ(c.chipFlightDuration, 0.0f);
    EXPECT_EQ(c.startOffset, -300);
}

TEST(ConstsTest, OnlyAFileNamedCheatingTxtEnablesCheats) {
    KOR::KC_TEMP_FOLDER folder;
    const std::string base = folder.path + "/";
    EXPECT_FALSE(fCheatFilePresent(base));
    std::filesystem::create_directory(base + "cheating.txt");
    EXPECT_FALSE(fCheatFilePresent(base));  // a folder of that name does not count
    // The folder has to go first: a file of the same name could not be created while it stands.
    std::filesystem::remove(base + "cheating.txt");
    std::ofstream(base + "cheating.txt").close();  // empty: its content is never read
    EXPECT_TRUE(fCheatFilePresent(base));
}

// A working folder of its own with a file system and a loader made there, holding pack_keys.xml and
// the password pack "XML/config".
class ConstsPackTest : public ::testing::Test {
protected:
    // Holds a quote, an apostrophe, an ampersand, a less-than sign and a space, so it opens the
    // pack only if it survives being escaped in pack_keys.xml and read back unchanged.
    static constexpr const char* PASSWORD = "t&K9<\"q-p`x2 Z~!pack;'c";

    // The working folder changes before the file system is made, so that it settles in the
    // temporary folder, and gFileSystem points to the new one before the loader is built.
    void SetUp() override {
        savedFolder = std::filesystem::current_path().string();
        std::filesystem::current_path(temp.path);
        savedFiles = KOR::gFileSystem;
        savedLoader = KOR::gLoader;
        KOR::KC_LOG_CAPTURE quiet;
        files = new KOR::KC_FILE_SYSTEM();
        KOR::gFileSystem = files;
        loader = new KOR::KC_RESOURCE_LOADER();
        KOR::gLoader = loader;
    }
    // The globals get their old values back before the objects made here are deleted, so they
    // never point to freed memory. The test must also leave the temporary folder before temp,
    // destroyed after this, removes it.
    void TearDown() override {
        KOR::gLoader = savedLoader;
        KOR::gFileSystem = savedFiles;
        delete loader;
        delete files;
        std::filesystem::current_path(savedFolder);
    }
    void fWriteKeys() {
        pugi::xml_document keys;
        pugi::xml_node pack = keys.append_child("pack_keys").append_child("pack");
        pack.append_attribute("name") = "XML/config";
        pack.append_attribute("password") = PASSWORD;
        ASSERT_TRUE(keys.save_file((files->fGetBaseFolder() + "pack_keys.xml").c_str()));
    }
    // Each entry is encrypted with PASSWORD. libzip does not copy the buffers it is given and
    // reads them only in zip_close, so both texts must live until then; the references keep the
    // caller's strings alive for the whole call.
    void fWriteConfigPack(const std::string& consts, const std::string& fx) {
        const std::string path = files->fGetResourcesFolder() + "XML/config";
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        int error = 0;
        zip_t* zip = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
        ASSERT_NE(zip, nullptr);
        for (const std::string* text : {&consts, &fx}) {
            zip_source_t* source = zip_source_buffer(zip, text->data(), text->size(), 0);
            // The address tells which of the two texts this is, and so which name the entry gets.
            zip_int64_t index = zip_file_add(zip, text == &consts ? "consts.xml" : "fx_params.xml", source, 0);
            ASSERT_GE(index, 0);
            ASSERT_EQ(zip_file_set_encryption(zip, static_cast<zip_uint64_t>(index), ZIP_EM_TRAD_PKWARE, PASSWORD), 0);
        }
        // Nothing is written to disk before this call, so a failure to compress, encrypt or save
        // shows up here.
        ASSERT_EQ(zip_close(zip), 0);
    }

    // Declared first and so destroyed last, after the log capture.
    KOR::KC_TEMP_FOLDER temp;
    std::string savedFolder;
    // The saved pointers are only borrowed, to be put back in TearDown; files and loader belong to
    // the fixture, which deletes them.
    KOR::KC_FILE_SYSTEM* savedFiles = nullptr;
    KOR::KC_FILE_SYSTEM* files = nullptr;
    KOR::KC_RESOURCE_LOADER* savedLoader = nullptr;
    KOR::KC_RESOURCE_LOADER* loader = nullptr;
    KOR::KC_LOG_CAPTURE log;
};

TEST_F(ConstsPackTest, BuildsFromThePasswordPackAndTheWorkingFolder) {
    fWriteKeys();
    fWriteConfigPack(
        R"(<mahjong_consts FPS_LIMIT="60" MUSIC="True" SOUND="true" golden_color="FFFFDF8C"/>)",
        R"(<effects><remove_chip_bezier_durration val="0.9"/><tilestrail chip_trail_length="7"/></effects>)");
    std::filesystem::create_directory(files->fGetBaseFolder() + "cheating.txt");
    MAHJONG_CONSTS consts;
    fBuildConsts(consts);
    EXPECT_EQ(consts.fpsLimit, 60);
    EXPECT_FALSE(consts.music);
    EXPECT_TRUE(consts.sound);
    EXPECT_EQ(consts.goldenColor, 0xFFFFDF8Cu);
    EXPECT_FLOAT_EQ(consts.chipFlightDuration, 0.9f);
    EXPECT_FLOAT_EQ(consts.trailLength, 7.0f);
    EXPECT_FALSE(consts.cheats) << "a folder named cheating.txt";
    ASSERT_EQ(loader->packs.size(), 1u);
    EXPECT_EQ(loader->packs[0].name, "XML/config");

    // Cheating is looked for in the folder the program was started in: neither beside the game's
    // data nor in its Resources/, which the file system has since entered.
    const std::string started = temp.path + "/started";
    std::filesystem::create_directory(started);
    std::filesystem::current_path(started);
    // Called while the started folder is current, since that is when the folder is noted. The move
    // to Resources/ afterwards makes the current folder a wrong answer: a search there would find
    // the file written below and fail the test.
    KOR::fSetProgramArguments(0, nullptr);
    std::filesystem::current_path(files->fGetResourcesFolder());
    // This is still the folder made at the start of the test, in the way of a file with that name.
    std::filesystem::remove(files->fGetBaseFolder() + "cheating.txt");
    std::ofstream(files->fGetBaseFolder() + "cheating.txt").close();
    std::ofstream(files->fGetResourcesFolder() + "cheating.txt").close();
    MAHJONG_CONSTS beside;
    fBuildConsts(beside);
    EXPECT_FALSE(beside.cheats) << "beside the data";
    std::ofstream(started + "/cheating.txt").close();
    // A fresh object, so that neither the cheat switch nor the limit checked below can be left
    // over from an earlier build.
    MAHJONG_CONSTS again;
    fBuildConsts(again);
    EXPECT_TRUE(again.cheats);
    // fBuildConsts has run three times by now, and the later runs still read the constants through
    // the pack registered by the first.
    EXPECT_EQ(loader->packs.size(), 1u) << "the pack stays registered once";
    EXPECT_EQ(again.fpsLimit, 60);
}

TEST_F(ConstsPackTest, WithoutPackKeysNothingIsRegisteredAndEverythingReadsAsZero) {
    // The pack is there with a limit of 60, but fWriteKeys is not called. The zero below therefore
    // shows that the pack stayed unread, not that it was absent.
    fWriteConfigPack(R"(<mahjong_consts FPS_LIMIT="60"/>)", "<effects/>");
    MAHJONG_CONSTS consts;
    fBuildConsts(consts);
    EXPECT_TRUE(log.fHasLine("Cant read pack keys " + files->fGetBaseFolder() + "pack_keys.xml"));
    EXPECT_TRUE(log.fHasLine("No password for pack XML/config"));
    EXPECT_TRUE(loader->packs.empty());
    EXPECT_EQ(consts.fpsLimit, 0);
    EXPECT_FALSE(consts.cheats);
}

}  // namespace
