// The forged Resources folder: every resource of tools/forge/manifest.txt is where the layout puts
// it, is found by its plain name in that pack, and opens as what it is; password packs open only
// with their own password; fonts and tile sets hold together; and the forge is deterministic and
// fails clearly.
#include <gtest/gtest.h>
#include <pugixml.hpp>
#include <unistd.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb_image.h>
#pragma GCC diagnostic pop

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/gui/locman.h"
#include "engine/core/utf.h"
#include "engine/render/recording_backend.h"
#include "engine/render/render.h"
#include "engine/resources/file_system.h"
#include "engine/resources/resource.h"
#include "engine/resources/resource_loader.h"
#include "engine/video/video.h"
#include "game/board/tile_types.h"

namespace fs = std::filesystem;

namespace {

// Checks a built Resources folder against the manifest by reading its packs through the engine's
// own file system and loader, then runs the forge program itself on scratch content. The manifest
// says which entries to expect and pack_keys.xml gives the passwords; each member is fetched as
// bytes and then decoded by the library that suits its kind. The first use of the shared file
// system moves the process into the build folder, and relative pack names resolve from there
// afterwards. Runs of the forge write only under a temporary folder of this process.
const fs::path RESOURCES = KOR_RESOURCES_DIR;
// Derived from the constant above, so the two must stay in this order: globals of one source file
// are initialised from top to bottom. The key file and the forge program are also found from here.
const fs::path BUILD = RESOURCES.parent_path();
const fs::path SOURCE = KOR_SOURCE_DIR;

// One manifest line cut at its first space: the pack's location, then the plain name of the member
// inside it.
struct ENTRY {
    std::string pack, file;
};

// The manifest's entries whose stage is built (a stage other than "core" once its folder has sources).
std::vector<ENTRY> fManifest() {
    std::ifstream in(SOURCE / "tools/forge/manifest.txt");
    std::vector<ENTRY> entries;
    // Starts true so that entries standing before the first stage line count as built.
    bool built = true;
    for (std::string line; std::getline(in, line);) {
        if (line.empty() || line[0] == '#') continue;
        // A search from the end limited to position 0 can match only at the start, so this is a
        // prefix test; 6 is the length of "stage " with its space.
        if (line.rfind("stage ", 0) == 0) {
            const std::string stage = line.substr(6);
            // The answer holds for every entry up to the next stage line.
            built = stage == "core";
            // With an error code the iterator does not throw on a missing folder but starts at its
            // end, so a stage without a folder simply counts as not built.
            std::error_code error;
            for (const auto& f : fs::directory_iterator(SOURCE / "tools/forge" / stage, error))
                built = built || f.path().extension() == ".cpp";
            continue;
        }
        // "data/tiles tiles.xml" becomes pack "data/tiles" and file "tiles.xml". A line without a
        // space is passed over.
        const size_t space = line.find(' ');
        if (built && space != std::string::npos) entries.push_back({line.substr(0, space), line.substr(space + 1)});
    }
    return entries;
}

// Maps a pack's location to its password; a pack that is not in the map is a plain folder. The
// load result is not looked at, so a missing file gives an empty map, and callers assert on its
// size or use at(), which throws.
std::map<std::string, std::string> fPackKeys() {
    std::map<std::string, std::string> keys;
    pugi::xml_document doc;
    doc.load_file((BUILD / "pack_keys.xml").c_str());
    for (pugi::xml_node pack : doc.child("pack_keys").children("pack"))
        keys[pack.attribute("name").as_string()] = pack.attribute("password").as_string();
    return keys;
}

// The engine's file system serves the Resources folder under the current folder at its start-up.
KOR::KC_FILE_SYSTEM* fFiles() {
    // The initialiser runs once, on the first call, so the change of folder comes before the
    // engine looks for Resources. The new current folder applies to the whole process and is not
    // put back.
    static KOR::KC_FILE_SYSTEM* files = [] {
        fs::current_path(BUILD);
        return KOR::fGetFileSystem();
    }();
    return files;
}

// Reads one pack member through the engine, as the game does; the read result (1 success).
int fRead(const ENTRY& entry, const std::string& password, std::string& bytes) {
    KOR::KC_RESOURCE res;
    res._sgResName = entry.file;
    res.location = entry.pack;
    res._sgPass = password;
    // The caller's string changes only when the read succeeds with byte content; after a failure
    // it keeps what it held before.
    const int result = fFiles()->fReadResource(&res);
    if (result == 1 && res.kind == KOR::KC_RESOURCE::BYTES)
        bytes.assign(static_cast<const char*>(res.content), res.size);
    // The string has its own copy by now, so the engine's buffer can go. This runs after failed
    // reads too.
    fFiles()->fFreeBytes(&res);
    return result;
}

// Records a failure but still returns, then with an empty string, so a caller that needs the
// content must assert on what it makes of it. For a pack without a key, operator[] supplies a
// default string.
std::string fReadOrFail(const ENTRY& entry) {
    std::string bytes;
    EXPECT_EQ(fRead(entry, fPackKeys()[entry.pack], bytes), 1) << entry.pack << " " << entry.file;
    return bytes;
}

// Four bytes per pixel, row after row from the top: pixel (x, y) starts at (y * width + x) * 4. A
// picture that does not decode leaves rgba empty.
struct IMAGE {
    int width = 0, height = 0;
    std::vector<unsigned char> rgba;
};

IMAGE fDecode(const std::string& bytes) {
    IMAGE image;
    int channels = 0;
    // The last argument asks for four channels whatever the file stores; channels only reports the
    // stored number and is not used.
    unsigned char* pixels =
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()),
                              &image.width, &image.height, &channels, 4);
    // The cast comes first so that the whole product is computed in size_t and not in int.
    if (pixels) image.rgba.assign(pixels, pixels + static_cast<size_t>(image.width) * image.height * 4);
    stbi_image_free(pixels);
    return image;
}

