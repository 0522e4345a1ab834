/*
 * Keeps a context's sources and the buffers as plain records in maps and moves them through
 * playback by hand. Calls that name a source go through fNamed, which turns them into a record or
 * an error. PCM enters a buffer through fBufferData, is attached by fSetBuffer or fQueueBuffer,
 * and reaches the source's heard bytes when fConsume passes over it. Source and buffer errors
 * collect for fTakeError, while device and context errors sit in a separate code that fDeviceError
 * reads. The order needed is open device, create context, make current, then create sources and
 * buffers; teardown runs the other way.
 */
#include "engine/audio/recording_audio_backend.h"

#include <algorithm>

namespace KOR {

namespace {

// The device error codes a device reports for a context or device used out of turn.
constexpr int INVALID_DEVICE = 0xA001;
constexpr int INVALID_CONTEXT = 0xA002;

// True while the buffer sits anywhere in the source's queue, including buffers already played but
// not yet unqueued. A buffer set with fSetBuffer is held in the same queue, so it counts too.
bool fQueued(const KC_RECORDING_AUDIO_BACKEND::SOURCE& source, uint32_t buffer) {
    return std::find(source.queue.begin(), source.queue.end(), buffer) != source.queue.end();
}

}  // namespace

// Two failures between reads leave two entries in errors, but fTakeError returns only the first
// one's text, without the call or name.
void KC_RECORDING_AUDIO_BACKEND::fFail(const char* error, const char* call, uint32_t name) {
    errors.push_back(std::string(error) + " " + call + " " + std::to_string(name));
    // Like a device, the first error stays until it is read.
    if (_pending.empty()) _pending = error;
}

KC_RECORDING_AUDIO_BACKEND::SOURCE* KC_RECORDING_AUDIO_BACKEND::fNamed(uint32_t source, const char* call) {
    // The context is tested before the name, so a call made with no current context reports
    // Invalid Operation even for an unknown source.
    if (!current || refused == call) {
        fFail("Invalid Operation", call, source);
        return nullptr;
    }
    auto it = sources.find(source);
    if (it == sources.end()) {
        fFail("Invalid Name", call, source);
        return nullptr;
    }
    return &it->second;
}

KC_RECORDING_AUDIO_BACKEND::SOURCE* KC_RECORDING_AUDIO_BACKEND::fSource(uint32_t source) {
    auto it = sources.find(source);
    return it == sources.end() ? nullptr : &it->second;
}

uint32_t KC_RECORDING_AUDIO_BACKEND::fOpenDevice() {
    // A second open while a device is held returns 0 and leaves the device error untouched.
    if (!deviceAvailable || device) return 0;
    // Devices, contexts, sources and buffers draw names from one counter that starts at 1, so 0
    // can mean none and no two kinds share a name.
    device = _nextName++;
    fCall("open device", device);
    return device;
}

void KC_RECORDING_AUDIO_BACKEND::fCloseDevice(uint32_t closed) {
    // Recorded before the checks, so a refused close also appears in calls.
    fCall("close device", closed);
    // A device still holding its context refuses to close.
    if (closed != device || context) {
        _deviceError = INVALID_DEVICE;
        return;
    }
    device = 0;
}

uint32_t KC_RECORDING_AUDIO_BACKEND::fCreateContext(uint32_t on, const KC_SOURCE_COUNTS& counts) {
    // With no device open, device is 0 and a caller passing 0 would match it, hence the separate
    // test. Only one context can exist at a time.
    if (on != device || !device || context) {
        _deviceError = INVALID_DEVICE;
        return 0;
    }
    // The simulated error is left even though the context is created and its name returned, so a
    // caller has to read fDeviceError to notice it.
    _deviceError = contextError;
    asked = counts;
    context = _nextName++;
    fCall("create context", context);
    return context;
}

void KC_RECORDING_AUDIO_BACKEND::fDestroyContext(uint32_t destroyed) {
    fCall("destroy context", destroyed);
    // A current context cannot be destroyed: fMakeCurrent(0) has to come first.
    if (destroyed != context || destroyed == current) {
        _deviceError = INVALID_CONTEXT;
        return;
    }
    context = 0;
    // Sources end with their context; bufferMemory is left as it is.
    sources.clear();
}

void KC_RECORDING_AUDIO_BACKEND::fMakeCurrent(uint32_t made) {
    fCall("make current", made);
    // Passing 0 is accepted at any time and leaves no context current.
    if (made && made != context) {
        _deviceError = INVALID_CONTEXT;
        return;
    }
    current = made;
}

// Reading clears the code, so a second read gives 0. The argument is ignored because there is one
// device at most.
int KC_RECORDING_AUDIO_BACKEND::fDeviceError(uint32_t) {
    const int error = _deviceError;
    _deviceError = 0;
    return error;
}

void KC_RECORDING_AUDIO_BACKEND::fSetListenerPosition(const float position[3]) {
    std::copy(position, position + 3, listenerPosition);
}

void KC_RECORDING_AUDIO_BACKEND::fSetListenerVelocity(const float velocity[3]) {
    std::copy(velocity, velocity + 3, listenerVelocity);
}

void KC_RECORDING_AUDIO_BACKEND::fSetListenerOrientation(const float at[3], const float up[3]) {
    std::copy(at, at + 3, listenerAt);
    std::copy(up, up + 3, listenerUp);
}

uint32_t KC_RECORDING_AUDIO_BACKEND::fCreateSource() {
    if (!current || refused == "create source") {
        fFail("Invalid Operation", "create source", 0);
        return 0;
    }
    // Mono and stereo counts form one shared limit on living sources: asked for 1 and 1, a third
    // source fails until one is deleted.
    if (static_cast<int>(sources.size()) >= asked.mono + asked.stereo) {
        fFail("Out of Memory", "create source", 0);
        return 0;
    }
    const uint32_t name = _nextName++;
    sources[name];
    fCall("create source", name);
    return name;
}

void KC_RECORDING_AUDIO_BACKEND::fDeleteSource(uint32_t source) {
    if (!fNamed(source, "delete source")) return;
    sources.erase(source);
    fCall("delete source", source);
}

uint32_t KC_RECORDING_AUDIO_BACKEND::fCreateBuffer() {
    if (!current || refused == "create buffer") {
        fFail("Invalid Operation", "create buffer", 0);
        return 0;
    }
    const uint32_t name = _nextName++;
    bufferMemory[name];
    return name;
}

void KC_RECORDING_AUDIO_BACKEND::fDeleteBuffer(uint32_t buffer) {
    if (!bufferMemory.count(buffer)) return fFail("Invalid Name", "delete buffer", buffer);
    // A buffer stays undeletable until it is unqueued, replaced by fSetBuffer, or its source is
    // deleted; stopping the source is not enough.
    for (const auto& [name, source] : sources)
        if (fQueued(source, buffer)) return fFail("Invalid Operation", "delete buffer", buffer);
    bufferMemory.erase(buffer);
}

void KC_RECORDING_AUDIO_BACKEND::fBufferData(uint32_t buffer, KC_PCM_FORMAT format, const void* pcm, int bytes,
                                             int rate) {
    if (refused == "buffer data") return fFail("Invalid Operation", "buffer data", buffer);
    auto it = bufferMemory.find(buffer);
    if (it == bufferMemory.end()) return fFail("Invalid Name", "buffer data", buffer);
    // A buffer a source holds cannot change under it.
    for (const auto& [name, source] : sources)
        if (fQueued(source, buffer)) return fFail("Invalid Operation", "buffer data", buffer);
    const int frameBytes = format == KC_PCM_FORMAT::MONO16 ? 2 : 4;
    // Data must hold whole frames: 6 bytes are three mono frames but are refused as stereo, where
    // a frame takes 4. Zero bytes are valid and empty the buffer.
    if (bytes < 0 || bytes % frameBytes != 0 || rate <= 0) return fFail("Invalid Value", "buffer data", buffer);
    it->second.format = format;
    it->second.rate = rate;
    const char* bytesIn = static_cast<const char*>(pcm);
    it->second.pcm.assign(bytesIn, bytesIn + bytes);
}

void KC_RECORDING_AUDIO_BACKEND::fSetLooping(uint32_t source, bool on) {
    if (SOURCE* named = fNamed(source, "looping")) named->looping = on;
}

void KC_RECORDING_AUDIO_BACKEND::fSetBuffer(uint32_t source, uint32_t buffer) {
    SOURCE* named = fNamed(source, "set buffer");
    if (!named) return;
    // The source has to be stopped first, even to detach its buffer with 0.
    if (named->playing) return fFail("Invalid Operation", "set buffer", source);
    if (buffer && !bufferMemory.count(buffer)) return fFail("Invalid Value", "set buffer", buffer);
    // Dropping the queue frees its buffers for refilling or deletion, and resetting processed
    // keeps that count within the new queue.
    named->queue.clear();
    named->processed = 0;
    named->single = buffer != 0;
    if (buffer) named->queue.push_back(buffer);
    fCall("set buffer", source);
}

void KC_RECORDING_AUDIO_BACKEND::fQueueBuffer(uint32_t source, uint32_t buffer) {
    SOURCE* named = fNamed(source, "queue");
    if (!named) return;
    if (!bufferMemory.count(buffer)) return fFail("Invalid Name", "queue", buffer);
    if (named->single) return fFail("Invalid Operation", "queue", source);
    named->queue.push_back(buffer);
}

uint32_t KC_RECORDING_AUDIO_BACKEND::fUnqueueBuffer(uint32_t source) {
    SOURCE* named = fNamed(source, "unqueue");
    if (!named) return 0;
    if (named->single || named->processed == 0) {
        fFail(named->single ? "Invalid Operation" : "Invalid Value", "unqueue", source);
        return 0;
    }
    const uint32_t buffer = named->queue.front();
    named->queue.pop_front();
    // The count covers the front of the queue, so it shrinks with it: from 5, 6, 7 with two
    // processed, removing 5 leaves 6, 7 with one, and 7 is still next to play.
    --named->processed;
    return buffer;
}

int KC_RECORDING_AUDIO_BACKEND::fProcessedBuffers(uint32_t source) {
    SOURCE* named = fNamed(source, "processed");
    return named && !named->single ? named->processed : 0;
}

bool KC_RECORDING_AUDIO_BACKEND::fIsPlaying(uint32_t source) {
    SOURCE* named = fNamed(source, "state");
    return named && named->playing;
}

void KC_RECORDING_AUDIO_BACKEND::fPlay(uint32_t source) {
    SOURCE* named = fNamed(source, "play");
    if (!named) return;
    fCall("play", source);
    ++named->plays;
    // Play starts again from the front, even on a source already playing, so buffers not unqueued
    // since are heard again.
    named->processed = 0;
    named->startOffset = named->offset;
    // The offset serves one play only; the next starts at frame 0 unless fSetSampleOffset is
    // called again.
    named->offset = 0;
    // A source with nothing queued has nothing to play and stops at once.
    named->playing = !named->queue.empty();
}

void KC_RECORDING_AUDIO_BACKEND::fStop(uint32_t source) {
    SOURCE* named = fNamed(source, "stop");
    if (!named) return;
    fCall("stop", source);
    ++named->stops;
    named->playing = false;
    // Everything queued can now be unqueued. A buffer queued after the stop lies behind this count
    // and is not processed.
    named->processed = static_cast<int>(named->queue.size());
    named->offset = 0;
}

void KC_RECORDING_AUDIO_BACKEND::fSetGain(uint32_t source, float gain) {
    // Checked before the source is looked up, so a negative gain on an unknown source reports
    // Invalid Value.
    if (gain < 0.0f) return fFail("Invalid Value", "gain", source);
    if (SOURCE* named = fNamed(source, "gain")) named->gain = gain;
}

void KC_RECORDING_AUDIO_BACKEND::fSetPosition(uint32_t source, float x, float y, float z) {
    SOURCE* named = fNamed(source, "position");
    if (!named) return;
    named->position[0] = x;
    named->position[1] = y;
    named->position[2] = z;
}

void KC_RECORDING_AUDIO_BACKEND::fSetSampleOffset(uint32_t source, int64_t frame) {
    if (SOURCE* named = fNamed(source, "offset")) named->offset = frame;
}

bool KC_RECORDING_AUDIO_BACKEND::fTakeError(std::string& text) {
    if (_pending.empty()) return false;
    text = _pending;
    _pending.clear();
    return true;
}

int KC_RECORDING_AUDIO_BACKEND::fConsume(uint32_t source, int count) {
    // Uses fSource rather than fNamed, so advancing playback sets no error and needs no current
    // context.
    SOURCE* named = fSource(source);
    if (!named || !named->playing) return 0;
    int played = 0;
    for (; played < count && named->processed < static_cast<int>(named->queue.size()); ++played) {
        const BUFFER& buffer = bufferMemory[named->queue[named->processed]];
        // The first buffer after a play starts at the play's sample offset.
        const size_t frameBytes = buffer.format == KC_PCM_FORMAT::MONO16 ? 2 : 4;
        // An offset of 3 stereo frames skips 12 bytes. One past the end is cut to the buffer's
        // size, so the buffer adds nothing to heard yet still counts as played.
        const size_t skip = std::min(buffer.pcm.size(), static_cast<size_t>(named->startOffset) * frameBytes);
        named->startOffset = 0;
        named->heard.insert(named->heard.end(), buffer.pcm.begin() + static_cast<std::ptrdiff_t>(skip),
                            buffer.pcm.end());
        ++named->processed;
    }
    // The looping flag plays no part here: a looping source also stops once its queue is used up.
    if (named->processed == static_cast<int>(named->queue.size())) named->playing = false;
    return played;
}

}  // namespace KOR
