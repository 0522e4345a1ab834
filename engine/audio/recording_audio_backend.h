#pragma once
// An audio backend without a device: it keeps every source and buffer with the PCM handed to it,
// follows the source states and queues a device would (play from the start of the queue, stop
// marking every queued buffer played, a source that has played its whole queue stopping by itself)
// and records the calls. Nothing plays by itself: a test says which buffers were played with
// fConsume, so stream refills, ends, restarts and stops are tested without a device and without
// waiting. Calls a device would refuse set an error, as a device's would.
#include <deque>
#include <map>
#include <string>
#include <vector>

#include "engine/audio/audio_backend.h"

namespace KOR {

class KC_RECORDING_AUDIO_BACKEND : public KC_AUDIO_BACKEND {
public:
    struct SOURCE {
        bool playing = false;
        bool looping = false;
        float gain = 1.0f;
        float position[3] = {0.0f, 0.0f, 0.0f};
        int64_t offset = 0;          // sample offset the next play starts at
        int64_t startOffset = 0;     // where the first buffer played since the last play starts
        std::deque<uint32_t> queue;  // oldest first
        int processed = 0;           // buffers at the front of the queue played to their end
        bool single = false;         // holds one buffer set on it, not a queue: nothing to unqueue
        int plays = 0, stops = 0;
        std::vector<char> heard;  // the PCM of every buffer played, in playing order
    };
    struct BUFFER {
        KC_PCM_FORMAT format = KC_PCM_FORMAT::STEREO16;
        int rate = 0;
        std::vector<char> pcm;
    };

    uint32_t fOpenDevice() override;
    void fCloseDevice(uint32_t device) override;
    uint32_t fCreateContext(uint32_t device, const KC_SOURCE_COUNTS& sources) override;
    void fDestroyContext(uint32_t context) override;
    void fMakeCurrent(uint32_t context) override;
    int fDeviceError(uint32_t device) override;
    bool fHasContext() override { return current != 0; }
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

    // The device played the next count buffers of a playing source to their end (fewer when its
    // queue holds fewer); a source that has played its whole queue stops. The buffers played.
    int fConsume(uint32_t source, int count);
    // The source, or null when there is none of that name.
    SOURCE* fSource(uint32_t source);

    // Simulation: whether a default device exists, and the error its context creation leaves.
    bool deviceAvailable = true;
    int contextError = 0;
    // A source or buffer call refused with "Invalid Operation" every time, e.g. "queue" or "play"
    // (the names the errors record).
    std::string refused;

    // Record.
    std::map<uint32_t, SOURCE> sources;
    std::map<uint32_t, BUFFER> bufferMemory;
    std::vector<std::string> calls;   // device, context and source calls in order, e.g. "play 3"
    std::vector<std::string> errors;  // every error set, in order, e.g. "Invalid Value unqueue 3"
    uint32_t device = 0, context = 0, current = 0;
    KC_SOURCE_COUNTS asked;  // the source counts the context was created for
    float listenerPosition[3] = {0.0f, 0.0f, 0.0f};
    float listenerVelocity[3] = {0.0f, 0.0f, 0.0f};
    float listenerAt[3] = {0.0f, 0.0f, 0.0f};
    float listenerUp[3] = {0.0f, 0.0f, 0.0f};

private:
    // The source a call names, or null with an error set.
    SOURCE* fNamed(uint32_t source, const char* call);
    void fFail(const char* error, const char* call, uint32_t name);
    void fCall(const char* name, uint32_t handle) { calls.push_back(std::string(name) + " " + std::to_string(handle)); }
    std::string _pending;  // the error the next fTakeError reads
    int _deviceError = 0;
    uint32_t _nextName = 1;
};

}  // namespace KOR