// A read position over bytes that the caller owns and must keep alive. It stays between 0 and the
// size, and the read callback needs that: its subtraction would wrap otherwise.
struct OGG_MEMORY {
    const std::string* bytes;
    size_t at = 0;
};

// Seconds of sound in an Ogg Vorbis file, or -1 when it does not decode.
double fOggSeconds(const std::string& bytes) {
    OGG_MEMORY memory{&bytes};
    // Zeroing leaves the close callback null, which vorbisfile takes as nothing to close.
    ov_callbacks io{};
    // Follows fread: it copies what is left at most and returns whole items. With 100 bytes left
    // and 8192 one-byte items wanted it gives 100, and the next call gives 0, which means the end.
    io.read_func = [](void* out, size_t size, size_t count, void* source) {
        auto* m = static_cast<OGG_MEMORY*>(source);
        const size_t n = std::min(size * count, m->bytes->size() - m->at);
        std::memcpy(out, m->bytes->data() + m->at, n);
        m->at += n;
        return size ? n / size : 0;
    };
    // Follows fseek, and a target outside the file is refused without moving. In 1000 bytes, -200
    // from the end lands on 800, while +1 from the end returns -1. Seeking must work, because the
    // total time is known only for a seekable stream.
    io.seek_func = [](void* source, ogg_int64_t offset, int whence) {
        auto* m = static_cast<OGG_MEMORY*>(source);
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? ogg_int64_t(m->at)
                                                      : ogg_int64_t(m->bytes->size());
        if (base + offset < 0 || base + offset > ogg_int64_t(m->bytes->size())) return -1;
        m->at = static_cast<size_t>(base + offset);
        return 0;
    };
    io.tell_func = [](void* source) { return static_cast<long>(static_cast<OGG_MEMORY*>(source)->at); };
    OggVorbis_File file;
    if (ov_open_callbacks(&memory, &file, nullptr, 0, io) != 0) return -1;
    // Link -1 means the whole stream and not one section of it.
    const double seconds = ov_time_total(&file, -1);
    ov_clear(&file);
    return seconds;
}

