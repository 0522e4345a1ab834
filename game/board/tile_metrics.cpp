/*
 * Fills a metrics record from a tile-set document and looks up the picture name of one set in the
 * same pass.
 */
#include "game/board/tile_metrics.h"

#include <pugixml.hpp>

#include "game/board/tuning.h"

MAHJONG_TILE_METRICS gTileMetrics;

std::string fReadTileSet(const pugi::xml_document* document, const std::string& setName,
                         MAHJONG_TILE_METRICS& metrics) {
    // The reset comes first so that a null document leaves zeros instead of the previous set's
    // values.
    metrics = MAHJONG_TILE_METRICS();
    if (!document) return std::string();
    pugi::xml_node tiles = document->child("tiles");
    metrics.layer_offsetX = fTuningInt(tiles.attribute("layer_offsetX"));
    metrics.layer_offsetY = fTuningInt(tiles.attribute("layer_offsetY"));
    metrics.shadow_offsetX = fTuningInt(tiles.attribute("shadow_offsetX"));
    metrics.shadow_offsetY = fTuningInt(tiles.attribute("shadow_offsetY"));
    metrics.sizeX = fTuningInt(tiles.attribute("sizeX"));
    metrics.sizeY = fTuningInt(tiles.attribute("sizeY"));
    pugi::xml_node layout = document->child("layout");
    metrics.rows = fTuningInt(layout.attribute("rows"));
    metrics.columns = fTuningInt(layout.attribute("columns"));
    // The metrics are filled by now, so an unknown set name costs only the picture name.
    for (pugi::xml_node set : tiles.children("set"))
        if (setName == set.attribute("name").value()) return set.attribute("pic").value();
    return std::string();
}
