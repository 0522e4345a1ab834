#pragma once
// The one conversion between UTF-8 (files, the log, typed text from the platform), UTF-16 (the
// widgets' and fonts' text) and code points (the forge's glyph checks). Pure code without the
// platform layer, built as a library of its own (kor_utf) so that the forge links it too.
//
// Strict: every ill-formed piece becomes U+FFFD, one for each maximal ill-formed subpart as Unicode
// recommends (a stray continuation byte, a sequence cut short, an overlong form such as C0 80, an
// encoded surrogate, a code point above U+10FFFF, an unpaired UTF-16 surrogate). Nothing else is
// lost around the damage, and the mark shows where it was.
#include <string>
#include <string_view>

namespace KOR {

constexpr char32_t REPLACEMENT_CHARACTER = 0xFFFD;

// The character that starts at text[at] (at < text.size()); at moves past it, or past only the
// ill-formed subpart when U+FFFD is returned, so that the next read starts at the offending byte.
char32_t fReadUtf8(std::string_view text, size_t& at);

std::string fToUtf8(std::u16string_view text);
std::u16string fToUtf16(std::string_view text);
std::u32string fToCodePoints(std::string_view text);

// Into a fixed buffer of capacity units: stops before the first character that does not fit
// whole (a surrogate pair is never split). Returns the number of units written, without a
// terminator. Text ends at its first NUL when given as a C string.
int fUtf8ToUtf16(std::string_view text, char16_t* out, int capacity);
// The same from the C library's wide text (UTF-32 where wchar_t has 32 bits, UTF-16 where 16).
int fWideToUtf16(std::wstring_view text, char16_t* out, int capacity);

}  // namespace KOR
