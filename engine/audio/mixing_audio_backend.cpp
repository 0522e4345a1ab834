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

// What a buffer holds before it is given any samples.
const std::shared_ptr<const KC_MIX_PCM>& fNoSamples() {
    static const std::shared_ptr<const KC_MIX_PCM> none = std::make_shared<KC_MIX_PCM>();
    return none;
}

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
    _buffers[name] = BUFFER{name, fNoSamples()};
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
    PCM copy;
    if (valid) {
        auto made = std::make_shared<KC_MIX_PCM>();
        made->channels = channels;
        made->rate = rate;
        const auto* samples = static_cast<const int16_t*>(pcm);
        if (bytes > 0) made->samples.assign(samples, samples + bytes / 2);
        copy = std::move(made);
    }
    std::lock_guard<std::mutex> hold(_lock);
    if (!_current) return fFail(INVALID_OPERATION);
    auto it = _buffers.find(buffer);
    if (it == _buffers.end()) return fFail(INVALID_NAME);
    // A buffer a source holds cannot change under it.
    if (fQueued(&it->second)) return fFail(INVALID_OPERATION);
    if (!valid) return fFail(INVALID_VALUE);
    // The old samples leave with copy, after the lock is released, unless a playback fading out of
    // them still holds them.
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
    ++named->serial;
}

