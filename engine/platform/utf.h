#pragma once
// UTF-8 to UTF-16 conversion for typed text.

namespace KOR {

// Converts the NUL-terminated UTF-8 text into at most capacity UTF-16 units (surrogate pairs for
// characters beyond the basic plane; a pair that does not fit is dropped whole). Malformed bytes
// are skipped. Returns the number of units written.
int fUtf8ToUtf16(const char* text, char16_t* out, int capacity);

}  // namespace KOR
