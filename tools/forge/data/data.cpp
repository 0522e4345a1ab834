/*
 * Loads each hand-written XML file, runs the check paired with it, and writes the parsed document
 * into the output folder, then adds strings.xml built from the catalogues' texts. The texts come
 * first because three of the checks need them; withTexts gives those checks the two-argument form
 * that the table of files calls. Each step returns 0 or -1, and the first fault is printed and
 * ends the run.
 */
#include "tools/forge/data/data.h"

#include <cstdio>
#include <filesystem>
#include <functional>

#include "tools/forge/data/checks.h"
#include "tools/forge/data/string_table.h"

namespace FORGE {

namespace {

using FORGE_CHECK = std::function<int(const pugi::xml_document&, std::string&)>;

// One file the game reads, copied from its source in content/ once it passes its check. The
// sources keep their designer comments; the written files carry data only.
struct FORGE_DATA_FILE {
    const char* name;
    FORGE_CHECK check;
    pugi::xml_document doc;
};

// Always gives -1, so a caller can report and leave in one return statement.
int fFail(const std::string& file, const std::string& reason) {
    std::fprintf(stderr, "forge data: %s: %s\n", file.c_str(), reason.c_str());
    return -1;
}

}  // namespace

int fReadTexts(const std::string& contentFolder, FORGE_TEXTS& texts) {
    const std::filesystem::path source(contentFolder);
    std::string error;
    std::vector<std::string> requiredKeys;
    if (fReadKeyList((source / "text_keys.txt").string(), requiredKeys, error)) return fFail("text_keys.txt", error);
    if (fReadCatalogues((source / "po").string(), requiredKeys, texts, error)) {
        // The error names its catalogue already, so it does not go through fFail, which would put
        // another file name before it.
        std::fprintf(stderr, "forge data: %s\n", error.c_str());
        return -1;
    }
    return 0;
}

int fForgeData(const std::string& contentFolder, const std::string& folder) {
    FORGE_TEXTS texts;
    // fReadTexts has printed its reason by the time -1 is passed on.
    return fReadTexts(contentFolder, texts) == 0 ? fForgeData(contentFolder, texts, folder) : -1;
}

int fForgeData(const std::string& contentFolder, const FORGE_TEXTS& texts, const std::string& folder) {
    const std::filesystem::path source(contentFolder);
    const std::filesystem::path target(folder);
    std::string error;

    // The returned function keeps a reference to the caller's texts, which outlive the files
    // array.
    auto withTexts = [&texts](int (*check)(const pugi::xml_document&, const FORGE_TEXTS&, std::string&)) {
        return
            [&texts, check](const pugi::xml_document& doc, std::string& reason) { return check(doc, texts, reason); };
    };
    FORGE_DATA_FILE files[] = {
        {"consts.xml", fCheckConsts, {}},
        {"fx_params.xml", fCheckEffects, {}},
        {"balance.xml", fCheckBalance, {}},
        {"trophies.xml", withTexts(fCheckTrophies), {}},
        {"store_settings.xml", withTexts(fCheckStore), {}},
        {"default_player.xml", withTexts(fCheckCareer), {}},
    };
    // Everything is read and checked before anything is written, so a fault leaves the previous
    // output whole.
    for (FORGE_DATA_FILE& file : files) {
        // The default parse options drop comments, which is what leaves the designers' notes out
        // of the saved file.
        pugi::xml_parse_result parsed = file.doc.load_file((source / file.name).c_str());
        if (!parsed) return fFail(file.name, std::string("cannot read: ") + parsed.description());
        if (file.check(file.doc, error)) return fFail(file.name, error);
    }

    // A folder that exists already is no fault.
    std::error_code fault;
    std::filesystem::create_directories(target, fault);
    if (fault) return fFail(folder, "cannot create the folder: " + fault.message());
    auto save = [&target](const pugi::xml_document& doc, const char* name) {
        return doc.save_file((target / name).c_str(), "\t", pugi::format_default, pugi::encoding_utf8);
    };
    for (const FORGE_DATA_FILE& file : files)
        if (!save(file.doc, file.name)) return fFail(file.name, "cannot write into " + folder);
    pugi::xml_document workbook;
    fBuildWorkbook(texts, workbook);
    if (!save(workbook, "strings.xml")) return fFail("strings.xml", "cannot write into " + folder);
    return 0;
}

}  // namespace FORGE
