/*
 * Converts text between UTF-16 and UTF-8. One direction is encoded here by hand, the other wraps
 * the platform routine with a buffer of sufficient size.
 */
#include "engine/gui/wide_text.h"

#include <vector>

#include "engine/platform/utf.h"

namespace KOR {

std::string fToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t code = text[i];
        if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            // Each half carries ten bits: D83D DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600. The
            // extra increment skips the low half just consumed.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (code >= 0xD800 && code <= 0xDFFF) {
            code = 0xFFFD;
        }
        if (code < 0x80) {
            out += char(code);
        } else if (code < 0x800) {
            out += char(0xC0 | (code >> 6));
            out += char(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            // Three bytes carry 4 + 6 + 6 bits: U+20AC becomes E2 82 AC.
            out += char(0xE0 | (code >> 12));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        } else {
            out += char(0xF0 | (code >> 18));
            out += char(0x80 | ((code >> 12) & 0x3F));
            out += char(0x80 | ((code >> 6) & 0x3F));
            out += char(0x80 | (code & 0x3F));
        }
    }
    return out;
}

std::u16string fToUtf16(std::string_view text) {
    // fUtf8ToUtf16 reads a terminated string and never writes more units than there are bytes.
    std::string terminated(text);
    // The extra unit keeps the buffer non-empty for empty text. A zero byte inside text ends the
    // conversion there.
    std::vector<char16_t> units(terminated.size() + 1);
    int count = fUtf8ToUtf16(terminated.c_str(), units.data(), static_cast<int>(units.size()));
    return std::u16string(units.data(), static_cast<size_t>(count));
}

}  // namespace KOR
