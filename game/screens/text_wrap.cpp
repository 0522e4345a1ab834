#include "game/screens/text_wrap.h"

#include <algorithm>

#include "engine/scene/font.h"

using KOR::KC_FONT;

std::u16string fWrapWords(const KC_FONT& font, const std::u16string& text, float width, float scale) {
    std::u16string wrapped, line, word;
    auto place = [&] {
        if (word.empty()) return;
        const std::u16string longer = line.empty() ? word : line + u' ' + word;
        if (!line.empty() && font.fBlockWidthW(longer.c_str(), scale) > width) {
            wrapped += (wrapped.empty() ? u"" : u"\n") + line;
            line = word;
        } else {
            line = longer;
        }
        word.clear();
    };
    for (char16_t c : text) {
        if (c == u' ' || c == u'\n')
            place();
        else
            word += c;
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
