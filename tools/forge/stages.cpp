/*
 * Runs the later stages in order and gathers their output into the pack set. The data and sound
 * stages write loose files into scratch folders, which fTakeFiles then reads into a pack by
 * extension; the intro clip and the levels go into the set directly. The first failure stops the
 * run with -1.
 */
#include "tools/forge/stages.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "tools/forge/intro_clip.h"
#include "tools/forge/layout.h"
#include "tools/forge/data/data.h"
#include "tools/forge/levels/levels_stage.h"
#if FORGE_HAS_AUDIO_STAGE
#include "tools/forge/audio/audio.h"
#endif

namespace FORGE {

namespace {

namespace fs = std::filesystem;

// Adds every regular file of folder whose name ends in extension to pack.
int fTakeFiles(const fs::path& folder, const std::string& extension, const std::string& pack, PACK_SET& set) {
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        // The extension includes its dot and must match exactly; subfolders are not entered.
        if (!entry.is_regular_file() || entry.path().extension() != extension) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        BYTES bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.good() && !in.eof()) {
            std::fprintf(stderr, "forge: cannot read %s\n", entry.path().c_str());
            return -1;
        }
        if (set.fAdd(pack, entry.path().filename().string(), std::move(bytes)) != 0) return -1;
    }
    // When the folder cannot be opened the iterator equals end, so the loop is skipped and the
    // error surfaces here.
    if (error) {
        std::fprintf(stderr, "forge: cannot list %s: %s\n", folder.c_str(), error.message().c_str());
        return -1;
    }
    return 0;
}

// A fresh, empty scratch folder for one stage.
int fFreshFolder(const fs::path& folder) {
    std::error_code error;
    // Files left by an earlier run must go, since fTakeFiles would pack whatever it finds with the
    // right extension.
    fs::remove_all(folder, error);
    fs::create_directories(folder, error);
    if (error) {
        std::fprintf(stderr, "forge: cannot create %s: %s\n", folder.c_str(), error.message().c_str());
        return -1;
    }
    return 0;
}

}  // namespace

int fForgeStages(const std::string& contentFolder, const FORGE_TEXTS& texts, const std::string& stagingFolder,
                 PACK_SET& set) {
    {
        const fs::path folder = fs::path(stagingFolder) / "data";
        // The short-circuit keeps the order: empty the folder, fill it, then collect.
        if (fFreshFolder(folder) != 0 || fForgeData(contentFolder, texts, folder.string()) != 0 ||
            fTakeFiles(folder, ".xml", LAYOUT::CONFIG, set) != 0)
            return -1;
    }
#if FORGE_HAS_AUDIO_STAGE
    {
        const fs::path folder = fs::path(stagingFolder) / "audio";
        if (fFreshFolder(folder) != 0 || fForgeSounds(folder.string()) != 0 ||
            fTakeFiles(folder, ".ogg", LAYOUT::AUDIO, set) != 0)
            return -1;
    }
#endif
    // title_screen.jpg must already be in set, so the art stage has to come before this call.
    if (fForgeIntroClip(set) != 0) return -1;
    const fs::path levels = fs::path(contentFolder) / "levels";
    // The folder test makes the ready-made level files optional; without it a missing folder would
    // be a listing error.
    if (fs::is_directory(levels) && fTakeFiles(levels, ".xml", LAYOUT::LEVELS, set) != 0) return -1;
    // The career's level sources (*.layout) become level files and thumbnails.
    return fForgeLevels(levels.string(), set);
}

}  // namespace FORGE
