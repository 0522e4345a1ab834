#pragma once
// One playback of a source as the software mixer renders it on its own thread: the PCM of the
// source's queue as the last look at the source found it, where in it the playback is, and the
// gains it plays at. Gains never jump: a new gain or pan is reached over a short linear ramp, and a
// playback whose source stopped, moved or went away fades to silence over the same ramp and ends,
// so that nothing the caller does makes a step in the output larger than the sound's own.
#include <cstdint>
#include <memory>
#include <vector>

namespace KOR {

// Interleaved 16-bit frames at a rate, as a buffer was given them. Shared and never changed once
// made: the caller's thread replaces a buffer's samples with a new one, and a playback still fading
// out of the old samples keeps them whole until it is done.
struct KC_MIX_PCM {
    int channels = 1;
    int rate = 0;
    std::vector<int16_t> samples;
    int64_t fFrames() const { return static_cast<int64_t>(samples.size()) / channels; }
};

class KC_MIX_VOICE {
public:
    // Moves every gain to target (gains[channel][output]) in a straight line over frames output
    // frames; with frames 0, at once.
    void fAim(const float target[2][2], int frames);
    // Fades to silence over frames output frames, after which the voice is done.
    void fFadeOut(int frames);
    // Whether it has nothing more to play: past the end of its queue, or faded out.
    bool fDone() const { return ended || (fading && _rampLeft == 0); }
    // Moves the playback on to a frame that exists: later entries when this one is played (the first
    // again when it loops), and ended past the end of the last.
    void fSettle();
    // Adds the next frames of the playback to out (interleaved stereo) and moves on by as much.
    void fRender(float* out, int frames, int outputRate);

    uint32_t source = 0;
    uint32_t serial = 0;  // the source's serial when this playback began
    bool fading = false;  // its source no longer plays it: it is on its way to silence
    std::vector<std::shared_ptr<const KC_MIX_PCM>> queue;
    size_t current = 0;     // the entry playing; queue.size() once ended
    int64_t frame = 0;      // the frame of it playing
    double fraction = 0.0;  // how far the output is between that frame and the next
    bool looping = false;
    bool ended = false;
    float gains[2][2] = {};  // what each channel gives to the left and right outputs now

private:
    // The sample after the playing frame on channel: the next entry's first at the end of this one,
    // silence after the end of the queue.
    float fNextSample(int channel) const;
    // Moves on by count source frames.
    void fAdvance(int64_t count);

    float _target[2][2] = {};
    float _step[2][2] = {};
    int _rampLeft = 0;
};

}  // namespace KOR