void KC_MIXING_AUDIO_BACKEND::fQueueBuffer(uint32_t source, uint32_t buffer) {
    std::lock_guard<std::mutex> hold(_lock);
    SOURCE* named = fNamed(source);
    if (!named) return;
    auto it = _buffers.find(buffer);
    if (it == _buffers.end()) return fFail(INVALID_NAME);
    if (named->kind == KIND::SINGLE) return fFail(INVALID_OPERATION);
    // One queue plays at one rate and channel count.
    const KC_MIX_PCM& added = *it->second.pcm;
    for (const BUFFER* queued : named->queue) {
        const KC_MIX_PCM& held = *queued->pcm;
        if (!held.samples.empty() && !added.samples.empty() &&
            (held.channels != added.channels || held.rate != added.rate))
            return fFail(INVALID_OPERATION);
    }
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
    ++named->unqueued;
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
    ++source.serial;
    // An offset past the end of the queue starts it from the beginning, and a queue with nothing in
    // it has nothing to play. A sound played from its beginning begins as it was made; one taken up
    // within it fades in, since the frame it starts on may be anywhere in its wave.
    source.fadeIn = offset > 0 && fSeek(source, offset);
    if (!source.fadeIn && !fSeek(source, 0)) {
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
    ++named->serial;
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
        // What was playing fades out where it was while the new place fades in.
        named->fraction = 0.0;
        ++named->serial;
        named->fadeIn = true;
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

// The game's listener stands at (1, 1, 1) looking at (1, 1, 2) with (0, -1, 0) up, and its sounds sit
// at the origin: a distance of √3, so the inverse distance model gives 1 / (1 + (√3 − 1)) = 1/√3 ≈
// 0.5774. The listener's right axis is at × up = (2, 0, −1), over √5; the way to the source is
// (−1, −1, −1) over √3, so the source lies at −1/√15 ≈ −0.2582 on it: a little to the left. At
// constant power that pans a mono sound by the angle (1 − 0.2582) · π/4 ≈ 0.5826 to cos ≈ 0.8351 on
// the left and sin ≈ 0.5502 on the right; with the distance, 0.4822 left and 0.3177 right of the
// source's gain. A stereo sound keeps its two channels apart at 0.5774 of its gain.
void KC_MIXING_AUDIO_BACKEND::fChannelGains(const PLAYBACK& playback, float gains[2][2]) const {
    const float* position = playback.position;
    const float toSource[3] = {position[0] - _heardFrom[0], position[1] - _heardFrom[1], position[2] - _heardFrom[2]};
    const float distance = fLength(toSource);
    const float attenuation =
        REFERENCE_DISTANCE /
        (REFERENCE_DISTANCE + ROLLOFF * (std::max(distance, REFERENCE_DISTANCE) - REFERENCE_DISTANCE));
    const float gain = std::min(playback.gain, MAX_GAIN) * attenuation;
    gains[0][1] = gains[1][0] = 0.0f;
    if (playback.voice.queue[playback.voice.current]->channels == 2) {
        gains[0][0] = gains[1][1] = gain;
        return;
    }
    gains[1][1] = 0.0f;
    const float* at = _heardAt;
    const float* up = _heardUp;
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

bool KC_MIXING_AUDIO_BACKEND::fSnapshot() {
    std::lock_guard<std::mutex> hold(_lock);
    if (!_open || !_context) return false;
    _mixRate = _rate;
    std::copy(_listenerPosition, _listenerPosition + 3, _heardFrom);
    std::copy(_listenerAt, _listenerAt + 3, _heardAt);
    std::copy(_listenerUp, _listenerUp + 3, _heardUp);
    for (PLAYBACK& playback : _playbacks) playback.seen = false;
    for (auto& entry : _sources) {
        const uint32_t name = entry.first;
        const SOURCE& source = entry.second;
        if (source.state != STATE::PLAYING) continue;
        auto it = std::find_if(_playbacks.begin(), _playbacks.end(), [&](const PLAYBACK& p) {
            return !p.voice.fading && p.voice.source == name && p.voice.serial == source.serial;
        });
        if (it == _playbacks.end()) {
            it = _playbacks.emplace(_playbacks.end());
            it->voice.source = name;
            it->voice.serial = source.serial;
            it->fadeIn = source.fadeIn;
        }
        PLAYBACK& playback = *it;
        playback.seen = true;
        KC_MIX_VOICE& voice = playback.voice;
        voice.queue.resize(source.queue.size());
        for (size_t i = 0; i < source.queue.size(); ++i)
            if (voice.queue[i] != source.queue[i]->pcm) voice.queue[i] = source.queue[i]->pcm;
        voice.current = source.current;
        voice.frame = source.frame;
        voice.fraction = source.fraction;
        voice.looping = source.looping;
        voice.ended = false;
        playback.unqueued = source.unqueued;
        playback.gain = source.gain;
        std::copy(source.position, source.position + 3, playback.position);
    }
    return true;
}

void KC_MIXING_AUDIO_BACKEND::fWriteBack() {
    std::lock_guard<std::mutex> hold(_lock);
    for (PLAYBACK& playback : _playbacks) {
        KC_MIX_VOICE& voice = playback.voice;
        if (!playback.seen || voice.fading) continue;
        auto it = _sources.find(voice.source);
        // A source that stopped, started again, moved or went away while this was mixed has a new
        // state of its own, which stays.
        if (it == _sources.end() || it->second.serial != voice.serial || it->second.state != STATE::PLAYING) continue;
        SOURCE& source = it->second;
        // Entries taken off the front meanwhile were all played before the mix began.
        const uint64_t gone = source.unqueued - playback.unqueued;
        const size_t at = voice.current >= gone ? voice.current - static_cast<size_t>(gone) : 0;
        if (voice.ended && at < source.queue.size()) {
            // It ran dry, but more was queued while it mixed: it goes on with that.
            voice.ended = false;
            voice.current = at;
            voice.frame = 0;
            voice.fraction = 0.0;
        }
        if (voice.ended) {
            // Every entry is played: the processed count is the whole queue.
            source.state = STATE::STOPPED;
            source.current = 0;
            source.frame = 0;
            source.fraction = 0.0;
            continue;
        }
        source.current = at;
        source.frame = voice.frame;
        source.fraction = voice.fraction;
    }
}

void KC_MIXING_AUDIO_BACKEND::fMix(float* out, int frames) {
    std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
    if (!fSnapshot()) {
        _playbacks.clear();
        return;
    }
    const int ramp = std::max(1, static_cast<int>(std::lround(static_cast<float>(_mixRate) * RAMP_SECONDS)));
    for (PLAYBACK& playback : _playbacks) {
        KC_MIX_VOICE& voice = playback.voice;
        if (!playback.seen) {
            // Its source no longer plays it: it fades out of where it was.
            if (!voice.fading) voice.fFadeOut(ramp);
        } else {
            voice.fSettle();
            if (voice.ended) continue;
            float target[2][2];
            fChannelGains(playback, target);
            voice.fAim(target, playback.fresh && !playback.fadeIn ? 0 : ramp);
            playback.fresh = false;
        }
        voice.fRender(out, frames, _mixRate);
    }
    fWriteBack();
    std::erase_if(_playbacks, [](const PLAYBACK& playback) { return playback.voice.fDone(); });
    _limiter.fApply(out, frames, _mixRate);
}

}  // namespace KOR
