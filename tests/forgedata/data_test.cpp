// The data stage of the forge: the XML files the game reads, checked the way the game reads them.
#include <gtest/gtest.h>

#ifdef KOR_FORGE_STAGES

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include <pugixml.hpp>

#include "tests/harness/temp_folder.h"
#include "tools/forge/data/data.h"
#include "tools/forge/data/string_table.h"

namespace {

namespace fs = std::filesystem;

// The real content of the source tree. Tests that break a file do so in a copy, so nothing here
// may write below this path.
const std::string CONTENT = std::string(KOR_SOURCE_DIR) + "/content";

// Binary mode keeps every byte as it is on disk, so two results compare equal only if the files
// match exactly. A file that cannot be opened gives an empty string, not an error.
std::string fReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// The string table as the game builds it: Workbook, first Worksheet, first Table, two children
// skipped, then one row per child, cells numbered in document order.
struct SHEET_ROW {
    // The position is the meaning: cell 0 is the key, and cell n is the text for the language that
    // the first row names in its cell n.
    std::vector<std::string> cells;
};
// A missing Workbook, Worksheet or Table is a null node in pugixml, which has no children. The
// result is then an empty list, which SetUpTestSuite refuses before it calls front().
std::vector<SHEET_ROW> fReadSheet(const pugi::xml_document& doc) {
    std::vector<SHEET_ROW> rows;
    pugi::xml_node table = doc.child("Workbook").child("Worksheet").child("Table");
    int index = 0;
    for (pugi::xml_node row : table.children()) {
        // Children 0 and 1 are dropped whatever they are, so child 2 becomes the first row
        // returned, the one with the language codes.
        if (index++ < 2) continue;
        SHEET_ROW entry;
        // Takes the text inside the cell's first child. A cell without text still adds an empty
        // string, so the cells after it keep their column numbers.
        for (pugi::xml_node cell : row.children()) entry.cells.push_back(cell.first_child().child_value());
        rows.push_back(entry);
    }
    return rows;
}

// The suite forges the content once, and its tests share the results: docs holds the parsed XML
// files, codes the sheet's header and texts the sheet turned into one table per language.
class ForgedData : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        folder = new KOR::KC_TEMP_FOLDER();
        // Forging comes first, because everything below is read from the folder it fills.
        ASSERT_EQ(FORGE::fForgeData(CONTENT, folder->path), 0);
        // Indexing docs creates each document in its place in the map, which suits a type that
        // cannot be copied.
        for (const char* name : {"consts.xml", "fx_params.xml", "balance.xml", "trophies.xml", "store_settings.xml",
                                 "default_player.xml", "strings.xml"})
            ASSERT_TRUE(docs[name].load_file((fs::path(folder->path) / name).c_str())) << name;
        const std::vector<SHEET_ROW> rows = fReadSheet(docs["strings.xml"]);
        ASSERT_FALSE(rows.empty());
        codes = rows.front().cells;  // the forge's first row: language_code
        ASSERT_EQ(codes.front(), "language_code");
        // The header row passes through this loop too, so "language_code" is itself a key, and its
        // text in each column is that column's code: texts["de"]["language_code"] is "de".
        for (const SHEET_ROW& row : rows) {
            // Equal lengths keep row.cells[column] in range below and give every language the same
            // set of keys. The tests lean on this when they call at() on one language's table with
            // a key found in another's.
            ASSERT_EQ(row.cells.size(), codes.size()) << "row " << (row.cells.empty() ? "" : row.cells[0]);
            // The earliest row wins a lookup; a later duplicate would be dead text.
            EXPECT_FALSE(texts["en"].count(row.cells[0])) << row.cells[0] << " is given twice";
            // Runs after the duplicate check, since it is what adds the key to the English table.
            // Column 0 is skipped because it holds the key.
            for (size_t column = 1; column < codes.size(); ++column) texts[codes[column]][row.cells[0]] = row.cells[column];
        }
    }
    static void TearDownTestSuite() {
        delete folder;
        docs.clear();
    }
    // Uses count() because operator[] would add the missing key with an empty text. The credits
    // test asks for keys that do not exist and then counts the keys in this same table.
    static bool fHas(const std::string& key) { return english.count(key) != 0; }

    // Owned by the suite: made in SetUpTestSuite and deleted in TearDownTestSuite.
    static inline KOR::KC_TEMP_FOLDER* folder = nullptr;
    static inline std::map<std::string, pugi::xml_document> docs;
    static inline std::vector<std::string> codes;                              // the sheet's columns
    static inline std::map<std::string, std::map<std::string, std::string>> texts;  // code -> key -> text
    // Both references point into texts, so they must be declared after it, and texts must never be
    // cleared or lose these two entries. Adding languages or keys is fine, as std::map does not
    // move its elements.
    static inline std::map<std::string, std::string>& english = texts["en"];
    static inline std::map<std::string, std::string>& russian = texts["ru"];
};

