// The UTF-8 and UTF-16 conversions, on any bytes read both as UTF-8 and as UTF-16 units. What one
// conversion gives is well formed, so it goes through again unchanged, and the bounded and code-point
// forms agree with the string form.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "engine/core/utf.h"

namespace {

void fCheck(bool holds) {
    if (!holds) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::u16string text = KOR::fToUtf16(bytes);
    const std::string again = KOR::fToUtf8(text);
    fCheck(KOR::fToUtf16(again) == text);
    fCheck(KOR::fToUtf8(KOR::fToUtf16(again)) == again);

    // The code points are the characters of the UTF-16 form: one unit each, or a pair above U+FFFF.
    size_t units = 0;
    for (char32_t c : KOR::fToCodePoints(bytes)) units += c > 0xFFFF ? 2 : 1;
    fCheck(units == text.size());

    // A bounded conversion is the start of the whole one, short by less than one character.
    char16_t typed[6];
    const int count = KOR::fUtf8ToUtf16(bytes, typed, 6);
    fCheck(count >= 0 && count <= 6 && text.compare(0, static_cast<size_t>(count), typed, count) == 0);
    fCheck(static_cast<size_t>(count) == text.size() || count == 6 ||
           (count == 5 && text[5] >= 0xD800 && text[5] <= 0xDBFF));

    std::u16string pairs(size / 2, u'\0');
    if (!pairs.empty()) std::memcpy(pairs.data(), data, pairs.size() * 2);
    const std::string fromPairs = KOR::fToUtf8(pairs);
    fCheck(KOR::fToUtf8(KOR::fToUtf16(fromPairs)) == fromPairs);
    return 0;
}
