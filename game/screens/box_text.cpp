#include "game/screens/box_text.h"

#include <vector>

#include "engine/core/utf.h"

namespace {

// A word too long for one line, cut into pieces that are: after a slash where there is one in
// reach, otherwise at the line's length. Counted in characters, not bytes.
std::vector<std::u16string> fPieces(const std::u16string& word) {
    std::vector<std::u16string> pieces;
    size_t start = 0;
    while (word.size() - start > MAHJONG_BOX_LINE) {
        size_t cut = word.rfind(u'/', start + MAHJONG_BOX_LINE - 1);
        cut = cut == std::u16string::npos || cut < start + MAHJONG_BOX_LINE / 3 ? start + MAHJONG_BOX_LINE : cut + 1;
        pieces.push_back(word.substr(start, cut - start));
        start = cut;
    }
    pieces.push_back(word.substr(start));
    return pieces;
}

}  // namespace

std::string fBoxLines(const std::string& text) {
    const std::u16string wide = KOR::fToUtf16(text);
    std::u16string out, line;
    size_t start = 0;
    while (start <= wide.size()) {
        size_t end = wide.find_first_of(u" \n", start);
        if (end == std::u16string::npos) end = wide.size();
        for (const std::u16string& word : fPieces(wide.substr(start, end - start))) {
            if (!line.empty() && line.size() + 1 + word.size() > MAHJONG_BOX_LINE) {
                out += line + u"\n";
                line.clear();
            }
            line += (line.empty() ? u"" : u" ") + word;
        }
        // A line break of the text itself ends the line.
        if (end < wide.size() && wide[end] == u'\n') {
            out += line + u"\n";
            line.clear();
        }
        start = end + 1;
    }
    return KOR::fToUtf8(out + line);
}
