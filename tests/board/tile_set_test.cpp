// tiles.xml: the grid metrics and the picture of the named set.
#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "game/board/tile_metrics.h"

namespace {

// Feeds fReadTileSet small in-memory documents and checks its two results, the returned picture
// name and the metrics struct it fills. The two are independent: a set without a picture still
// leaves the sizes read, and absent or unreadable numbers become zero.
TEST(TileSetFile, MetricsAndFirstMatchingSet) {
    pugi::xml_document document;
    // Two sets are named 2, so getting classic.png shows that the first match wins. The layout
    // element is a second root, which pugixml accepts.
    document.load_string(
        "<tiles layer_offsetX='5' layer_offsetY='6' shadow_offsetX='-3' shadow_offsetY='-4' sizeX='48' sizeY='60'>"
        "<set name='1' pic='numbers.png'/><set name='2' pic='classic.png'/><set name='2' pic='later.png'/></tiles>"
        "<layout rows='9' columns='16'/>");
    MAHJONG_TILE_METRICS m;
    EXPECT_EQ(fReadTileSet(&document, "2", m), "classic.png");
    EXPECT_EQ(m.layer_offsetX, 5);
    EXPECT_EQ(m.layer_offsetY, 6);
    EXPECT_EQ(m.shadow_offsetX, -3);
    EXPECT_EQ(m.shadow_offsetY, -4);
    EXPECT_EQ(m.sizeX, 48);
    EXPECT_EQ(m.sizeY, 60);
    EXPECT_EQ(m.rows, 9);
    EXPECT_EQ(m.columns, 16);
    // Names match exactly; an unknown set still reads the metrics.
    EXPECT_EQ(fReadTileSet(&document, "classic", m), "");
    EXPECT_EQ(fReadTileSet(&document, " 1", m), "");
    EXPECT_EQ(m.sizeX, 48);
}

TEST(TileSetFile, MissingPartsReadAsZero) {
    MAHJONG_TILE_METRICS m;
    // Starts non-zero so the null document must actively write the zero.
    m.sizeX = 7;
    EXPECT_EQ(fReadTileSet(nullptr, "1", m), "");
    EXPECT_EQ(m.sizeX, 0);
    pugi::xml_document document;
    document.load_string("<tiles sizeX='40' sizeY='x'><set name='1'/></tiles>");
    EXPECT_EQ(fReadTileSet(&document, "1", m), "");
    EXPECT_EQ(m.sizeX, 40);
    EXPECT_EQ(m.sizeY, 0);
    EXPECT_EQ(m.rows, 0);
}

}  // namespace
