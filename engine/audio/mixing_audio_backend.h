#pragma once
// An audio backend that mixes in software: it keeps its sources and buffers (a copy of the PCM each
// buffer was given), follows the source states and queues a device would, and fMix renders the
// next frames of every playing source into interleaved stereo floats. It opens no output itself:
// whoever owns the output calls fMix from its own thread (the SDL backend from SDL's audio thread,
// tests directly). The lock every operation takes is held by fMix only to look at the sources and
// to write back how far they played, never while it mixes: a call from the game waits for no
// mixing, and the mix sees each source whole, as it stood between two calls.
//
// Nothing the game does clicks: a gain or pan change is reached over RAMP_SECONDS, a source that
// stops, is deleted, starts again or moves within its sound fades out of where it was over the same
// time (the caller sees it stopped at once), a start within a sound fades in, and a soft limiter
// keeps a loud sum within full scale instead of clipping it.
//
// Placement follows the device model the game was tuned on: the inverse distance model clamped at a
// reference distance of 1 with a rolloff of 1, mono sources panned at constant power by where they
// sit on the listener's right axis, stereo sources kept as they are; source gains above 1 count as 1.
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"
#include "engine/audio/mix_voice.h"
#include "engine/audio/soft_limiter.h"

namespace KOR {

class KC_MIXING_AUDIO_BACKEND : public KC_AUDIO_BACKEND {
public:
    // The rate the output is asked for, in frames a second: the rate of the game's effects.
    static constexpr int OUTPUT_RATE = 44100;
    // How long a change of gain or pan, a stop and a start within a sound take: short enough to
    // sound immediate, long enough that no change makes a step larger than a tone's own.
    static constexpr float RAMP_SECONDS = 0.005f;

    uint32_t fOpenDevice() override;
    void fCloseDevice(uint32_t device) override;
    uint32_t fCreateContext(uint32_t device, const KC_SOURCE_COUNTS& sources) override;
    void fDestroyContext(uint32_t context) override;
    void fMakeCurrent(uint32_t context) override;
    int fDeviceError(uint32_t device) override;
    bool fHasContext() override;
    void fSetListenerPosition(const float position[3]) override;
    void fSetListenerVelocity(const float velocity[3]) override;
    void fSetListenerOrientation(const float at[3], const float up[3]) override;
    uint32_t fCreateSource() override;
    void fDeleteSource(uint32_t source) override;
    uint32_t fCreateBuffer() override;
    void fDeleteBuffer(uint32_t buffer) override;
    void fBufferData(uint32_t buffer, KC_PCM_FORMAT format, const void* pcm, int bytes, int rate) override;
    void fSetLooping(uint32_t source, bool on) override;
    void fSetBuffer(uint32_t source, uint32_t buffer) override;
    void fQueueBuffer(uint32_t source, uint32_t buffer) override;
    uint32_t fUnqueueBuffer(uint32_t source) override;
    int fProcessedBuffers(uint32_t source) override;
    bool fIsPlaying(uint32_t source) override;
    void fPlay(uint32_t source) override;
    void fStop(uint32_t source) override;
    void fSetGain(uint32_t source, float gain) override;
    void fSetPosition(uint32_t source, float x, float y, float z) override;
    void fSetSampleOffset(uint32_t source, int64_t frame) override;
    bool fTakeError(std::string& text) override;

