#include "engine/core/utf.h"

namespace KOR {

namespace {

bool fIsSurrogate(char32_t code) { return code >= 0xD800 && code <= 0xDFFF; }

char32_t fValid(char32_t code) { return fIsSurrogate(code) || code > 0x10FFFF ? REPLACEMENT_CHARACTER : code; }

// One character from UTF-16 units, or from 16-bit wchar_t units.
template <class UNIT>
char32_t fReadUtf16(std::basic_string_view<UNIT> text, size_t& at) {
    const char32_t unit = static_cast<char16_t>(text[at++]);
    if (!fIsSurrogate(unit)) return unit;
    if (unit <= 0xDBFF && at < text.size()) {
        const char32_t low = static_cast<char16_t>(text[at]);
        if (low >= 0xDC00 && low <= 0xDFFF) {
            ++at;
            return 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00);
        }
    }
    return REPLACEMENT_CHARACTER;
}

// The units of a valid code point; 1 or 2.
int fEncodeUtf16(char32_t code, char16_t units[2]) {
    if (code < 0x10000) {
        units[0] = static_cast<char16_t>(code);
        return 1;
    }
    code -= 0x10000;
    units[0] = static_cast<char16_t>(0xD800 + (code >> 10));
    units[1] = static_cast<char16_t>(0xDC00 + (code & 0x3FF));
    return 2;
}

void fAppendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out += static_cast<char>(code);
        return;
    }
    const int extra = code < 0x800 ? 1 : code < 0x10000 ? 2 : 3;
    static constexpr unsigned char LEAD[4] = {0x00, 0xC0, 0xE0, 0xF0};
    out += static_cast<char>(LEAD[extra] | (code >> (6 * extra)));
    for (int shift = 6 * (extra - 1); shift >= 0; shift -= 6) out += static_cast<char>(0x80 | ((code >> shift) & 0x3F));
}

// Characters from read(at) until size, each written whole or not at all.
template <class READ>
int fFill(size_t size, READ read, char16_t* out, int capacity) {
    int written = 0;
    for (size_t at = 0; at < size;) {
        char16_t units[2];
        const int count = fEncodeUtf16(read(at), units);
        if (written + count > capacity) break;
        for (int i = 0; i < count; ++i) out[written++] = units[i];
    }
    return written;
}

}  // namespace

char32_t fReadUtf8(std::string_view text, size_t& at) {
    const unsigned char lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) return lead;
    // How many continuation bytes the lead byte asks for, and the range the first of them must lie
    // in: the narrowed ranges after E0, ED, F0 and F4 are what rules out overlong forms, encoded
    // surrogates and code points above U+10FFFF.
    int count;
    char32_t code;
    unsigned char low = 0x80, high = 0xBF;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        code = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        code = lead & 0x0F;
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        code = lead & 0x07;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
    } else {
        // A continuation byte on its own, C0 or C1 (which only start overlong forms), or F5 to FF.
        return REPLACEMENT_CHARACTER;
    }
    for (int i = 0; i < count; ++i, low = 0x80, high = 0xBF) {
        if (at >= text.size()) return REPLACEMENT_CHARACTER;
        const unsigned char next = static_cast<unsigned char>(text[at]);
        if (next < low || next > high) return REPLACEMENT_CHARACTER;
        code = (code << 6) | (next & 0x3F);
        ++at;
    }
    return code;
}

std::string fToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) fAppendUtf8(out, fReadUtf16(text, at));
    return out;
}

std::u16string fToUtf16(std::string_view text) {
    std::u16string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        char16_t units[2];
        out.append(units, static_cast<size_t>(fEncodeUtf16(fReadUtf8(text, at), units)));
    }
    return out;
}

std::u32string fToCodePoints(std::string_view text) {
    std::u32string out;
    out.reserve(text.size());
    for (size_t at = 0; at < text.size();) out += fReadUtf8(text, at);
    return out;
}

int fUtf8ToUtf16(std::string_view text, char16_t* out, int capacity) {
    const auto read = [text](size_t& at) { return fReadUtf8(text, at); };
    return fFill(text.size(), read, out, capacity);
}

int fWideToUtf16(std::wstring_view text, char16_t* out, int capacity) {
    const auto read = [text](size_t& at) {
        if constexpr (sizeof(wchar_t) == 2)
            return fReadUtf16(text, at);
        else
            return fValid(static_cast<char32_t>(text[at++]));
    };
    return fFill(text.size(), read, out, capacity);
}

}  // namespace KOR
