/*
 * Pulls an Ogg clip held in memory through libogg and libtheora and turns the decoded pictures
 * into texture pixels. Bytes go from the clip to the sync state in chunks, then become pages, then
 * packets of the chosen stream, then a Y'CbCr picture that is converted into the frame buffer and
 * uploaded. Opening and looping share the header reading, which needs the stream state reset
 * beforehand and leaves bytes past the headers buffered for playback. An update takes at most one
 * packet to the decoder, when the shared countdown has run out. Closing undoes everything, so a
 * video can be opened again.
 */
#include "engine/video/video.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/core/globals.h"
#include "engine/core/log.h"
#include "engine/platform/files.h"
#include "engine/render/render.h"

namespace KOR {

namespace {

constexpr size_t CHUNK = 8192;

// Clamps before the cast, because converting a negative float to unsigned is undefined and a value
// above 255 would spill into the neighbouring channel once shifted. The fraction is dropped:
// 234.55 gives 234.
inline uint32_t fChannel(float value) {
    return value <= 0.0f ? 0u : value >= 255.0f ? 255u : static_cast<uint32_t>(value);
}

}  // namespace

// Starting at zero makes the first update of a playing video due at once, since 0 minus the frame
// time is not above 0.
float KC_VIDEO::countdown = 0.0f;

void fConvertYCbCr(const th_ycbcr_buffer ycbcr, int picX, int picY, int width, int height, uint32_t* out) {
    // Chroma planes are halved (4:2:0), or not, on each axis; the shift follows the planes' sizes.
    const int xShift = ycbcr[1].width < ycbcr[0].width ? 1 : 0;
    const int yShift = ycbcr[1].height < ycbcr[0].height ? 1 : 0;
    for (int y = 0; y < height; ++y) {
        const unsigned char* luma = ycbcr[0].data + static_cast<ptrdiff_t>(picY + y) * ycbcr[0].stride + picX;
        const ptrdiff_t chromaRow = static_cast<ptrdiff_t>((picY + y) >> yShift);
        const unsigned char* cb = ycbcr[1].data + chromaRow * ycbcr[1].stride;
        const unsigned char* cr = ycbcr[2].data + chromaRow * ycbcr[2].stride;
        uint32_t* row = out + static_cast<ptrdiff_t>(y) * width;
        for (int x = 0; x < width; ++x) {
            // The picture offset is added before the shift, so chroma pairing follows the coded
            // frame. With picX 3 and halved chroma, the first two pixels are coded columns 3 and 4
            // and read chroma columns 1 and 2.
            const int cx = (picX + x) >> xShift;
            const float u = static_cast<float>(cb[cx]) - 128.0f;
            const float v = static_cast<float>(cr[cx]) - 128.0f;
            const float l = luma[x];
            // For Y 81, U 90, V 240, u is -38 and v is 112: red 234.55, green 15.59, blue 15.18,
            // packed as 0xFFEA0F0F.
            row[x] = 0xFF000000u | fChannel(l + 1.371f * v) << 16 | fChannel(l - 0.698f * v - 0.336f * u) << 8 |
                     fChannel(l + 1.732f * u);
        }
    }
}

KC_VIDEO::KC_VIDEO() {
    // fClose may run before any ogg_sync_init, from fOpen or the destructor, and ogg_sync_clear
    // must then find null buffers to free.
    std::memset(&_sync, 0, sizeof _sync);
    std::memset(&_stream, 0, sizeof _stream);
    std::memset(&_page, 0, sizeof _page);
    std::memset(&_packet, 0, sizeof _packet);
    std::memset(&_ycbcr, 0, sizeof _ycbcr);
    th_info_init(&_info);
    th_comment_init(&_comment);
}

KC_VIDEO::~KC_VIDEO() {
    fClose();
    th_info_clear(&_info);
    th_comment_clear(&_comment);
}

void KC_VIDEO::fOpen(const std::string& path, bool loopFlag, float fps) {
    unsigned char* bytes = nullptr;
    size_t size = 0;
    if (fPlatformReadFile(path, bytes, size) != 1) {
        // Null bytes take the common failure path: the previous clip is still closed, the settings
        // are stored and the failure is logged.
        fOpen(nullptr, 0, loopFlag, fps);
        return;
    }
    fOpen(bytes, size, loopFlag, fps);
    std::free(bytes);
}

void KC_VIDEO::fOpen(const unsigned char* bytes, size_t size, bool loopFlag, float fps) {
    fClose();
    loop = loopFlag;
    frameInterval = fps > 0.0f ? 1.0f / fps : 1.0f / 30.0f;
    elapsed = 0.0f;
    framesShown = 0;
    if (!bytes) {
        fLog("file not open");
        return;
    }
    _clip.assign(bytes, bytes + size);
    if (!fReadHeaders()) return;
    fLog("decode");
    _decoder = th_decode_alloc(&_info, _setup);
    if (!_decoder) {
        fLog("Decoding error");
        return;
    }
    fLog("Create");
    width = static_cast<int>(_info.pic_width);
    height = static_cast<int>(_info.pic_height);
    // Zero words have alpha 0, so a blended sprite shows nothing of the texture until a frame is
    // decoded.
    frameBuffer.assign(static_cast<size_t>(width) * height, 0u);
    fLog("fill");
    fUpload();
    playing = true;
}

// Returns the number of bytes passed on, 0 at the end of the clip. A clip of 20000 bytes gives
// 8192, 8192, 3616, then 0.
int KC_VIDEO::fReadChunk() {
    const size_t count = std::min(CHUNK, _clip.size() - _readAt);
    if (count == 0) return 0;
    char* buffer = ogg_sync_buffer(&_sync, static_cast<long>(count));
    std::memcpy(buffer, _clip.data() + _readAt, count);
    ogg_sync_wrote(&_sync, static_cast<long>(count));
    _readAt += count;
    return static_cast<int>(count);
}

bool KC_VIDEO::fReadHeaders() {
    ogg_sync_init(&_sync);
    _readAt = 0;
    int headers = 0;
    // Beginning pages open the clip's logical streams; the first Theora one is ours. The first page
    // that begins nothing ends the search.
    for (bool searching = true; searching;) {
        if (fReadChunk() == 0) {
            fLog("File finished error");
            return false;
        }
        while (searching && ogg_sync_pageout(&_sync, &_page) > 0) {
            if (!ogg_page_bos(&_page)) {
                // This page already carries data, often the remaining headers. It has left the
                // sync state, so it must enter the stream here or be lost.
                if (!_streamOpen || ogg_stream_pagein(&_stream, &_page) < 0) fLog("Error logical stream");
                searching = false;
                break;
            }
            if (_streamOpen) continue;  // another stream of the clip (sound): not played
            ogg_stream_state test;
            if (ogg_stream_init(&test, ogg_page_serialno(&_page)) != 0) {
                fLog("HZ ERROR");
                continue;
            }
            ogg_packet packet;
            if (ogg_stream_pagein(&test, &_page) < 0) {
                fLog("HZ 2 ERROR");
            } else if (ogg_stream_packetout(&test, &packet) != 1) {
                fLog("HZ 3");
            } else if (th_decode_headerin(&_info, &_comment, &_setup, &packet) > 0) {
                _stream = test;  // the stream's buffers move over with it
                _streamOpen = true;
                headers = 1;
                // Skips the clear below, which would free the buffers _stream now holds.
                continue;
            }
            ogg_stream_clear(&test);
        }
    }
    if (!_streamOpen) return false;
    while (headers < 3) {
        const int got = ogg_stream_packetout(&_stream, &_packet);
        if (got > 0) {
            // Zero means a video packet came before the three headers were complete, so it counts
            // as failure too.
            if (th_decode_headerin(&_info, &_comment, &_setup, &_packet) <= 0) {
                fLog("Error result 2");
                return false;
            }
            ++headers;
            continue;
        }
        fLog("Error packet out");
        if (ogg_sync_pageout(&_sync, &_page) > 0) {
            ogg_stream_pagein(&_stream, &_page);  // pages of other streams are refused and dropped
        } else if (fReadChunk() == 0) {
            fLog("file end");
            return false;
        }
    }
    fLog("Open ok");
    return true;
}

bool KC_VIDEO::fNextPacket() {
    for (;;) {
        const int got = ogg_stream_packetout(&_stream, &_packet);
        if (got > 0) return true;
        if (got < 0) {
            // Data went missing (a damaged page was skipped): what follows depends on it.
            fLog("Video data lost, waiting for a key frame");
            _awaitKeyFrame = true;
            continue;
        }
        bool paged = false;
        // Drains all complete pages before reading more. A negative result means bytes were
        // skipped to find a page again, and the loop goes on; zero means more bytes are needed.
        for (int result; (result = ogg_sync_pageout(&_sync, &_page)) != 0;) {
            if (result > 0 && ogg_stream_pagein(&_stream, &_page) == 0) paged = true;
        }
        if (!paged && fReadChunk() == 0) return false;
    }
}

void KC_VIDEO::fDecodeFrame() {
    if (_awaitKeyFrame) {
        // A dropped packet still uses up its frame interval, so the clip keeps its pace while the
        // picture holds.
        if (th_packet_iskeyframe(&_packet) != 1) return;
        _awaitKeyFrame = false;
    }
    const int result = th_decode_packetin(_decoder, &_packet, nullptr);
    if (result == TH_DUPFRAME) return;  // the picture does not change
    if (result != 0) {
        fLog("Error bad packet");
        _awaitKeyFrame = true;
        return;
    }
    if (th_decode_ycbcr_out(_decoder, _ycbcr) != 0) {
        fLog("Decoding error");
        return;
    }
    fConvertYCbCr(_ycbcr, static_cast<int>(_info.pic_x), static_cast<int>(_info.pic_y), width, height,
                  frameBuffer.data());
    fUpload();
    ++framesShown;
}

void KC_VIDEO::fUpload() {
    if (!texture) {
        // One attempt per open: after a failure, later frames are still decoded but neither retry
        // the creation nor log it again.
        if (!_textureTried) {
            _textureTried = true;
            texture = gRender ? gRender->fCreateTexture(width, height) : nullptr;
            if (!texture) fLog("Video creation error");
        }
        if (!texture) return;
    }
    gRender->fTextureUpload(texture, frameBuffer.data());
}

void KC_VIDEO::fUpdate() {
    const float dt = gFrameDelta;
    elapsed += dt;
    if (!playing || !_decoder) return;
    countdown -= dt;
    if (countdown > 0.0f) return;
    // After a stall (a slow frame, a window dragged) the clip goes on from where it is rather than
    // racing through one frame per update until it has caught up.
    countdown = std::max(countdown + frameInterval, 0.0f);
    if (!fNextPacket()) {
        fLogf("End of file! Looping %d", loop ? 1 : 0);
        // A looping clip starts again from its first frame: the streams and headers are read anew.
        if (!loop || !fRestart() || !fNextPacket()) {
            playing = false;
            return;
        }
    }
    fDecodeFrame();
}

// Size, frame buffer and texture are kept, since the same bytes yield the same headers. On failure
// the decoder may be null, which fUpdate checks for.
bool KC_VIDEO::fRestart() {
    fResetStreams();
    if (!fReadHeaders()) return false;
    _decoder = th_decode_alloc(&_info, _setup);
    return _decoder != nullptr;
}

void KC_VIDEO::fResetStreams() {
    if (_decoder) th_decode_free(_decoder);
    _decoder = nullptr;
    if (_setup) th_setup_free(_setup);
    _setup = nullptr;
    th_info_clear(&_info);
    th_comment_clear(&_comment);
    th_info_init(&_info);
    th_comment_init(&_comment);
    // _stream holds an initialised state only while _streamOpen is set.
    if (_streamOpen) ogg_stream_clear(&_stream);
    _streamOpen = false;
    ogg_sync_clear(&_sync);
    std::memset(&_sync, 0, sizeof _sync);
    _awaitKeyFrame = false;
    _readAt = 0;
}

void KC_VIDEO::fClose() {
    fResetStreams();
    frameBuffer.clear();
    frameBuffer.shrink_to_fit();
    if (texture && gRender) gRender->fReleaseTexture(texture);
    texture = nullptr;
    _textureTried = false;
    _clip.clear();
    _clip.shrink_to_fit();
    playing = false;
    width = height = 0;
}

}  // namespace KOR
