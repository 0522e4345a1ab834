// Which language the game shows: the system's wishes as gettext reads them, matched against the
// languages of the string table.
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/platform/locale.h"
#include "game/play/languages.h"

namespace {

// The rows settle the order of the locale variables: LC_ALL beats LC_MESSAGES, which beats LANG,
// and an encoding or @ suffix is cut off. With LANGUAGE set to uk::pt-BR and LANG to de_AT, the
// empty entry is skipped, the hyphen becomes an underscore and the locale itself comes last: uk,
// pt_BR, de_AT.
TEST(Languages, TheSystemsWishesAsGettextReadsThem) {
    using VARIABLES = std::map<std::string, std::string>;
    const struct {
        VARIABLES set;
        std::vector<std::string> wishes;
    } cases[] = {
        {{}, {}},
        {{{"LANG", "de_DE.UTF-8"}}, {"de_DE"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}}, {"fr_FR"}},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.eucJP"}}, {"ja_JP"}},
        {{{"LC_ALL", ""}, {"LANG", "pt_BR.UTF-8"}}, {"pt_BR"}},  // empty is unset
        {{{"LANG", "sr_RS.UTF-8@latin"}}, {"sr_RS"}},
        // LANGUAGE comes first, but only when a locale is set and is not C or POSIX.
        {{{"LANGUAGE", "uk:ru:en"}, {"LANG", "de_DE.UTF-8"}}, {"uk", "ru", "en", "de_DE"}},
        {{{"LANGUAGE", "uk::pt-BR"}, {"LANG", "de_AT"}}, {"uk", "pt_BR", "de_AT"}},
        {{{"LANGUAGE", "uk"}}, {}},
        {{{"LANGUAGE", "uk"}, {"LANG", "C.UTF-8"}}, {}},
        {{{"LANGUAGE", "uk"}, {"LC_ALL", "POSIX"}, {"LANG", "de_DE"}}, {}},
    };
    for (const auto& c : cases) {
        // The lookup takes the place of the process environment, so no case depends on the machine
        // it runs on. Null means unset, which is not the same as a variable set to nothing. The
        // pointers lead into the case's own strings, which outlive the call.
        const auto wishes = KOR::fPreferredLanguages([&c](const char* name) -> const char* {
            const auto found = c.set.find(name);
            return found == c.set.end() ? nullptr : found->second.c_str();
        });
        std::string shown;
        for (const auto& [name, value] : c.set) shown += name + "=" + value + " ";
        EXPECT_EQ(wishes, c.wishes) << shown;
    }
}

// Columns count from 1 and the first holds the keys, so en is 2, ru 3, and so on up to ja at 8,
// the number checked further down. Adding or moving a code here changes that number.
std::vector<MAHJONG_LANGUAGE> fGameLanguages() {
    std::vector<MAHJONG_LANGUAGE> languages;
    int column = 2;
    for (const char* code : {"en", "ru", "de", "fr", "pt_BR", "zh_CN", "ja"}) languages.push_back({code, u"", column++});
    return languages;
}

// Falling back works in both directions: pt finds pt_BR though it names no region, and pt_PT finds
// it though it names another one. In the row with eo and fr_CA, eo has no column, so the next wish
// is tried and loses its region to reach fr.
TEST(Languages, AWishFindsItsCodeElseItsLanguageElseNothing) {
    const auto languages = fGameLanguages();
    const struct {
        std::vector<std::string> wishes;
        std::string code;
    } cases[] = {
        {{"de"}, "de"},
        {{"de_AT"}, "de"},        // the region falls back to the language
        {{"pt"}, "pt_BR"},
        {{"pt_PT"}, "pt_BR"},
        {{"zh_cn"}, "zh_CN"},     // letter case does not matter
        {{"ZH_TW"}, "zh_CN"},
        {{"eo", "fr_CA"}, "fr"},  // the first wish the game answers
        {{"eo", "sv_SE"}, ""},    // none: the caller shows English
        {{""}, ""},
        {{}, ""},
    };
    for (const auto& c : cases) {
        std::string shown;
        for (const std::string& wish : c.wishes) shown += wish + " ";
        EXPECT_EQ(fMatchLanguage(languages, c.wishes), c.code) << shown;
    }
    ASSERT_NE(fFindLanguage(languages, "ja"), nullptr);
    EXPECT_EQ(fFindLanguage(languages, "ja")->column, 8);
    // A near miss gives null, so a caller has to check the pointer before reading the column.
    EXPECT_EQ(fFindLanguage(languages, "jp"), nullptr);
}

TEST(Languages, TheStringTableNamesItsLanguagesInThemselves) {
    // The quit row stands between the codes and the names, so rows must be found by their key and
    // not by their place. The names row leaves the third language's cell empty to reach the
    // fallback to its code.
    pugi::xml_document table;
    ASSERT_TRUE(table.load_string(R"(<Workbook><Worksheet><Table><Column/>
        <Row><Cell><Data>key</Data></Cell><Cell><Data>English</Data></Cell></Row>
        <Row><Cell><Data>language_code</Data></Cell><Cell><Data>en</Data></Cell><Cell><Data>ru</Data></Cell>
             <Cell><Data>de</Data></Cell></Row>
        <Row><Cell><Data>quit</Data></Cell><Cell><Data>Exit</Data></Cell></Row>
        <Row><Cell><Data>language_name</Data></Cell><Cell><Data>English</Data></Cell><Cell><Data>Русский</Data></Cell>
             <Cell><Data></Data></Cell></Row>
    </Table></Worksheet></Workbook>)"));
    const std::vector<MAHJONG_LANGUAGE> languages = fTableLanguages(&table);
    ASSERT_EQ(languages.size(), 3u);
    EXPECT_EQ(languages[0].code, "en");
    EXPECT_EQ(languages[0].column, 2);
    EXPECT_EQ(languages[1].name, u"Русский");
    EXPECT_EQ(languages[1].column, 3);
    EXPECT_EQ(languages[2].name, u"de") << "a language without its own name is named by its code";
    EXPECT_TRUE(fTableLanguages(nullptr).empty());
}

}  // namespace
