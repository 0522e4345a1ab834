#pragma once
// Text broken into lines that fit a width, for the screens that write words into a frame (the
// trophies' cards, the help pages): at blanks, line feeds counting as blanks, and between Chinese
// and Japanese characters where those scripts allow a line to end (never before closing punctuation
// or a small kana, nor after an opening bracket; a line feed between two of them joins them without
// a blank); a word wider than the width keeps a line of its own.
#include <string>

namespace KOR {
class KC_FONT;
}

// Lines no wider than width at the font's scale.
std::u16string fWrapWords(const KOR::KC_FONT& font, const std::u16string& text, float width, float scale = 1.0f);
// The same number of lines, as even as the words allow: no line longer than it must be.
std::u16string fWrapEvenly(const KOR::KC_FONT& font, const std::u16string& text, float width, float scale = 1.0f);
