#pragma once
// Encodes pictures into an Ogg Theora clip with libtheora's encoder: the forge's intro clip, and
// the test and benchmark clips. Colours become Y'CbCr through the exact inverse of the engine
// player's conversion, so a flat colour plays back within a step or two per channel. Each frame's
// packets end a page of their own, so a player reading page by page gets whole frames.
#include <cstdint>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoraenc.h>

namespace FORGE {

class THEORA_WRITER {
public:
    // quality 0..63; a key frame at least every keyInterval frames.
    THEORA_WRITER(int width, int height, int fps, int quality, int keyInterval = 64);
    ~THEORA_WRITER();
    THEORA_WRITER(const THEORA_WRITER&) = delete;
    THEORA_WRITER& operator=(const THEORA_WRITER&) = delete;

    // Adds one picture of width x height words 0xAARRGGBB, rows top down (alpha ignored).
    // Returns 0, or -1 when the encoder refused it.
    int fAddFrame(const uint32_t* argb);
    // Encodes the last frame as the end of the stream and returns the whole clip (empty on
    // failure). The writer takes no frames afterwards.
    std::vector<unsigned char> fFinish();

    int width, height;

private:
    int fEncodePending(bool last);
    void fTakePages(bool flush);

    th_enc_ctx* _encoder = nullptr;
    ogg_stream_state _stream;
    std::vector<unsigned char> _bytes;
    std::vector<unsigned char> _planes[3];  // the frame waiting to be encoded (the last one ends the stream)
    bool _pending = false;
    bool _failed = false;
    int _frameWidth, _frameHeight;  // coded size: multiples of 16
};

}  // namespace FORGE
