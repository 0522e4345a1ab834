/*
 * Reads the game's texts in English and Russian, refuses a set the game could not show as
 * intended, and lays it out as a spreadsheet. fReadKeyList yields the keys that must be present;
 * fReadTexts takes that list, checks each entry while filling texts, then checks the set as a
 * whole, credits included. fBuildWorkbook does no checking of its own and writes the rows in the
 * order of the source.
 */
#include "tools/forge/data/string_table.h"

#include <cctype>
#include <cstdio>
#include <fstream>
#include <map>

namespace FORGE {

namespace {

// Texts are drawn as printf formats: a stray % would eat an argument that is not there.
// Returns the number of %ls placeholders, or -1 when another % appears.
int fPlaceholders(const std::string& text) {
    // compare() clamps at the end of the text, so a trailing % is a mismatch and not an overrun.
    // "Level %ls" gives 1, while "50% off" and "%%" give -1.
    int count = 0;
    for (size_t i = text.find('%'); i != std::string::npos; i = text.find('%', i + 1)) {
        if (text.compare(i, 3, "%ls") != 0) return -1;
        ++count;
    }
    return count;
}

// The number n of a credits key "credits_<n>", "credits_<n>_b" or "credits_<n>_company", else 0.
int fCreditsLine(const std::string& key) {
    const std::string prefix = "credits_";
    if (key.compare(0, prefix.size(), prefix) != 0) return 0;
    size_t end = prefix.size();
    while (end < key.size() && std::isdigit(static_cast<unsigned char>(key[end]))) ++end;
    const std::string number = key.substr(prefix.size(), end - prefix.size());
    const std::string form = key.substr(end);
    // At most four digits, so stoi cannot overflow. credits_12_b gives 12, while credits_title has
    // no digits and credits_012 starts with 0, so both give 0 and are not credits lines.
    if (number.empty() || number.size() > 4 || number[0] == '0') return 0;
    return form.empty() || form == "_b" || form == "_company" ? std::stoi(number) : 0;
}

// The credits screen reads credits_<n>, credits_<n>_b or credits_<n>_company for n = 1, 2, ...
// and stops at the first n with none: a gap or a second form of one n would drop lines silently.
int fCheckCredits(const FORGE_TEXTS& texts, std::string& error) {
    // Sorted by n, so the rows may come in any order and the gap test below still meets the lines
    // ascending.
    std::map<int, std::string> lines;
    for (const FORGE_TEXT& text : texts.rows) {
        const int n = fCreditsLine(text.key);
        if (n == 0) continue;
        // credits_3 and credits_3_company share n = 3, so the second is refused. emplace leaves
        // the first key in place, which lets the message name both.
        if (!lines.emplace(n, text.key).second) {
            error = "credits line " + std::to_string(n) + " is given twice (" + lines[n] + ", " + text.key + ")";
            return -1;
        }
    }
    int expected = 1;
    for (const auto& [n, key] : lines) {
        if (n != expected) {
            error = "credits line " + key + " follows a gap: credits_" + std::to_string(expected) + " is missing";
            return -1;
        }
        ++expected;
    }
    if (lines.empty()) {
        error = "no credits lines";
        return -1;
    }
    return 0;
}

}  // namespace

// Blank lines and lines starting with # are skipped but still counted, so the line number in an
// error matches the file. Trailing blanks and carriage returns are cut, or they would become part
// of the key.
int fReadKeyList(const std::string& path, std::vector<std::string>& keys, std::string& error) {
    std::ifstream in(path);
    if (!in) {
        error = "cannot read " + path;
        return -1;
    }
    int number = 0;
    for (std::string line; std::getline(in, line);) {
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
        // sscanf does not tell whether literal text after the last conversion matched, so the
        // closing brace is read into tail and compared.
        char tail = 0;
        if (line.back() != '}' || std::sscanf(line.c_str() + open, "{%d..%d%c", &first, &last, &tail) != 3 ||
            tail != '}' || first < 0 || last < first) {
            error = path + " line " + std::to_string(number) + ": \"" + line + "\" is not name{first..last}";
            return -1;
        }
        // Both ends are included: tr{1..3} adds tr1, tr2 and tr3, and tr{5..5} adds tr5 alone.
        for (int n = first; n <= last; ++n) keys.push_back(line.substr(0, open) + std::to_string(n));
    }
    if (keys.empty()) {
        error = path + " lists no keys";
        return -1;
    }
    return 0;
}

int fReadTexts(const std::string& path, const std::vector<std::string>& requiredKeys, FORGE_TEXTS& texts,
               std::string& error) {
    pugi::xml_document doc;
    pugi::xml_parse_result parsed = doc.load_file(path.c_str());
    if (!parsed) {
        error = std::string("cannot parse: ") + parsed.description();
        return -1;
    }
    pugi::xml_node root = doc.child("texts");
    if (!root) {
        error = "no <texts> element";
        return -1;
    }
    for (pugi::xml_node node : root.children("text")) {
        // pugixml gives "" for a missing attribute or child, so the empty tests below catch absent
        // and blank values alike.
        FORGE_TEXT text{node.attribute("key").value(), node.child_value("en"), node.child_value("ru")};
        const std::string where = "text \"" + text.key + "\"";
        if (text.key.empty()) {
            error = "a text without a key (line offset " + std::to_string(node.offset_debug()) + ")";
            return -1;
        }
        if (!texts.keys.insert(text.key).second) {
            error = where + " is given twice";
            return -1;
        }
        if (text.english.empty() || text.russian.empty()) {
            error = where + " lacks its " + (text.english.empty() ? "English" : "Russian") + " form";
            return -1;
        }
        int english = fPlaceholders(text.english);
        int russian = fPlaceholders(text.russian);
        // Both counts can be -1 and so be equal, which is why negatives are tested apart from
        // equality. What passes is 0 and 0, or 1 and 1.
        if (english < 0 || russian < 0 || english > 1 || english != russian) {
            error = where + " has a percent sign other than one %ls shared by both languages";
            return -1;
        }
        texts.rows.push_back(std::move(text));
    }
    // Runs once all rows are in, since a required key may stand anywhere in the document.
    for (const std::string& key : requiredKeys) {
        if (!texts.fHas(key)) {
            error = "the game asks for the key \"" + key + "\", which has no text";
            return -1;
        }
    }
    return fCheckCredits(texts, error);
}

void fBuildWorkbook(const FORGE_TEXTS& texts, pugi::xml_document& doc) {
    doc.reset();
    pugi::xml_node declaration = doc.append_child(pugi::node_declaration);
    declaration.append_attribute("version") = "1.0";
    declaration.append_attribute("encoding") = "UTF-8";
    // Tells Office that this plain .xml file belongs to Excel.
    pugi::xml_node application = doc.append_child(pugi::node_pi);
    application.set_name("mso-application");
    application.set_value("progid=\"Excel.Sheet\"");

    pugi::xml_node workbook = doc.append_child("Workbook");
    workbook.append_attribute("xmlns") = "urn:schemas-microsoft-com:office:spreadsheet";
    workbook.append_attribute("xmlns:o") = "urn:schemas-microsoft-com:office:office";
    workbook.append_attribute("xmlns:x") = "urn:schemas-microsoft-com:office:excel";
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
    table.append_attribute("ss:ExpandedColumnCount") = 3;
    // One row for each text plus the header: 200 texts give 201. The count must cover all the
    // rows, or Excel can reject the sheet.
    table.append_attribute("ss:ExpandedRowCount") = static_cast<int>(texts.rows.size() + 1);
    table.append_attribute("x:FullColumns") = 1;
    table.append_attribute("x:FullRows") = 1;
    // The game skips exactly two children of Table before the first text: keep the column
    // definitions in one element (Span counts the extra columns) and one header row.
    pugi::xml_node columns = table.append_child("Column");
    columns.append_attribute("ss:Width") = 240;
    // One Column element stands for 1 + 2 = 3 columns, matching ss:ExpandedColumnCount.
    columns.append_attribute("ss:Span") = 2;

    // The cell order puts English in column 2 and Russian in column 3, the numbers that lang in
    // consts.xml selects by, so swapping cells would swap the languages. The returned node is a
    // handle into the document, which lets the caller still style the row.
    auto row = [&table](const std::string& key, const std::string& english, const std::string& russian) {
        pugi::xml_node node = table.append_child("Row");
        for (const std::string* value : {&key, &english, &russian}) {
            pugi::xml_node data = node.append_child("Cell").append_child("Data");
            data.append_attribute("ss:Type") = "String";
            data.text() = value->c_str();
        }
        return node;
    };
    row("key", "English", "Русский").prepend_attribute("ss:StyleID") = "Header";
    for (const FORGE_TEXT& text : texts.rows) row(text.key, text.english, text.russian);
}

}  // namespace FORGE
