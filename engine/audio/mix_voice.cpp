/*
 * Resamples a source's 16-bit PCM to the output rate and adds it, weighted by the voice's gains,
 * to a stereo mix. fRender first settles the playback on a real frame, then for each output frame
 * computes the samples, adds them, moves the gains one ramp step and advances. fAdvance carries
 * the position across queue entries and notices the end, while fAim and fFadeOut set up the ramp
 * that fRender walks.
 */
#include "engine/audio/mix_voice.h"

namespace KOR {

namespace {

constexpr float SCALE = 1.0f / 32768.0f;

}  // namespace

void KC_MIX_VOICE::fAim(const float target[2][2], int frames) {
    bool same = true;
    for (int c = 0; c < 2; ++c)
        for (int o = 0; o < 2; ++o) same = same && target[c][o] == _target[c][o];
    // The backend aims at every mix, so restarting the ramp for an unchanged target would stretch
    // it again each time.
    if (same) return;  // already there, or on the way
    for (int c = 0; c < 2; ++c)
        for (int o = 0; o < 2; ++o) {
            _target[c][o] = target[c][o];
            // The line starts from the gain heard now, so a new target in mid-ramp causes no jump:
            // 0.2 to 0.8 over 300 frames is 0.002 a frame.
            _step[c][o] = frames > 0 ? (target[c][o] - gains[c][o]) / static_cast<float>(frames) : 0.0f;
            if (frames <= 0) gains[c][o] = target[c][o];
        }
    _rampLeft = frames > 0 ? frames : 0;
}

// When silence is already the target and no ramp is running, fAim returns early and the voice is
// done at once.
void KC_MIX_VOICE::fFadeOut(int frames) {
    const float silence[2][2] = {};
    fading = true;
    fAim(silence, frames);
}

void KC_MIX_VOICE::fSettle() { fAdvance(0); }

// Whatever exceeds an entry carries into the next: at frame 98 of 100, a count of 5 lands on frame
// 3 of the following entry. A count of 0 still steps over empty entries.
void KC_MIX_VOICE::fAdvance(int64_t count) {
    if (ended) return;
    frame += count;
    size_t stepped = 0;
    int64_t passed = 0;
    while (current < queue.size() && frame >= queue[current]->fFrames()) {
        frame -= queue[current]->fFrames();
        passed += queue[current]->fFrames();
        if (++current == queue.size() && looping) current = 0;
        // Once round a looping queue without a frame in it: there is nothing to play.
        if (++stepped > queue.size() && passed == 0) current = queue.size();
    }
    if (current >= queue.size()) {
        ended = true;
        current = queue.size();
        frame = 0;
        fraction = 0.0;
    }
}

float KC_MIX_VOICE::fNextSample(int channel) const {
    const KC_MIX_PCM& playing = *queue[current];
    if (frame + 1 < playing.fFrames())
        return playing.samples[static_cast<size_t>((frame + 1) * playing.channels + channel)];
    size_t entry = current;
    // One full round at most: a looping queue of one entry meets its own first frame, and a queue
    // of empty entries still ends the search.
    for (size_t step = 0; step < queue.size(); ++step) {
        if (++entry == queue.size()) {
            if (!looping) return 0.0f;
            entry = 0;
        }
        const KC_MIX_PCM& next = *queue[entry];
        if (next.fFrames() > 0) return next.samples[static_cast<size_t>(channel)];
    }
    return 0.0f;
}

void KC_MIX_VOICE::fRender(float* out, int frames, int outputRate) {
    fSettle();
    if (fDone()) return;
    // Every entry of a queue with samples in it has the same rate and channel count.
    const int channels = queue[current]->channels;
    // Source frames per output frame: 22050 Hz into 44100 Hz gives 0.5, so each source frame spans
    // two output frames.
    const double step = static_cast<double>(queue[current]->rate) / outputRate;
    // At the output's own rate every frame is played as it is, with nothing to interpolate.
    const bool exact = step == 1.0 && fraction == 0.0;
    for (int i = 0; i < frames; ++i) {
        const KC_MIX_PCM& playing = *queue[current];
        const int16_t* here = playing.samples.data() + frame * channels;
        float value[2] = {0.0f, 0.0f};
        if (exact) {
            for (int c = 0; c < channels; ++c) value[c] = here[c] * SCALE;
        } else {
            const float t = static_cast<float>(fraction);
            const bool inside = frame + 1 < playing.fFrames();
            for (int c = 0; c < channels; ++c) {
                const float a = here[c];
                const float b = inside ? here[channels + c] : fNextSample(c);
                value[c] = (a + (b - a) * t) * SCALE;
            }
        }
        for (int c = 0; c < channels; ++c) {
            out[2 * i] += value[c] * gains[c][0];
            out[2 * i + 1] += value[c] * gains[c][1];
        }
        if (_rampLeft > 0) {
            // The last step takes the target itself, so rounding in the added steps leaves no
            // residue.
            const bool last = --_rampLeft == 0;
            for (int c = 0; c < 2; ++c)
                for (int o = 0; o < 2; ++o) gains[c][o] = last ? _target[c][o] : gains[c][o] + _step[c][o];
            if (last && fading) return;
        }
        if (exact) {
            fAdvance(1);
        } else {
            fraction += step;
            const auto whole = static_cast<int64_t>(fraction);
            fraction -= static_cast<double>(whole);
            if (whole > 0) fAdvance(whole);
        }
        // The rest of out keeps what other voices added.
        if (ended) return;
    }
}

}  // namespace KOR
