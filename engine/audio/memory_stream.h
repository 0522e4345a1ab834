#pragma once
// An Ogg file image held in memory, read by the sound's decoder through the four callbacks below.
// The bytes belong to the resource loader; the stream only keeps a position into them.
#include <cstddef>
#include <cstdint>

#include "engine/platform/files.h"

namespace KOR {

struct KC_MEMORY_STREAM {
    const unsigned char* data = nullptr;
    int64_t size = 0;
    int64_t position = 0;
};

// The callbacks follow fread, fseek, fclose and ftell; source is a KC_MEMORY_STREAM.
size_t fMemoryRead(void* destination, size_t size, size_t count, void* source);
int fMemorySeek(void* source, int64_t offset, int origin);
int fMemoryClose(void* source);
long fMemoryTell(void* source);

// True when data is a whole run of Ogg pages ending with an end-of-stream page. A file cut short
// fails, even where the decoder would open it and play what is left.
bool fOggComplete(const unsigned char* data, int64_t size);
// The same for a file read in pieces, read once from its start to its end.
bool fOggComplete(KC_READ_STREAM& file);

}  // namespace KOR
