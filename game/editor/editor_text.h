#pragma once
// How the level editor writes: its words from the string table in the player's language, the
// menu font at a smaller scale for labels, notices and the report, lines wrapped to a width (at
// blanks, and inside a long path after its slashes), and solid plates with a border behind them.
// Owns its font (sharing the menu's page picture) and the table; the plate picture is the caller's.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/gui/locman.h"
#include "engine/math/transform.h"

namespace KOR {
class KC_FONT;
class KC_SPRITE;
struct KC_TEXTURE;
}  // namespace KOR

class MAHJONG_EDITOR_TEXT {
public:
    static constexpr float LABEL = 0.6f;   // labels and lines
    static constexpr float NOTICE = 0.7f;  // the notice of a save, a load or a refusal, and titles

    // plate: a white picture stretched under plates. The menu font of the language shown (the
    // string table's menu_font_fnt and menu_font_png) is the text's own.
    explicit MAHJONG_EDITOR_TEXT(KOR::KC_TEXTURE* plate);
    ~MAHJONG_EDITOR_TEXT();
    MAHJONG_EDITOR_TEXT(const MAHJONG_EDITOR_TEXT&) = delete;
    MAHJONG_EDITOR_TEXT& operator=(const MAHJONG_EDITOR_TEXT&) = delete;

    // The text of key in the player's language (UTF-8).
    const std::string& fText(const std::string& key) const;
    float fLine(float scale = LABEL) const;
    float fWidth(const std::string& text, float scale = LABEL) const;
    // One line with its top left at (x, y).
    void fDraw(float x, float y, const std::string& text, uint32_t colour, float scale = LABEL);
    // The same centred on x.
    void fDrawCentred(float x, float y, const std::string& text, uint32_t colour, float scale = LABEL);
    // The text's lines (line feeds kept) broken so that none is wider than width where a blank, or
    // a slash of a path, allows it.
    std::vector<std::string> fWrap(const std::string& text, float width, float scale = LABEL) const;
    // The text itself when it fits width, else its start and end round a "…" in its middle.
    std::string fFit(const std::string& text, float width, float scale = LABEL) const;
    // A solid rectangle with a border of one colour (border 0: none).
    void fPlate(float x, float y, float w, float h, uint32_t fill, uint32_t border = 0);

    KOR::KC_LOCMAN strings;
    std::unique_ptr<KOR::KC_FONT> font;

private:
    std::unique_ptr<KOR::KC_SPRITE> _plate;
    KOR::KC_TEXTURE* _page = nullptr;  // the font's page, subscribed here
    KOR::KC_TRANSFORM _scale, _node;  // the glyphs hang under the scale
};
