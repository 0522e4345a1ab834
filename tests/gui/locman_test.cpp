// The string table over SpreadsheetML documents built here.
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/core/log.h"
#include "engine/gui/locman.h"

using namespace KOR;

namespace {

// A workbook whose table starts with the column definitions and the header row; each row is a list
// of cell texts.
std::string fSheet(const std::vector<std::vector<std::string>>& rows) {
    // The header row is part of every sheet, so rows passed in are data rows only. Cell texts go
    // into the XML unescaped, so a text with an ampersand or an angle bracket has to be passed
    // already written as an entity.
    std::string xml = R"(<?xml version="1.0"?>
<Workbook xmlns="urn:schemas-microsoft-com:office:spreadsheet" xmlns:ss="urn:schemas-microsoft-com:office:spreadsheet">
 <Worksheet ss:Name="Strings"><Table><Column ss:Width="80"/>
  <Row><Cell><Data ss:Type="String">key</Data></Cell><Cell><Data ss:Type="String">English</Data></Cell><Cell><Data ss:Type="String">Russian</Data></Cell></Row>
)";
    for (const auto& row : rows) {
        // An empty inner list still writes a row, just one without cells, which
        // ShortRowsKeepTheMissingPartUnloaded relies on.
        xml += "  <Row>";
        for (const std::string& cell : row) xml += "<Cell><Data ss:Type=\"String\">" + cell + "</Data></Cell>";
        xml += "</Row>\n";
    }
    return xml + " </Table></Worksheet></Workbook>";
}

struct LocmanTest : ::testing::Test {
    // Parses the text into the fixture's document and fills the same table again. A test may call
    // it repeatedly: parsing frees the previous tree, so no node taken from an earlier load may be
    // used afterwards.
    KC_LOCMAN& fLoad(const std::string& xml, int keyColumn, int valueColumn) {
        EXPECT_TRUE(document.load_string(xml.c_str()));
        table.fInit(&document, keyColumn, valueColumn);
        return table;
    }
    pugi::xml_document document;
    KC_LOCMAN table;
    KC_LOG_CAPTURE log;
};

TEST_F(LocmanTest, ValueColumnFollowsTheLanguage) {
    const std::string sheet = fSheet({{"quit", "Exit", "Выход"}, {"page", "Page", "Страница"}});
    // Columns count from 1, so value column 3 is the Russian cell. The count is 2 because neither
    // the column definition nor the header row becomes an entry.
    fLoad(sheet, 1, 3);
    EXPECT_TRUE(log.fHasLine("Locman init"));
    EXPECT_EQ(table.fCount(), 2);
    EXPECT_EQ(table.fLookup("quit"), "Выход");
    fLoad(sheet, 0, 0);  // 0 means key column 1 and value column 2
    EXPECT_EQ(table.keyColumn, 1);
    EXPECT_EQ(table.valueColumn, 2);
    EXPECT_EQ(table.fCount(), 2);
    EXPECT_EQ(table.fLookup("page"), "Page");
    EXPECT_EQ(table.fLookup("Page"), "not found");  // case-sensitive
    EXPECT_EQ(table.fLookup("missing"), "not found");
}

TEST_F(LocmanTest, UpperRowWinsAndIdsCountDataRows) {
    // The repeated key keeps an entry of its own, giving three entries for two distinct keys, and
    // the lookup returns the value of the upper one.
    fLoad(fSheet({{"a", "first"}, {"b", "other"}, {"a", "second"}}), 1, 2);
    EXPECT_EQ(table.fLookup("a"), "first");
    // A fatal check, because the next lines index entries[2]. Ids start at 1, so the entry at
    // index 2 has id 3.
    ASSERT_EQ(table.fCount(), 3);
    EXPECT_EQ(table.entries[2]->id, 3);
    table.fDumpEntry(*table.entries[2]);
    EXPECT_TRUE(log.fHasLine("id3 a second"));
}

