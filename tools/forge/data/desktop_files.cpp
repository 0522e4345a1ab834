/*
 * Copies the two English templates with translated lines or elements inserted after each
 * translatable one. Both writers work the same way: they look up the key in the English install
 * texts, compare the template's English with it, add the text of each language that differs from
 * the English, then check that no catalogue entry of their prefix is left without a place. The
 * result is gathered in memory and written last, so a mismatch in a template leaves that
 * template's earlier output as it was.
 */
#include "tools/forge/data/desktop_files.h"

#include <pugixml.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

namespace FORGE {

namespace {

namespace fs = std::filesystem;

int fFail(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "forge data: %s: %s\n", file.c_str(), reason.c_str());
    return -1;
}

// Runs of white space as one blank, none at the ends: how XML text reads.
std::string fSquashed(const std::string& text) {
    // Blanks before the first word are dropped because out is still empty, and a trailing one is
    // popped: "  Play \n  tiles " gives "Play tiles".
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n' || c == '\t' || c == '\r';
        if (!blank) out += c;
        else if (!out.empty() && out.back() != ' ') out += ' ';
    }
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
}

// The template's English must be the catalogue's, or the translations would translate another text.
int fSameEnglish(const std::string& file, const FORGE_TEXTS& texts, const std::string& key, const std::string& english) {
    const auto& install = texts.fEnglish().install;
    const auto found = install.find(key);
    if (found == install.end())
        return fFail(file, "the catalogues give no \"" + key + "\" entry for \"" + english + "\"");
    // A paragraph wrapped and indented in the template still matches the catalogue's single line.
    if (fSquashed(found->second) != fSquashed(english))
        return fFail(file, "says \"" + english + "\" where po/en.po's \"" + key + "\" says \"" + found->second +
                               "\": make them the same");
    return 0;
}

int fWriteFile(const fs::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    return out ? 0 : fFail(path.string(), "cannot be written");
}

// Key[code]=text after each translatable Key=, for every language whose text is not the English.
int fDesktopEntry(const fs::path& source, const FORGE_TEXTS& texts, const fs::path& target) {
    std::ifstream in(source);
    if (!in) return fFail(source.string(), "cannot be read");
    std::string out;
    std::set<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        out += line + "\n";
        const size_t equals = line.find('=');
        // Passes over group headers and lines that carry a language already: in "Name[de]=X" the
        // '[' at 4 comes before the '=' at 8. In "Name=X" the search for '[' gives npos, which is
        // larger than 4, so the line goes on.
        if (equals == std::string::npos || line.find('[') < equals) continue;
        const std::string key = "desktop:" + line.substr(0, equals);
        if (!texts.fEnglish().install.count(key)) continue;
        seen.insert(key);
        if (fSameEnglish(source.string(), texts, key, line.substr(equals + 1)) != 0) return -1;
        for (const FORGE_LANGUAGE& language : texts.languages) {
            // at() throws on a missing key, so this relies on fReadCatalogues having made sure
            // that each language has en.po's keys.
            const std::string& text = language.install.at(key);
            if (text != texts.fEnglish().install.at(key))
                out += line.substr(0, equals) + "[" + language.code + "]=" + text + "\n";
        }
    }
    // An entry whose line was never met would lose its translations silently, so it is a fault.
    // substr(8) cuts off "desktop:".
    for (const auto& [key, text] : texts.fEnglish().install)
        if (key.rfind("desktop:", 0) == 0 && !seen.count(key))
            return fFail(source.string(), "has no " + key.substr(8) + "= line for the catalogues' \"" + key + "\"");
    return fWriteFile(target, out);
}

// <element xml:lang="code"> after each translatable element: name, summary and the description's
// paragraphs (metainfo:description:1, :2, ...).
int fMetainfo(const fs::path& source, const FORGE_TEXTS& texts, const fs::path& target) {
    pugi::xml_document doc;
    // Without parse_declaration the source's own XML declaration would be dropped and a default
    // one written on saving.
    const pugi::xml_parse_result parsed = doc.load_file(source.c_str(), pugi::parse_default | pugi::parse_declaration);
    if (!parsed) return fFail(source.string(), std::string("cannot be read: ") + parsed.description());
    pugi::xml_node component = doc.child("component");
    std::vector<std::pair<pugi::xml_node, std::string>> translated = {{component.child("name"), "metainfo:name"},
                                                                      {component.child("summary"), "metainfo:summary"}};
    int paragraph = 0;
    // The paragraphs are collected before anything is inserted; adding translated p elements
    // during this walk would number them as paragraphs too.
    for (pugi::xml_node p : component.child("description").children("p"))
        translated.emplace_back(p, "metainfo:description:" + std::to_string(++paragraph));
    for (const auto& [node, key] : translated) {
        if (!node) return fFail(source.string(), "has no element for \"" + key + "\"");
        if (fSameEnglish(source.string(), texts, key, node.text().get()) != 0) return -1;
        // Moves on with each insertion so that the translations stand in the order of languages;
        // inserting each straight after node would reverse them.
        pugi::xml_node after = node;
        for (const FORGE_LANGUAGE& language : texts.languages) {
            const std::string& text = language.install.at(key);
            if (text == texts.fEnglish().install.at(key)) continue;
            after = node.parent().insert_child_after(node.name(), after);
            after.append_attribute("xml:lang") = language.code.c_str();
            after.text() = text.c_str();
        }
    }
    for (const auto& [key, text] : texts.fEnglish().install) {
        if (key.rfind("metainfo:", 0) != 0) continue;
        bool used = false;
        for (const auto& entry : translated) used = used || entry.second == key;
        if (!used) return fFail(source.string(), "has no element for the catalogues' \"" + key + "\"");
    }
    std::ostringstream text;
    doc.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
    return fWriteFile(target, text.str());
}

}  // namespace

int fForgeDesktopFiles(const std::string& contentFolder, const FORGE_TEXTS& texts, const std::string& outputFolder) {
    const fs::path source = fs::path(contentFolder) / "desktop", target = fs::path(outputFolder) / "desktop";
    std::error_code error;
    fs::create_directories(target, error);
    if (error) return fFail(target.string(), "cannot be created: " + error.message());
    // The metainfo is reached only when the desktop entry has been written.
    if (fDesktopEntry(source / DESKTOP_ENTRY, texts, target / DESKTOP_ENTRY) != 0) return -1;
    return fMetainfo(source / METAINFO, texts, target / METAINFO);
}

}  // namespace FORGE
