/*
 * Renders sounds as arithmetic on mono float buffers. Four generators, a plucked string, a struck
 * bar, a held tone and a band of noise, each return a new buffer of seconds times rate samples,
 * rounded down. A caller adds these into longer buffers with fMixInto and can then pass the mix
 * through fReverb, fFade and fNormalise. Only a FORGE_NOISE object carries state from call to
 * call, so equal arguments and seeds repeat the same sound. Levelling belongs last, since mixing
 * and reverb change the peaks.
 */
#include "tools/forge/audio/synth.h"

#include <algorithm>
#include <cmath>

namespace FORGE {

namespace {

constexpr float TWO_PI = 6.28318530718f;

// Exponential decay factor per sample that falls by 60 dB over seconds.
float fDecayPerSample(int rate, float seconds) { return std::pow(0.001f, 1.0f / (seconds * float(rate))); }

}  // namespace

float FORGE_NOISE::fNext() {
    _state = _state * 1664525u + 1013904223u;
    // The low bits of such a generator repeat in short cycles, so only the top 24 are used, which
    // a float holds exactly. The result reaches -1 but stops just short of 1.
    return float(_state >> 8) / float(1u << 23) - 1.0f;
}

float fNoteFrequency(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

FORGE_SAMPLES fPluck(int rate, float frequency, float seconds, float decay, float brightness, uint32_t seed) {
    FORGE_SAMPLES out(size_t(seconds * float(rate)));
    // Loop delay = whole samples + the averaging filter's half sample + an all-pass fraction.
    const float period = float(rate) / frequency;
    const int whole = std::max(2, int(period - 0.5f - 0.1f));
    const float fraction = period - 0.5f - float(whole);
    // Taking 0.6 off the period before truncating leaves a fraction of 0.1 to 1.1, which keeps
    // this coefficient well inside -1..1, where the all-pass is stable. At 32000 Hz and 440 Hz the
    // period is 72.73, whole 72, fraction 0.23 and the coefficient 0.63.
    const float allpass = (1.0f - fraction) / (1.0f + fraction);
    // The loss applies once per trip round the loop: a decay of 1.8 s at 440 Hz is 792 trips, so
    // each keeps about 0.9913.
    const float loss = std::pow(0.001f, 1.0f / (decay * frequency));

    // The excitation: noise smoothed more for a softer pluck, with its mean removed so the string
    // does not drift.
    std::vector<float> line(size_t(whole) + 1);
    FORGE_NOISE noise(seed);
    const float smooth = 0.15f + 0.8f * (1.0f - brightness);
    float state = 0.0f, mean = 0.0f;
    for (float& sample : line) {
        state += (noise.fNext() - state) * (1.0f - smooth);
        sample = state;
        mean += state;
    }
    mean /= float(line.size());
    float peak = 1e-6f;
    // The mean is subtracted inside the fabs, so one pass both centres the line and finds its
    // peak. Dividing by that peak gives soft and bright plucks the same starting level.
    for (float& sample : line) peak = std::max(peak, std::fabs(sample -= mean));
    for (float& sample : line) sample /= peak;

    size_t head = 0;
    float previous = 0.0f, apIn = 0.0f, apOut = 0.0f;
    for (float& sample : out) {
        const float current = line[head];
        const float averaged = 0.5f * (current + previous) * loss;
        previous = current;
        apOut = allpass * averaged + apIn - allpass * apOut;
        apIn = averaged;
        line[head] = apOut;
        head = head + 1 == line.size() ? 0 : head + 1;
        sample = current;
    }
    // A short release so notes cut at their length do not click.
    fFade(out, rate, 0.0f, std::min(0.03f, seconds * 0.5f));
    return out;
}

FORGE_SAMPLES fStrike(int rate, float frequency, float seconds, float decay,
                      const std::vector<FORGE_PARTIAL>& partials) {
    FORGE_SAMPLES out(size_t(seconds * float(rate)));
    for (const FORGE_PARTIAL& partial : partials) {
        const float hz = frequency * partial.ratio;
        // Partials near or above half the rate would fold back as false low tones. At 32000 Hz the
        // limit is 14400, so ratio 9.2 over 1760 Hz (16192) is dropped.
        if (hz >= 0.45f * float(rate)) continue;
        // A rotating phasor instead of a sine per sample.
        const float step = TWO_PI * hz / float(rate);
        const float c = std::cos(step), s = std::sin(step);
        float x = 1.0f, y = 0.0f, gain = partial.gain;
        const float fall = fDecayPerSample(rate, decay / std::sqrt(partial.ratio));
        for (float& sample : out) {
            // Reading y, the sine, before rotating makes each partial start at zero.
            sample += y * gain;
            const float nx = x * c - y * s;
            y = x * s + y * c;
            x = nx;
            gain *= fall;
        }
    }
    const size_t onset = size_t(0.002f * float(rate));
    for (size_t i = 0; i < onset && i < out.size(); ++i) out[i] *= float(i) / float(onset);
    fFade(out, rate, 0.0f, std::min(0.05f, seconds * 0.5f));
    return out;
}

FORGE_SAMPLES fTone(int rate, float frequency, float seconds, const FORGE_TONE& tone, uint32_t seed) {
    FORGE_SAMPLES out(size_t(seconds * float(rate)));
    FORGE_NOISE noise(seed);
    // A rotating phasor (cos, sin) whose step follows the vibrato, refreshed every few samples;
    // the second and third harmonics come from it by the double- and triple-angle formulas.
    const size_t refresh = 16;
    float x = 1.0f, y = 0.0f, c = 1.0f, s = 0.0f, breath = 0.0f;
    const float norm = 1.0f / (1.0f + tone.harmonic2 + tone.harmonic3);
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / float(rate);
        // Sample 0 refreshes too, so c and s are set before their first use. The phase carries on
        // across refreshes, so a pitch change makes no jump in the wave.
        if (i % refresh == 0) {
            const float vibratoIn = std::clamp((t - tone.attack) / 0.4f, 0.0f, 1.0f);
            const float bend =
                tone.vibratoDepth > 0.0f
                    ? std::pow(2.0f, tone.vibratoDepth * vibratoIn * std::sin(TWO_PI * tone.vibratoRate * t) / 12.0f)
                    : 1.0f;
            const float step = TWO_PI * frequency * bend / float(rate);
            c = std::cos(step);
            s = std::sin(step);
            // Rounding slowly changes the phasor's length, which would alter the loudness and
            // break the harmonic formulas, so it is pulled back to 1.
            const float length = std::sqrt(x * x + y * y);
            x /= length;
            y /= length;
        }
        float value = (y + tone.harmonic2 * 2.0f * x * y + tone.harmonic3 * y * (3.0f - 4.0f * y * y)) * norm;
        const float nx = x * c - y * s;
        y = x * s + y * c;
        x = nx;
        if (tone.breath > 0.0f) {
            breath += (noise.fNext() - breath) * 0.2f;
            value += tone.breath * breath;
        }
        // The smallest of the three ramps wins, so a note shorter than attack plus release turns
        // round before reaching full level.
        const float envelope = std::min({1.0f, t / tone.attack, (seconds - t) / tone.release});
        out[i] = value * std::max(0.0f, envelope);
    }
    return out;
}

FORGE_SAMPLES fNoiseBand(int rate, float seconds, float fromHz, float toHz, float q, float attack, uint32_t seed) {
    FORGE_SAMPLES out(size_t(seconds * float(rate)));
    FORGE_NOISE noise(seed);
    float low = 0.0f, band = 0.0f;  // state-variable filter
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = float(i) / float(out.size());
        // The glide is even in pitch, not in hertz: from 400 to 1600 it passes 800 halfway. Both
        // ends must be above zero.
        const float hz = fromHz * std::pow(toHz / fromHz, t);
        // The cap at a fifth of the rate holds f below 1.18; this filter form blows up when f
        // grows too large.
        const float f = 2.0f * std::sin(0.5f * TWO_PI * std::min(hz, 0.2f * float(rate)) / float(rate));
        const float high = noise.fNext() - low - band / q;
        band += f * high;
        low += f * band;
        const float time = float(i) / float(rate);
        // With an attack of 0 the first branch is never taken, so nothing divides by zero.
        const float envelope = time < attack ? time / attack : std::pow(1.0f - t, 2.0f);
        out[i] = band * envelope;
    }
    return out;
}

