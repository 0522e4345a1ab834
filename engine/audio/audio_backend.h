#pragma once
// The device under KC_MIXER and KC_SOUND. The mixer and its sounds keep the decoding, the stream
// queue logic and the log lines; a backend only executes: the SDL one mixes and plays, the recording one
// (tests) remembers what it was asked and lets a test say which buffers were played. Handles are
// the backend's own non-zero names; 0 means none.
#include <cstdint>
#include <string>

namespace KOR {

enum class KC_PCM_FORMAT { MONO16, STEREO16 };

// The sources a context is asked to serve, by the channel count of what they play.
struct KC_SOURCE_COUNTS {
    int mono = 0;
    int stereo = 0;
};

class KC_AUDIO_BACKEND {
public:
    virtual ~KC_AUDIO_BACKEND() = default;

    // The default output device; 0 when there is none.
    virtual uint32_t fOpenDevice() = 0;
    virtual void fCloseDevice(uint32_t device) = 0;
    // A context on device serving at most sources sources (the game's own count, so that the device
    // reserves no mixing state for sources nobody plays) and no effect sends (the game uses no
    // effects); the device error tells whether it worked. Sources beyond the count are refused.
    virtual uint32_t fCreateContext(uint32_t device, const KC_SOURCE_COUNTS& sources) = 0;
    virtual void fDestroyContext(uint32_t context) = 0;
    // 0 deselects the current context.
    virtual void fMakeCurrent(uint32_t context) = 0;
    // Reads and clears the device's error code; 0 when there is none.
    virtual int fDeviceError(uint32_t device) = 0;
    // Whether a context is current: without one there are no sources and everything is silent.
    virtual bool fHasContext() = 0;

    virtual void fSetListenerPosition(const float position[3]) = 0;
    virtual void fSetListenerVelocity(const float velocity[3]) = 0;
    virtual void fSetListenerOrientation(const float at[3], const float up[3]) = 0;

    // A new source; 0, with the error "Out of Memory" to read, once the context's count is used up.
    virtual uint32_t fCreateSource() = 0;
    virtual void fDeleteSource(uint32_t source) = 0;
    virtual uint32_t fCreateBuffer() = 0;
    virtual void fDeleteBuffer(uint32_t buffer) = 0;
    // Gives buffer bytes of interleaved 16-bit PCM at rate frames a second.
    virtual void fBufferData(uint32_t buffer, KC_PCM_FORMAT format, const void* pcm, int bytes, int rate) = 0;

    virtual void fSetLooping(uint32_t source, bool on) = 0;
    // Makes buffer the only buffer of a source that is not playing; 0 takes every buffer off it.
    virtual void fSetBuffer(uint32_t source, uint32_t buffer) = 0;
    // Appends buffer to the source's queue.
    virtual void fQueueBuffer(uint32_t source, uint32_t buffer) = 0;
    // Takes the oldest played buffer off the queue and returns it; 0 when none has been played.
    virtual uint32_t fUnqueueBuffer(uint32_t source) = 0;
    // Queued buffers the source has played to their end (all of them once it is stopped).
    virtual int fProcessedBuffers(uint32_t source) = 0;
    // False once stopped, and once a source has played its whole queue.
    virtual bool fIsPlaying(uint32_t source) = 0;
    // Starts the source from the start of its queue (or from the sample offset set since the stop).
    virtual void fPlay(uint32_t source) = 0;
    virtual void fStop(uint32_t source) = 0;
    virtual void fSetGain(uint32_t source, float gain) = 0;
    virtual void fSetPosition(uint32_t source, float x, float y, float z) = 0;
    virtual void fSetSampleOffset(uint32_t source, int64_t frame) = 0;

    // Reads and clears the error of the calls since the last read: false when there was none;
    // otherwise text describes it.
    virtual bool fTakeError(std::string& text) = 0;
};

}  // namespace KOR