// Collects keys from the list and from the XML files that name texts, then asks for each of them
// in every language. A key that exists only in a title attribute is caught here.
TEST_F(ForgedData, StringTableHoldsEveryKeyTheGameAsksFor) {
    // The keys the game looks up by name: the forge's own list, read as the forge reads it.
    std::vector<std::string> keys;
    std::string error;
    ASSERT_EQ(FORGE::fReadKeyList(CONTENT + "/text_keys.txt", keys, error), 0) << error;
    EXPECT_GT(keys.size(), 100u) << "the list of keys is cut short";
    // Samples of the different forms of key. The list writes tut{1..10}, so finding "tut10" shows
    // that a range is expanded up to and including its last number; "Grand Master" shows that a
    // key may contain a space.
    for (const char* key : {"help_text_12", "tut10", "tr26", "mainmenu", "Grand Master"})
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    for (pugi::xml_node trophy : docs["trophies.xml"].children("trophy"))
        keys.push_back(trophy.attribute("title").value());
    for (pugi::xml_node rank : docs["default_player.xml"].child("ranks").children())
        keys.push_back(rank.attribute("title").value());
    for (pugi::xml_node pack : docs["default_player.xml"].child("packs").children())
        keys.push_back(pack.attribute("name").value());
    // Store items: titles from the catalogue, descriptions built from type, id and level.
    for (auto [section, prefix] : {std::pair{"bonuses", "bn"}, std::pair{"abilities", "ab"}})
        for (pugi::xml_node item : docs["store_settings.xml"].child(section).children())
            for (pugi::xml_node improve : item.children("improve")) {
                keys.push_back(improve.attribute("title").value());
                // Ability 4 at level 4 gives "ab" + "4" + "4", the key "ab44". The std::string is
                // needed because prefix is a plain character pointer.
                keys.push_back(prefix + std::string(item.attribute("id").value()) + improve.attribute("lvl").value());
            }
    for (auto [section, prefix] : {std::pair{"slots4bonus", "bnslot"}, std::pair{"slots4ability", "abslot"}})
        for (pugi::xml_node slot : docs["store_settings.xml"].child(section).children("slot")) {
            keys.push_back(slot.attribute("title").value());
            keys.push_back(prefix + std::string(slot.attribute("id").value()));
        }
    // A renamed section or element would make the loops above run zero times without any failure;
    // this floor notices when many keys are lost that way.
    EXPECT_GT(keys.size(), 200u);
    for (const std::string& key : keys) {
        EXPECT_TRUE(fHas(key)) << key;
        // The missing key is already reported, and at() below would throw on it.
        if (!fHas(key)) continue;
        for (const auto& [code, table] : texts) EXPECT_FALSE(table.at(key).empty()) << code << " " << key;
    }
}