void fMixInto(FORGE_SAMPLES& target, const FORGE_SAMPLES& source, size_t offset, float gain) {
    if (target.size() < offset + source.size()) target.resize(offset + source.size(), 0.0f);
    for (size_t i = 0; i < source.size(); ++i) target[offset + i] += source[i] * gain;
}

FORGE_SAMPLES fReverb(int rate, const FORGE_SAMPLES& input, float size, float damping, int channel) {
    // Delay lengths in milliseconds, mutually prime-ish; the second channel is spread a little.
    static const float combs[] = {29.7f, 37.1f, 41.1f, 43.7f};
    static const float allpasses[] = {5.0f, 1.7f};
    const float spread = channel ? 1.037f : 1.0f;
    const float scale = float(rate) / 1000.0f;
    // The wet signal is as long as the input, so the tail needs silence at the input's end to ring
    // into.
    FORGE_SAMPLES wet(input.size(), 0.0f);
    for (float ms : combs) {
        std::vector<float> line(size_t(ms * spread * scale), 0.0f);
        // A size of 0..1 gives 0.70 to 0.98; below 1 the echoes die away.
        const float feedback = 0.70f + 0.28f * size;
        float filtered = 0.0f;
        size_t head = 0;
        for (size_t i = 0; i < input.size(); ++i) {
            const float delayed = line[head];
            filtered = delayed * (1.0f - damping) + filtered * damping;
            line[head] = input[i] + filtered * feedback;
            head = head + 1 == line.size() ? 0 : head + 1;
            wet[i] += delayed * 0.25f;
        }
    }
    for (float ms : allpasses) {
        std::vector<float> line(size_t(ms * spread * scale), 0.0f);
        size_t head = 0;
        for (float& sample : wet) {
            const float delayed = line[head];
            const float in = sample;
            sample = delayed - 0.5f * in;
            line[head] = in + 0.5f * delayed;
            head = head + 1 == line.size() ? 0 : head + 1;
        }
    }
    return wet;
}