// The sizes are compared first because the subtraction would wrap for a text shorter than the
// ending, and compare would then throw.
bool fEndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Checks that bytes are what the file's name says: a picture, an XML document or a sound.
void fExpectOpens(const ENTRY& entry, const std::string& bytes) {
    SCOPED_TRACE(entry.pack + " " + entry.file);
    if (fEndsWith(entry.file, ".png") || fEndsWith(entry.file, ".jpg")) {
        const IMAGE image = fDecode(bytes);
        EXPECT_GT(image.width, 0);
        EXPECT_GT(image.height, 0);
    } else if (fEndsWith(entry.file, ".xml") || fEndsWith(entry.file, ".fnt")) {
        // Font descriptions are XML too, so both endings take the same check.
        pugi::xml_document doc;
        EXPECT_TRUE(doc.load_buffer(bytes.data(), bytes.size()));
        EXPECT_TRUE(doc.first_child());
    } else if (fEndsWith(entry.file, ".ogg")) {
        EXPECT_GT(fOggSeconds(bytes), 0.0);
    } else if (fEndsWith(entry.file, ".ogv")) {
        KOR::KC_LOG_CAPTURE quiet;  // no render device here: the clip opens without its texture
        KOR::KC_VIDEO video;
        video.fOpen(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), false, 30.0f);
        EXPECT_TRUE(video.fIsOpen());
    } else {
        // An unknown ending fails instead of passing unseen, so a new kind of resource needs its
        // own branch here.
        ADD_FAILURE() << "no check for this kind of file";
    }
}

// The key file alone decides what a pack must look like on disk: with a key it must be a zip file,
// without one a folder.
TEST(ForgedResources, EveryManifestEntryIsInItsPackAndOpens) {
    const std::vector<ENTRY> entries = fManifest();
    // The loop below would pass on an empty list, so a lower bound on the entries comes first.
    ASSERT_GE(entries.size(), 13u) << "manifest missing or cut short";
    const auto keys = fPackKeys();
    ASSERT_FALSE(keys.empty()) << "no pack_keys.xml beside " << RESOURCES;
    for (const ENTRY& entry : entries) {
        SCOPED_TRACE(entry.pack + " " + entry.file);
        const auto key = keys.find(entry.pack);
        const fs::path where = RESOURCES / entry.pack;
        if (key != keys.end()) {
            ASSERT_TRUE(fs::is_regular_file(where)) << "password pack missing: " << where;
            EXPECT_EQ(fFiles()->fFileMagic(where.string()), KOR::KC_FILE_SYSTEM::MAGIC_ZIP);
            std::string ignored;
            // One unrelated password and two near misses, the right one with a character added and
            // with its first character dropped, so a check of only part of the password would
            // show.
            for (const std::string& wrong : {std::string("not the password"), key->second + "x", key->second.substr(1)})
                EXPECT_NE(fRead(entry, wrong, ignored), 1) << "opened with a wrong password";
        } else {
            ASSERT_TRUE(fs::is_directory(where)) << "folder pack missing: " << where;
        }
        std::string bytes;
        // Asserted, not just expected, because the decoders below would only repeat the failure on
        // missing bytes.
        ASSERT_EQ(fRead(entry, key != keys.end() ? key->second : "", bytes), 1);
        fExpectOpens(entry, bytes);
    }
}

