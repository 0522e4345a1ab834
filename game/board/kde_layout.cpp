/*
 * Turns a KDE text layout into the XML tile document of a level. The text passes through stages
 * that rely on each other: the version and sizes fix how many rows there must be, the complete
 * rows are scanned for tiles, and the tiles are then centred on the board in gTileMetrics. The
 * document is emptied at the start and filled only after the last check, so a refused layout
 * leaves it empty, returns 0 and puts the reason in why.
 */
#include "game/board/kde_layout.h"

#include <algorithm>
#include <cstring>
#include <sstream>
#include <vector>

#include <pugixml.hpp>

#include "game/board/layout.h"
#include "game/board/tile_metrics.h"

namespace {

const char* const VERSION10 = "kmahjongg-layout-v1.0";
const char* const VERSION11 = "kmahjongg-layout-v1.1";
// Version 1.0 has this fixed size; version 1.1 must state its own in w, h and d lines.
constexpr int WIDTH10 = 32, HEIGHT10 = 16, DEPTH10 = 5;
constexpr int FREE_TILE = 42;  // the deal gives the face

struct KDE_TILE {
    int x, y, z;  // the tile's centre in half tiles, its layer
};

// Only the end is trimmed, which removes the carriage return that getline leaves from Windows line
// ends. Leading blanks count as cells of a row.
std::string fTrimmed(std::string line) {
    while (!line.empty() && (line.back() == '\r' || line.back() == ' ' || line.back() == '\t')) line.pop_back();
    return line;
}

// "w32" -> 32; -1 when the rest is not a plain decimal number.
int fSizeValue(const std::string& line) {
    // At most five digits follow the letter, so the value stays below 100000 and cannot overflow
    // an int.
    if (line.size() < 2 || line.size() > 6) return -1;
    int value = 0;
    for (size_t i = 1; i < line.size(); ++i) {
        if (line[i] < '0' || line[i] > '9') return -1;
        value = value * 10 + (line[i] - '0');
    }
    return value;
}

std::string fPlace(int row, int column) {
    return "row " + std::to_string(row + 1) + ", column " + std::to_string(column + 1);
}

}  // namespace

// Checks the prefix only, so another 1.x version is accepted here and then refused by
// fReadKdeLayout with a reason. The size test keeps memcmp inside a short buffer.
bool fIsKdeLayout(const char* bytes, size_t size) {
    const size_t length = std::strlen(VERSION10) - 1;  // both versions share all but the last digit
    return size >= length && std::memcmp(bytes, VERSION10, length) == 0;
}