void fNormalise(std::vector<FORGE_SAMPLES>& channels, float peak, float rms) {
    float loudest = 0.0f;
    double energy = 0.0;
    size_t count = 0;
    for (const FORGE_SAMPLES& channel : channels) {
        for (float sample : channel) {
            loudest = std::max(loudest, std::fabs(sample));
            energy += double(sample) * double(sample);
        }
        count += channel.size();
    }
    // Silent or empty input leaves here, before the divisions by loudest and count.
    if (loudest <= 0.0f) return;
    float gain = peak / loudest;
    // The smaller gain wins: with a loudest sample of 0.5 and an rms of 0.2, targets of 0.85 and
    // 0.1 give 1.7 and 0.5, so 0.5 is used.
    if (rms > 0.0f) gain = std::min(gain, rms / float(std::sqrt(energy / double(count))));
    for (FORGE_SAMPLES& channel : channels)
        for (float& sample : channel) sample *= gain;
}

void fFade(FORGE_SAMPLES& samples, int rate, float in, float out) {
    // Both lengths are capped at the buffer, and where the fades overlap their factors multiply.
    const size_t fadeIn = std::min(samples.size(), size_t(in * float(rate)));
    const size_t fadeOut = std::min(samples.size(), size_t(out * float(rate)));
    for (size_t i = 0; i < fadeIn; ++i) samples[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) samples[samples.size() - 1 - i] *= float(i) / float(fadeOut);
}

}  // namespace FORGE
