#pragma once
// One source of the audio backend with its Ogg Vorbis decoder. A short sound is decoded whole into
// one buffer when it is loaded; a streamed sound keeps bufferCount small buffers queued on its
// source and refills them from the mixer's per-frame update. The compressed bytes are not owned:
// they belong to the resource loader and must outlive the sound; a streamed sound may instead own
// a file it reads piece by piece while it plays. A stream holds its decoder (tens of kilobytes of
// codebooks) only while it plays or is halted: a stop or the end of its data lets it go, and the
// next play opens it again at the first frame. Without a backend, or without a
// current context on it (no output device), a sound still decodes its headers and keeps its playing
// state, but every backend call is skipped: it is silent.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/memory_stream.h"

namespace KOR {

class KC_OGG_DECODER;

class KC_SOUND {
public:
    static constexpr int STREAM_BUFFER_SIZE = 10024;
    // The longest short sound decoded whole: ten minutes at 48 kHz (about 110 MB of PCM).
    static constexpr int64_t MAX_SHORT_FRAMES = 48000LL * 600;

    // Plays through backend (the mixer's, not owned, which must outlive the sound); null is silent.
    explicit KC_SOUND(KC_AUDIO_BACKEND* backend = nullptr);
    ~KC_SOUND();
    KC_SOUND(const KC_SOUND&) = delete;
    KC_SOUND& operator=(const KC_SOUND&) = delete;

    // 1, or RESULT_UNDECODABLE when the data cannot be decoded.
    int fLoad(const void* data, int size, int count, bool isStreamed);
    // A streamed sound reading file (owned) while it plays: 1, or RESULT_UNDECODABLE when there is
    // no file or it is not a whole Ogg Vorbis file.
    int fLoadFile(std::unique_ptr<KC_READ_STREAM> file, int count);
    // A short sound over data that is decoded by each play that finds its buffer empty, and whose
    // PCM the refresh lets go once it has played: for effects heard seldom, whose PCM would
    // otherwise stay resident for the whole run. 1, or RESULT_UNDECODABLE as fLoad.
    int fLoadOnDemand(const void* data, int size);
    // Starts the source unless the sound is already playing.
    void fPlay();
    // Stop, then play: a sound that is sounding starts again from its beginning.
    void fRestart();
    // Rewinds to the first frame and stops.
    void fStop();
    // Stops where it is, without rewinding.
    void fHalt();
    // Moves to a PCM frame and starts sounding from there.
    void fSeek(int64_t frame);
    void fSetPosition(float x, float y, float z);
    void fSetGain(float gain);
    // The stream service: refills the buffers the backend has played, stops and rewinds at the end
    // of the data, and restarts a source that ran dry while the sound should be playing. A sound
    // decoded on play lets its PCM go once its source has stopped.
    void fRefresh();
    // The seconds within which a playing stream must be refreshed again so that its source never
    // runs dry: half of what its queue holds beyond the buffer being played. Infinity for a sound
    // that needs no refresh.
    float fRefreshWithin() const;

    int bufferSize = STREAM_BUFFER_SIZE;      // bytes of PCM per buffer
    std::unique_ptr<KC_OGG_DECODER> decoder;  // a stream's while it plays, a short sound's only while it loads
    int bufferCount = 1;
    std::vector<char> scratch;  // decode target of bufferSize bytes, held with the decoder
    KC_MEMORY_STREAM stream;
    std::unique_ptr<KC_READ_STREAM> file;  // what a stream reads instead of stream's bytes, when set
    KC_PCM_FORMAT format = KC_PCM_FORMAT::STEREO16;
    uint32_t source = 0;
    std::vector<uint32_t> buffers;  // every buffer of the source, in generation order
    int sampleRate = 0;
    float position[3] = {0.0f, 0.0f, 0.0f};
    bool streamed = false;
    bool decodeOnPlay = false;  // a short sound of fLoadOnDemand
    bool decoded = false;       // a short sound's buffer holds its PCM
    bool playing = false;
    bool loop = false;     // never set: a stream stops at the end of its data
    bool audible = false;  // a source exists on a live context
    // A stopped stream whose queue no longer follows the decoder: the next play refills the queue
    // from the decoder's position instead of replaying stale buffers.
    bool requeue = false;
    KC_AUDIO_BACKEND* backend = nullptr;

private:
    // Opens the decoder, the headers read and channels and rate known; the common rest of the loads.
    int fLoadOpened(int count, bool isStreamed);
    // A decoder at the first frame of the data, with its scratch; false (logged) when the data no
    // longer opens.
    bool fOpenDecoder();
    // Lets a stream's decoder and scratch go; the next play opens them again from the start.
    void fReleaseDecoder();
    // Moves a stream's decoder to frame: a file's forward-only decoder opens again and reads up to it.
    void fSeekDecoder(int64_t frame);
    // Fills a buffer at load, logging a fill that failed or found no data.
    void fFillOnLoad(uint32_t buffer);
    // Decodes a sound of fLoadOnDemand whole into its buffer on its source; false (logged, and the
    // sound silent from then on) when its data no longer opens.
    bool fDecodeWhole();
    // Takes the buffer of a sound of fLoadOnDemand off its stopped source and empties it.
    void fLetPcmGo();
    // Decodes up to bufferSize bytes into target; the byte count, 0 at the end of the data, or the
    // decoder's negative error.
    int fFill(uint32_t target);
    // Takes every buffer off the stopped source and queues them again filled from the decoder
    // (opened when it is not); false when there is no decoder to be had.
    bool fRefillQueue();
    // Reads the backend's error; when there is one, logs it with the place number. False on an error.
    bool fCheck(int place);
    // Logs the refusal of undecodable data and forgets the decoder.
    int fRefuse();
};

}  // namespace KOR
