#include "engine/audio/mixing_audio_backend.h"

#include <algorithm>
#include <cmath>

namespace KOR {

namespace {

// The device error codes for a device or context used out of turn.
constexpr int INVALID_DEVICE = 0xA001;
constexpr int INVALID_CONTEXT = 0xA002;

// The texts fTakeError gives.
constexpr const char* INVALID_NAME = "Invalid Name";
constexpr const char* INVALID_VALUE = "Invalid Value";
constexpr const char* INVALID_OPERATION = "Invalid Operation";
constexpr const char* OUT_OF_MEMORY = "Out of Memory";

constexpr float REFERENCE_DISTANCE = 1.0f;
constexpr float ROLLOFF = 1.0f;
constexpr float MAX_GAIN = 1.0f;
constexpr float QUARTER_PI = 0.785398163f;

bool fFinite(const float v[3]) { return std::isfinite(v[0]) && std::isfinite(v[1]) && std::isfinite(v[2]); }

float fLength(const float v[3]) { return std::sqrt(v[0] * v[0] + v[1] * v[1] + v[2] * v[2]); }

}  // namespace

KC_MIXING_AUDIO_BACKEND::SOURCE* KC_MIXING_AUDIO_BACKEND::fNamed(uint32_t source) {
    if (!_current) {
        fFail(INVALID_OPERATION);
        return nullptr;
    }
    auto it = _sources.find(source);
    if (it == _sources.end()) {
        fFail(INVALID_NAME);
        return nullptr;
    }
    return &it->second;
}

void KC_MIXING_AUDIO_BACKEND::fFail(const char* text) {
    if (_error.empty()) _error = text;
}

bool KC_MIXING_AUDIO_BACKEND::fQueued(const BUFFER* buffer) const {
    for (const auto& [name, source] : _sources)
        if (std::find(source.queue.begin(), source.queue.end(), buffer) != source.queue.end()) return true;
    return false;
}

uint32_t KC_MIXING_AUDIO_BACKEND::fOpenDevice() {
    {
        std::lock_guard<std::mutex> hold(_lock);
        if (_open) return 1;
    }
    int rate = OUTPUT_RATE;
    if (!fOpenOutput(rate)) return 0;
    std::lock_guard<std::mutex> hold(_lock);
    _rate = rate;
    _open = true;
    return 1;
}

void KC_MIXING_AUDIO_BACKEND::fCloseDevice(uint32_t device) {
    {
        std::lock_guard<std::mutex> hold(_lock);
        if (device != 1 || !_open) {
            _deviceError = INVALID_DEVICE;
            return;
        }
    }
    fCloseOutput();
    std::lock_guard<std::mutex> hold(_lock);
    // What a device holds goes with it: its context, that context's sources, and its buffers.
    _open = _context = _current = false;
    _sources.clear();
    _buffers.clear();
}

uint32_t KC_MIXING_AUDIO_BACKEND::fCreateContext(uint32_t device, const KC_SOURCE_COUNTS& sources) {
    std::lock_guard<std::mutex> hold(_lock);
    if (device != 1 || !_open) {
        _deviceError = INVALID_DEVICE;
        return 0;
    }
    if (!_context) {
        _context = true;
        _sourceLimit = sources.mono + sources.stereo;
    }
    return 1;
}

void KC_MIXING_AUDIO_BACKEND::fDestroyContext(uint32_t context) {
    std::lock_guard<std::mutex> hold(_lock);
    if (context != 1 || !_context) {
        _deviceError = INVALID_CONTEXT;
        return;
    }
    _context = _current = false;
    _sources.clear();
}

void KC_MIXING_AUDIO_BACKEND::fMakeCurrent(uint32_t context) {
    std::lock_guard<std::mutex> hold(_lock);
    if (context && (context != 1 || !_context)) {
        _deviceError = INVALID_CONTEXT;
        return;
    }
    _current = context != 0;
}

int KC_MIXING_AUDIO_BACKEND::fDeviceError(uint32_t) {
    std::lock_guard<std::mutex> hold(_lock);
    const int error = _deviceError;
    _deviceError = 0;
    return error;
}

bool KC_MIXING_AUDIO_BACKEND::fHasContext() {
    std::lock_guard<std::mutex> hold(_lock);
    return _current;
}

void KC_MIXING_AUDIO_BACKEND::fSetListenerPosition(const float position[3]) {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) return fFail(INVALID_OPERATION);
    if (!fFinite(position)) return fFail(INVALID_VALUE);
    std::copy(position, position + 3, _listenerPosition);
}

