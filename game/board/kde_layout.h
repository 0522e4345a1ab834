#pragma once
// Layouts of KDE's mahjongg game (the text files its players share) read as level documents, so
// that free play, --level and the editor's Load play them like our own. Two versions exist:
//
//   kmahjongg-layout-v1.0        first line; the board is 32 x 16 half tiles, 5 layers
//   kmahjongg-layout-v1.1        first line; then "w<width>", "h<height>", "d<depth>" lines
//   # ...                        comment lines, anywhere
//   ....12......                 then depth blocks of height rows, bottom layer first
//   ....43......
//
// A row has one character per half tile; '1' marks a tile's top-left quarter ('2', '3', '4' its
// other quarters, '.' nothing), so a tile whose '1' stands in column c of row r covers half-tile
// columns c, c + 1 and rows r, r + 1. The reader takes the '1's alone.
//
// The format has no tasks, suits or special tiles: every suit may be dealt, and the tiles of the
// top layer are the special-tile candidates, KDE_SPECIALS of them (or all, when fewer) special in a
// deal. The layout is centred on the board's half-tile grid.
#include <cstddef>
#include <string>

namespace pugi {
class xml_document;
}

constexpr int KDE_SPECIALS = 4;
constexpr int KDE_MAX_SIDE = 200;  // half tiles a v1.1 width or height may ask for

// True when the bytes begin with a KDE layout's first line (either version).
bool fIsKdeLayout(const char* bytes, size_t size);
// Reads a KDE layout into document as a level file's content (a `tiles` element with its tiles and
// specsTotal). 1 read; 0 refused, document empty and why saying in words what is wrong and where: an
// unknown version, a missing or absurd size, a row of the wrong length, too few or too many rows, a
// tile cut off by the edge or overlapping another, no tile at all, or a layout the board cannot hold.
int fReadKdeLayout(const std::string& text, pugi::xml_document& document, std::string& why);
