#include "game/screens/text_wrap.h"

#include <algorithm>

#include "engine/scene/font.h"

using KOR::KC_FONT;

namespace {

// Chinese and Japanese: ideographs, kana, their punctuation and the full-width forms.
bool fCjk(char16_t c) { return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFF00 && c <= 0xFFEF); }

// Where those scripts may end a line without a blank: beside any of their characters, except before
// what closes (punctuation, small kana, the long-vowel mark) and after what opens.
bool fBreakBetween(char16_t before, char16_t after) {
    static const std::u16string closing = u"、。，．：；！？）」』】〕〉》］｝〜ー…‥・ぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ";
    static const std::u16string opening = u"（「『【〔〈《［｛";
    if (!fCjk(before) && !fCjk(after)) return false;
    return closing.find(after) == std::u16string::npos && opening.find(before) == std::u16string::npos;
}

}  // namespace

std::u16string fWrapWords(const KC_FONT& font, const std::u16string& text, float width, float scale) {
    // The text in pieces a line may end between: words at blanks (and line feeds), and Chinese and
    // Japanese characters where those scripts allow; a piece after a blank is joined with one.
    std::u16string wrapped, line, word;
    bool spaced = false, nextSpaced = false;
    auto place = [&] {
        if (word.empty()) return;
        const std::u16string longer = line.empty() ? word : line + (spaced ? u" " : u"") + word;
        if (!line.empty() && font.fBlockWidthW(longer.c_str(), scale) > width) {
            wrapped += (wrapped.empty() ? u"" : u"\n") + line;
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    char16_t last = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u' ' || c == u'\n') {
            place();
            // A line feed between two Chinese or Japanese characters was only a place to break.
            const char16_t next = i + 1 < text.size() ? text[i + 1] : 0;
            if (c == u' ' || !(fCjk(last) && fCjk(next))) nextSpaced = true;
            continue;
        }
        if (!word.empty() && fBreakBetween(word.back(), c)) place();
        if (word.empty()) {
            spaced = nextSpaced;
            nextSpaced = false;
        }
        word += c;
        last = c;
    }
    place();
    if (!line.empty()) wrapped += (wrapped.empty() ? u"" : u"\n") + line;
    return wrapped;
}

std::u16string fWrapEvenly(const KC_FONT& font, const std::u16string& text, float width, float scale) {
    const std::u16string loose = fWrapWords(font, text, width, scale);
    const int lines = font.fLineCountW(loose.c_str());
    if (lines < 2) return loose;
    // The narrowest width that still gives as many lines: every line then ends as early as it can.
    float low = 0.0f, high = width;
    for (int step = 0; step < 16; ++step) {
        const float middle = (low + high) / 2.0f;
        if (font.fLineCountW(fWrapWords(font, text, middle, scale).c_str()) > lines)
            low = middle;
        else
            high = middle;
    }
    return fWrapWords(font, text, high, scale);
}