// The whole header is compared, order included, so a new catalogue needs its code added here in
// its place.
TEST_F(ForgedData, EveryCatalogueIsAColumnNamedByItsLanguage) {
    // English and Russian keep the columns they always had; the others follow by code.
    EXPECT_EQ(codes, (std::vector<std::string>{"language_code", "en", "ru", "de", "es", "fr", "it", "ja", "pl", "pt_BR",
                                               "tr", "uk", "zh_CN"}));
    EXPECT_EQ(english["quit"], "Exit");
    EXPECT_EQ(russian["quit"], "Выход");
    EXPECT_EQ(texts["de"]["quit"], "Beenden");
    EXPECT_EQ(texts["ja"]["language_name"], "日本語");
    EXPECT_NE(russian["help_text_1"].find("фишк"), std::string::npos);
    // Chinese and Japanese bring fonts of their own; every other language shares the common ones.
    for (const auto& [code, table] : texts) {
        const bool own = code == "ja" || code == "zh_CN";
        // For "ja" the names are bold_font_ja.fnt and bold_font_ja_stroke_0.png; for "de" they are
        // bold_font.fnt and bold_font_stroke_0.png.
        EXPECT_EQ(table.at("bold_font_fnt"), own ? "bold_font_" + code + ".fnt" : "bold_font.fnt") << code;
        EXPECT_EQ(table.at("bold_font_stroke_png"), own ? "bold_font_" + code + "_stroke_0.png" : "bold_font_stroke_0.png")
            << code;
    }
}

TEST_F(ForgedData, OnlyTheComicsCarryTheNamePlaceholder) {
    for (const auto& [key, text] : english) {
        bool comic = key == "start_comics_text" || key == "end_comics_player_name";
        for (const auto& [code, table] : texts) {
            const std::string* value = &table.at(key);
            size_t percent = value->find('%');
            if (comic) {
                // Equal positions mean that the first percent sign is the one that starts %ls. In
                // "100% %ls" they would be 3 and 5.
                EXPECT_EQ(percent, value->find("%ls")) << key;
                // Needed beside the check above, which also holds when the text has no percent
                // sign at all and both searches return npos.
                EXPECT_NE(percent, std::string::npos) << key;
                EXPECT_EQ(value->find('%', percent + 1), std::string::npos) << key;
            } else {
                EXPECT_EQ(percent, std::string::npos) << key << ": " << *value;
            }
        }
    }
}

TEST_F(ForgedData, CreditsListRunsWithoutGapsInAllThreeKinds) {
    // The credits screen reads n = 1, 2, ... and stops at the first n without any form.
    std::map<int, int> kinds;
    // Declared outside the loop because the checks below use it: it ends as the first number
    // without a line, so n - 1 is the last line shown.
    int n = 1;
    for (;; ++n) {
        std::string base = "credits_" + std::to_string(n);
        if (fHas(base))
            ++kinds[1];
        else if (fHas(base + "_b"))
            ++kinds[2];
        else if (fHas(base + "_company"))
            ++kinds[3];
        else
            break;
    }
    int listed = 0;
    for (const auto& [key, text] : english) listed += key.rfind("credits_", 0) == 0;
    // With credits 1 to 3 and a stray credits_24, the loop stops at n = 4 and listed is 4, not 3.
    // A number given in two forms fails as well, since the loop counts it once and listed counts
    // it twice.
    EXPECT_EQ(listed, n - 1) << "a credits line after a gap is never shown";
    EXPECT_GE(kinds[1], 3);
    EXPECT_GE(kinds[2], 3);
    EXPECT_GE(kinds[3], 1);
    // The studio closes the list.
    EXPECT_NE(english["credits_" + std::to_string(n - 1) + "_company"].find("Quillwork"), std::string::npos);
}

