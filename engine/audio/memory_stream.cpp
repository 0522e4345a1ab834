#include "engine/audio/memory_stream.h"

#include <algorithm>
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

namespace {

// Walks the pages of an Ogg file through take(bytes, count), which reads the next count bytes
// into bytes (null: reads past them) and says whether they were all there.
template <typename TAKE>
bool fPagesComplete(TAKE take) {
    constexpr int HEADER_SIZE = 27;  // capture pattern, version, type, granule, serial, sequence, CRC, segment count
    unsigned char header[HEADER_SIZE + 255];
    bool endOfStream = false;
    for (;;) {
        const int64_t got = take(header, HEADER_SIZE);
        if (got == 0) return endOfStream;
        if (got < HEADER_SIZE || std::memcmp(header, "OggS", 4) != 0) return false;
        endOfStream = (header[5] & 0x04) != 0;
        const int segments = header[26];
        if (take(header + HEADER_SIZE, segments) != segments) return false;
        int64_t body = 0;
        for (int i = 0; i < segments; ++i) body += header[HEADER_SIZE + i];
        if (take(nullptr, body) != body) return false;
    }
}

}  // namespace

bool fOggComplete(const unsigned char* data, int64_t size) {
    int64_t at = 0;
    return fPagesComplete([&](unsigned char* bytes, int64_t count) -> int64_t {
        const int64_t got = std::min(count, size - at);
        if (bytes && got > 0) std::memcpy(bytes, data + at, static_cast<size_t>(got));
        at += got;
        return got;
    });
}

bool fOggComplete(KC_READ_STREAM& file) {
    unsigned char skipped[4096];
    bool failed = false;
    const bool complete = fPagesComplete([&](unsigned char* bytes, int64_t count) -> int64_t {
        int64_t got = 0;
        while (got < count) {
            const int64_t piece = bytes ? count - got : std::min<int64_t>(count - got, sizeof skipped);
            const int64_t read = file.fRead(bytes ? bytes + got : skipped, piece);
            if (read < 0) failed = true;
            if (read <= 0) break;
            got += read;
        }
        return got;
    });
    return complete && !failed;
}

long fMemoryTell(void* source) { return static_cast<long>(static_cast<KC_MEMORY_STREAM*>(source)->position); }

}  // namespace KOR
