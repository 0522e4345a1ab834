/*
 * Decodes one UTF-8 sequence per pass, from its lead byte through its continuation bytes to a code
 * point, and writes that as one or two UTF-16 units until the text ends or a character does not
 * fit.
 */
#include "engine/platform/utf.h"

namespace KOR {

int fUtf8ToUtf16(const char* text, char16_t* out, int capacity) {
    const auto* p = reinterpret_cast<const unsigned char*>(text);
    int written = 0;
    while (*p) {
        unsigned c = *p;
        int extra = c < 0x80 ? 0 : (c >> 5) == 6 ? 1 : (c >> 4) == 14 ? 2 : (c >> 3) == 30 ? 3 : -1;
        if (extra < 0) {
            ++p;
            continue;
        }
        char32_t code = extra == 0 ? c : extra == 1 ? (c & 0x1F) : extra == 2 ? (c & 0x0F) : (c & 0x07);
        bool valid = true;
        for (int i = 1; i <= extra; ++i) {
            if ((p[i] & 0xC0) != 0x80) {
                valid = false;
                // Resume at the byte that broke the sequence, as it may start a character; a NUL
                // here still ends the text.
                extra = i - 1;
                break;
            }
            code = (code << 6) | (p[i] & 0x3F);
        }
        p += extra + 1;
        if (!valid || code > 0x10FFFF) continue;
        if (code >= 0x10000) {
            if (written + 2 > capacity) break;
            // U+1F600 leaves 0xF600, which becomes the pair 0xD83D, 0xDE00.
            code -= 0x10000;
            out[written++] = char16_t(0xD800 + (code >> 10));
            out[written++] = char16_t(0xDC00 + (code & 0x3FF));
        } else {
            if (written + 1 > capacity) break;
            out[written++] = char16_t(code);
        }
    }
    return written;
}

}  // namespace KOR