// The game's registration order: the constants' pack, the init callback's folder packs, the
// sounds, then the game manager's password packs. Every plain name must reach its own pack (no
// pack registered earlier shadows it) and load as a texture, a document or a sound buffer.
TEST(ForgedResources, PlainNamesLoadThroughTheLoaderFromTheirPacks) {
    // Called for its effect: the current folder must be the build folder before packs are
    // registered by relative names.
    fFiles();
    // The render is a global, so the old pointer is kept and put back at the end for the tests
    // that follow.
    KOR::KC_RENDER* savedRender = KOR::gRender;
    // The recording backend takes the place of a real device, so textures can be made without a
    // window.
    KOR::KC_RENDER render(KOR::fCreateRecordingBackend());
    KOR::gRender = &render;
    ASSERT_EQ(render.fInit(nullptr, 0.1f, 0.0f), 1);
    {
        const auto keys = fPackKeys();
        // Lives in an inner block so that the loader, with what it loaded, is destroyed while the
        // render it used still exists.
        KOR::KC_RESOURCE_LOADER loader;
        // A null password registers a plain folder. For the others at() throws when the key is
        // missing, so a lost key cannot pass as a folder.
        const auto add = [&](const char* name, bool password) {
            loader.fAddPack(name, password ? keys.at(name).c_str() : nullptr);
        };
        add("XML/config", true);
        add("data", false);
        add("data/fonts", false);
        add("data/audio", true);
        // XML/config and data/fonts are registered for the second time here, the latter first
        // without its password; lookups must still end in the right pack.
        for (const char* pack :
             {"XML/config", "XML/levels", "data/tiles", "data/trophies", "data/fonts", "data/btns", "data/surfaces"})
            add(pack, true);
        // The level editor registers its folder without a password; a store would do the same with
        // the catalogue's folders.
        for (const char* folder : {"data/editor/", "data/buttons/", "data/buttons/labels/"}) add(folder, false);
        for (const ENTRY& entry : fManifest()) {
            SCOPED_TRACE(entry.pack + " " + entry.file);
            KOR::KC_RESOURCE* res = loader.fFindResource(entry.file);
            ASSERT_NE(res, nullptr);
            EXPECT_EQ(res->location, entry.pack) << "shadowed by a pack registered earlier";
            // The name qualified by its pack must lead to the very same object as the plain name,
            // not to a second one.
            EXPECT_EQ(loader.fFindResource(entry.pack + " " + entry.file), res);
            if (fEndsWith(entry.file, ".png") || fEndsWith(entry.file, ".jpg")) {
                KOR::KC_TEXTURE* texture = loader.fSubscribeImage(entry.file.c_str());
                // The render's default texture is taken as the sign of a picture that did not
                // decode, so a test for null would not be enough.
                ASSERT_NE(texture, render.defaultTexture) << "not decoded";
                EXPECT_GT(texture->size.x, 0);
                EXPECT_GT(texture->size.y, 0);
            } else if (fEndsWith(entry.file, ".ogg")) {
                // The bytes are loaded by name but read from the object found above, so both must
                // be the same resource.
                ASSERT_EQ(loader.fLoadByteBuffer(entry.file), 1);
                EXPECT_GT(fOggSeconds(std::string(static_cast<const char*>(res->content), res->size)), 0.0);
            } else if (fEndsWith(entry.file, ".ogv")) {
                KOR::KC_VIDEO* video = loader.fLoadVideo(entry.file);
                ASSERT_NE(video, nullptr);
                EXPECT_TRUE(video->fIsOpen());
                // A render exists in this test, so the clip must have its texture, unlike in the
                // check on raw bytes above.
                EXPECT_NE(video->texture, nullptr);
            } else {
                // The rest are XML and font descriptions, and both load as documents.
                pugi::xml_document* doc = loader.fLoadXml(entry.file);
                ASSERT_NE(doc, nullptr);
                EXPECT_TRUE(doc->first_child());
            }
        }
    }
    KOR::gRender = savedRender;
}

TEST(ForgedResources, PackPasswordsHaveTheirLengths) {
    const std::map<std::string, size_t> lengths = {{"XML/config", 24},    {"XML/levels", 32}, {"data/tiles", 36},
                                                   {"data/trophies", 64}, {"data/fonts", 49}, {"data/btns", 40},
                                                   {"data/surfaces", 60}, {"data/audio", 38}};
    const auto keys = fPackKeys();
    // Equal counts together with the lookup of each listed pack mean that no password is missing
    // and none is extra.
    ASSERT_EQ(keys.size(), lengths.size());
    for (const auto& [pack, length] : lengths) {
        SCOPED_TRACE(pack);
        ASSERT_TRUE(keys.count(pack));
        const std::string& password = keys.at(pack);
        EXPECT_EQ(password.size(), length);
        // 0x20 to 0x7E is the printable ASCII range, space included.
        for (char c : password) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << "not printable: " << int(c);
    }
}