void KC_MIXING_AUDIO_BACKEND::fSetListenerVelocity(const float velocity[3]) {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) return fFail(INVALID_OPERATION);
    // Accepted and checked, but nothing is shifted by it: sources have no velocity of their own,
    // and the listener's is always at rest.
    if (!fFinite(velocity)) fFail(INVALID_VALUE);
}

void KC_MIXING_AUDIO_BACKEND::fSetListenerOrientation(const float at[3], const float up[3]) {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) return fFail(INVALID_OPERATION);
    if (!fFinite(at) || !fFinite(up)) return fFail(INVALID_VALUE);
    std::copy(at, at + 3, _listenerAt);
    std::copy(up, up + 3, _listenerUp);
}

uint32_t KC_MIXING_AUDIO_BACKEND::fCreateSource() {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) {
        fFail(INVALID_OPERATION);
        return 0;
    }
    if (static_cast<int>(_sources.size()) >= _sourceLimit) {
        fFail(OUT_OF_MEMORY);
        return 0;
    }
    const uint32_t name = _nextSource++;
    _sources[name];
    return name;
}

void KC_MIXING_AUDIO_BACKEND::fDeleteSource(uint32_t source) {
    std::lock_guard<std::mutex> hold(_lock);
    if (fNamed(source)) _sources.erase(source);
}

uint32_t KC_MIXING_AUDIO_BACKEND::fCreateBuffer() {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) {
        fFail(INVALID_OPERATION);
        return 0;
    }
    const uint32_t name = _nextBuffer++;
    _buffers[name].name = name;
    return name;
}

void KC_MIXING_AUDIO_BACKEND::fDeleteBuffer(uint32_t buffer) {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) return fFail(INVALID_OPERATION);
    if (buffer == 0) return;  // deleting no buffer does nothing
    auto it = _buffers.find(buffer);
    if (it == _buffers.end()) return fFail(INVALID_NAME);
    if (fQueued(&it->second)) return fFail(INVALID_OPERATION);
    _buffers.erase(it);
}

void KC_MIXING_AUDIO_BACKEND::fBufferData(uint32_t buffer, KC_PCM_FORMAT format, const void* pcm, int bytes, int rate) {
    const int channels = format == KC_PCM_FORMAT::MONO16 ? 1 : 2;
    const int frameBytes = channels * 2;
    const bool valid = bytes >= 0 && bytes % frameBytes == 0 && rate > 0 && (pcm || bytes == 0);
    // The copy is made before the lock is taken: the mixing thread waits for no copying.
    std::vector<int16_t> copy;
    if (valid && bytes > 0) {
        const auto* samples = static_cast<const int16_t*>(pcm);
        copy.assign(samples, samples + bytes / 2);
    }
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) return fFail(INVALID_OPERATION);
    auto it = _buffers.find(buffer);
    if (it == _buffers.end()) return fFail(INVALID_NAME);
    // A buffer a source holds cannot change under it.
    if (fQueued(&it->second)) return fFail(INVALID_OPERATION);
    if (!valid) return fFail(INVALID_VALUE);
    it->second.channels = channels;
    it->second.rate = rate;
    // The old samples leave with copy, after the lock is released.
    it->second.pcm.swap(copy);
}

void KC_MIXING_AUDIO_BACKEND::fSetLooping(uint32_t source, bool on) {
    std::lock_guard<std::mutex> hold(_lock);
    if (SOURCE* named = fNamed(source)) named->looping = on;
}

void KC_MIXING_AUDIO_BACKEND::fSetBuffer(uint32_t source, uint32_t buffer) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    if (named->state == STATE::PLAYING) return fFail(INVALID_OPERATION);
    auto it = _buffers.find(buffer);
    if (buffer && it == _buffers.end()) return fFail(INVALID_VALUE);
    named->queue.clear();
    if (buffer) named->queue.push_back(&it->second);
    named->kind = buffer ? KIND::SINGLE : KIND::UNDETERMINED;
    named->current = 0;
    named->frame = 0;
    named->fraction = 0.0;
}

void KC_MIXING_AUDIO_BACKEND::fQueueBuffer(uint32_t source, uint32_t buffer) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    auto it = _buffers.find(buffer);
    if (it == _buffers.end()) return fFail(INVALID_NAME);
    if (named->kind == KIND::SINGLE) return fFail(INVALID_OPERATION);
    // One queue plays at one rate and channel count.
    const BUFFER& added = it->second;
    for (const BUFFER* queued : named->queue)
        if (!queued->pcm.empty() && !added.pcm.empty() &&
            (queued->channels != added.channels || queued->rate != added.rate))
            return fFail(INVALID_OPERATION);
    named->queue.push_back(&it->second);
    named->kind = KIND::QUEUE;
}

