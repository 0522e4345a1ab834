// Level files, as a designer could share them or `--level` could open them: the layout's document
// reader (after the KDE layout reader, for bytes that begin as a KDE layout does), the level
// checker's judgement a file from outside the career meets, then a deal and the move rules on
// whatever it accepted.
#include <cstddef>
#include <cstdint>
#include <string>

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/random.h"
#include "fuzz/fuzz_support.h"
#include "game/board/kde_layout.h"
#include "game/board/layout.h"
#include "game/board/tile_metrics.h"
#include "game/screens/own_level_checks.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::fQuietLog();
    // The forged tile sets' metrics: a 16 x 9 board area, so the limits are those of the game.
    gTileMetrics.sizeX = 48;
    gTileMetrics.sizeY = 60;
    gTileMetrics.layer_offsetX = 5;
    gTileMetrics.layer_offsetY = 5;
    gTileMetrics.shadow_offsetX = -3;
    gTileMetrics.shadow_offsetY = -4;
    gTileMetrics.rows = 9;
    gTileMetrics.columns = 16;
    KOR::gRandom = new KOR::KC_RANDOM(0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pugi::xml_document document;
    std::string why;
    const char* bytes = reinterpret_cast<const char*>(data);
    if (!fIsKdeLayout(bytes, size))
        document.load_buffer(data, size);
    else if (fReadKdeLayout(std::string(bytes, size), document, why) != 1)
        return 0;
    MAHJONG_LAYOUT layout;
    KOR::gRandom->fSetSeed(0);
    if (layout.fLoadLevelDocument(&document, "pk3lv7.xml") != 1) return 0;
    const MAHJONG_LEVEL_JUDGEMENT judgement = fJudgeOwnLevel(layout, document);
    if (judgement.refusal.empty()) layout.specsTotal = judgement.specsTotal;
    layout.fStartGame(3, 7);
    layout.CalcAvailableMoves();
    layout.fFindHint();
    layout.fIsLevelWon();
    return 0;
}