TEST(ForgedResources, FontsMatchTheirPagesAndCarryTheirLanguagesTexts) {
    constexpr int GLYPH_GAP = 2;  // transparent rows under the last row of glyphs
    std::map<std::string, std::set<unsigned>> glyphs;  // font description -> its codes
    int fonts = 0;
    for (const ENTRY& entry : fManifest()) {
        if (!fEndsWith(entry.file, ".fnt")) continue;
        SCOPED_TRACE(entry.file);
        ++fonts;
        const std::string text = fReadOrFail(entry);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
        const pugi::xml_node font = doc.child("font");
        const int lineHeight = font.child("common").attribute("lineHeight").as_int();
        EXPECT_GT(lineHeight, 10);
        const std::string stem = entry.file.substr(0, entry.file.size() - 4);
        const std::string pageName = font.child("pages").child("page").attribute("file").as_string();
        EXPECT_EQ(pageName, stem + "_0.png");
        std::vector<std::string> pages = {pageName};
        if (fs::path(stem).filename() == "bold_font") pages.push_back(stem + "_stroke_0.png");
        std::vector<IMAGE> images;
        for (const std::string& page : pages) images.push_back(fDecode(fReadOrFail({entry.pack, page})));
        ASSERT_GT(images[0].width, 0);
        for (const IMAGE& image : images) {
            EXPECT_EQ(image.width, images[0].width);
            EXPECT_EQ(image.height, images[0].height);
        }
        std::set<unsigned> ids;
        unsigned last = 0;
        int count = 0, bottom = 0;
        for (pugi::xml_node c : font.child("chars").children("char")) {
            const int x = c.attribute("x").as_int(), y = c.attribute("y").as_int();
            const int w = c.attribute("width").as_int(), h = c.attribute("height").as_int();
            EXPECT_TRUE(x >= 0 && y >= 0 && x + w <= images[0].width && y + h <= images[0].height)
                << "char " << c.attribute("id").as_uint();
            bottom = std::max(bottom, y + h);
            EXPECT_EQ(h, lineHeight);
            EXPECT_EQ(c.attribute("yoffset").as_int(), 0);
            EXPECT_TRUE(ids.insert(c.attribute("id").as_uint()).second)
                << "char twice: " << c.attribute("id").as_uint();
            last = c.attribute("id").as_uint();
            ++count;
        }
        EXPECT_EQ(font.child("chars").attribute("count").as_int(), count);
        EXPECT_EQ(images[0].height, bottom + GLYPH_GAP) << "rows below the glyphs are memory spent on nothing";
        // The last char sets the pivot and the width used to centre narrow text: a digit, so
        // numbers centre exactly.
        EXPECT_EQ(last, unsigned('0'));
        for (unsigned c = 0x20; c < 0x7F; ++c) EXPECT_TRUE(ids.count(c)) << "missing ASCII U+" << std::hex << c;
        glyphs[entry.file] = ids;
    }
    EXPECT_EQ(fonts, 12) << "the common fonts, and Chinese and Japanese own four each";

    // Each language's fonts, as its column names them, carry every character its texts use: the
    // regular and bold fonts all of them, the big font its two titles', the editor's font its words.
    const std::string sheet = fReadOrFail({"XML/config", "strings.xml"});
    pugi::xml_document strings;
    ASSERT_TRUE(strings.load_buffer(sheet.data(), sheet.size()));
    const size_t columns = KOR::KC_LOCMAN::fRow(&strings, "language_code").size();
    ASSERT_EQ(columns, 13u);
    for (int column = 2; column <= static_cast<int>(columns); ++column) {
        KOR::KC_LOCMAN table;
        table.fInit(&strings, 1, column);
        SCOPED_TRACE(table.fLookup("language_code"));
        for (const auto& entry : table.entries) {
            const bool big = entry->key == "store_name" || entry->key == "trophies_name";
            std::vector<std::string> uses = {"regular_font_fnt", "bold_font_fnt"};
            if (big) uses.push_back("big_font_fnt");
            if (entry->key.rfind("editor_", 0) == 0) uses.push_back("menu_font_fnt");
            if (entry->key.find("_font_") != std::string::npos || entry->key == "language_code") continue;
            for (const std::string& font : uses) {
                const std::string& file = table.fLookup(font);
                ASSERT_TRUE(glyphs.count(file)) << font << " names " << file;
                for (char16_t c : KOR::fToUtf16(entry->value))
                    if (c >= 0x20) EXPECT_TRUE(glyphs[file].count(c)) << file << " lacks U+" << std::hex << unsigned(c)
                                                                     << " of " << entry->key;
            }
        }
    }
}

// Cuts one cell from a sheet nine cells wide and returns its pixels as a string, so cells can be
// compared and kept in a set. With cells of 60 x 80, frame 13 is column 4 of row 1 and starts at
// (240, 80). The cell must lie inside the picture, as nothing here checks it.
std::string fFrameKey(const IMAGE& image, int frame, int cellWidth, int cellHeight) {
    std::string key;
    const int x0 = (frame % 9) * cellWidth, y0 = (frame / 9) * cellHeight;
    for (int y = y0; y < y0 + cellHeight; ++y)
        key.append(reinterpret_cast<const char*>(&image.rgba[(static_cast<size_t>(y) * image.width + x0) * 4]),
                   cellWidth * 4);
    return key;
}

