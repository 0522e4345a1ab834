/*
 * Takes each level source of a folder through reading, conversion to XML and drawing of a small
 * picture, and adds both results to the pack set. The first failure ends the run, and what was
 * added before it stays in the set.
 */
#include "tools/forge/levels/levels_stage.h"

#include <cstdio>
#include <filesystem>

#include "tools/forge/layout.h"
#include "tools/forge/levels/level_source.h"
#include "tools/forge/levels/thumbnail.h"
#include "tools/forge/png.h"

namespace FORGE {

int fForgeLevels(const std::string& levelsFolder, PACK_SET& set) {
    // A folder that does not exist counts as having no levels, not as an error.
    if (!std::filesystem::is_directory(levelsFolder)) return 0;
    std::vector<LEVEL_FILE> files;
    std::string error;
    if (fListLevelSources(levelsFolder, files, error) != 0) {
        std::fprintf(stderr, "forge: %s\n", error.c_str());
        return -1;
    }
    for (const LEVEL_FILE& file : files) {
        LEVEL_SOURCE level;
        if (fReadLevelSource(file.path, level, error) != 0) {
            std::fprintf(stderr, "forge: %s\n", error.c_str());
            return -1;
        }
        const std::string number = std::to_string(file.pack), index = std::to_string(file.level);
        if (set.fAddText(LAYOUT::LEVELS, "pk" + number + "lv" + index + ".xml", fLevelXml(level, file.pack)) != 0)
            return -1;
        cairo_surface_t* thumbnail = fDrawThumbnail(level, file.pack);
        BYTES png = fEncodePng(thumbnail);
        // The surface belongs to this loop and is released before the result is tested, so the
        // early return does not leak it.
        cairo_surface_destroy(thumbnail);
        if (png.empty() ||
            set.fAdd(LAYOUT::SURFACES, "bgnd/Levels/" + number + "/" + index + ".png", std::move(png)) != 0)
            return -1;
    }
    return 0;
}

}  // namespace FORGE
