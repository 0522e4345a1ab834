#include "game/play/game_data_check.h"

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/locman.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"

namespace {

// A file and the element its document must hold ("" for pictures).
struct MAHJONG_NEEDED_FILE {
    std::string name;
    const char* root;
};

// The string-table keys that name the fonts' descriptions and pages, in pairs.
const char* const FONT_KEYS[][2] = {{"regular_font_fnt", "regular_font_png"},
                                    {"bold_font_fnt", "bold_font_png"},
                                    {"bold_font_fnt", "bold_font_stroke_png"},
                                    {"big_font_fnt", "big_font_png"}};

std::string fTrouble(const std::string& why) {
    KOR::fLog("Game data: " + why);
    return "The game data file " + why + ".";
}

}  // namespace

std::string fEssentialDataTrouble(const KOR::KC_LOCMAN& strings) {
    KOR::KC_RESOURCE_LOADER* loader = KOR::gLoader;
    if (!loader) return "The game data cannot be read: there is no resource loader.";
    // The table first: it names the fonts.
    for (const MAHJONG_NEEDED_FILE& file :
         {MAHJONG_NEEDED_FILE{"consts.xml", "mahjong_consts"}, {"strings.xml", "Workbook"}, {"tiles.xml", "tiles"}})
        if (const std::string why = loader->fWhyUnusable(file.name, file.root); !why.empty()) return fTrouble(why);
    if (strings.fCount() == 0) return fTrouble("\"strings.xml\" is damaged: it holds no texts");

    std::vector<MAHJONG_NEEDED_FILE> files = {{"TrebuchetMSREGULAR.fnt", "font"}, {"TrebuchetMSREGULAR_0.png", ""}};
    for (const auto& [description, page] : FONT_KEYS) {
        files.push_back({strings.fLookup(description), "font"});
        files.push_back({strings.fLookup(page), ""});
    }
    if (const pugi::xml_document* sets = loader->fLoadXml("tiles.xml")) {
        for (pugi::xml_node set : sets->child("tiles").children("set")) files.push_back({set.attribute("pic").value(), ""});
        loader->fUnscribeXml(sets);
    }
    for (const MAHJONG_NEEDED_FILE& file : files) {
        // A picture is proved by loading it as the game will: the font pages are held from the next
        // loading step on, so they are decoded once, not twice (the loader releases the others).
        if (!*file.root && KOR::gRender && KOR::gRender->defaultTexture) {
            KOR::KC_TEXTURE* picture = loader->fSubscribeImage(file.name.c_str());
            const bool whole = picture != KOR::gRender->defaultTexture;
            if (whole) loader->fUnscribeImage(picture);
            if (whole) continue;
        }
        if (const std::string why = loader->fWhyUnusable(file.name, file.root); !why.empty()) return fTrouble(why);
    }
    return {};
}
