#pragma once
// The Ogg Vorbis decoder of a sound, reading a file image in memory through the memory stream's
// callbacks, or a file read in pieces. Its library's types stay in its source file, so nothing that plays sound sees them.
#include <cstdint>
#include <memory>

#include "engine/audio/memory_stream.h"

namespace KOR {

class KC_OGG_DECODER {
public:
    KC_OGG_DECODER();
    ~KC_OGG_DECODER();
    KC_OGG_DECODER(const KC_OGG_DECODER&) = delete;
    KC_OGG_DECODER& operator=(const KC_OGG_DECODER&) = delete;

    // Opens over stream, which must outlive the decoder; false when the data does not decode.
    bool fOpen(KC_MEMORY_STREAM& stream);
    // Opens over a file read in pieces from where it stands, which must outlive the decoder. Such a
    // decoder reads forward only: its total is unknown and it cannot seek.
    bool fOpen(KC_READ_STREAM& file);
    // PCM frames of the whole stream as its last page gives them; negative when unknown.
    int64_t fTotalFrames();
    // Decodes at most bytes of 16-bit little-endian signed PCM into target: the byte count, 0 at the
    // end of the data, or the decoder's negative error.
    long fRead(char* target, int bytes);
    // Moves to a PCM frame; 0 on success.
    int fSeek(int64_t frame);
    // The PCM frame the next read starts at.
    int64_t fTell();

    int channels = 0;
    int sampleRate = 0;

private:
    struct IMPL;
    std::unique_ptr<IMPL> _impl;
};

}  // namespace KOR
