/*
 * Encodes one or two channels of float samples into an Ogg Vorbis file with libvorbis. Samples go
 * in by chunks, come out as analysis blocks, become packets and then Ogg pages, which are written
 * as they fill. The library state and the file handle are owned by local objects, so each early
 * return releases them.
 */
#include "tools/forge/audio/vorbis_writer.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include <vorbis/vorbisenc.h>

namespace FORGE {

namespace {

// libvorbis state with its clean-up in reverse order of creation.
struct FORGE_VORBIS_STATE {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Set only once dsp, block and stream are initialised. If the encoder refuses the settings,
    // the destructor must leave those three alone, as they still hold indeterminate memory.
    bool encoding = false;
    FORGE_VORBIS_STATE() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~FORGE_VORBIS_STATE() {
        if (encoding) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

bool fWritePage(std::FILE* file, const ogg_page& page) {
    return std::fwrite(page.header, 1, page.header_len, file) == size_t(page.header_len) &&
           std::fwrite(page.body, 1, page.body_len, file) == size_t(page.body_len);
}

}  // namespace

int fWriteVorbis(const std::string& path, const std::vector<std::vector<float>>& channels, int rate, float quality,
                 uint32_t serial, std::string& error) {
    const int count = int(channels.size());
    // The first channel sets the length for both, so a shorter second one would be read past its
    // end.
    const size_t length = count ? channels[0].size() : 0;
    if (count < 1 || count > 2 || length == 0) {
        error = "needs one or two channels of sound";
        return -1;
    }
    auto state = std::make_unique<FORGE_VORBIS_STATE>();
    if (vorbis_encode_init_vbr(&state->info, count, rate, quality)) {
        error = "the encoder refuses " + std::to_string(count) + " channels at " + std::to_string(rate) + " Hz";
        return -1;
    }
    vorbis_comment_add_tag(&state->comment, "ENCODER", "Amberfall forge");
    vorbis_analysis_init(&state->dsp, &state->info);
    vorbis_block_init(&state->dsp, &state->block);
    ogg_stream_init(&state->stream, int(serial));
    state->encoding = true;

    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        error = "cannot open " + path + " for writing";
        return -1;
    }
    // Remembers the first failed write. Encoding runs on, but the short circuit stops further
    // writing, and the error is reported once at the end.
    bool written = true;
    ogg_packet header, headerComment, headerCode;
    vorbis_analysis_headerout(&state->dsp, &state->comment, &header, &headerComment, &headerCode);
    ogg_stream_packetin(&state->stream, &header);
    ogg_stream_packetin(&state->stream, &headerComment);
    ogg_stream_packetin(&state->stream, &headerCode);
    ogg_page page;
    // The headers end on a page of their own, as decoders expect.
    while (ogg_stream_flush(&state->stream, &page)) written = written && fWritePage(file.get(), page);

    const size_t chunk = 4096;
    for (size_t at = 0;;) {
        // For 10000 samples the takes are 4096, 4096, 1808 and 0. The last, empty one marks the
        // end of the stream and still runs the loop below, which drains the blocks the encoder was
        // holding back.
        size_t take = std::min(chunk, length - at);
        if (take == 0) {
            vorbis_analysis_wrote(&state->dsp, 0);  // end of stream
        } else {
            float** buffer = vorbis_analysis_buffer(&state->dsp, int(take));
            for (int c = 0; c < count; ++c)
                for (size_t i = 0; i < take; ++i) buffer[c][i] = channels[c][at + i];
            vorbis_analysis_wrote(&state->dsp, int(take));
            at += take;
        }
        // One chunk may complete no block or several, so blocks, packets and pages are each
        // drained until none is ready.
        while (vorbis_analysis_blockout(&state->dsp, &state->block) == 1) {
            vorbis_analysis(&state->block, nullptr);
            vorbis_bitrate_addblock(&state->block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&state->dsp, &packet)) {
                ogg_stream_packetin(&state->stream, &packet);
                while (ogg_stream_pageout(&state->stream, &page)) written = written && fWritePage(file.get(), page);
            }
        }
        if (take == 0) break;
    }
    while (ogg_stream_flush(&state->stream, &page)) written = written && fWritePage(file.get(), page);
    // Closing flushes buffered data and can fail too, so its result counts. Releasing the handle
    // first prevents a second close; after a failed write it is not released and the pointer
    // closes it.
    if (!written || std::fclose(file.release()) != 0) {
        error = "cannot write " + path;
        return -1;
    }
    return 0;
}

}  // namespace FORGE
