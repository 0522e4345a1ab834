#pragma once
// Where each kind of resource lives in Resources/ (see LAYOUT.md). The game registers these packs;
// the forge places every file it makes into one of them.
namespace FORGE::LAYOUT {

// Password packs: ZIP archives at Resources/<name>.
inline constexpr const char* CONFIG = "XML/config";       // constants, tuning, strings, trophies, store, profile
inline constexpr const char* LEVELS = "XML/levels";       // pk<p>lv<l>.xml
inline constexpr const char* TILES = "data/tiles";        // tiles.xml and the tile-set pictures
inline constexpr const char* TROPHIES = "data/trophies";  // trophy pictures
inline constexpr const char* FONTS = "data/fonts";        // BMFont descriptions and pages
inline constexpr const char* BUTTONS = "data/btns";       // button strips
inline constexpr const char* SURFACES = "data/surfaces";  // panels, backgrounds, rooms, comics, options
inline constexpr const char* AUDIO = "data/audio";        // effects and music

// Every password pack; content/pack_keys.xml must give each a password.
inline constexpr const char* PASSWORD_PACKS[] = {CONFIG, LEVELS, TILES, TROPHIES, FONTS, BUTTONS, SURFACES, AUDIO};

// Folder packs.
inline constexpr const char* DATA = "data";                          // loose pictures the game finds by plain name
inline constexpr const char* EDITOR = "data/editor/";                // the level editor's pictures (qualified names)
inline constexpr const char* STORE_BUTTONS = "data/buttons/";        // store items, slots, check box, palette button
inline constexpr const char* STORE_LABELS = "data/buttons/labels/";  // the store items' labels

}  // namespace FORGE::LAYOUT
