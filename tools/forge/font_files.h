#pragma once
// The system font files the forge draws with (font_faces.h), opened once and shared by the picture
// and font stages. A missing file is reported with the Debian package that brings it.
#include <cairo.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <map>
#include <string>

#include "tools/forge/font_faces.h"

namespace FORGE {

// Owns the FreeType library and every face opened through it; faces live as long as this object.
class FONT_FILES {
public:
    explicit FONT_FILES(const std::string& folder);
    ~FONT_FILES();
    FONT_FILES(const FONT_FILES&) = delete;
    FONT_FILES& operator=(const FONT_FILES&) = delete;

    // The face of file for rasterising with FreeType, opened on first use; null after printing why
    // it cannot be opened.
    FT_Face fFace(const FONT_FILE& file);
    // The face of file for drawing with cairo. It rests on a FreeType face of its own, because
    // cairo keeps track of the size it last set on its face.
    cairo_font_face_t* fCairoFace(const FONT_FILE& file);
    // True when face has a glyph for every code point of the UTF-8 text; prints the first missing
    // one, or that the text is not UTF-8 (a replacement character counts as ill-formed input).
    bool fCovers(const FONT_FILE& file, const std::string& utf8);

private:
    FT_Face fOpen(const FONT_FILE& file);

    std::string folder;
    FT_Library library = nullptr;
    std::map<std::string, FT_Face> faces, cairoFtFaces;
    std::map<std::string, cairo_font_face_t*> cairoFaces;
};

}  // namespace FORGE
