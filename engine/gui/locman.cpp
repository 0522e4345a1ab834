/*
 * Turns a spreadsheet's XML tree into key/value texts with pugixml. The helpers step over element
 * nodes only, so whitespace or comments between tags never shift a row or column count. fInit
 * copies two columns into entries and fLookup answers from that copy, while fRow walks the
 * document anew on each call and needs no fInit.
 */
#include "engine/gui/locman.h"

#include <pugixml.hpp>

#include "engine/core/log.h"

namespace KOR {

namespace {

bool fIsElement(const pugi::xml_node& node) { return node.type() == pugi::node_element; }

// Yields a null node when there is no element; a null parent has no children either, so calls
// chain without checks.
pugi::xml_node fFirstElement(const pugi::xml_node& parent) {
    for (pugi::xml_node child : parent.children())
        if (fIsElement(child)) return child;
    return pugi::xml_node();
}

pugi::xml_node fNextElement(pugi::xml_node node) {
    for (node = node.next_sibling(); node; node = node.next_sibling())
        if (fIsElement(node)) return node;
    return pugi::xml_node();
}

// Goes depth first, so text split by formatting tags comes out in reading order: "<B>ab</B>c"
// gives "abc".
void fAppendText(const pugi::xml_node& node, std::string& text) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            text += child.value();
        else if (fIsElement(child))
            fAppendText(child, text);
    }
}

// The text content of a cell's first child element (its Data), rich-text runs included.
std::string fCellText(const pugi::xml_node& cell) {
    std::string text;
    fAppendText(fFirstElement(cell), text);
    return text;
}

// The first data row: the table's first two children are the column definitions and the header.
pugi::xml_node fFirstRow(const pugi::xml_document* document) {
    if (!document) return pugi::xml_node();
    pugi::xml_node table = document->child("Workbook").child("Worksheet").child("Table");
    pugi::xml_node row = fFirstElement(table);
    // Two steps past the first child reach the third; a shorter table gives a null node and the
    // callers' loops do not run.
    row = row ? fNextElement(row) : row;
    return row ? fNextElement(row) : row;
}

}  // namespace

int KC_LOCMAN::fInit(const pugi::xml_document* document, int keys, int values) {
    fLog("Locman init");
    keyColumn = keys == 0 ? 1 : keys;
    valueColumn = values == 0 ? 2 : values;
    entries.clear();
    count = 0;
    for (pugi::xml_node row = fFirstRow(document); row; row = fNextElement(row)) {
        auto entry = std::make_unique<KC_LOCMAN_ENTRY>();
        entry->id = static_cast<int>(entries.size()) + 1;
        int column = 1;
        for (pugi::xml_node cell = fFirstElement(row); cell; cell = fNextElement(cell), ++column) {
            // Two separate tests, so one column may serve as both key and value. A row too short
            // for a column keeps the entry's default text there.
            if (column == keyColumn) entry->key = fCellText(cell);
            if (column == valueColumn) entry->value = fCellText(cell);
        }
        entries.push_back(std::move(entry));
    }
    count = static_cast<int>(entries.size());
    return count;
}

const std::string& KC_LOCMAN::fLookup(const std::string& key) const {
    // Static because a reference is returned and must outlive the call. A reference to an entry's
    // value lasts only until fInit clears the entries.
    static const std::string notFound = "not found";
    for (const auto& entry : entries)
        if (entry->key == key) return entry->value;
    return notFound;
}

std::vector<std::string> KC_LOCMAN::fRow(const pugi::xml_document* document, const std::string& key) {
    for (pugi::xml_node row = fFirstRow(document); row; row = fNextElement(row)) {
        pugi::xml_node cell = fFirstElement(row);
        // A missing cell reads as an empty text, so without the first test an empty key would
        // match a row that has no cells.
        if (!cell || fCellText(cell) != key) continue;
        std::vector<std::string> cells;
        for (; cell; cell = fNextElement(cell)) cells.push_back(fCellText(cell));
        return cells;
    }
    return {};
}

void KC_LOCMAN::fDumpEntry(const KC_LOCMAN_ENTRY& entry) const {
    fLog("id" + std::to_string(entry.id) + " " + entry.key + " " + entry.value);
}

}  // namespace KOR
