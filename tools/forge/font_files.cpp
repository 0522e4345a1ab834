/*
 * Opens font files on demand and keeps them for the life of the object, in one cache for direct
 * FreeType use and another for Cairo. fOpen does the loading for both and prints why a file cannot
 * be had; the caller then gets null. The faces handed out belong to the object and must not be
 * used after it is gone.
 */
#include "tools/forge/font_files.h"

#include <cairo-ft.h>

#include <cstdio>
#include <filesystem>

#include "engine/core/utf.h"

namespace FORGE {

FONT_FILES::FONT_FILES(const std::string& folder) : folder(folder) {
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "forge: FreeType cannot start\n");
        // With library null, fOpen gives null for each file and the destructor skips the shutdown.
        library = nullptr;
    }
}

FONT_FILES::~FONT_FILES() {
    // Cairo's faces go first, as they draw on the FreeType faces, and the library last.
    for (auto& [key, face] : cairoFaces) cairo_font_face_destroy(face);
    for (auto& [key, face] : faces) FT_Done_Face(face);
    for (auto& [key, face] : cairoFtFaces) FT_Done_Face(face);
    if (library) FT_Done_FreeType(library);
}

namespace {

// The index tells apart the faces of one collection, as in "x.ttc#0" and "x.ttc#2".
std::string fKey(const FONT_FILE& file) { return std::string(file.path) + "#" + std::to_string(file.faceIndex); }

}  // namespace

FT_Face FONT_FILES::fFace(const FONT_FILE& file) {
    if (auto found = faces.find(fKey(file)); found != faces.end()) return found->second;
    FT_Face face = fOpen(file);
    if (face) faces.emplace(fKey(file), face);
    return face;
}

FT_Face FONT_FILES::fOpen(const FONT_FILE& file) {
    if (!library) return nullptr;
    const std::string path = folder + "/" + file.path;
    if (!std::filesystem::is_regular_file(path)) {
        std::fprintf(stderr, "forge: font file %s is missing (Debian package %s)\n", path.c_str(), file.package);
        return nullptr;
    }
    FT_Face face = nullptr;
    if (FT_New_Face(library, path.c_str(), file.faceIndex, &face) != 0) {
        std::fprintf(stderr, "forge: cannot open font file %s (Debian package %s)\n", path.c_str(), file.package);
        return nullptr;
    }
    return face;
}

cairo_font_face_t* FONT_FILES::fCairoFace(const FONT_FILE& file) {
    const std::string key = fKey(file);
    if (auto found = cairoFaces.find(key); found != cairoFaces.end()) return found->second;
    // A FreeType face of its own: Cairo changes a face's size as it draws, which would upset users
    // of fFace.
    FT_Face face = fOpen(file);
    if (!face) return nullptr;
    cairoFtFaces.emplace(key, face);
    cairo_font_face_t* cairoFace = cairo_ft_font_face_create_for_ft_face(face, 0);
    cairoFaces.emplace(key, cairoFace);
    return cairoFace;
}

bool FONT_FILES::fCovers(const FONT_FILE& file, const std::string& utf8) {
    FT_Face face = fFace(file);
    if (!face) return false;
    for (char32_t c : KOR::fToCodePoints(utf8)) {
        if (c == KOR::REPLACEMENT_CHARACTER) {
            std::fprintf(stderr, "forge: text \"%s\" is not valid UTF-8\n", utf8.c_str());
            return false;
        }
        // FreeType gives index 0 for a character the font lacks.
        if (FT_Get_Char_Index(face, c) == 0) {
            std::fprintf(stderr, "forge: font file %s has no glyph for U+%04X\n", file.path, static_cast<unsigned>(c));
            return false;
        }
    }
    return true;
}

}  // namespace FORGE