// A missing element or attribute reads as 0 or as an empty string in pugixml, so each check here
// also fails when its setting is absent.
TEST_F(ForgedData, SettingsGiveAPacedGameWithSoundAndMusic) {
    pugi::xml_node consts = docs["consts.xml"].child("mahjong_consts");
    EXPECT_EQ(consts.attribute("FPS_LIMIT").as_int(), 60);
    EXPECT_EQ(consts.attribute("UPS_LIMIT").as_int(), 60);
    EXPECT_STREQ(consts.attribute("SOUND").value(), "true");
    EXPECT_STREQ(consts.attribute("MUSIC").value(), "true");
    EXPECT_STREQ(consts.attribute("window_header").value(), "Amberfall");
    // The colour is hexadecimal with its alpha in the top byte of eight digits. FFCC8800 shifted
    // right by 24 bits leaves FF, while the six digits CC8800 would leave 0.
    EXPECT_EQ(std::strtoul(consts.attribute("golden_color").value(), nullptr, 16) >> 24, 0xFFu) << "opaque";
    pugi::xml_node effects = docs["fx_params.xml"].child("effects");
    EXPECT_GT(effects.child("fade_in_out_time").attribute("val").as_float(), 0.1f);
    EXPECT_GT(effects.child("remove_chip_bezier_durration").attribute("val").as_float(), 0.0f);
    EXPECT_GT(effects.child("tilestrail").attribute("chip_trail_length").as_int(), 0);
}

TEST_F(ForgedData, ScoringRisesPackByPack) {
    pugi::xml_node balance = docs["balance.xml"].child("balance");
    pugi::xml_node multiplier = balance.child("multiplier");
    for (const char* name : {"multi_bonus", "multi_pair", "multi_incr_ap", "multi_time_decr"})
        EXPECT_GT(multiplier.attribute(name).as_int(), 0) << name;
    // Starting from 0 makes pack 1 score above zero; after that each pack must beat the one before
    // it, and equal scores fail.
    int previous = 0;
    for (int pack = 1; pack <= 6; ++pack) {
        pugi::xml_node node = balance.child("packs").find_child_by_attribute("id", std::to_string(pack).c_str());
        ASSERT_TRUE(node) << pack;
        int pair = node.attribute("score_pair").as_int();
        EXPECT_GT(pair, previous) << "pack " << pack;
        EXPECT_GT(node.attribute("score_pair_spec").as_int(), pair) << "pack " << pack;
        previous = pair;
    }
}

TEST_F(ForgedData, CareerHasSixRisingRanksSixPacksAndNoPlayer) {
    const pugi::xml_document& career = docs["default_player.xml"];
    EXPECT_TRUE(career.child("lastplayer"));
    EXPECT_FALSE(career.child("player")) << "a new user is asked for a name";
    std::vector<std::string> ranks;
    // Below zero, so that the first rank, which starts at 0 experience, passes the strict
    // comparison.
    int previous = -1;
    for (pugi::xml_node rank : career.child("ranks").children("rank")) {
        EXPECT_GT(rank.attribute("xp").as_int(), previous);
        previous = rank.attribute("xp").as_int();
        ranks.push_back(rank.attribute("title").value());
    }
    ASSERT_EQ(ranks.size(), 6u);
    EXPECT_EQ(career.child("ranks").first_child().attribute("xp").as_int(), 0);
    // Each pack asks for a higher rank than the one before; its rank must exist.
    size_t required = 0;
    for (int id = 1; id <= 6; ++id) {
        pugi::xml_node pack = career.child("packs").find_child_by_attribute("pack", "id", std::to_string(id).c_str());
        ASSERT_TRUE(pack) << id;
        auto rank = std::find(ranks.begin(), ranks.end(), pack.attribute("rank").value());
        ASSERT_NE(rank, ranks.end()) << id;
        // Pack 1 must name the rank at index 0, pack 2 the one at index 1, and so on to pack 6 at
        // index 5, so no rank is skipped or shared.
        EXPECT_EQ(size_t(rank - ranks.begin()), required++) << id;
    }
    // The last rank stays within the 360 experience that 120 three-star levels give.
    EXPECT_LE(previous, 120 * 3);
}