    // Writes the next frames of the mix to out (2 × frames floats, left then right, within -1..1)
    // and moves every playing source on by as much; silence without an open device and context.
    // Called from one thread at a time.
    void fMix(float* out, int frames);

protected:
    // Opens the output fMix feeds and gives its rate; false when there is none. Without an output
    // of its own the backend is always ready at OUTPUT_RATE and mixes when asked.
    virtual bool fOpenOutput(int& rate) {
        rate = OUTPUT_RATE;
        return true;
    }
    // Stops the output: once it returns, fMix is not called again. Called without the lock held,
    // since the output's thread may be waiting for it.
    virtual void fCloseOutput() {}

private:
    using PCM = std::shared_ptr<const KC_MIX_PCM>;
    struct BUFFER {
        uint32_t name = 0;
        PCM pcm;
        int64_t fFrames() const { return pcm->fFrames(); }
    };
    enum class STATE : uint8_t { INITIAL, PLAYING, STOPPED };
    // Whether a source holds one buffer set on it or a queue; neither once emptied.
    enum class KIND : uint8_t { UNDETERMINED, SINGLE, QUEUE };
    struct SOURCE {
        STATE state = STATE::INITIAL;
        KIND kind = KIND::UNDETERMINED;
        bool looping = false;
        float gain = 1.0f;
        float position[3] = {0.0f, 0.0f, 0.0f};
        // Buffers live in _buffers, whose nodes never move; a queued buffer cannot be deleted.
        std::vector<BUFFER*> queue;
        size_t current = 0;     // the queue entry playing: every one before it is played
        int64_t frame = 0;      // the frame of it playing
        double fraction = 0.0;  // how far the output is between that frame and the next
        int64_t pending = -1;   // the sample offset the next play starts at; -1 for the start
        // Changes whenever the playback jumps (a start, a stop, a move while playing): what the
        // mixer was playing of it then fades out, and a new playback begins.
        uint32_t serial = 0;
        uint64_t unqueued = 0;  // buffers ever taken off the front of the queue
        bool fadeIn = false;    // the playback of this serial begins within the sound
    };
    // A source's playback as the mixing thread has it, with what it last copied of the source.
    struct PLAYBACK {
        KC_MIX_VOICE voice;
        bool seen = false;   // its source played it at the last look
        bool fresh = true;   // not mixed yet: it starts at its gains, or fades in to them
        bool fadeIn = false;
        uint64_t unqueued = 0;
        float gain = 1.0f;
        float position[3] = {0.0f, 0.0f, 0.0f};
    };

    // The source a call names, or null with the error set.
    SOURCE* fNamed(uint32_t source);
    // Sets the error the next fTakeError reads, unless one is waiting: the first error stays.
    void fFail(const char* text);
    bool fQueued(const BUFFER* buffer) const;
    void fStart(SOURCE& source);
    // Moves source to offset frames from the start of its queue; false when the queue is shorter.
    static bool fSeek(SOURCE& source, int64_t offset);
    // Under the lock: copies what the mix needs of every playing source into _playbacks; false
    // when there is no open device and context to mix for.
    bool fSnapshot();
    // Under the lock: tells every source still playing what the mix played of it.
    void fWriteBack();
    // How much of each channel of a playback goes to the left and right outputs.
    void fChannelGains(const PLAYBACK& playback, float gains[2][2]) const;

    std::mutex _lock;
    bool _open = false;
    bool _context = false;
    bool _current = false;
    int _rate = OUTPUT_RATE;
    int _deviceError = 0;
    int _sourceLimit = 0;
    std::string _error;  // empty when none is waiting
    uint32_t _nextSource = 1;
    uint32_t _nextBuffer = 1;
    std::map<uint32_t, SOURCE> _sources;
    std::map<uint32_t, BUFFER> _buffers;
    float _listenerPosition[3] = {0.0f, 0.0f, 0.0f};
    float _listenerAt[3] = {0.0f, 0.0f, -1.0f};
    float _listenerUp[3] = {0.0f, 1.0f, 0.0f};

    // The mixing thread's own, never touched by the callers: the playbacks it mixes, the listener
    // and rate it copied with them, and the limiter's gain.
    std::vector<PLAYBACK> _playbacks;
    float _heardFrom[3] = {0.0f, 0.0f, 0.0f};
    float _heardAt[3] = {0.0f, 0.0f, -1.0f};
    float _heardUp[3] = {0.0f, 1.0f, 0.0f};
    int _mixRate = OUTPUT_RATE;
    KC_SOFT_LIMITER _limiter;
};

}  // namespace KOR