int fReadKdeLayout(const std::string& text, pugi::xml_document& document, std::string& why) {
    document.reset();
    std::istringstream in(text);
    std::string line;
    std::getline(in, line);
    const std::string version = fTrimmed(line);
    int width = -1, height = -1, depth = -1;
    if (version == VERSION10) {
        width = WIDTH10;
        height = HEIGHT10;
        depth = DEPTH10;
    } else if (version != VERSION11) {
        why = "it is not a KDE mahjongg layout of version 1.0 or 1.1 (its first line is \"" + version.substr(0, 40) +
              "\")";
        return 0;
    }
    // The rows of every layer, bottom first, as they follow each other in the file.
    std::vector<std::string> rows;
    int lineNumber = 1;
    while (std::getline(in, line)) {
        ++lineNumber;
        line = fTrimmed(line);
        if (line.empty() || line[0] == '#') continue;
        const char key = line[0];
        // Size lines count only before the first row, and a repeated one overrides the earlier
        // value. In version 1.0 such a line is taken as a row and must pass the width check.
        if (rows.empty() && version == VERSION11 && (key == 'w' || key == 'h' || key == 'd')) {
            const int value = fSizeValue(line);
            const int highest = key == 'd' ? MAHJONG_LAYOUT::MAX_LAYERS : KDE_MAX_SIDE;
            // A side needs at least 2 cells because a tile covers 2 x 2. The -1 of a malformed
            // number fails here as well.
            if (value < (key == 'd' ? 1 : 2) || value > highest) {
                why = "line " + std::to_string(lineNumber) + " asks for a " +
                      (key == 'w'   ? "width"
                       : key == 'h' ? "height"
                                    : "depth") +
                      " of \"" + line.substr(1, 8) + "\", not " + (key == 'd' ? "1" : "2") + ".." +
                      std::to_string(highest);
                return 0;
            }
            (key == 'w' ? width : key == 'h' ? height : depth) = value;
            continue;
        }
        if (width < 0 || height < 0 || depth < 0) {
            why = std::string("its rows begin before the layout names its ") + (width < 0    ? "width (a w line)"
                                                                                : height < 0 ? "height (an h line)"
                                                                                             : "depth (a d line)");
            return 0;
        }
        if (static_cast<int>(line.size()) != width) {
            why = "line " + std::to_string(lineNumber) + " is " + std::to_string(line.size()) +
                  " characters long; the layout's rows are " + std::to_string(width);
            return 0;
        }
        // Checked before the row is stored, so rows never grows past height * depth. With the test
        // for too few rows after the loop, the count is then exact and the scan's indexing stays
        // in range.
        if (static_cast<int>(rows.size()) == height * depth) {
            why = "it has more rows than its " + std::to_string(depth) + " layers of " + std::to_string(height) +
                  " hold (line " + std::to_string(lineNumber) + ")";
            return 0;
        }
        rows.push_back(line);
    }
    if (width < 0 || height < 0 || depth < 0) {
        why = "it names no width, height and depth (w, h and d lines)";
        return 0;
    }
    if (static_cast<int>(rows.size()) < height * depth) {
        why = "it ends after " + std::to_string(rows.size()) + " rows; its " + std::to_string(depth) + " layers of " +
              std::to_string(height) + " need " + std::to_string(height * depth);
        return 0;
    }

    std::vector<KDE_TILE> tiles;
    std::vector<int> covered(static_cast<size_t>(width) * height);  // the layer's footprints, by tile number
    for (int z = 0; z < depth; ++z) {
        // Cleared for each layer: tiles may lie over one another on different layers, but not
        // within one.
        std::fill(covered.begin(), covered.end(), 0);
        for (int r = 0; r < height; ++r)
            for (int c = 0; c < width; ++c) {
                // A '1' marks the upper left quarter of a tile. Other characters are skipped
                // without checking that they complete the tile.
                if (rows[static_cast<size_t>(z * height + r)][static_cast<size_t>(c)] != '1') continue;
                // Must come before the footprint loop, which would otherwise index past the row or
                // the end of covered.
                if (c + 1 >= width || r + 1 >= height) {
                    why = "layer " + std::to_string(z + 1) + ", " + fPlace(r, c) + ": a tile is cut off by the edge";
                    return 0;
                }
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx) {
                        int& cell = covered[static_cast<size_t>((r + dy) * width + c + dx)];
                        if (cell != 0) {
                            why = "layer " + std::to_string(z + 1) + ", " + fPlace(r, c) + ": a tile overlaps another";
                            return 0;
                        }
                        cell = 1;
                    }
                // A '1' at r 0, c 2 covers columns 2 and 3 and rows 0 and 1, so its centre is x 3,
                // y 1.
                tiles.push_back({c + 1, r + 1, z});
            }
    }
    if (tiles.empty()) {
        why = "it holds no tile";
        return 0;
    }

    // Centred on the board: a tile's centre must lie strictly inside the board area.
    const MAHJONG_TILE_METRICS& m = gTileMetrics;
    int minX = tiles[0].x, maxX = minX, minY = tiles[0].y, maxY = minY, top = 0;
    for (const KDE_TILE& t : tiles) {
        minX = std::min(minX, t.x);
        maxX = std::max(maxX, t.x);
        minY = std::min(minY, t.y);
        maxY = std::max(maxY, t.y);
        // The highest layer that holds a tile, which may be below depth - 1 when the upper layers
        // are empty.
        top = std::max(top, t.z);
    }
    int dx = 0, dy = 0;
    // Without board metrics there is nothing to fit or centre on, so the tiles keep the file's
    // coordinates.
    if (m.columns > 0 && m.rows > 0) {
        const int gridX = 2 * m.columns, gridY = 2 * m.rows;
        // On 12 columns gridX is 24 and centres may run from 1 to 23, a span of 22 at most.
        if (maxX - minX > gridX - 2 || maxY - minY > gridY - 2) {
            why = "it is " + std::to_string((maxX - minX) / 2 + 1) + " x " + std::to_string((maxY - minY) / 2 + 1) +
                  " tiles across; the board holds " + std::to_string(m.columns) + " x " + std::to_string(m.rows);
            return 0;
        }
        // With gridX 24 and centres from 1 to 15, dx is 4 and they move to 5 to 19, 5 from either
        // edge. The shift is negative when the tiles sit too far right in a wide file; an odd
        // remainder leaves them half a step off centre.
        dx = (gridX - minX - maxX) / 2;
        dy = (gridY - minY - maxY) / 2;
    }
    int candidates = 0;
    for (const KDE_TILE& t : tiles) candidates += t.z == top;

    pugi::xml_node root = document.append_child("tiles");
    // The minimum keeps the total from exceeding the tiles marked isspecial below, which are all
    // those of the top layer.
    root.append_attribute("specsTotal") = std::min(candidates, KDE_SPECIALS);
    for (const KDE_TILE& t : tiles) {
        pugi::xml_node tile = root.append_child("tile");
        tile.append_attribute("posx") = t.x + dx;
        tile.append_attribute("posy") = t.y + dy;
        tile.append_attribute("level") = t.z;
        tile.append_attribute("type") = FREE_TILE;
        if (t.z == top) tile.append_attribute("isspecial") = "true";
    }
    return 1;
}
