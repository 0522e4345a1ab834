/*
 * Turns a sine into an Ogg Vorbis file in memory with libvorbis, and turns such bytes back into
 * PCM through the engine's own decoder. On the way in, samples become analysis blocks, then
 * packets, then pages, and each page is appended to the result as soon as it is complete.
 */
#include "tests/audio/ogg_maker.h"

#include <cmath>
#include <cstdlib>

#include <vorbis/vorbisenc.h>

#include "engine/audio/ogg_decoder.h"

namespace KOR {

namespace {

// Copies the page at once, because its pointers lead into the stream's own memory, which later
// calls on the stream reuse.
void fAppendPage(const ogg_page& page, std::vector<unsigned char>& out) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

std::vector<unsigned char> fMakeOggTone(int frames, int channels, int rate, float frequency) {
    std::vector<unsigned char> out;
    vorbis_info info;
    vorbis_info_init(&info);
    // Settings the encoder refuses give an empty result; only info exists to be cleared by then.
    if (vorbis_encode_init_vbr(&info, channels, rate, 0.4f) != 0) {
        vorbis_info_clear(&info);
        return out;
    }
    vorbis_comment comment;
    vorbis_comment_init(&comment);
    vorbis_dsp_state dsp;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block block;
    vorbis_block_init(&dsp, &block);
    ogg_stream_state stream;
    ogg_stream_init(&stream, 7);

    ogg_packet header, commentHeader, codeHeader;
    vorbis_analysis_headerout(&dsp, &comment, &header, &commentHeader, &codeHeader);
    ogg_stream_packetin(&stream, &header);
    ogg_stream_packetin(&stream, &commentHeader);
    ogg_stream_packetin(&stream, &codeHeader);
    // Flushing closes the header pages early, since Vorbis audio must begin on a fresh page.
    ogg_page page;
    while (ogg_stream_flush(&stream, &page) != 0) fAppendPage(page, out);

    const int chunk = 1024;
    // The <= allows one pass after the last sample to mark the end: 2500 frames go in as 1024,
    // 1024, 452, then 0, leaving done at 2501.
    for (int done = 0; done <= frames;) {
        int n = frames - done < chunk ? frames - done : chunk;
        if (n > 0) {
            float** pcm = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i) {
                float v = 0.5f * std::sin(2.0f * 3.14159265f * frequency * static_cast<float>(done + i) / rate);
                for (int c = 0; c < channels; ++c) pcm[c][i] = v;
            }
            vorbis_analysis_wrote(&dsp, n);
            done += n;
        } else {
            vorbis_analysis_wrote(&dsp, 0);  // end of stream
            ++done;
        }
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet) == 1) {
                ogg_stream_packetin(&stream, &packet);
                while (ogg_stream_pageout(&stream, &page) != 0) fAppendPage(page, out);
            }
        }
    }
    while (ogg_stream_flush(&stream, &page) != 0) fAppendPage(page, out);

    // Cleared in reverse order of setup, as dsp still refers to info.
    ogg_stream_clear(&stream);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&comment);
    vorbis_info_clear(&info);
    return out;
}

std::vector<char> fDecodePcm(const std::vector<unsigned char>& ogg) {
    KC_MEMORY_STREAM stream{ogg.data(), static_cast<int64_t>(ogg.size()), 0};
    KC_OGG_DECODER decoder;
    std::vector<char> pcm;
    if (!decoder.fOpen(stream)) return pcm;
    char chunk[4096];
    // Zero or a negative count ends the loop, keeping the PCM read so far.
    long got;
    while ((got = decoder.fRead(chunk, sizeof chunk)) > 0) pcm.insert(pcm.end(), chunk, chunk + got);
    return pcm;
}

}  // namespace KOR
