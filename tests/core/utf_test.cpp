// The UTF-8 and UTF-16 conversions: every ill-formed sequence becomes U+FFFD, one for each maximal
// ill-formed subpart (Unicode's recommended practice), and valid text of every length, astral
// characters included, goes through both ways unchanged.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/utf.h"

using namespace KOR;

namespace {

// Shows bytes or units in hexadecimal, so that a failing case says what came out.
template <class CHAR>
std::string fHex(std::basic_string_view<CHAR> text) {
    std::string out;
    // The widest cell is four digits, a space and the terminator, six characters in all.
    char cell[8];
    for (CHAR c : text) {
        // Going through the unsigned type of the same width prevents sign extension: where char is
        // signed, byte C3 would otherwise print as FFFFFFC3.
        std::snprintf(cell, sizeof cell, sizeof(CHAR) == 1 ? "%02X " : "%04X ",
                      static_cast<unsigned>(static_cast<std::make_unsigned_t<CHAR>>(c)));
        out += cell;
    }
    return out;
}

// The UTF-16 form through the code points and the C library's wide text (UTF-32 here): the
// decoder's other outputs must agree with its UTF-16 one.
std::u16string fThroughCodePoints(const std::string& bytes) {
    const std::u32string points = fToCodePoints(bytes);
    // A code point needs at most two units, so this is the worst case. The extra one keeps the
    // buffer from being empty: no points give a size of 1, one astral point gives 3.
    std::vector<char16_t> units(2 * points.size() + 1);
    const int count =
        fWideToUtf16(std::wstring(points.begin(), points.end()), units.data(), static_cast<int>(units.size()));
    // Built from the returned count, so the result does not depend on a terminator.
    return std::u16string(units.data(), static_cast<size_t>(count));
}

// Each case runs in the directions its flag names. Ill-formed input goes one way only, because the
// replacement cannot lead back to it: a decoded C3 becomes U+FFFD, which encodes as EF BF BD.
TEST(Utf, EachFormConvertsAsUnicodeRecommends) {
    // The values are bits: BOTH is 1 | 2, so it passes both tests in the loop.
    enum WAYS { DECODES = 1, ENCODES = 2, BOTH = 3 };
    struct CASE {
        WAYS ways;  // bytes decode to text, text encodes to bytes, or both
        const char* what;
        // Filled from a literal, so a zero byte would end the case early. A hex escape also
        // swallows any hex digit that follows it, so a digit or a letter from a to f must not come
        // straight after one.
        std::string bytes;
        std::u16string text;
    };
    // The number of replacements depends on how far a sequence could still have been valid. E2 82
    // is a good start cut short and gives one U+FFFD. In E0 80 AF, 80 may not follow E0, so the
    // three bytes fail separately and give three. In the standard's example F1 80 80, E1 80 and C2
    // give one each.
    const CASE cases[] = {
        // Ill-formed UTF-8.
        {DECODES, "overlong NUL", "A\xC0\x80Z", u"A\uFFFD\uFFFDZ"},
        {DECODES, "overlong two-byte form", "\xC1\xBF", u"\uFFFD\uFFFD"},
        {DECODES, "overlong three-byte slash", "\xE0\x80\xAF", u"\uFFFD\uFFFD\uFFFD"},
        {DECODES, "overlong three-byte U+07FF", "\xE0\x9F\xBF", u"\uFFFD\uFFFD\uFFFD"},
        {DECODES, "overlong four-byte slash", "\xF0\x80\x80\xAF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "overlong four-byte U+FFFF", "\xF0\x8F\xBF\xBF", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "encoded high surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {DECODES, "encoded low surrogate", "\xED\xBF\xBF", u"\uFFFD\uFFFD\uFFFD"},
        {DECODES, "encoded surrogate pair (CESU-8)", "\xED\xA0\xBD\xED\xB2\xA9",
         u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "U+110000", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "lead byte F5", "\xF5\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "five-byte form", "\xF8\x88\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "six-byte form", "\xFC\x84\x80\x80\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
        {DECODES, "bytes FE and FF", "a\xFE\xFFz", u"a\uFFFD\uFFFDz"},
        {DECODES, "stray continuation bytes", "\x80x\xBF\x80", u"\uFFFDx\uFFFD\uFFFD"},
        {DECODES, "two-byte form cut at the end", "ok\xC3", u"ok\uFFFD"},
        {DECODES, "three-byte form cut at the end", "\xE2\x82", u"\uFFFD"},
        {DECODES, "four-byte form cut at the end", "\xF0\x9F\x80", u"\uFFFD"},
        {DECODES, "cut forms followed by ASCII", "\xE2\x82-\xF0\x9F.", u"\uFFFD-\uFFFD."},
        {DECODES, "cut form followed by a lead byte", "\xE2\xC3\xA9", u"\uFFFD\u00E9"},
        {DECODES, "a hand-edited name", "Broken \xC3 utf \xFF\xFE eight", u"Broken \uFFFD utf \uFFFD\uFFFD eight"},
        // Unicode's own example of maximal subparts (chapter 3, table 3-8).
        {DECODES, "the standard's example", "\x61\xF1\x80\x80\xE1\x80\xC2\x62\x80\x63\x80\xBF\x64",
         u"a\uFFFD\uFFFD\uFFFDb\uFFFDc\uFFFD\uFFFDd"},
        // Unpaired UTF-16 surrogates.
        {ENCODES, "high surrogate at the end", "a\xEF\xBF\xBD", u"a\xD83C"},
        {ENCODES, "low surrogate alone", "\xEF\xBF\xBD!", u"\xDC04!"},
        {ENCODES, "high surrogate before a letter", "\xEF\xBF\xBDx", u"\xD83Cx"},
        {ENCODES, "pair in the wrong order", "\xEF\xBF\xBD\xEF\xBF\xBD", u"\xDC04\xD83C"},
        {ENCODES, "two highs, then a low", "\xEF\xBF\xBD\xF0\x9F\x80\x84", u"\xD83C\xD83C\xDC04"},
        // Valid text.
        {BOTH, "empty", "", u""},
        {BOTH, "ASCII", "Amberfall 0123 ~", u"Amberfall 0123 ~"},
        {BOTH, "Cyrillic", "Жёлтый чай", u"Жёлтый чай"},
        {BOTH, "CJK", "麻將", u"麻將"},
        {BOTH, "mahjong tile (astral)", "\xF0\x9F\x80\x84", u"\xD83C\xDC04"},
        {BOTH, "musical symbol between punctuation", "(\xF0\x9D\x84\x9E)", u"(\xD834\xDD1E)"},
        {BOTH, "the replacement character itself", "\xEF\xBF\xBD", u"\uFFFD"},
        {BOTH, "first and last of every length",
         "\xC2\x80\xDF\xBF\xE0\xA0\x80\xED\x9F\xBF\xEE\x80\x80\xEF\xBF\xBF\xF0\x90\x80\x80\xF4\x8F\xBF\xBF",
         u"\u0080\u07FF\u0800\uD7FF\uE000\uFFFF\xD800\xDC00\xDBFF\xDFFF"},
    };
    for (const CASE& c : cases) {
        // Adds the case's name to any failure below, since all the cases share the same few lines.
        SCOPED_TRACE(c.what);
        if (c.ways & DECODES) {
            // The bytes are decoded by two routes, straight to UTF-16 and by way of code points,
            // and both must give the same units.
            EXPECT_EQ(fToUtf16(c.bytes), c.text) << fHex<char16_t>(fToUtf16(c.bytes));
            EXPECT_EQ(fThroughCodePoints(c.bytes), c.text) << fHex<char16_t>(fThroughCodePoints(c.bytes));
        }
        // A surrogate without its partner encodes as EF BF BD. In D83C D83C DC04 the first high is
        // replaced, while the second pairs with the low and becomes F0 9F 80 84.
        if (c.ways & ENCODES) { EXPECT_EQ(fToUtf8(c.text), c.bytes) << fHex<char>(fToUtf8(c.text)); }
    }
    // Six bytes make three code points: one letter, one four-byte tile and one replacement for the
    // lone C0. In UTF-16 the tile alone would take two units.
    EXPECT_EQ(fToCodePoints("a\xF0\x9F\x80\x84\xC0"), (std::u32string{U'a', 0x1F004, 0xFFFD})) << "one per character";
}

TEST(Utf, BoundedConversionsNeverSplitAPair) {
    struct CASE {
        const char* what;
        std::string bytes;
        // Counted in UTF-16 units, not characters or bytes. It must not exceed 6, the size of the
        // buffer in the loop.
        int capacity;
        std::u16string units;
    };
    // In the second case three letters and one pair use five units; the last pair needs two and
    // only one is left, so the count is 5 and the sixth unit stays unused. With two letters both
    // pairs fit exactly.
    const CASE cases[] = {
        {"two pairs after two letters fill six units", "ab\xF0\x9F\x80\x84\xF0\x9F\x80\x84", 6,
         u"ab\xD83C\xDC04\xD83C\xDC04"},
        {"a pair that would not fit is left out whole", "abc\xF0\x9F\x80\x84\xF0\x9F\x80\x84", 6, u"abc\xD83C\xDC04"},
        {"a pair never fits one unit", "\xF0\x9F\x80\x84", 1, u""},
        {"replacements take one unit each", "\xC0\x80x", 6, u"\uFFFD\uFFFDx"},
        {"text is cut at the capacity", "1234567", 6, u"123456"},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.what);
        char16_t out[6] = {};
        const int count = fUtf8ToUtf16(c.bytes.c_str(), out, c.capacity);
        // Only the returned count marks the end here: when six units fill the buffer, no room is
        // left for a terminator.
        EXPECT_EQ(std::u16string(out, static_cast<size_t>(count)), c.units)
            << fHex(std::u16string_view(out, static_cast<size_t>(count)));
    }
    // Wide text that is no character: a surrogate value and one past U+10FFFF.
    const wchar_t bad[] = {static_cast<wchar_t>(0xD800), L'x', static_cast<wchar_t>(0x110000), 0};
    char16_t out[6] = {};
    // The surrogate and the value past the range each become one U+FFFD, and the x between them
    // survives. This relies on a 32-bit wchar_t: in 16 bits 0x110000 would turn into 0 and end the
    // text.
    EXPECT_EQ(std::u16string(out, static_cast<size_t>(fWideToUtf16(bad, out, 6))), u"\uFFFDx\uFFFD");
    // The letter takes the first of two units and the tile needs two more, so the conversion stops
    // at 1 instead of writing half a pair.
    EXPECT_EQ(fWideToUtf16(L"a\U0001F004", out, 2), 1) << "the pair does not fit after the letter";
}

}  // namespace