uint32_t KC_MIXING_AUDIO_BACKEND::fUnqueueBuffer(uint32_t source) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return 0;
    if (named->kind != KIND::QUEUE || named->looping) {
        fFail(INVALID_VALUE);
        return 0;
    }
    const bool played =
        named->state == STATE::STOPPED ? !named->queue.empty() : named->state == STATE::PLAYING && named->current > 0;
    if (!played) {
        fFail(INVALID_VALUE);
        return 0;
    }
    const uint32_t buffer = named->queue.front()->name;
    named->queue.erase(named->queue.begin());
    if (named->state == STATE::PLAYING) --named->current;
    return buffer;
}

int KC_MIXING_AUDIO_BACKEND::fProcessedBuffers(uint32_t source) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    // A looping queue never finishes a buffer for good, and a single buffer is never unqueued.
    if (!named || named->kind != KIND::QUEUE || named->looping) return 0;
    switch (named->state) {
    case STATE::INITIAL: return 0;
    case STATE::PLAYING: return static_cast<int>(named->current);
    case STATE::STOPPED: return static_cast<int>(named->queue.size());
    }
    return 0;
}

bool KC_MIXING_AUDIO_BACKEND::fIsPlaying(uint32_t source) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    return named && named->state == STATE::PLAYING;
}

void KC_MIXING_AUDIO_BACKEND::fStart(SOURCE& source) {
    const int64_t offset = std::max<int64_t>(source.pending, 0);
    source.pending = -1;
    source.state = STATE::PLAYING;
    source.fraction = 0.0;
    // An offset past the end of the queue starts it from the beginning, and a queue with nothing in
    // it has nothing to play.
    if (!fSeek(source, offset) && !fSeek(source, 0)) {
        source.state = STATE::STOPPED;
        source.current = 0;
        source.frame = 0;
    }
}

bool KC_MIXING_AUDIO_BACKEND::fSeek(SOURCE& source, int64_t offset) {
    for (size_t entry = 0; entry < source.queue.size(); ++entry) {
        const int64_t frames = source.queue[entry]->fFrames();
        if (offset < frames) {
            source.current = entry;
            source.frame = offset;
            return true;
        }
        offset -= frames;
    }
    return false;
}

void KC_MIXING_AUDIO_BACKEND::fPlay(uint32_t source) {
    std::lock_guard<std::mutex> hold(_lock);
    // A playing source starts again from the beginning.
    if (SOURCE* named = fNamed(source)) fStart(*named);
}

void KC_MIXING_AUDIO_BACKEND::fStop(uint32_t source) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    named->state = STATE::STOPPED;
    named->pending = -1;
    named->current = 0;
    named->frame = 0;
    named->fraction = 0.0;
}

void KC_MIXING_AUDIO_BACKEND::fSetGain(uint32_t source, float gain) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    if (!(gain >= 0.0f) || !std::isfinite(gain)) return fFail(INVALID_VALUE);
    named->gain = gain;
}

void KC_MIXING_AUDIO_BACKEND::fSetPosition(uint32_t source, float x, float y, float z) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    const float position[3] = {x, y, z};
    if (!fFinite(position)) return fFail(INVALID_VALUE);
    std::copy(position, position + 3, named->position);
}

void KC_MIXING_AUDIO_BACKEND::fSetSampleOffset(uint32_t source, int64_t frame) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    if (frame < 0) return fFail(INVALID_VALUE);
    if (named->state != STATE::PLAYING) {
        named->pending = frame;
        return;
    }
    // A playing source moves at once; it keeps its place when the queue is shorter.
    const size_t current = named->current;
    const int64_t at = named->frame;
    if (fSeek(*named, frame)) {
        named->fraction = 0.0;
        return;
    }
    named->current = current;
    named->frame = at;
    fFail(INVALID_VALUE);
}

bool KC_MIXING_AUDIO_BACKEND::fTakeError(std::string& text) {
    std::lock_guard<std::mutex> hold(_lock);
    if (_error.empty()) return false;
    text.swap(_error);
    _error.clear();
    return true;
}

void KC_MIXING_AUDIO_BACKEND::fAdvance(SOURCE& source, int64_t count) {
    source.frame += count;
    while (source.frame >= source.queue[source.current]->fFrames()) {
        source.frame -= source.queue[source.current]->fFrames();
        if (++source.current == source.queue.size()) {
            if (!source.looping) {
                // Every entry is played: the processed count is the whole queue.
                source.state = STATE::STOPPED;
                source.current = 0;
                source.frame = 0;
                return;
            }
            source.current = 0;
        }
    }
}

