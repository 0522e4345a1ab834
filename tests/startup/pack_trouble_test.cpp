// Packs and their keys in bad shape: the start-up's registration names the pack and the cause, a
// pack the game can run without is only logged, and an unknown tile set falls back to the default.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/play/pack_keys.h"
#include "tests/harness/pack_fixture.h"

namespace {

using namespace KOR;

// The password contains an ampersand, a quotation mark and a less-than sign, which have to be
// escaped in an XML attribute. KEYS holds the same password in escaped form, so the pack opens
// only if the key file's entities are decoded.
const char* const PASSWORD = "p&ss\"w<rd";
const char* const KEYS = "<pack_keys><pack name=\"XML/config\" password=\"p&amp;ss&quot;w&lt;rd\"/></pack_keys>";

// Each test gets its own scratch folder and its own loader, which is installed as the global
// gLoader because the code under test takes it from there. The loader is held by pointer so that a
// test can swap in a fresh one midway.
class PackTrouble : public KC_SCRATCH_FOLDER {
protected:
    void SetUp() override {
        KC_SCRATCH_FOLDER::SetUp();
        saved = gLoader;
        loader = std::make_unique<KC_RESOURCE_LOADER>();
        gLoader = loader.get();
    }
    void TearDown() override {
        // The global is put back before the fixture, and the loader with it, is destroyed, so
        // gLoader does not point at a dead object between tests.
        gLoader = saved;
        KC_SCRATCH_FOLDER::TearDown();
    }
    std::string fKeysPath() const { return files->fGetBaseFolder() + "pack_keys.xml"; }
    // The pack with one bit of its first entry's stored data flipped: it lists, but does not read.
    static std::string fFlipped(std::string pack) {
        // A ZIP entry begins with a 30-byte header and its name, here 10 letters; the encryption
        // header takes 12 more bytes. 30 + 10 + 12 + 4 = 56 is thus the fifth byte of the data
        // itself. The headers and the directory at the end stay intact, which is why the pack
        // still lists. The parameter is a copy, so the caller's good pack is unchanged.
        pack[30 + std::string("consts.xml").size() + 12 + 4] ^= 0x01;
        return pack;
    }
    // Gives the pack as bytes rather than as a file in place, so that each case can store it
    // whole, cut or altered. consts.xml has to stay the first entry, as fFlipped works out its
    // offset from that name.
    std::string fGoodPack() {
        const std::string path = temp.path + "/good.zip";
        fWriteZip(path, {{"consts.xml", "<mahjong_consts lang=\"1\"/>"}, {"strings.xml", "<Workbook/>"}}, PASSWORD);
        return fReadBytes(path);
    }

