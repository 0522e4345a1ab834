// The tuning files: one document handed to every settings reader (consts.xml, fx_params.xml,
// balance.xml for each pack, tiles.xml, pack_keys.xml), since a damaged file can look like any of
// them.
#include <cstddef>
#include <cstdint>

#include <pugixml.hpp>

#include "fuzz/fuzz_support.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/pack_keys.h"
#include "game/board/tuning.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    document.load_buffer(data, size);
    MAHJONG_CONSTS consts;
    fReadConsts(consts, &document, &document);
    MAHJONG_EFFECTS effects;
    MAHJONG_PANEL_EFFECTS panel;
    fReadEffects(document, effects, panel);
    for (int pack = 0; pack <= 7; ++pack) {
        MAHJONG_BALANCE balance;
        fReadBalance(document, pack, balance);
    }
    MAHJONG_TILE_METRICS metrics;
    for (const char* set : {"1", "2", "3", ""}) fReadTileSet(&document, set, metrics);
    MAHJONG_PACK_KEYS keys;
    fReadPackKeys(document, keys);
    return 0;
}
