#pragma once
// KC_VIDEO plays an Ogg Theora clip into a texture of the render device, one frame per frame
// interval, so that its owner draws it as an ordinary picture (through a sprite) and calls fUpdate
// once per frame. The video owns the clip's bytes, its decoder state, its frame buffer and its
// texture (released by fClose). Every failure is logged and leaves the last good frame showing.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <ogg/ogg.h>
#include <theora/theoradec.h>

namespace KOR {

struct KC_TEXTURE;

class KC_VIDEO {
public:
    KC_VIDEO();
    ~KC_VIDEO();
    KC_VIDEO(const KC_VIDEO&) = delete;
    KC_VIDEO& operator=(const KC_VIDEO&) = delete;

    // Opens the clip in a file, or in bytes the video copies (a member of a pack), and shows its
    // first picture's frame: after the headers the texture exists, the frame buffer blank until the
    // first update. fps: frames per second of playback. Playing starts on success.
    void fOpen(const std::string& path, bool loop, float fps);
    void fOpen(const unsigned char* bytes, size_t size, bool loop, float fps);
    // Per frame (the frame time of the global timer): decodes and uploads the next frame when the
    // shared countdown says one is due.
    void fUpdate();
    // Frees the decoder, the frame buffer, the texture and the clip's bytes.
    void fClose();
    // True once the headers were read and a decoder exists.
    bool fIsOpen() const { return _decoder != nullptr; }

    // Every video advances on this one countdown (seconds), so videos shown together keep step.
    static float countdown;

    std::vector<uint32_t> frameBuffer;  // width x height words 0xAARRGGBB, rows top down
    KC_TEXTURE* texture = nullptr;      // created on the first upload
    int width = 0, height = 0;          // the picture's size
    bool playing = false;
    bool loop = false;
    float elapsed = 0.0f;  // total time fed to fUpdate
    float frameInterval = 1.0f / 30.0f;
    int framesShown = 0;  // frames decoded and uploaded since the open

private:
    // Bytes of the clip, read in chunks as a file would be.
    int fReadChunk();
    // Reads the three Theora headers and starts the decoder; false (logged) when it cannot.
    bool fReadHeaders();
    // The next Theora packet into _packet; false at the end of the clip.
    bool fNextPacket();
    void fDecodeFrame();
    void fUpload();
    // Back to the clip's first byte with fresh streams, headers and decoder.
    bool fRestart();
    void fResetStreams();

    std::vector<unsigned char> _clip;
    size_t _readAt = 0;
    bool _textureTried = false;  // the first upload tried to create the texture
    ogg_sync_state _sync;
    ogg_stream_state _stream;
    ogg_page _page;
    ogg_packet _packet;
    bool _streamOpen = false;
    th_info _info;
    th_comment _comment;
    th_setup_info* _setup = nullptr;
    th_dec_ctx* _decoder = nullptr;
    th_ycbcr_buffer _ycbcr;
    bool _awaitKeyFrame = false;  // after lost or rejected data: hold the picture until a key frame
};

// Converts a decoded Y'CbCr picture into width x height words 0xAARRGGBB, rows top down:
// R = Y + 1.371 (V - 128), G = Y - 0.698 (V - 128) - 0.336 (U - 128), B = Y + 1.732 (U - 128),
// clamped and truncated, alpha opaque. picX, picY: the picture's offset in the coded frame.
void fConvertYCbCr(const th_ycbcr_buffer ycbcr, int picX, int picY, int width, int height, uint32_t* out);

}  // namespace KOR
