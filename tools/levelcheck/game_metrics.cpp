// The tile metrics the forge writes into tiles.xml, for the checker's programs and tests that run
// without the forged resources.
#include "game/board/tile_metrics.h"
#include "tools/forge/tiles.h"
#include "game/play/level_check.h"

namespace LEVELCHECK {

void fUseGameMetrics() {
    // The forge writes tiles.xml from the same record.
    const FORGE::TILE_METRICS& g = FORGE::TILE_GRID;
    gTileMetrics = MAHJONG_TILE_METRICS();
    gTileMetrics.sizeX = g.sizeX;
    gTileMetrics.sizeY = g.sizeY;
    gTileMetrics.layer_offsetX = g.layerX;
    gTileMetrics.layer_offsetY = g.layerY;
    gTileMetrics.shadow_offsetX = g.shadowX;
    gTileMetrics.shadow_offsetY = g.shadowY;
    gTileMetrics.rows = g.rows;
    gTileMetrics.columns = g.columns;
}

}  // namespace LEVELCHECK
