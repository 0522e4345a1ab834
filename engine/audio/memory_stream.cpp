#include "engine/audio/memory_stream.h"

#include <cstdio>
#include <cstring>

namespace KOR {

size_t fMemoryRead(void* destination, size_t size, size_t count, void* source) {
    auto* stream = static_cast<KC_MEMORY_STREAM*>(source);
    if (stream->position >= stream->size) return 0;
    size_t wanted = size * count;
    size_t left = static_cast<size_t>(stream->size - stream->position);
    size_t taken = wanted < left ? wanted : left;
    std::memcpy(destination, stream->data + stream->position, taken);
    stream->position += static_cast<int64_t>(taken);
    return taken;
}

int fMemorySeek(void* source, int64_t offset, int origin) {
    auto* stream = static_cast<KC_MEMORY_STREAM*>(source);
    int64_t target;
    switch (origin) {
    case SEEK_SET: target = offset; break;
    case SEEK_CUR: target = stream->position + offset; break;
    case SEEK_END: target = stream->size + offset; break;
    default: return -1;
    }
    // Like fseek, a position before the start is refused and the old one kept; reads would
    // otherwise index in front of the data.
    if (target < 0) return -1;
    stream->position = target;
    return 0;
}

int fMemoryClose(void*) { return 0; }

bool fOggComplete(const unsigned char* data, int64_t size) {
    const int64_t headerSize = 27;  // capture pattern, version, type, granule, serial, sequence, CRC, segment count
    int64_t at = 0;
    bool endOfStream = false;
    while (at < size) {
        if (size - at < headerSize || std::memcmp(data + at, "OggS", 4) != 0) return false;
        endOfStream = (data[at + 5] & 0x04) != 0;
        int segments = data[at + 26];
        if (size - at - headerSize < segments) return false;
        int64_t body = 0;
        for (int i = 0; i < segments; ++i) body += data[at + headerSize + i];
        at += headerSize + segments + body;
    }
    return at == size && endOfStream;
}

long fMemoryTell(void* source) { return static_cast<long>(static_cast<KC_MEMORY_STREAM*>(source)->position); }

}  // namespace KOR