TEST_F(ForgedData, TwentyEightTrophiesStandAtTheTopLevel) {
    std::set<int> ids;
    for (pugi::xml_node trophy : docs["trophies.xml"].children("trophy")) {
        ids.insert(trophy.attribute("id").as_int());
        EXPECT_STRNE(trophy.attribute("pic").value(), "");
    }
    // Together the three checks prove the range has no gaps: 28 different whole numbers, the
    // lowest 1 and the highest 28, can only be 1 to 28. An id that is not a number reads as 0 and
    // breaks the second check.
    EXPECT_EQ(ids.size(), 28u);
    EXPECT_EQ(*ids.begin(), 1);
    EXPECT_EQ(*ids.rbegin(), 28);
}

TEST_F(ForgedData, ForgingIsDeterministic) {
    KOR::KC_TEMP_FOLDER again;
    ASSERT_EQ(FORGE::fForgeData(CONTENT, again.path), 0);
    int files = 0;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder->path)) {
        // A file absent from the second run reads as an empty string, so it shows up as a
        // difference.
        EXPECT_EQ(fReadFile(entry.path()), fReadFile(fs::path(again.path) / entry.path().filename()))
            << entry.path().filename();
        ++files;
    }
    // The string table and the six settings files. The count also keeps the loop from passing on
    // an empty folder, and fails if the stage leaves an extra file behind.
    EXPECT_EQ(files, 7);
}

// A broken source fails the stage with its reason and leaves the last good output untouched.
struct DATA_FAULT {
    const char* file;  // "po/*.po": the same change in every catalogue
    const char* from;  // text replaced in the source; empty: the file is removed
    const char* to;
    const char* reason;
};

class DataFaults : public ::testing::TestWithParam<DATA_FAULT> {};

