#pragma once
// Conversions between the widgets' 16-bit text and the UTF-8 of files and the log.
#include <string>
#include <string_view>

namespace KOR {

// Unpaired surrogates become U+FFFD, so any 16-bit text converts.
std::string fToUtf8(std::u16string_view text);
// Malformed bytes are skipped.
std::u16string fToUtf16(std::string_view text);

}  // namespace KOR