TEST(ForgedResources, TileSetsFitTheBoardAndTellEveryTypeApart) {
    const std::string text = fReadOrFail({"data/tiles", "tiles.xml"});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_buffer(text.data(), text.size()));
    const pugi::xml_node tiles = doc.child("tiles"), layout = doc.child("layout");
    const int sizeX = tiles.attribute("sizeX").as_int(), sizeY = tiles.attribute("sizeY").as_int();
    const int layerX = tiles.attribute("layer_offsetX").as_int(), layerY = tiles.attribute("layer_offsetY").as_int();
    const int rows = layout.attribute("rows").as_int(), columns = layout.attribute("columns").as_int();
    ASSERT_GT(sizeX, 1);
    ASSERT_GT(sizeY, 1);

    // A 144-tile layout five levels high (15 x 8 tiles at its base) fits the grid, and the board area
    // stays clear of the bottom-corner slots and, with its raised levels, below the top bar.
    EXPECT_GE(columns, 15);
    EXPECT_GE(rows, 8);
    const int W = 1024, H = 768;
    const int originX = sizeX / 2 + sizeX * ((W / sizeX) / 2 - columns / 2) + 6;
    const int originY = sizeY / 2 + sizeY * ((H / sizeY) / 2 - rows / 2) - 13;
    EXPECT_GE(originX, 120);
    EXPECT_LE(originX + columns * sizeX, W - 120);
    EXPECT_GE(originY - 5 * layerY, 80);
    EXPECT_LE(originY + rows * sizeY, H - 80);

    std::set<std::string> names;
    for (pugi::xml_node set : tiles.children("set")) {
        const std::string name = set.attribute("name").as_string();
        SCOPED_TRACE("set " + name);
        names.insert(name);
        const IMAGE image = fDecode(fReadOrFail({"data/tiles", set.attribute("pic").as_string()}));
        ASSERT_GT(image.width, 0);
        ASSERT_EQ(image.width % 9, 0);
        ASSERT_EQ(image.height % 6, 0);
        const int cellWidth = image.width / 9, cellHeight = image.height / 6;
        // A body drawn centred reaches one layer offset up-right for its top face.
        EXPECT_GE(cellWidth, sizeX + 2 * layerX);
        EXPECT_GE(cellHeight, sizeY + 2 * layerY);
        std::set<std::string> faces;
        for (int frame = 0; frame < 46; ++frame) {
            const std::string key = fFrameKey(image, frame, cellWidth, cellHeight);
            bool drawn = false;
            for (size_t i = 3; i < key.size(); i += 4) drawn = drawn || key[i] != 0;
            EXPECT_TRUE(drawn) << "frame " << frame << " is empty";
            EXPECT_TRUE(faces.insert(key).second) << "frame " << frame << " repeats another";
        }
        // The shadow (and dark overlay) is translucent everywhere.
        const std::string shadow = fFrameKey(image, 45, cellWidth, cellHeight);
        for (size_t i = 3; i < shadow.size(); i += 4)
            ASSERT_LT(static_cast<unsigned char>(shadow[i]), 200) << "opaque shadow";
    }
    EXPECT_EQ(names, (std::set<std::string>{"1", "2", "3", "4"}));
}