TEST_F(LocmanTest, ShortRowsKeepTheMissingPartUnloaded) {
    // The first row has a key but no third cell, and the second has no cells at all; both still
    // become entries. Looking up the present key gives the placeholder text, while an absent key
    // would give "not found".
    fLoad(fSheet({{"only_key"}, {}}), 1, 3);
    ASSERT_EQ(table.fCount(), 2);
    EXPECT_EQ(table.entries[0]->key, "only_key");
    EXPECT_EQ(table.entries[0]->value, "Value not loaded");
    EXPECT_EQ(table.entries[1]->key, "Value not loaded");
    EXPECT_EQ(table.fLookup("only_key"), "Value not loaded");
}

TEST_F(LocmanTest, CellsCountInDocumentOrderWhateverTheirIndex) {
    // Excel omits an empty key cell and numbers the next one with ss:Index.
    const std::string xml = R"(<Workbook><Worksheet><Table><Column/><Row/>
        <Row><Cell ss:Index="2" xmlns:ss="s"><Data>Exit</Data></Cell><Cell><Data>Выход</Data></Cell></Row>
        <Row><Cell><Data>bold</Data></Cell><Cell><Data>Line <Font>one</Font> and two</Data></Cell></Row>
        </Table></Worksheet></Workbook>)";
    // Position alone decides the column. In the first data row the cell marked with index 2 is the
    // first one present, so "Exit" becomes the key and the text after it the value.
    fLoad(xml, 1, 2);
    ASSERT_EQ(table.fCount(), 2);
    EXPECT_EQ(table.entries[0]->key, "Exit");
    EXPECT_EQ(table.entries[0]->value, "Выход");
    EXPECT_EQ(table.fLookup("bold"), "Line one and two");  // rich text runs join
}

TEST_F(LocmanTest, OnlyTheFirstWorksheetCountsAndForeignDocumentsGiveNothing) {
    std::string two = fSheet({{"k", "v1"}});
    // Inserting before the closing workbook tag puts the new sheet after the first one. It has its
    // own column definition and header row, so k2 stays out only because of the sheet it is on.
    two.insert(two.rfind("</Workbook>"),
               "<Worksheet><Table><Column/><Row/><Row><Cell><Data>k2</Data></Cell></Row></Table></Worksheet>");
    fLoad(two, 1, 2);
    EXPECT_EQ(table.fCount(), 1);
    EXPECT_EQ(table.fLookup("k2"), "not found");

    // A header without data rows gives an empty table, and the entry from the previous load is
    // gone too.
    fLoad("<Workbook><Worksheet><Table><Column/><Row/></Table></Worksheet></Workbook>", 1, 2);
    EXPECT_EQ(table.fCount(), 0);
    fLoad("<Book><Sheet/></Book>", 1, 2);
    EXPECT_EQ(table.fCount(), 0);
    EXPECT_EQ(table.fLookup("k"), "not found");
    table.fInit(nullptr, 1, 2);
    EXPECT_EQ(table.fCount(), 0);
}

}  // namespace

namespace {

TEST_F(LocmanTest, ARowGivesItsTextInEveryLanguage) {
    EXPECT_TRUE(document.load_string(
        fSheet({{"language_code", "en", "ru", "de"}, {"quit", "Exit", "Выход", "Beenden"}, {"quit", "late"}}).c_str()));
    // The whole row comes back with its key in front, and the upper of the two "quit" rows is
    // used. The function is static and reads the document directly, so no fInit is needed first.
    EXPECT_EQ(KC_LOCMAN::fRow(&document, "quit"), (std::vector<std::string>{"quit", "Exit", "Выход", "Beenden"}));
    EXPECT_EQ(KC_LOCMAN::fRow(&document, "language_code"), (std::vector<std::string>{"language_code", "en", "ru", "de"}));
    // The header row is the sheet's, not a text's.
    EXPECT_TRUE(KC_LOCMAN::fRow(&document, "key").empty());
    EXPECT_TRUE(KC_LOCMAN::fRow(&document, "missing").empty());
    EXPECT_TRUE(KC_LOCMAN::fRow(nullptr, "quit").empty());
}

}  // namespace
