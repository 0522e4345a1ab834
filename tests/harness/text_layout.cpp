#include "tests/harness/text_layout.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/utf.h"
#include "engine/scene/font.h"

namespace KOR {

namespace {

// Glyph pictures carry a pixel of soft edge; a text may touch its box by that much.
constexpr float TOLERANCE = 1.5f;

bool fHolds(const KC_DRAW_BOX& outer, float x, float y) {
    return x >= outer.x0 && x <= outer.x1 && y >= outer.y0 && y <= outer.y1;
}

bool fInside(const KC_DRAW_BOX& inner, const KC_DRAW_BOX& outer) {
    return inner.x0 >= outer.x0 - TOLERANCE && inner.y0 >= outer.y0 - TOLERANCE && inner.x1 <= outer.x1 + TOLERANCE &&
           inner.y1 <= outer.y1 + TOLERANCE;
}

float fArea(const KC_DRAW_BOX& b) { return (b.x1 - b.x0) * (b.y1 - b.y0); }

}  // namespace

std::string fBoxText(const KC_DRAW_BOX& box) {
    char text[96];
    std::snprintf(text, sizeof text, "(%.0f, %.0f)-(%.0f, %.0f)", box.x0, box.y0, box.x1, box.y1);
    return text;
}

KC_TEXT_LAYOUT::~KC_TEXT_LAYOUT() { fStop(); }

void KC_TEXT_LAYOUT::fStart(float windowWidth, float windowHeight) {
    _windowWidth = windowWidth;
    _windowHeight = windowHeight;
    _texts.clear();
    _quads.clear();
    _boxes.clear();
    _open = _glyphNext = false;
    _drawn = 0;
    gDrawProbe = this;
}

void KC_TEXT_LAYOUT::fStop() {
    if (gDrawProbe == this) gDrawProbe = nullptr;
}

void KC_TEXT_LAYOUT::fBox(const std::string& name, const KC_DRAW_BOX& box) { _boxes.push_back({name, box}); }

int KC_TEXT_LAYOUT::fPictureBoxes(const std::string& name, const KC_TEXTURE* texture, float inset) {
    int found = 0;
    for (const QUAD& q : _quads)
        if (q.texture == texture && q.alpha > 0) {
            _boxes.push_back({name, {q.box.x0 + inset, q.box.y0 + inset, q.box.x1 - inset, q.box.y1 - inset}, q.order});
            ++found;
        }
    return found;
}

std::vector<const KC_TEXT_LAYOUT::TEXT*> KC_TEXT_LAYOUT::fFind(const std::string& part) const {
    std::vector<const TEXT*> found;
    for (const TEXT& t : _texts)
        if (fToUtf8(t.text).find(part) != std::string::npos) found.push_back(&t);
    return found;
}

void KC_TEXT_LAYOUT::fQuad(const KC_TEXTURE* texture, const KC_DRAW_BOX& box, int alpha) {
    if (_glyphNext && _open) {
        _glyphNext = false;
        // An invisible glyph (a text faded out) is no text on the screen.
        if (alpha == 0) return;
        TEXT& t = _texts.back();
        t.box = t.glyphs.empty() ? box
                                 : KC_DRAW_BOX{std::min(t.box.x0, box.x0), std::min(t.box.y0, box.y0),
                                               std::max(t.box.x1, box.x1), std::max(t.box.y1, box.y1)};
        t.glyphs.push_back(box);
        return;
    }
    _quads.push_back({texture, box, alpha, ++_drawn});
}

void KC_TEXT_LAYOUT::fTextBegin(const KC_FONT& font, const char16_t* text, float x, float y) {
    TEXT t;
    t.text = text ? text : u"";
    t.x = x;
    t.y = y;
    t.font = &font;
    t.order = ++_drawn;
    _texts.push_back(std::move(t));
    _open = true;
}

void KC_TEXT_LAYOUT::fGlyph(int) { _glyphNext = true; }

void KC_TEXT_LAYOUT::fTextEnd() {
    _open = _glyphNext = false;
    // A text of blanks or of glyphs all faded out shows nothing to check.
    if (!_texts.empty() && _texts.back().glyphs.empty()) _texts.pop_back();
}

bool KC_TEXT_LAYOUT::fHidden(const TEXT& text) const {
    // The black mask behind an overlay covers the window: it is drawn as one quad past every edge.
    for (const QUAD& q : _quads)
        if (q.order > text.order && q.alpha == 255 && q.box.x0 <= 0.5f && q.box.y0 <= 0.5f &&
            q.box.x1 >= _windowWidth - 0.5f && q.box.y1 >= _windowHeight - 0.5f)
            return true;
    return false;
}

std::vector<std::string> KC_TEXT_LAYOUT::fProblems() const {
    std::vector<std::string> problems;
    const KC_DRAW_BOX window{0.0f, 0.0f, _windowWidth, _windowHeight};
    for (const TEXT& t : _texts) {
        // A text wholly outside the window (a panel parked off the screen) is not on it.
        const bool onScreen = t.box.x1 > 0.0f && t.box.x0 < _windowWidth && t.box.y1 > 0.0f && t.box.y0 < _windowHeight;
        if (fHidden(t) || !onScreen) continue;
        const std::string name = "\"" + fToUtf8(t.text) + "\" at " + fBoxText(t.box);
        // A character its font has no glyph for is drawn as nothing: a word with a hole in it.
        for (char16_t c : t.text) {
            if (c == u'\n' || !t.font || t.font->fFindGlyph(c)) continue;
            char code[8];
            std::snprintf(code, sizeof code, "%04X", static_cast<unsigned>(c));
            problems.push_back(name + " shows nothing for U+" + code + ", which its font lacks");
            break;
        }
        if (!fInside(t.box, window)) problems.push_back(name + " is cut off by the window");
        const float midX = (t.box.x0 + t.box.x1) / 2.0f, midY = (t.box.y0 + t.box.y1) / 2.0f;
        const BOX* home = nullptr;
        for (const BOX& b : _boxes) {
            if (b.order > t.order || !(fHolds(b.box, t.x, t.y) || fHolds(b.box, midX, midY))) continue;
            if (!home || b.order > home->order || (b.order == home->order && fArea(b.box) < fArea(home->box)))
                home = &b;
        }
        if (!home) {
            problems.push_back(name + " lies in no box");
            continue;
        }
        for (const KC_DRAW_BOX& g : t.glyphs)
            if (!fInside(g, home->box)) {
                problems.push_back(name + " leaves its box " + home->name + " " + fBoxText(home->box));
                break;
            }
    }
    return problems;
}

}  // namespace KOR