// Every type's face of a set as the board shows it, in grey: on the normal body, one layer offset
// up-right of it, with Rec. 709 luma (0..1), seen a little out of focus (a Gaussian blur of one
// pixel, as by weak eyes or from a distance), so that only what is large enough to see counts.
std::vector<std::vector<float>> fGreyFaces(const std::string& setName) {
    const std::string text = fReadOrFail({"data/tiles", "tiles.xml"});
    pugi::xml_document doc;
    doc.load_buffer(text.data(), text.size());
    const pugi::xml_node tiles = doc.child("tiles");
    const int layerX = tiles.attribute("layer_offsetX").as_int(), layerY = tiles.attribute("layer_offsetY").as_int();
    const std::string picture = tiles.find_child_by_attribute("set", "name", setName.c_str()).attribute("pic").value();
    const IMAGE image = fDecode(fReadOrFail({"data/tiles", picture}));
    std::vector<std::vector<float>> faces;
    if (image.rgba.empty()) return faces;
    const int w = image.width / 9, h = image.height / 6;
    const auto channel = [&](int frame, int x, int y, int c) {
        return image.rgba[((static_cast<size_t>((frame / 9) * h + y)) * image.width + (frame % 9) * w + x) * 4 + c] /
               255.0f;
    };
    const int BODY = 42;
    constexpr float SIGMA = 1.0f;
    constexpr int REACH = 3;
    float kernel[2 * REACH + 1], sum = 0;
    for (int i = -REACH; i <= REACH; ++i) sum += kernel[i + REACH] = std::exp(-i * i / (2 * SIGMA * SIGMA));
    for (float& k : kernel) k /= sum;
    for (int type = 0; type < TILE_TYPES; ++type) {
        std::vector<float> grey(static_cast<size_t>(w) * h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                float rgb[3];
                for (int c = 0; c < 3; ++c) rgb[c] = channel(BODY, x, y, c) * channel(BODY, x, y, 3);
                const int fx = x - layerX, fy = y + layerY;
                if (fx >= 0 && fy < h) {
                    const float a = channel(type, fx, fy, 3);
                    for (int c = 0; c < 3; ++c) rgb[c] = rgb[c] * (1 - a) + channel(type, fx, fy, c) * a;
                }
                grey[y * w + x] = 0.2126f * rgb[0] + 0.7152f * rgb[1] + 0.0722f * rgb[2];
            }
        for (int pass = 0; pass < 2; ++pass) {  // across, then down
            std::vector<float> out(grey.size());
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x) {
                    float v = 0;
                    for (int i = -REACH; i <= REACH; ++i) {
                        const int sx = pass == 0 ? std::clamp(x + i, 0, w - 1) : x;
                        const int sy = pass == 1 ? std::clamp(y + i, 0, h - 1) : y;
                        v += kernel[i + REACH] * grey[sy * w + sx];
                    }
                    out[y * w + x] = v;
                }
            grey.swap(out);
        }
        faces.push_back(std::move(grey));
    }
    return faces;
}

// The marked set (style "4") serves players who cannot rely on colour. In grey, any two faces that
// do not pair differ clearly (by a fifth of the grey range) over at least the area of a label's
// stroke, and faces of two different groups over far more: their frames differ, not only a small
// letter or sign. (Of the other sets, the numbers set tells its dots from its bamboo only by the
// small sign under the rank, and the cards set its ranks only by the small corner index.)
TEST(ForgedResources, TheMarkedSetTellsApartInGreyWhatDoesNotPair) {
    constexpr float CLEAR_STEP = 0.2f;
    constexpr int STROKE_AREA = 24, FRAME_AREA = 250;
    const std::vector<std::vector<float>> faces = fGreyFaces("4");
    ASSERT_EQ(faces.size(), size_t(TILE_TYPES)) << "no set \"4\"";
    for (int a = 0; a < TILE_TYPES; ++a)
        for (int b = a + 1; b < TILE_TYPES; ++b) {
            if (typesMatch(a, b)) continue;
            int differing = 0;
            for (size_t i = 0; i < faces[a].size(); ++i)
                differing += std::fabs(faces[a][i] - faces[b][i]) >= CLEAR_STEP;
            const bool groups = fSuitOfType(a) != fSuitOfType(b);
            EXPECT_GE(differing, groups ? FRAME_AREA : STROKE_AREA)
                << "types " << a << " and " << b << (groups ? " (of two groups)" : "") << " look alike in grey";
        }
}

// Runs the forge; its exit code, with standard error in errorText.
int fRunForge(const fs::path& content, const fs::path& output, const std::string& extra, std::string& errorText) {
    const fs::path forge = BUILD / "tools/forge/forge";
    EXPECT_TRUE(fs::is_regular_file(forge)) << "no forge at " << forge;
    // Stands beside the output folder, not in it, so it does not show up when the output trees are
    // compared.
    const fs::path errors = output.string() + ".stderr";
    // Single quotes keep paths with spaces whole. The extra argument is pasted as it is, so the
    // caller must quote it.
    const std::string command = "'" + forge.string() + "' '" + content.string() + "' '" + output.string() + "' " +
                                extra + " > /dev/null 2> '" + errors.string() + "'";
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    std::stringstream text;
    text << in.rdbuf();
    errorText = text.str();
    // system returns a wait status that has to be unpacked. A run ended by a signal gives -1,
    // which no exit code can equal.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Keys are paths relative to the root, so trees under different roots can be compared. Only
// regular files are taken; an empty folder leaves no trace.
std::map<std::string, std::string> fTreeBytes(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& f : fs::recursive_directory_iterator(root)) {
        if (!f.is_regular_file()) continue;
        std::ifstream in(f.path(), std::ios::binary);
        std::stringstream bytes;
        bytes << in.rdbuf();
        files[fs::relative(f.path(), root).string()] = bytes.str();
    }
    return files;
}

