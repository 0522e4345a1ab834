// forge <content folder> <output folder> [font folder]
//
// Makes <output folder>/Resources (every picture, font, sound and XML file of the game, in the packs
// LAYOUT.md describes), copies the pack passwords to <output folder>/pack_keys.xml, where the
// game reads them, and writes the icons and the translated desktop entry and metainfo beside them
// (icons/, desktop/). The same inputs always give the same bytes. Exit code 0, or 1 after printing
// the reason to standard error; a failed run leaves the previous Resources folder in place. The
// fonts are read from the font folder (default /usr/share/fonts).
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "tools/forge/art/art.h"
#include "tools/forge/data/data.h"
#include "tools/forge/data/desktop_files.h"
#include "tools/forge/font_files.h"
#include "tools/forge/fonts.h"
#include "tools/forge/layout.h"
#include "tools/forge/pack_set.h"
#include "tools/forge/stages.h"
#include "tools/forge/tiles.h"

namespace fs = std::filesystem;

namespace {

// Puts the icons folder in place beside Resources/: written beside the old one and swapped in.
int fWriteIcons(const FORGE::LOOSE_FILES& files, const fs::path& output) {
    const fs::path fresh = output / "icons.new", target = output / "icons", old = output / "icons.old";
    std::error_code error;
    fs::remove_all(fresh, error);
    for (const auto& [name, bytes] : files) {
        const fs::path path = fresh / fs::path(name).lexically_relative("icons");
        fs::create_directories(path.parent_path(), error);
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        if (error || !out) {
            std::fprintf(stderr, "forge: cannot write %s\n", path.c_str());
            return -1;
        }
    }
    fs::remove_all(old, error);
    if (!error && fs::exists(target)) fs::rename(target, old, error);
    if (!error) fs::rename(fresh, target, error);
    if (!error) fs::remove_all(old, error);
    if (error) {
        std::fprintf(stderr, "forge: cannot put the icons in place in %s: %s\n", output.c_str(),
                     error.message().c_str());
        return -1;
    }
    return 0;
}

int fForge(const fs::path& content, const fs::path& output, const std::string& fontFolder) {
    FORGE::PACK_KEYS keys;
    if (FORGE::fReadPackKeys((content / "pack_keys.xml").string(), keys) != 0) return -1;
    for (const char* pack : FORGE::LAYOUT::PASSWORD_PACKS) {
        if (!keys.count(pack)) {
            std::fprintf(stderr, "forge: %s gives no password for pack \"%s\"\n", (content / "pack_keys.xml").c_str(),
                         pack);
            return -1;
        }
    }

    // The texts first: the fonts carry the glyphs they use.
    FORGE::FORGE_TEXTS texts;
    if (FORGE::fReadTexts(content.string(), texts) != 0) return -1;
    FORGE::FONT_FILES fonts(fontFolder);
    FORGE::PACK_SET set;
    FORGE::LOOSE_FILES icons;
    const fs::path staging = output / "Resources.stage";
    if (FORGE::fForgeTiles(fonts, set) != 0 || FORGE::fForgeFonts(fonts, texts, set) != 0 ||
        FORGE::fForgeArt(fonts, set) != 0 || FORGE::fForgeIcons(icons) != 0 ||
        FORGE::fForgeStages(content.string(), texts, staging.string(), set) != 0)
        return -1;

    // Build beside the old folder and swap at the end, so a failure never leaves half a folder.
    const fs::path fresh = output / "Resources.new", target = output / "Resources";
    std::error_code error;
    fs::remove_all(fresh, error);
    fs::create_directories(fresh, error);
    if (error) {
        std::fprintf(stderr, "forge: cannot create %s: %s\n", fresh.c_str(), error.message().c_str());
        return -1;
    }
    if (FORGE::fWritePacks(set, keys, fresh.string()) != 0) return -1;
    const fs::path old = output / "Resources.old";
    fs::remove_all(old, error);
    if (!error && fs::exists(target)) fs::rename(target, old, error);
    if (!error) fs::rename(fresh, target, error);
    if (!error) fs::remove_all(old, error);
    if (!error)
        fs::copy_file(content / "pack_keys.xml", output / "pack_keys.xml", fs::copy_options::overwrite_existing, error);
    if (error) {
        std::fprintf(stderr, "forge: cannot put the result in place in %s: %s\n", output.c_str(),
                     error.message().c_str());
        return -1;
    }
    fs::remove_all(staging, error);
    if (fWriteIcons(icons, output) != 0 || FORGE::fForgeDesktopFiles(content.string(), texts, output.string()) != 0)
        return -1;

    size_t files = 0;
    for (const auto& [pack, entries] : set.packs) files += entries.size();
    std::printf("forge: %zu files in %zu packs under %s\n", files, set.packs.size(), target.c_str());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: forge <content folder> <output folder> [font folder]\n");
        return 2;
    }
    // ZIP entry times are stored as local time: pin the zone so every machine writes the same bytes.
    setenv("TZ", "UTC0", 1);
    tzset();
    const auto start = std::chrono::steady_clock::now();
    if (fForge(argv[1], argv[2], argc == 4 ? argv[3] : FORGE::SYSTEM_FONT_FOLDER) != 0) {
        std::fprintf(stderr, "forge: failed\n");
        return 1;
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("forge: done in %.1f s\n", seconds);
    return 0;
}
