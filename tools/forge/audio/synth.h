#pragma once
// Building blocks of the forge's sounds: voices rendered into sample buffers, mixed, reverberated
// and levelled. Everything is deterministic: noise comes from a seeded generator, never the clock.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace FORGE {

using FORGE_SAMPLES = std::vector<float>;

// A small linear congruential generator: the same seed gives the same noise on every machine.
class FORGE_NOISE {
public:
    explicit FORGE_NOISE(uint32_t seed) : _state(seed * 2654435761u + 1u) {}
    float fNext();  // uniform in -1..1
private:
    uint32_t _state;
};

// Equal temperament, A4 = 440 Hz at MIDI note 69.
float fNoteFrequency(float midi);

// A plucked string (Karplus-Strong with a fractional delay for exact tuning). decay is the time
// in seconds to fall by 60 dB; brightness 0..1 shapes the pluck from soft thumb to sharp nail.
FORGE_SAMPLES fPluck(int rate, float frequency, float seconds, float decay, float brightness, uint32_t seed);

// A struck bar or bell: partials at the given ratios of the frequency, each decaying over decay
// divided by the square root of its ratio (upper partials die first), with a soft 2 ms onset.
struct FORGE_PARTIAL {
    float ratio;
    float gain;
};
FORGE_SAMPLES fStrike(int rate, float frequency, float seconds, float decay,
                      const std::vector<FORGE_PARTIAL>& partials);

// A held tone with attack and release (seconds) and harmonics 1..3 at the given gains, with a
// vibrato of depth semitones that fades in after the attack; breath adds filtered noise.
struct FORGE_TONE {
    float attack = 0.05f;
    float release = 0.2f;
    float harmonic2 = 0.0f;
    float harmonic3 = 0.0f;
    float vibratoDepth = 0.0f;
    float vibratoRate = 5.0f;
    float breath = 0.0f;
};
FORGE_SAMPLES fTone(int rate, float frequency, float seconds, const FORGE_TONE& tone, uint32_t seed);

// Noise through a resonant band-pass whose centre glides from one frequency to another, under an
// attack-decay envelope: clicks, knocks, whooshes.
FORGE_SAMPLES fNoiseBand(int rate, float seconds, float fromHz, float toHz, float q, float attack, uint32_t seed);

// Adds source into target from the sample offset on, scaled by gain; target grows as needed.
void fMixInto(FORGE_SAMPLES& target, const FORGE_SAMPLES& source, size_t offset, float gain);

// A Schroeder reverberator (parallel damped combs into all-pass filters); each channel gets its
// own delay lengths, so a mono source spreads into stereo. Returns the wet signal only.
FORGE_SAMPLES fReverb(int rate, const FORGE_SAMPLES& input, float size, float damping, int channel);

// Scales the channels together so that the loudest sample reaches peak, or, when rms is above 0
// and that would be louder, so that their root mean square reaches rms. Silence stays silent.
void fNormalise(std::vector<FORGE_SAMPLES>& channels, float peak, float rms = 0.0f);

// Linear fade in over the first and out over the last seconds.
void fFade(FORGE_SAMPLES& samples, int rate, float in, float out);

}  // namespace FORGE