float KC_MIXING_AUDIO_BACKEND::fNextSample(const SOURCE& source, int channel) {
    const BUFFER* playing = source.queue[source.current];
    if (source.frame + 1 < playing->fFrames())
        return playing->pcm[static_cast<size_t>((source.frame + 1) * playing->channels + channel)];
    size_t entry = source.current;
    // At most once round the queue: it holds at least the playing entry, which has frames.
    for (size_t step = 0; step < source.queue.size(); ++step) {
        if (++entry == source.queue.size()) {
            if (!source.looping) return 0.0f;
            entry = 0;
        }
        const BUFFER* next = source.queue[entry];
        if (next->fFrames() > 0) return next->pcm[static_cast<size_t>(channel)];
    }
    return 0.0f;
}

// The game's listener stands at (1, 1, 1) looking at (1, 1, 2) with (0, -1, 0) up, and its sounds sit
// at the origin: a distance of √3, so the inverse distance model gives 1 / (1 + (√3 − 1)) = 1/√3 ≈
// 0.5774. The listener's right axis is at × up = (2, 0, −1), over √5; the way to the source is
// (−1, −1, −1) over √3, so the source lies at −1/√15 ≈ −0.2582 on it: a little to the left. At
// constant power that pans a mono sound by the angle (1 − 0.2582) · π/4 ≈ 0.5826 to cos ≈ 0.8351 on
// the left and sin ≈ 0.5502 on the right; with the distance, 0.4822 left and 0.3177 right of the
// source's gain. A stereo sound keeps its two channels apart at 0.5774 of its gain.
void KC_MIXING_AUDIO_BACKEND::fChannelGains(const SOURCE& source, int channels, float gains[2][2]) const {
    const float toSource[3] = {source.position[0] - _listenerPosition[0], source.position[1] - _listenerPosition[1],
                               source.position[2] - _listenerPosition[2]};
    const float distance = fLength(toSource);
    const float attenuation =
        REFERENCE_DISTANCE /
        (REFERENCE_DISTANCE + ROLLOFF * (std::max(distance, REFERENCE_DISTANCE) - REFERENCE_DISTANCE));
    const float gain = std::min(source.gain, MAX_GAIN) * attenuation;
    if (channels == 2) {
        gains[0][0] = gains[1][1] = gain;
        gains[0][1] = gains[1][0] = 0.0f;
        return;
    }
    const float* at = _listenerAt;
    const float* up = _listenerUp;
    const float right[3] = {at[1] * up[2] - at[2] * up[1], at[2] * up[0] - at[0] * up[2],
                            at[0] * up[1] - at[1] * up[0]};
    const float rightLength = fLength(right);
    // A source on the listener, or a listener whose at and up do not span a plane, is not panned.
    float pan = 0.0f;
    if (distance > 0.0f && rightLength > 0.0f)
        pan = (toSource[0] * right[0] + toSource[1] * right[1] + toSource[2] * right[2]) / (distance * rightLength);
    const float angle = (std::clamp(pan, -1.0f, 1.0f) + 1.0f) * QUARTER_PI;
    gains[0][0] = gain * std::cos(angle);
    gains[0][1] = gain * std::sin(angle);
}

void KC_MIXING_AUDIO_BACKEND::fMixSource(SOURCE& source, float* out, int frames) {
    const BUFFER* first = source.queue[source.current];
    const int channels = first->channels;
    const double step = static_cast<double>(first->rate) / _rate;
    float gains[2][2];
    fChannelGains(source, channels, gains);
    constexpr float SCALE = 1.0f / 32768.0f;
    for (int i = 0; i < frames && source.state == STATE::PLAYING; ++i) {
        const BUFFER* playing = source.queue[source.current];
        const int16_t* here = playing->pcm.data() + source.frame * channels;
        const float t = static_cast<float>(source.fraction);
        for (int channel = 0; channel < channels; ++channel) {
            // Linear interpolation between the frame playing and the next.
            const float a = here[channel];
            const float b = fNextSample(source, channel);
            const float value = (a + (b - a) * t) * SCALE;
            out[2 * i] += value * gains[channel][0];
            out[2 * i + 1] += value * gains[channel][1];
        }
        source.fraction += step;
        const auto whole = static_cast<int64_t>(source.fraction);
        source.fraction -= static_cast<double>(whole);
        if (whole > 0) fAdvance(source, whole);
    }
}

void KC_MIXING_AUDIO_BACKEND::fMix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    std::lock_guard<std::mutex> hold(_lock);
    if (!_open || !_context) return;
    for (auto& [name, source] : _sources)
        if (source.state == STATE::PLAYING) fMixSource(source, out, frames);
    for (size_t i = 0; i < 2 * static_cast<size_t>(frames); ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace KOR
