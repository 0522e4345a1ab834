/*
 * Turns string-table keys into drawn text and measures text before it is drawn. The constructor
 * loads the table first, because the table names the font's page and description, and then hangs
 * the font under a scaling transform. Wrapping, fitting and centring all measure through fWidth,
 * so their results hold only for the scale they were given, and the drawing call must use the same
 * one.
 */
#include "game/editor/editor_text.h"

#include <pugixml.hpp>

#include "engine/core/globals.h"
#include "engine/core/utf.h"
#include "engine/render/render.h"
#include "engine/resources/resource_loader.h"
#include "engine/scene/font.h"
#include "engine/scene/sprite.h"
#include "game/play/consts.h"

using namespace KOR;

namespace {

constexpr int FONT_BUFFER = 600;
constexpr int TRACKING = -8;  // the menu font's letters sit this much closer than drawn

}  // namespace

MAHJONG_EDITOR_TEXT::MAHJONG_EDITOR_TEXT(KC_TEXTURE* plate)
    : font(std::make_unique<KC_FONT>()), _plate(std::make_unique<KC_SPRITE>(plate)) {
    // Without a loader the table is not initialised and _page stays null, which the destructor
    // checks before it gives the page back.
    if (gLoader) {
        const pugi::xml_document* table = gLoader->fLoadXml("strings.xml");
        strings.fInit(table, 1, fGetConsts()->lang);
        gLoader->fUnscribeXml(table);
        _page = gLoader->fSubscribeImage(strings.fLookup("menu_font_png").c_str());
        const pugi::xml_document* description = gLoader->fLoadXml(strings.fLookup("menu_font_fnt"));
        font->fInitFromDocument(description, _page, FONT_BUFFER);
        gLoader->fUnscribeXml(description);
    }
    font->fSetTracking(font->tracking + TRACKING);
    // The glyphs' top left lands on the pen: lines are placed by their top.
    _node.parent = &_scale;
    font->fSetNode(&_node);
    _plate->fSetPivot(1);
}

MAHJONG_EDITOR_TEXT::~MAHJONG_EDITOR_TEXT() {
    // The device's stand-in for a missing page is nobody's subscription.
    if (gLoader && _page && !(gRender && _page == gRender->defaultTexture)) gLoader->fUnscribeImage(_page);
}

const std::string& MAHJONG_EDITOR_TEXT::fText(const std::string& key) const { return strings.fLookup(key); }

float MAHJONG_EDITOR_TEXT::fLine(float scale) const { return static_cast<float>(font->lineHeight) * scale; }

float MAHJONG_EDITOR_TEXT::fWidth(const std::string& text, float scale) const {
    return font->fBlockWidthW(fToUtf16(text).c_str(), scale);
}

// The transform scales positions as well as glyphs, so the pen is divided by the scale first: x
// 300 at scale 0.6 becomes 500, which the transform brings back to 300.
void MAHJONG_EDITOR_TEXT::fDraw(float x, float y, const std::string& text, uint32_t colour, float scale) {
    _scale.fSetScale(scale, scale);
    font->fSetColor(colour);
    font->fSetAlignment(1);
    font->fDrawTextW(x / scale, y / scale, fToUtf16(text).c_str());
}

void MAHJONG_EDITOR_TEXT::fDrawCentred(float x, float y, const std::string& text, uint32_t colour, float scale) {
    fDraw(x - fWidth(text, scale) / 2.0f, y, text, colour, scale);
}

std::vector<std::string> MAHJONG_EDITOR_TEXT::fWrap(const std::string& text, float width, float scale) const {
    std::vector<std::string> lines;
    size_t start = 0;
    // The bound includes text.size(), so an empty text gives one empty line and a text ending in a
    // line feed gives a last empty one.
    while (start <= text.size()) {
        const size_t feed = text.find('\n', start);
        std::string rest = text.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
        // Break where the line outgrows the width: at the last blank that fits, else after the last
        // slash that fits, else (one long word) where it overflows.
        while (fWidth(rest, scale) > width) {
            size_t cut = 0;
            // cut is where the next line starts. A blank that fits replaces any earlier break, a
            // slash replaces only another slash: "ab cd/ef" with room for "ab cd/" breaks at the
            // blank.
            for (size_t i = 1; i < rest.size(); ++i) {
                const bool blank = rest[i] == ' ', slash = rest[i - 1] == '/';
                if (!blank && !slash) continue;
                if (fWidth(rest.substr(0, i), scale) > width) break;
                if (blank || cut == 0 || rest[cut] != ' ') cut = i;
            }
            if (cut == 0) {
                cut = rest.size() - 1;
                while (cut > 1 && fWidth(rest.substr(0, cut), scale) > width) --cut;
                // Not inside a UTF-8 letter.
                while (cut > 1 && (static_cast<unsigned char>(rest[cut]) & 0xC0) == 0x80) --cut;
            }
            lines.push_back(rest.substr(0, cut));
            // The blank at the break is dropped, while a slash stays at the end of the line above.
            rest = rest.substr(rest[cut] == ' ' ? cut + 1 : cut);
        }
        lines.push_back(rest);
        if (feed == std::string::npos) break;
        start = feed + 1;
    }
    return lines;
}

std::string MAHJONG_EDITOR_TEXT::fFit(const std::string& text, float width, float scale) const {
    if (fWidth(text, scale) <= width) return text;
    const std::u16string wide = fToUtf16(text);
    // The most letters kept, as many from the end as from the start.
    for (size_t kept = wide.size(); kept-- > 0;) {
        // An odd count gives its extra letter to the end: "abcdef" with 5 kept becomes "ab…def".
        const size_t head = kept / 2, tail = kept - head;
        const std::string cut =
            fToUtf8(wide.substr(0, head)) + "\u2026" + fToUtf8(wide.substr(wide.size() - tail, tail));
        if (fWidth(cut, scale) <= width) return cut;
    }
    return "\u2026";
}

void MAHJONG_EDITOR_TEXT::fPlate(float x, float y, float w, float h, uint32_t fill, uint32_t border) {
    // The border is a full rectangle, and the fill then covers all but a rim 1.5 wide, so w and h
    // shrink by 3.
    if (border) {
        _plate->fSetSize(w, h);
        _plate->fSetColor(border);
        _plate->fDrawAt(x, y);
        x += 1.5f;
        y += 1.5f;
        w -= 3.0f;
        h -= 3.0f;
    }
    _plate->fSetSize(w, h);
    _plate->fSetColor(fill);
    _plate->fDrawAt(x, y);
}