class ForgeRun : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps test processes that run at the same time out of each other's
        // folders.
        scratch = fs::temp_directory_path() / ("forge-test-" + std::to_string(getpid()));
        // Clears what an interrupted earlier process with the same id may have left.
        fs::remove_all(scratch);
        fs::create_directories(scratch);
    }
    void TearDown() override { fs::remove_all(scratch); }
    fs::path scratch;
};

// The game's content plus one hand-made level file, which must land in the levels pack.
TEST_F(ForgeRun, SameInputsGiveSameBytes) {
    // A copy, because a level file is added to it and the source tree must stay as it is.
    const fs::path content = scratch / "content";
    fs::copy(SOURCE / "content", content, fs::copy_options::recursive);
    fs::create_directories(content / "levels");
    const std::string level = "<tiles><tile posx=\"2\" posy=\"2\" level=\"0\"/></tiles>\n";
    std::ofstream(content / "levels" / "pk9lv1.xml") << level;
    std::string errors;
    ASSERT_EQ(fRunForge(content, scratch / "one", "", errors), 0) << errors;
    ASSERT_EQ(fRunForge(content, scratch / "two", "", errors), 0) << errors;
    const auto one = fTreeBytes(scratch / "one"), two = fTreeBytes(scratch / "two");
    ASSERT_GT(one.size(), 2u);
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        // The sizes are equal, so finding each name of the first tree in the second proves that
        // the names match both ways.
        ASSERT_TRUE(two.count(name)) << name;
        // Compared as a plain truth value so that a failure prints the name and not the binary
        // content.
        EXPECT_TRUE(bytes == two.at(name)) << name << " differs between two runs";
    }
    EXPECT_TRUE(one.count("pack_keys.xml"));

    // Read back through the engine from the first run's folder.
    KOR::KC_RESOURCE res;
    res._sgResName = "pk9lv1.xml";
    res.location = "XML/levels";
    // This key comes from the build's own key file, so the scratch run must have packed the levels
    // with the same password.
    res._sgPass = fPackKeys().at("XML/levels");
    // A copy of the file system is pointed at the scratch folder, so the shared one goes on
    // serving the build's Resources.
    KOR::KC_FILE_SYSTEM files = *fFiles();
    files.resourcesFolder = (scratch / "one" / "Resources").string() + "/";
    ASSERT_EQ(files.fReadResource(&res), 1);
    EXPECT_EQ(std::string(static_cast<const char*>(res.content), res.size), level);
    // Freed through the same object that read the bytes.
    files.fFreeBytes(&res);
}

TEST_F(ForgeRun, FailsClearlyAndKeepsTheOldResources) {
    const fs::path output = scratch / "out";
    fs::create_directories(output / "Resources");
    // A marker for the previous good output: a failed run must leave it in place.
    std::ofstream(output / "Resources" / "keep.txt") << "old";
    const fs::path noKeys = scratch / "content-without-keys";
    fs::create_directories(noKeys);
    // One way to make the forge fail; message is the text that its standard error must contain.
    struct CASE {
        fs::path content;
        std::string extra, message;
    };
    // The first case has complete content but names a font folder that does not exist; the second
    // has an empty content folder and stops at the missing key file.
    const CASE cases[] = {
        {SOURCE / "content", "'" + (scratch / "no-fonts").string() + "'", "is missing (Debian package fonts-"},
        {noKeys, "", "pack_keys.xml"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.message);
        std::string errors;
        // Exactly 1, so a crash (-1 here) or a program that the shell could not start does not
        // pass as a clean refusal.
        EXPECT_EQ(fRunForge(c.content, output, c.extra, errors), 1);
        EXPECT_NE(errors.find(c.message), std::string::npos) << errors;
        EXPECT_NE(errors.find("forge: failed"), std::string::npos) << errors;
        EXPECT_TRUE(fs::exists(output / "Resources" / "keep.txt"));
    }
}

}  // namespace
