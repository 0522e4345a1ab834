/*
 * Handles two ends of the string table: reading the list of keys the game needs, and laying out
 * the finished texts as a spreadsheet document in memory, which the caller saves. The workbook
 * takes its columns from texts.languages and its rows from the language code, FONT_KEYS and
 * texts.keys, in that order. Font file names pass through fFontFileName, so a language with fonts
 * of its own points to its own files.
 */
#include "tools/forge/data/string_table.h"

#include <cstdio>
#include <cstring>
#include <iterator>
#include <fstream>

#include "tools/forge/font_faces.h"

namespace FORGE {

// Japanese has its own fonts, so "bold_font_stroke_0.png" with "ja" becomes
// "bold_font_ja_stroke_0.png"; with "de" it comes back unchanged. A font added to FONT_KEYS needs
// its stem in this list, or every language is given the common file.
std::string fFontFileName(const std::string& commonName, const std::string& language) {
    // "bold_font_stroke_0.png" -> "bold_font" + "_stroke_0.png": the stem is the font's name.
    for (const char* stem : {"regular_font", "bold_font", "big_font", "TrebuchetMSREGULAR"})
        if (commonName.rfind(stem, 0) == 0) return fFontStem(stem, language) + commonName.substr(std::strlen(stem));
    return commonName;
}

// Adds to keys without emptying it first. On a failure keys may hold those read so far.
int fReadKeyList(const std::string& path, std::vector<std::string>& keys, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return -1;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
        // Counted before blank and comment lines are skipped, so an error gives the line as an
        // editor shows it.
        ++number;
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        const size_t open = line.find('{');
        if (open == std::string::npos) {
            keys.push_back(line);
            continue;
        }
        // name{first..last}: the numbered keys name<first> .. name<last>.
        int first = 0, last = 0;
        char tail = 0;
        // sscanf has to fill all three: "tip{1..3}" gives first 1, last 3 and tail '}', and so
        // tip1, tip2 and tip3. "{1..}" fills only one and is refused, as is a range that runs
        // backwards.
        if (line.back() != '}' || std::sscanf(line.c_str() + open, "{%d..%d%c", &first, &last, &tail) != 3 ||
            tail != '}' || first < 0 || last < first) {
            error = path + " line " + std::to_string(number) + ": \"" + line + "\" is not name{first..last}";
            return -1;
        }
        for (int n = first; n <= last; ++n) keys.push_back(line.substr(0, open) + std::to_string(n));
    }
    if (keys.empty()) {
        error = path + " lists no keys";
        return -1;
    }
    return 0;
}

void fBuildWorkbook(const FORGE_TEXTS& texts, pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    pugi::xml_node application = doc.append_child(pugi::node_pi);
    application.set_name("mso-application");
    application.set_value("progid=\"Excel.Sheet\"");

    pugi::xml_node workbook = doc.append_child("Workbook");
    workbook.append_attribute("xmlns") = "urn:schemas-microsoft-com:office:spreadsheet";
    workbook.append_attribute("xmlns:o") = "urn:schemas-microsoft-com:office:office";
    workbook.append_attribute("xmlns:x") = "urn:schemas-microsoft-com:office:excel";
    // Same address as the default namespace: attributes without a prefix belong to no namespace,
    // so they need ss: spelled out.
    workbook.append_attribute("xmlns:ss") = "urn:schemas-microsoft-com:office:spreadsheet";
    workbook.append_attribute("xmlns:html") = "http://www.w3.org/TR/REC-html40";

    pugi::xml_node styles = workbook.append_child("Styles");
    pugi::xml_node normal = styles.append_child("Style");
    normal.append_attribute("ss:ID") = "Default";
    normal.append_attribute("ss:Name") = "Normal";
    pugi::xml_node alignment = normal.append_child("Alignment");
    alignment.append_attribute("ss:Vertical") = "Top";
    alignment.append_attribute("ss:WrapText") = "1";
    pugi::xml_node header = styles.append_child("Style");
    header.append_attribute("ss:ID") = "Header";
    header.append_child("Font").append_attribute("ss:Bold") = "1";

    pugi::xml_node sheet = workbook.append_child("Worksheet");
    sheet.append_attribute("ss:Name") = "strings";
    pugi::xml_node table = sheet.append_child("Table");
    const int columns = static_cast<int>(texts.languages.size()) + 1;
    // The language code's row and one for each font key, 10 in all; with 200 text keys the table
    // declares 211 rows, the header included. Keep the sum equal to the rows added below, as Excel
    // refuses a table with more than it declares.
    const int forged = 1 + static_cast<int>(std::size(FONT_KEYS));
    table.append_attribute("ss:ExpandedColumnCount") = columns;
    table.append_attribute("ss:ExpandedRowCount") = static_cast<int>(texts.keys.size()) + forged + 1;
    table.append_attribute("x:FullColumns") = 1;
    table.append_attribute("x:FullRows") = 1;
    // The game skips exactly two children of Table before the first text: keep the column
    // definitions in one element (Span counts the extra columns) and one header row.
    pugi::xml_node columnList = table.append_child("Column");
    columnList.append_attribute("ss:Width") = 240;
    columnList.append_attribute("ss:Span") = columns - 1;

    // One row: the key, then the cell of each language in column order.
    auto row = [&table, &texts](const std::string& key, const auto& cell) {
        pugi::xml_node node = table.append_child("Row");
        auto add = [&node](const std::string& value) {
            pugi::xml_node data = node.append_child("Cell").append_child("Data");
            data.append_attribute("ss:Type") = "String";
            data.text() = value.c_str();
        };
        add(key);
        for (const FORGE_LANGUAGE& language : texts.languages) add(cell(language));
        return node;
    };
    row("key", [](const FORGE_LANGUAGE& language) {
        const auto name = language.texts.find("language_name");
        return name == language.texts.end() ? language.code : name->second;
    }).prepend_attribute("ss:StyleID") = "Header";
    row(LANGUAGE_CODE_KEY, [](const FORGE_LANGUAGE& language) { return language.code; });
    // A structured binding cannot be captured by name in C++17, hence the copy into a string.
    for (const auto& [key, common] : FONT_KEYS)
        row(key, [common = std::string(common)](const FORGE_LANGUAGE& language) {
            return fFontFileName(common, language.code);
        });
    // at() throws for a language that lacks the key.
    for (const std::string& key : texts.keys)
        row(key, [&key](const FORGE_LANGUAGE& language) { return language.texts.at(key); });
}

}  // namespace FORGE
