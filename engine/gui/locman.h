#pragma once
// The localised string table: key/value pairs read from an Office 2003 XML Spreadsheet
// (Workbook/Worksheet/Table/Row/Cell/Data), one data row per text, the key in one column and the
// chosen language in another. Lookups are linear; with duplicate keys the upper row wins. Values are
// UTF-8 as stored in the file.
#include <memory>
#include <string>
#include <vector>

namespace pugi {
class xml_document;
}

namespace KOR {

struct KC_LOCMAN_ENTRY {
    int id = 0;  // 1-based number of the data row
    std::string key = "Value not loaded";
    std::string value = "Value not loaded";
};

class KC_LOCMAN {
public:
    // Reads the first worksheet's table. The first two children of the table (column definitions
    // and the sheet's header row) are skipped; cells count in document order (ss:Index is not
    // honoured). Columns are 1-based: keyColumn 0 means 1, valueColumn 0 means 2. Replaces any
    // earlier contents; a null or foreign document leaves the table empty. Returns the entry count.
    int fInit(const pugi::xml_document* document, int keyColumn, int valueColumn);
    // The value of the first entry whose key equals key byte for byte, or "not found".
    const std::string& fLookup(const std::string& key) const;
    int fCount() const { return count; }
    // Logs "id" + id, then key and value separated by blanks.
    void fDumpEntry(const KC_LOCMAN_ENTRY& entry) const;
    // Every cell of the first data row whose first cell is key, in column order (the key's own
    // cell first): a text in every language at once. Empty when no row has that key.
    static std::vector<std::string> fRow(const pugi::xml_document* document, const std::string& key);

    std::vector<std::unique_ptr<KC_LOCMAN_ENTRY>> entries;  // in row order
    int count = 0;
    int keyColumn = 1;
    int valueColumn = 2;
};

}  // namespace KOR
