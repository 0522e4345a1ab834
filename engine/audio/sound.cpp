#include "engine/audio/sound.h"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/audio/ogg_decoder.h"
#include "engine/core/log.h"
#include "engine/core/result_codes.h"

namespace KOR {

KC_SOUND::KC_SOUND(KC_AUDIO_BACKEND* backend) : backend(backend) {}

KC_SOUND::~KC_SOUND() {
    if (source && backend->fHasContext()) {
        backend->fStop(source);
        backend->fSetBuffer(source, 0);
        backend->fDeleteSource(source);
        for (uint32_t each : buffers) backend->fDeleteBuffer(each);
    }
}

bool KC_SOUND::fCheck(int place) {
    std::string text;
    if (!backend->fTakeError(text)) return true;
    fLogf("! Al error : %d %s", place, text.c_str());
    return false;
}

int KC_SOUND::fRefuse() {
    decoder.reset();
    fLog("Bad loaded data sound");
    return RESULT_UNDECODABLE;
}

int KC_SOUND::fLoad(const void* data, int size, int count, bool isStreamed) {
    stream.data = static_cast<const unsigned char*>(data);
    stream.size = data ? size : 0;
    stream.position = 0;
    // A truncated file is refused whole: the decoder would open many of them and play a fragment.
    if (!fOggComplete(stream.data, stream.size)) return fRefuse();
    return fLoadOpened(count, isStreamed);
}

int KC_SOUND::fLoadFile(std::unique_ptr<KC_READ_STREAM> opened, int count) {
    file = std::move(opened);
    if (!file || !fOggComplete(*file)) return fRefuse();
    return fLoadOpened(count, true);
}

bool KC_SOUND::fOpenDecoder() {
    decoder = std::make_unique<KC_OGG_DECODER>();
    stream.position = 0;
    const bool opened = file ? file->fRewind() && decoder->fOpen(*file) : decoder->fOpen(stream);
    if (!opened) {
        decoder.reset();
        return false;
    }
    if (streamed) scratch.assign(bufferSize, 0);
    return true;
}

void KC_SOUND::fReleaseDecoder() {
    decoder.reset();
    scratch.clear();
    scratch.shrink_to_fit();
    if (streamed) requeue = true;
}

int KC_SOUND::fLoadOnDemand(const void* data, int size) {
    decodeOnPlay = true;
    return fLoad(data, size, 1, false);
}

int KC_SOUND::fLoadOpened(int count, bool isStreamed) {
    bufferCount = count;
    streamed = isStreamed;
    if (!fOpenDecoder()) return fRefuse();
    format = decoder->channels == 1 ? KC_PCM_FORMAT::MONO16 : KC_PCM_FORMAT::STEREO16;
    sampleRate = decoder->sampleRate;

    if (!streamed) {
        // Four bytes per frame even for mono; only the decoded length reaches the device. The length
        // comes from the granule position of the file's last page, which a damaged or crafted file
        // can set to anything: a short sound longer than any effect is refused, not allocated.
        const int64_t frames = decoder->fTotalFrames();
        if (frames < 0 || frames > MAX_SHORT_FRAMES) {
            fRefuse();
            fLogf("its last page claims %lld frames, more than a short sound may hold", static_cast<long long>(frames));
            return RESULT_UNDECODABLE;
        }
        bufferSize = static_cast<int>(frames * 4);
        bufferCount = 1;
    }
    audible = backend && backend->fHasContext();
    if (!audible) return 1;

    source = backend->fCreateSource();
    if (!source) {
        // Every source the context serves is taken: the sound exists and keeps its state, silent.
        std::string why;
        backend->fTakeError(why);
        fLogf("No source for a sound (%s): it stays silent", why.c_str());
        audible = false;
        fReleaseDecoder();
        return 1;
    }
    if (streamed) {
        backend->fSetLooping(source, false);
        fCheck(0);
    }
    if (!decodeOnPlay) scratch.assign(bufferSize, 0);
    for (int i = 0; i < bufferCount; ++i) {
        const uint32_t created = backend->fCreateBuffer();
        fCheck(100);
        buffers.push_back(created);
        if (decodeOnPlay) continue;
        fFillOnLoad(created);
        if (streamed) {
            backend->fQueueBuffer(source, created);
            fCheck(12);
        } else {
            backend->fSetBuffer(source, created);
        }
    }
    decoded = !streamed && !decodeOnPlay;
    // A short sound: the device holds its own copy of the whole sound; keeping the decoded bytes
    // twice is waste, and so is the decoder (its codebooks take tens of kilobytes): a short sound
    // rewinds and seeks through its source alone. A stream: the queue is filled; the first play
    // fills it again from a decoder opened then, so that tracks waiting for their turn hold none.
    fReleaseDecoder();
    fSetPosition(0.0f, 0.0f, 0.0f);
    playing = false;
    fCheck(4);
    return 1;
}

void KC_SOUND::fFillOnLoad(uint32_t buffer) {
    const int filled = fFill(buffer);
    if (filled < 0)
        fLog("UNERROR1");
    else if (filled == 0)
        fLog("END1");
    fCheck(11);
}

bool KC_SOUND::fDecodeWhole() {
    if (!fOpenDecoder()) {
        fLog("A sound's data no longer opens: it stays silent");
        audible = false;
        return false;
    }
    scratch.assign(bufferSize, 0);
    fFillOnLoad(buffers.front());
    backend->fSetBuffer(source, buffers.front());
    fReleaseDecoder();
    decoded = true;
    return true;
}

void KC_SOUND::fLetPcmGo() {
    backend->fSetBuffer(source, 0);
    backend->fBufferData(buffers.front(), format, nullptr, 0, sampleRate);
    fCheck(1001);
    decoded = false;
}

int KC_SOUND::fFill(uint32_t target) {
    int filled = 0;
    while (filled < bufferSize) {
        long got = decoder->fRead(scratch.data() + filled, bufferSize - filled);
        if (got < 0) return static_cast<int>(got);
        if (got == 0) break;
        filled += static_cast<int>(got);
    }
    backend->fBufferData(target, format, scratch.data(), filled, sampleRate);
    fCheck(1001);
    return filled;
}

bool KC_SOUND::fRefillQueue() {
    if (!decoder && !fOpenDecoder()) {
        // The file changed or went away since it was loaded.
        fLog("A stream's data no longer opens: it stays silent");
        audible = false;
        return false;
    }
    backend->fSetBuffer(source, 0);
    for (uint32_t each : buffers) {
        int filled = fFill(each);
        if (filled < 0) break;
        backend->fQueueBuffer(source, each);
        fCheck(12);
        if (filled == 0) break;
    }
    requeue = false;
    return true;
}

void KC_SOUND::fPlay() {
    if (playing) return;
    playing = true;
    if (!audible) return;
    if (requeue && !fRefillQueue()) return;
    if (decodeOnPlay && !decoded && !fDecodeWhole()) return;
    backend->fPlay(source);
    fCheck(3);
}

void KC_SOUND::fRestart() {
    fStop();
    fPlay();
}

void KC_SOUND::fStop() {
    fHalt();
    if (streamed) fReleaseDecoder();
}

void KC_SOUND::fHalt() {
    if (audible) backend->fStop(source);
    playing = false;
    if (streamed) requeue = true;
}

void KC_SOUND::fSeek(int64_t frame) {
    fHalt();
    if (streamed) {
        fSeekDecoder(frame);
    } else if (audible) {
        // The whole sound sits in one buffer: the offset is the source's, not the decoder's.
        if (decodeOnPlay && !decoded && !fDecodeWhole()) return fPlay();
        backend->fSetSampleOffset(source, frame);
    }
    fPlay();
}

void KC_SOUND::fSeekDecoder(int64_t frame) {
    // Without a decoder the play that follows reports the data that no longer opens.
    if (!decoder && !fOpenDecoder()) return;
    if (decoder->fSeek(frame) == 0 || !file) return;
    decoder.reset();
    if (!fOpenDecoder()) return;
    int64_t skip = frame * (format == KC_PCM_FORMAT::MONO16 ? 2 : 4);
    while (skip > 0) {
        const long got = decoder->fRead(
            scratch.data(), static_cast<int>(std::min<int64_t>(skip, static_cast<int64_t>(scratch.size()))));
        if (got <= 0) break;
        skip -= got;
    }
}

void KC_SOUND::fSetPosition(float x, float y, float z) {
    position[0] = x;
    position[1] = y;
    position[2] = z;
    if (audible) backend->fSetPosition(source, x, y, z);
}

void KC_SOUND::fSetGain(float gain) {
    if (audible) backend->fSetGain(source, gain);
}

void KC_SOUND::fRefresh() {
    if (decodeOnPlay) {
        if (decoded && audible && !backend->fIsPlaying(source)) fLetPcmGo();
        return;
    }
    if (!playing || !streamed || !audible) return;
    int processed = backend->fProcessedBuffers(source);
    fCheck(2);
    for (; processed > 0; --processed) {
        const uint32_t done = backend->fUnqueueBuffer(source);
        fCheck(10);
        int filled = fFill(done);
        if (filled > 0) {
            backend->fQueueBuffer(source, done);
            fCheck(12);
            continue;
        }
        if (filled < 0) {
            // A stream that cannot be decoded further ends here rather than losing a buffer from
            // its queue on every error.
            fLog("UNERROR");
        } else {
            backend->fQueueBuffer(source, done);
            fCheck(12);
        }
        fStop();
        return;
    }
    if (!backend->fIsPlaying(source)) {
        backend->fPlay(source);
        fCheck(3);
    }
}

float KC_SOUND::fRefreshWithin() const {
    if (!playing || !streamed || !audible || sampleRate <= 0) return std::numeric_limits<float>::infinity();
    const int frameBytes = format == KC_PCM_FORMAT::STEREO16 ? 4 : 2;
    const float bufferSeconds = static_cast<float>(bufferSize) / static_cast<float>(frameBytes * sampleRate);
    return 0.5f * bufferSeconds * static_cast<float>(std::max(1, bufferCount - 1));
}

}  // namespace KOR
