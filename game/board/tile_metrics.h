#pragma once
// The grid metrics of tiles.xml, shared by every board operation: tile size, how far each layer
// and each shadow is drawn, and the board grid in whole tiles. One process-wide record, written
// when a tile set is loaded; tests set it directly.
#include <string>

namespace pugi {
class xml_document;
}

struct MAHJONG_TILE_METRICS {
    int layer_offsetX = 0, layer_offsetY = 0;    // per level up: right and up
    int shadow_offsetX = 0, shadow_offsetY = 0;  // shadow: right and up
    int sizeX = 0, sizeY = 0;                    // tile face; the grid steps in halves of these
    int rows = 0, columns = 0;                   // board grid in whole tiles
};

extern MAHJONG_TILE_METRICS gTileMetrics;

// Reads the metrics from a tiles.xml document into metrics and returns the `pic` of the first `set`
// named setName ("" when there is none). A null document reads as all zero.
std::string fReadTileSet(const pugi::xml_document* document, const std::string& setName, MAHJONG_TILE_METRICS& metrics);
