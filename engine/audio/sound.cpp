#include "engine/audio/sound.h"

#include <AL/alc.h>

#include "engine/core/log.h"
#include "engine/core/result_codes.h"

namespace KOR {

bool fCheckAl(int place) {
    ALenum error = alGetError();
    if (error == AL_NO_ERROR) return true;
    const ALchar* text = alGetString(error);
    fLogf("! Al error : %d %s", place, text ? text : "");
    return false;
}

KC_SOUND::~KC_SOUND() {
    if (audible && alcGetCurrentContext()) {
        alSourceStop(source);
        alSourcei(source, AL_BUFFER, 0);
        alDeleteSources(1, &source);
        if (!buffers.empty()) alDeleteBuffers(static_cast<ALsizei>(buffers.size()), buffers.data());
    }
    if (decoder) {
        ov_clear(decoder);
        delete decoder;
    }
}

int KC_SOUND::fLoad(const void* data, int size, int count, bool isStreamed) {
    bufferCount = count;
    streamed = isStreamed;
    stream.data = static_cast<const unsigned char*>(data);
    stream.size = data ? size : 0;
    stream.position = 0;

    decoder = new OggVorbis_File;
    ov_callbacks callbacks{fMemoryRead, fMemorySeek, fMemoryClose, fMemoryTell};
    // A truncated file is refused whole: the decoder would open many of them and play a fragment.
    if (!fOggComplete(stream.data, stream.size) || ov_open_callbacks(&stream, decoder, nullptr, 0, callbacks) < 0) {
        delete decoder;
        decoder = nullptr;
        fLog("Bad loaded data sound");
        return RESULT_UNDECODABLE;
    }
    stream.comment = ov_comment(decoder, -1);
    stream.info = ov_info(decoder, -1);
    format = stream.info->channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    sampleRate = static_cast<int>(stream.info->rate);

    if (!streamed) {
        // Four bytes per frame even for mono; only the decoded length reaches OpenAL. The length
        // comes from the granule position of the file's last page, which a damaged or crafted file
        // can set to anything: a short sound longer than any effect is refused, not allocated.
        const ogg_int64_t frames = ov_pcm_total(decoder, -1);
        if (frames < 0 || frames > MAX_SHORT_FRAMES) {
            ov_clear(decoder);
            delete decoder;
            decoder = nullptr;
            fLog("Bad loaded data sound");
            fLogf("its last page claims %lld frames, more than a short sound may hold", static_cast<long long>(frames));
            return RESULT_UNDECODABLE;
        }
        bufferSize = static_cast<int>(frames * 4);
        bufferCount = 1;
    }
    audible = alcGetCurrentContext() != nullptr;
    if (!audible) return 1;

    alGenSources(1, &source);
    if (streamed) {
        alSourcei(source, AL_LOOPING, AL_FALSE);
        fCheckAl(0);
    }
    scratch.assign(bufferSize, 0);
    for (int i = 0; i < bufferCount; ++i) {
        ALuint created = 0;
        alGenBuffers(1, &created);
        fCheckAl(100);
        buffers.push_back(created);
        int filled = fFill(created);
        if (filled < 0)
            fLog("UNERROR1");
        else if (filled == 0)
            fLog("END1");
        fCheckAl(11);
        if (streamed) {
            alSourceQueueBuffers(source, 1, &created);
            fCheckAl(12);
        } else {
            alSourcei(source, AL_BUFFER, static_cast<ALint>(created));
        }
    }
    if (!streamed) {
        // OpenAL holds its own copy of the whole sound; keeping the decoded bytes twice is waste,
        // and so is the decoder (its codebooks take tens of kilobytes): a short sound rewinds and
        // seeks through its source alone.
        scratch.clear();
        scratch.shrink_to_fit();
        ov_clear(decoder);
        delete decoder;
        decoder = nullptr;
        stream.comment = nullptr;
        stream.info = nullptr;
    }
    fSetPosition(0.0f, 0.0f, 0.0f);
    playing = false;
    fCheckAl(4);
    return 1;
}

int KC_SOUND::fFill(ALuint target) {
    int filled = 0;
    int section = 0;
    while (filled < bufferSize) {
        long got = ov_read(decoder, scratch.data() + filled, bufferSize - filled, 0, 2, 1, &section);
        if (got < 0) return static_cast<int>(got);
        if (got == 0) break;
        filled += static_cast<int>(got);
    }
    alBufferData(target, format, scratch.data(), filled, sampleRate);
    fCheckAl(1001);
    return filled;
}

void KC_SOUND::fRefillQueue() {
    alSourcei(source, AL_BUFFER, 0);
    for (ALuint each : buffers) {
        int filled = fFill(each);
        if (filled < 0) break;
        alSourceQueueBuffers(source, 1, &each);
        fCheckAl(12);
        if (filled == 0) break;
    }
    requeue = false;
}

void KC_SOUND::fPlay() {
    if (playing) return;
    playing = true;
    if (!audible) return;
    if (requeue) fRefillQueue();
    alSourcePlay(source);
    fCheckAl(3);
}

void KC_SOUND::fRestart() {
    fStop();
    fPlay();
}

void KC_SOUND::fStop() {
    if (decoder) ov_pcm_seek(decoder, 0);
    fHalt();
}

void KC_SOUND::fHalt() {
    if (audible) alSourceStop(source);
    playing = false;
    if (streamed) requeue = true;
}

void KC_SOUND::fSeek(int64_t frame) {
    fHalt();
    if (streamed) {
        if (decoder) ov_pcm_seek(decoder, frame);
    } else if (audible) {
        // The whole sound sits in one buffer: the offset is the source's, not the decoder's.
        alSourcei(source, AL_SAMPLE_OFFSET, static_cast<ALint>(frame));
    }
    fPlay();
}

void KC_SOUND::fSetPosition(float x, float y, float z) {
    position[0] = x;
    position[1] = y;
    position[2] = z;
    if (audible) alSource3f(source, AL_POSITION, x, y, z);
}

void KC_SOUND::fSetGain(float gain) {
    if (audible) alSourcef(source, AL_GAIN, gain);
}

void KC_SOUND::fRefresh() {
    if (!playing || !streamed || !audible) return;
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    fCheckAl(2);
    for (; processed > 0; --processed) {
        ALuint done = 0;
        alSourceUnqueueBuffers(source, 1, &done);
        fCheckAl(10);
        int filled = fFill(done);
        if (filled > 0) {
            alSourceQueueBuffers(source, 1, &done);
            fCheckAl(12);
            continue;
        }
        if (filled < 0) {
            // A stream that cannot be decoded further ends here rather than losing a buffer from
            // its queue on every error.
            fLog("UNERROR");
        } else {
            alSourceQueueBuffers(source, 1, &done);
            fCheckAl(12);
        }
        fStop();
        return;
    }
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state != AL_PLAYING) {
        alSourcePlay(source);
        fCheckAl(3);
    }
}

}  // namespace KOR
