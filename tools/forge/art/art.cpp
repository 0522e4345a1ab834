/*
 * Runs the interface art makers in turn over one pack set and gives them a shared step for adding
 * an encoded picture.
 */
#include "tools/forge/art/art.h"

#include <cstdio>

namespace FORGE {

int fForgeArt(FONT_FILES& fonts, PACK_SET& set) {
    // The first failure short-circuits the rest; pictures added before it are not removed from
    // set.
    if (ART::fForgePanelArt(fonts, set) != 0 || ART::fForgeBoardArt(fonts, set) != 0 ||
        ART::fForgeRooms(fonts, set) != 0)
        return -1;
    if (ART::fForgeMenuArt(fonts, set) != 0 || ART::fForgeCareerArt(fonts, set) != 0 ||
        ART::fForgeOptionsArt(fonts, set) != 0)
        return -1;
    if (ART::fForgeTrophies(fonts, set) != 0 || ART::fForgeComics(fonts, set) != 0 ||
        ART::fForgeStoreArt(fonts, set) != 0 || ART::fForgeEditorArt(fonts, set) != 0 ||
        ART::fForgeFreePlayArt(set) != 0)
        return -1;
    return 0;
}

namespace ART {

int fAddPicture(PACK_SET& set, const char* pack, const char* name, BYTES bytes) {
    // CANVAS::fPng reports failure as empty bytes, so makers can pass its result straight in and
    // check only this return.
    if (bytes.empty()) {
        std::fprintf(stderr, "forge: picture %s was not made\n", name);
        return -1;
    }
    return set.fAdd(pack, name, std::move(bytes));
}

}  // namespace ART

}  // namespace FORGE