// Forges an intact copy first, breaks the copy, then forges again into the same output folder, so
// there is a good output that the failed run could damage.
TEST_P(DataFaults, FailWithTheReasonAndKeepTheOutput) {
    const DATA_FAULT& fault = GetParam();
    KOR::KC_TEMP_FOLDER content, output;
    fs::copy(CONTENT, content.path, fs::copy_options::recursive);
    ASSERT_EQ(FORGE::fForgeData(content.path, output.path), 0);
    const std::string before = fReadFile(fs::path(output.path) / "strings.xml");
    const std::string consts = fReadFile(fs::path(output.path) / "consts.xml");

    std::vector<fs::path> sources = {fs::path(content.path) / fault.file};
    if (std::string(fault.file) == "po/*.po") {
        // The pattern is not a real path, so it gives way to the catalogues found in the folder.
        sources.clear();
        for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(content.path) / "po"))
            if (entry.path().extension() == ".po") sources.push_back(entry.path());
    }
    for (const fs::path& source : sources) {
        if (!*fault.from) {
            fs::remove(source);
            continue;
        }
        std::string text = fReadFile(source);
        size_t at = text.find(fault.from);
        // If the content is reworded and the text to replace is gone, the test stops here instead
        // of forging an unbroken source.
        ASSERT_NE(at, std::string::npos) << source << ": " << fault.from;
        text.replace(at, std::strlen(fault.from), fault.to);
        // The stream is a temporary that closes at the end of this statement, so the forge below
        // reads the complete file.
        std::ofstream(source, std::ios::binary | std::ios::trunc) << text;
    }
    ::testing::internal::CaptureStderr();
    int result = FORGE::fForgeData(content.path, output.path);
    std::string message = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(result, -1);
    const std::string file = fault.file;
    // When all catalogues change alike they still agree with each other, so the message is
    // expected to name the English one.
    EXPECT_NE(message.find(file == "po/*.po" ? "po/en.po" : file), std::string::npos) << message;
    EXPECT_NE(message.find(fault.reason), std::string::npos) << message;
    EXPECT_EQ(fReadFile(fs::path(output.path) / "strings.xml"), before);
    EXPECT_EQ(fReadFile(fs::path(output.path) / "consts.xml"), consts);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, DataFaults,
    ::testing::Values(
        // The catalogues: what msgfmt --check refuses, then what the string table needs.
        DATA_FAULT{"po/de.po", "msgstr \"Beenden\"", "msgstr \"Beenden", "msgfmt --check rejects it"},
        DATA_FAULT{"po/de.po", "Sei gegrüßt, %ls!", "Sei gegrüßt!", "msgfmt --check rejects it"},
        DATA_FAULT{"po/de.po", "Language: de", "Language: fr", "\"Language: fr\""},
        DATA_FAULT{"po/en.po", "msgctxt \"welcome\"", "msgctxt \"page\"", "\"page\" is given twice"},
        DATA_FAULT{"po/en.po", "msgid \"Exit\"\nmsgstr \"Exit\"", "msgid \"100% Exit\"\nmsgstr \"100% Exit\"",
                   "percent sign"},
        DATA_FAULT{"po/en.po", "msgid \"Exit\"\nmsgstr \"Exit\"", "msgid \"Exit\"\nmsgstr \"Quit\"",
                   "as its msgid and its msgstr alike"},
        DATA_FAULT{"po/ru.po", "msgstr \"Выход\"", "msgstr \"\"", "\"quit\" is not translated"},
        DATA_FAULT{"po/de.po", "msgctxt \"quit\"\nmsgid \"Exit\"\nmsgstr \"Beenden\"\n", "",
                   "has no text for the key \"quit\", which en.po has. Add this entry"},
        DATA_FAULT{"po/de.po", "msgctxt \"quit\"\nmsgid \"Exit\"", "msgctxt \"quit\"\nmsgid \"Leave\"",
                   "the English text is now \"Exit\""},
        DATA_FAULT{"po/de.po", "#, c-format\nmsgctxt \"quit\"", "#, fuzzy, c-format\nmsgctxt \"quit\"", "fuzzy"},
        DATA_FAULT{"po/ja.po", "msgctxt \"quit\"", "msgctxt \"quit_now\"", "\"quit_now\" is not a key of en.po"},
        DATA_FAULT{"po/*.po", "msgctxt \"tut7\"", "msgctxt \"tut07\"", "\"tut7\""},
        DATA_FAULT{"po/*.po", "msgctxt \"credits_4\"", "msgctxt \"credits_24\"", "follows a gap"},
        DATA_FAULT{"po/en.po", "", "", "the English catalogue"},
        DATA_FAULT{"text_keys.txt", "tut{1..10}", "tut{1..1O}", "is not name{first..last}"},
        DATA_FAULT{"text_keys.txt", "", "", "cannot read"},
        DATA_FAULT{"consts.xml", "MUSIC=\"true\"", "MUSIC=\"True\"", "MUSIC=\"True\""},
        DATA_FAULT{"consts.xml", "FPS_LIMIT=\"60\"", "FPS_LIMIT=\"sixty\"", "must be an integer"},
        DATA_FAULT{"fx_params.xml", "<stars_blob", "<stars_blobs", "no <stars_blob>"},
        DATA_FAULT{"balance.xml", "<pack id=\"6\"", "<pack id=\"7\"", "id=\"6\""},
        DATA_FAULT{"trophies.xml", "title=\"trophy_title_12\"", "title=\"trophy_title_x\"", "trophy_title_x"},
        DATA_FAULT{"trophies.xml", "<trophy id=\"26\"", "<trophy id=\"25\"", "given twice"},
        DATA_FAULT{"store_settings.xml", "<improve lvl=\"4\" title=\"ability_tip\"",
                   "<improve lvl=\"5\" title=\"ability_tip\"", "ability 4 level 4"},
        DATA_FAULT{"default_player.xml", "xp=\"15\"", "xp=\"150\"", "rise strictly"},
        DATA_FAULT{"default_player.xml", "rank=\"Grand Master\"", "rank=\"Grandmaster\"", "Grandmaster"},
        DATA_FAULT{"balance.xml", "", "", "cannot read"}));

}  // namespace

#else

// Stands in for the whole suite when KOR_FORGE_STAGES is not defined, so the test report shows a
// skip with its reason instead of nothing.
TEST(ForgeData, NeedsTheForgeStages) { GTEST_SKIP() << "the forge is not part of this build"; }

#endif
