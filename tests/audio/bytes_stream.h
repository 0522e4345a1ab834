#pragma once
// A file read in pieces that the test holds in memory: it counts its rewinds, can be told to stop
// opening again (a file that went away) or to fail a read (a damaged file), and reads in pieces no
// larger than piece bytes, as a file or an archive entry may.
#include <algorithm>
#include <cstring>
#include <vector>

#include "engine/platform/files.h"

namespace KOR {

class KC_BYTES_STREAM : public KC_READ_STREAM {
public:
    explicit KC_BYTES_STREAM(std::vector<unsigned char> bytes) : bytes(std::move(bytes)) {}
    int64_t fRead(void* target, int64_t count) override {
        if (failAt >= 0 && at >= failAt) return -1;
        const int64_t got = std::min({count, piece, static_cast<int64_t>(bytes.size()) - at});
        // An empty file has no bytes to copy from at all.
        if (got > 0) std::memcpy(target, bytes.data() + at, static_cast<size_t>(got));
        at += got;
        return got;
    }
    bool fRewind() override {
        ++rewinds;
        at = 0;
        return reopens;
    }

    std::vector<unsigned char> bytes;
    int64_t at = 0;
    int64_t piece = 3000;
    int64_t failAt = -1;  // reads at or past this byte fail
    bool reopens = true;
    int rewinds = 0;
};

}  // namespace KOR
