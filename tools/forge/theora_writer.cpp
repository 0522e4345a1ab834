/*
 * Turns RGB pictures into Theora packets and gathers them, wrapped in Ogg pages, in one growing
 * byte buffer. The constructor sets up the encoder and writes the header pages. Each added picture
 * is converted into the three planes and held back there, and the next call encodes it before
 * overwriting them. That delay lets the finishing call mark the final picture as the end of the
 * stream. A failure sets a flag that makes later calls fail at once.
 */
#include "tools/forge/theora_writer.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace FORGE {

namespace {

// The player turns Y'CbCr into RGB with R = Y + 1.371 V', G = Y - 0.698 V' - 0.336 U',
// B = Y + 1.732 U' (U' = U - 128, V' = V - 128); these are its inverse.
constexpr double GV = 0.698 / 1.371, GU = 0.336 / 1.732;

// Saturated colours can leave the byte range, so values are rounded and then clamped: pure red
// gives a V of about 258.4, stored as 255.
unsigned char fByte(double value) { return static_cast<unsigned char>(std::clamp(std::lround(value), 0L, 255L)); }

// Putting V' = (R - Y) / 1.371 and U' = (B - Y) / 1.732 into the player's G formula and solving
// for Y gives this weighted mean. Greys keep their value; pure red gives about 76.
double fLuma(uint32_t c) {
    const double r = (c >> 16) & 0xFF, g = (c >> 8) & 0xFF, b = c & 0xFF;
    return (g + GV * r + GU * b) / (1.0 + GV + GU);
}

}  // namespace

THEORA_WRITER::THEORA_WRITER(int width, int height, int fps, int quality, int keyInterval)
    : width(width), height(height), _frameWidth((width + 15) & ~15), _frameHeight((height + 15) & ~15) {
    th_info info;
    th_info_init(&info);
    info.frame_width = static_cast<ogg_uint32_t>(_frameWidth);
    info.frame_height = static_cast<ogg_uint32_t>(_frameHeight);
    info.pic_width = static_cast<ogg_uint32_t>(width);
    info.pic_height = static_cast<ogg_uint32_t>(height);
    info.pic_x = info.pic_y = 0;
    info.fps_numerator = static_cast<ogg_uint32_t>(fps);
    info.fps_denominator = 1;
    info.aspect_numerator = info.aspect_denominator = 1;
    info.colorspace = TH_CS_UNSPECIFIED;
    info.pixel_fmt = TH_PF_420;
    info.target_bitrate = 0;
    info.quality = quality;
    _encoder = th_encode_alloc(&info);
    th_info_clear(&info);
    // Set up even when the encoder is null, because the destructor clears the stream in either
    // case.
    ogg_stream_init(&_stream, 0x416D6246);  // a fixed serial number keeps the bytes reproducible
    if (!_encoder) {
        std::fprintf(stderr, "forge: the Theora encoder refused a %d x %d clip\n", width, height);
        _failed = true;
        return;
    }
    ogg_uint32_t interval = static_cast<ogg_uint32_t>(keyInterval);
    th_encode_ctl(_encoder, TH_ENCCTL_SET_KEYFRAME_FREQUENCY_FORCE, &interval, sizeof interval);
    th_comment comment;
    th_comment_init(&comment);
    ogg_packet packet;
    // The first header alone on the stream's first page, the other two on the next.
    for (int header = 0; th_encode_flushheader(_encoder, &comment, &packet) > 0; ++header) {
        ogg_stream_packetin(&_stream, &packet);
        if (header == 0) fTakePages(true);
    }
    fTakePages(true);
    th_comment_clear(&comment);
    // Luma 0 with chroma 128 is black. The padding right of and below the picture keeps these
    // values, since adding a frame writes only the picture's own area; a width of 100, for
    // instance, is coded as 112.
    _planes[0].assign(static_cast<size_t>(_frameWidth) * _frameHeight, 0);
    _planes[1].assign(static_cast<size_t>(_frameWidth / 2) * (_frameHeight / 2), 128);
    _planes[2].assign(_planes[1].size(), 128);
}

THEORA_WRITER::~THEORA_WRITER() {
    if (_encoder) th_encode_free(_encoder);
    ogg_stream_clear(&_stream);
}

void THEORA_WRITER::fTakePages(bool flush) {
    ogg_page page;
    while (flush ? ogg_stream_flush(&_stream, &page) : ogg_stream_pageout(&_stream, &page)) {
        // The page only points into the stream's own memory, which later calls may reuse, so
        // header and body are copied out at once.
        _bytes.insert(_bytes.end(), page.header, page.header + page.header_len);
        _bytes.insert(_bytes.end(), page.body, page.body + page.body_len);
    }
}

int THEORA_WRITER::fEncodePending(bool last) {
    // Nothing is waiting on the first added frame, which is no error.
    if (!_pending) return 0;
    th_ycbcr_buffer buffer;
    for (int i = 0; i < 3; ++i) {
        buffer[i].width = i == 0 ? _frameWidth : _frameWidth / 2;
        buffer[i].height = i == 0 ? _frameHeight : _frameHeight / 2;
        buffer[i].stride = buffer[i].width;
        buffer[i].data = _planes[i].data();
    }
    if (th_encode_ycbcr_in(_encoder, buffer) != 0) {
        std::fprintf(stderr, "forge: the Theora encoder refused a frame\n");
        return -1;
    }
    ogg_packet packet;
    while (th_encode_packetout(_encoder, last ? 1 : 0, &packet) > 0) ogg_stream_packetin(&_stream, &packet);
    fTakePages(true);
    _pending = false;
    return 0;
}

int THEORA_WRITER::fAddFrame(const uint32_t* argb) {
    // The flag is tested first, so a null encoder is never reached.
    if (_failed || fEncodePending(false) != 0) {
        _failed = true;
        return -1;
    }
    const int chromaStride = _frameWidth / 2;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            _planes[0][static_cast<size_t>(y) * _frameWidth + x] = fByte(fLuma(argb[y * width + x]));
    // Chroma from the mean colour of each 2 x 2 block (the conversion is linear, so this is the
    // mean of the four pixels' chroma).
    for (int cy = 0; cy < (height + 1) / 2; ++cy) {
        for (int cx = 0; cx < (width + 1) / 2; ++cx) {
            double r = 0, b = 0, l = 0;
            int n = 0;
            for (int dy = 0; dy < 2; ++dy)
                for (int dx = 0; dx < 2; ++dx) {
                    const int x = 2 * cx + dx, y = 2 * cy + dy;
                    // With an odd width or height the last block has fewer pixels. Its top-left
                    // one is always inside, so n is at least 1 for the division.
                    if (x >= width || y >= height) continue;
                    const uint32_t c = argb[y * width + x];
                    r += (c >> 16) & 0xFF;
                    b += c & 0xFF;
                    l += fLuma(c);
                    ++n;
                }
            r /= n;
            b /= n;
            l /= n;
            _planes[1][static_cast<size_t>(cy) * chromaStride + cx] = fByte(128.0 + (b - l) / 1.732);
            _planes[2][static_cast<size_t>(cy) * chromaStride + cx] = fByte(128.0 + (r - l) / 1.371);
        }
    }
    _pending = true;
    return 0;
}

std::vector<unsigned char> THEORA_WRITER::fFinish() {
    if (_failed || fEncodePending(true) != 0) {
        _failed = true;
        return {};
    }
    // A second call therefore returns an empty clip, and adding a frame returns -1.
    _failed = true;  // nothing more goes in
    fTakePages(true);
    return std::move(_bytes);
}

}  // namespace FORGE