    std::unique_ptr<KC_RESOURCE_LOADER> loader;
    KC_RESOURCE_LOADER* saved = nullptr;
};

TEST_F(PackTrouble, ARequiredPackThatCannotBeUsedIsNamedWithItsCause) {
    const std::string good = fGoodPack();
    struct CASE {
        const char* what;
        const char* keys;   // null: no pack_keys.xml
        std::string pack;   // bytes of Resources/XML/config; "" none, "/" a folder
        const char* cause;  // part of the sentence for the player
    } cases[] = {
        {"no key file", nullptr, good, "pack_keys.xml is missing or cannot be read"},
        {"garbage key file", "\x01\x02garbage", good, "pack_keys.xml is damaged: it lists no pack keys"},
        {"key file without the pack", "<pack_keys><pack name=\"data/x\" password=\"a\"/></pack_keys>", good,
         "pack_keys.xml has no password for XML/config"},
        {"missing pack", KEYS, "", "Resources/XML/config is missing"},
        {"truncated pack", KEYS, good.substr(0, good.size() / 2), "Resources/XML/config is damaged or cut short"},
        {"not a ZIP archive", KEYS, "plain text, not an archive", "Resources/XML/config is not a ZIP archive"},
        {"a folder", KEYS, "/", "Resources/XML/config is a folder, not a ZIP archive"},
        {"wrong password", "<pack_keys><pack name=\"XML/config\" password=\"other\"/></pack_keys>", good,
         "the pack XML/config is damaged, or its password in pack_keys.xml is wrong"},
        {"bit-flipped pack", KEYS, fFlipped(good),
         "the pack XML/config is damaged, or its password in pack_keys.xml is wrong"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        // The whole XML folder goes, since XML/config is a file in some cases and a folder in
        // another, and neither could be created over the other.
        std::filesystem::remove_all(fRes("XML"));
        std::filesystem::remove(fKeysPath());
        if (c.keys) fWriteBytes(fKeysPath(), c.keys);
        if (c.pack == "/")
            std::filesystem::create_directories(fRes("XML/config/inside"));
        else if (!c.pack.empty())
            fWriteBytes(fRes("XML/config"), c.pack);
        // A new loader per case, so that nothing registered by an earlier one counts. Assigning it
        // destroys the old loader, and gLoader has to be pointed at the new one before anything
        // uses it.
        loader = std::make_unique<KC_RESOURCE_LOADER>();
        gLoader = loader.get();

        KC_LOG_CAPTURE cap;
        const std::string trouble = fAddGamePacks({{"XML/config", true}});
        EXPECT_NE(trouble.find("\"XML/config\" cannot be used"), std::string::npos) << trouble;
        EXPECT_NE(trouble.find(c.cause), std::string::npos) << trouble;
        // The log says it too, naming the pack.
        EXPECT_NE(cap.text.find("XML/config"), std::string::npos) << cap.text;
        // A bare remark that the pack lists nothing would hide the cause, so it must not appear
        // next to the real one.
        EXPECT_EQ(cap.text.find("lists nothing"), std::string::npos) << cap.text;
    }
}

TEST_F(PackTrouble, UsablePacksPassAndAnOptionalOneIsOnlyLogged) {
    fWriteBytes(fKeysPath(), KEYS);
    fWriteBytes(fRes("XML/config"), fGoodPack());
    KC_LOG_CAPTURE cap;
    // The empty string means that nothing stands in the way of the start. data/trophies was never
    // written, but it is passed with false, as a pack that is not required.
    EXPECT_EQ(fAddGamePacks({{"XML/config", true}, {"data/trophies", false}}), "");
    EXPECT_NE(loader->fLoadXml("consts.xml"), nullptr);
    EXPECT_TRUE(cap.fHasLine("Pack data/trophies is left out; the game runs without it")) << cap.text;
}

TEST_F(PackTrouble, ADamagedEntryIsNamedWhenItIsRead) {
    // Listing needs no password, and the first entry reads fine: the damage shows only later.
    fWriteBytes(fKeysPath(), KEYS);
    const std::string path = temp.path + "/two.zip";
    std::string noise(4000, ' ');  // does not deflate, so the entry's data is long
    unsigned seed = 7;
    // The generator wraps modulo 2 to the 32nd, which unsigned arithmetic permits, and its fixed
    // seed gives the same bytes on every run. The first step makes 3429651764, whose remainder by
    // 26 is 6, so the text begins with 'g'.
    for (char& c : noise) c = static_cast<char>('a' + (seed = seed * 1103515245u + 12345u) % 26);
    fWriteZip(path, {{"a.xml", "<a/>"}, {"b.xml", noise}}, PASSWORD);
    std::string bytes = fReadBytes(path);
    // find stops at the first "b.xml", the name in the entry's own header, ahead of the directory
    // at the end of the archive. 400 bytes further is well inside the data: 4000 random letters at
    // about 4.7 bits each cannot shrink much below 2350 bytes.
    const size_t data = bytes.find("b.xml") + 5 + 400;  // inside the second entry's data
    ASSERT_LT(data, bytes.size());
    bytes[data] ^= 0x55;
    fWriteBytes(fRes("XML/config"), bytes);
    ASSERT_EQ(fAddGamePacks({{"XML/config", true}}), "");
    // Opened only after the registration, so the line looked for must come from reading the entry.
    KC_LOG_CAPTURE cap;
    EXPECT_EQ(loader->fLoadXml("b.xml"), nullptr);
    EXPECT_TRUE(cap.text.find("b.xml in pack XML/config") != std::string::npos) << cap.text;
}

TEST_F(PackTrouble, UnknownTileSetFallsBackToTheDefaultSet) {
    KC_RENDER* savedRender = gRender;
    KC_RENDER render(fCreateRecordingBackend());
    {
        KC_LOG_CAPTURE quiet;
        ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    }
    gRender = &render;
    fWriteBytes(fRes("tiles/tiles.xml"),
                "<tiles sizeX=\"48\" sizeY=\"60\"><set name=\"1\" pic=\"one.png\"/><set name=\"2\" pic=\"two.png\"/>"
                "</tiles><layout rows=\"9\" columns=\"16\"/>");
    fWriteBytes(fRes("tiles/one.png"), fMakePng(90, 60, 0xFF0000FF));
    fWriteBytes(fRes("tiles/two.png"), fMakePng(90, 60, 0xFF00FF00));
    ASSERT_EQ(loader->fAddPack("tiles", nullptr), 1);
    MAHJONG_LAYOUT reference;
    KC_TEXTURE* two = reference.fLoadTileSet("2");
    // If two.png had failed to load, the comparisons below could hold between two default textures
    // and prove nothing.
    ASSERT_NE(two, render.defaultTexture);
    // An unknown number, an empty name, something shaped like a path, and a real name with a blank
    // after it: names are compared exactly, and each of these is simply not found.
    for (const char* name : {"999", "", "../../etc/passwd", "2 "}) {
        MAHJONG_LAYOUT layout;
        KC_LOG_CAPTURE cap;
        EXPECT_EQ(layout.fLoadTileSet(name), two) << name;
        EXPECT_TRUE(
            cap.fHasLine(std::string("tile set \"") + name + "\" not found in tiles.xml: the default set 2 is used"))
            << cap.text;
        EXPECT_EQ(gTileMetrics.columns, 16);
    }
    MAHJONG_LAYOUT known;
    // Shows that the set asked for is respected, and that the texture of set 2 is not handed out
    // for every name.
    EXPECT_NE(known.fLoadTileSet("1"), two);
    // render is local to this test, so the global must let go of it before it is destroyed.
    gRender = savedRender;
}

}  // namespace
