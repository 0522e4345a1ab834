#include "tools/forge/audio/music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace FORGE {

namespace {

constexpr int R = MUSIC_RATE;

enum FORGE_LEAD { LEAD_PLUCK, LEAD_MALLET, LEAD_FLUTE };
enum FORGE_SECTION { SECTION_INTRO, SECTION_A, SECTION_B, SECTION_CODA };
constexpr int INTRO_BARS = 2;    // the coda is as long
constexpr int SECTION_BARS = 8;  // each A and B section

struct FORGE_CHORD {
    int root;  // semitones above the key
    bool minor;
};

struct FORGE_STYLE {
    const char* file;
    uint32_t seed;
    int key;                   // MIDI note of the tonic in the melody's octave
    std::array<int, 5> scale;  // the pentatonic scale, semitones above the key
    int beatsPerBar;
    float bpm;
    std::array<FORGE_CHORD, 4> chords;  // one per bar, repeating
    FORGE_LEAD lead;
    float brightness;                 // of the plucked voices
    std::vector<FORGE_SECTION> form;  // each A or B is eight bars, intro and coda two
};

const FORGE_STYLE STYLES[] = {
    // Lotus pond: D major pentatonic, a plucked zither over a warm pad.
    {"track01.ogg",
     101,
     74,
     {0, 2, 4, 7, 9},
     4,
     76.0f,
     {{{0, false}, {9, true}, {5, false}, {7, false}}},
     LEAD_PLUCK,
     0.7f,
     {SECTION_INTRO, SECTION_A, SECTION_B, SECTION_A, SECTION_CODA}},
    // Golden dusk: A minor pentatonic, a wooden mallet with a plucked arpeggio.
    {"track02.ogg",
     202,
     69,
     {0, 3, 5, 7, 10},
     4,
     84.0f,
     {{{0, true}, {10, false}, {8, false}, {7, true}}},
     LEAD_MALLET,
     0.55f,
     {SECTION_INTRO, SECTION_A, SECTION_B, SECTION_A, SECTION_B, SECTION_CODA}},
    // Bamboo grove: G major pentatonic, a breathy flute, slow.
    {"track03.ogg",
     303,
     67,
     {0, 2, 4, 7, 9},
     4,
     66.0f,
     {{{0, false}, {9, true}, {2, true}, {7, false}}},
     LEAD_FLUTE,
     0.5f,
     {SECTION_INTRO, SECTION_A, SECTION_B, SECTION_A, SECTION_CODA}},
    // Azure night: E in a Japanese pentatonic, a koto in three-four time.
    {"track04.ogg",
     404,
     64,
     {0, 2, 3, 7, 8},
     3,
     92.0f,
     {{{0, true}, {8, false}, {5, true}, {7, true}}},
     LEAD_PLUCK,
     0.45f,
     {SECTION_INTRO, SECTION_A, SECTION_B, SECTION_A, SECTION_B, SECTION_A, SECTION_CODA}},
};

// Rhythm cells in eighth notes, each filling one bar; the cadence cells end a phrase on a long note.
const std::vector<std::vector<int>> CELLS4 = {{2, 2, 2, 2}, {3, 1, 2, 2},    {2, 1, 1, 4},
                                              {4, 2, 2},    {1, 1, 2, 2, 2}, {2, 2, 4}};
const std::vector<std::vector<int>> CADENCE4 = {{2, 2, 4}, {4, 4}, {3, 1, 4}, {8}};
const std::vector<std::vector<int>> CELLS3 = {{2, 2, 2}, {3, 1, 2}, {2, 1, 1, 2}, {4, 2}, {2, 4}};
const std::vector<std::vector<int>> CADENCE3 = {{6}, {2, 4}, {4, 2}};

struct FORGE_NOTE {
    float beat;    // from the start of the phrase
    float length;  // beats
    int degree;    // index into the pentatonic scale over octaves, 0 = the key
};
using FORGE_PHRASE = std::vector<FORGE_NOTE>;

class FORGE_COMPOSER {
public:
    explicit FORGE_COMPOSER(const FORGE_STYLE& style) : _style(style), _noise(style.seed) {}

    FORGE_TRACK fCompose();

private:
    float fRandom() { return 0.5f * (_noise.fNext() + 1.0f); }  // 0..1
    int fPick(int count) { return std::min(count - 1, int(fRandom() * float(count))); }
    float fSeconds(float beats) const { return beats * 60.0f / _style.bpm; }
    int fMidi(int degree) const {
        const int octave = degree >= 0 ? degree / 5 : -((4 - degree) / 5);
        return _style.key + 12 * octave + _style.scale[size_t(degree - 5 * octave)];
    }
    // Every section after the intro starts the chord cycle afresh; the intro plays the cycle's last
    // two chords, which lead into the first.
    const FORGE_CHORD& fChordAt(int bar) const { return _style.chords[size_t((bar + 4 - INTRO_BARS) % 4)]; }
    // The scale degree nearest to degree whose pitch is a tone of the chord (falls back to degree).
    int fNearestChordTone(int degree, const FORGE_CHORD& chord) const;

    // Two bars of melody from firstBar of a section on (every section starts the chord cycle), in
    // scale degrees from low up; a cadence ends on the key note.
    FORGE_PHRASE fMakePhrase(int firstBar, int low, bool cadence);
    void fPlayPhrase(const FORGE_PHRASE& phrase, int firstBar, float gain, bool echo);
    void fAccompany(int bar, FORGE_SECTION section);
    void fNote(float beat, FORGE_SAMPLES voice, float gain, float pan);

    const FORGE_STYLE& _style;
    FORGE_NOISE _noise;
    FORGE_SAMPLES _left, _right;
    uint32_t _voiceSeed = 1;
};

int FORGE_COMPOSER::fNearestChordTone(int degree, const FORGE_CHORD& chord) const {
    const int third = chord.minor ? 3 : 4;
    for (int distance = 0; distance <= 2; ++distance)
        for (int candidate : {degree - distance, degree + distance}) {
            const int pitch = ((fMidi(candidate) - _style.key - chord.root) % 12 + 12) % 12;
            if (pitch == 0 || pitch == third || pitch == 7) return candidate;
        }
    return degree;
}

FORGE_PHRASE FORGE_COMPOSER::fMakePhrase(int firstBar, int low, bool cadence) {
    const bool waltz = _style.beatsPerBar == 3;
    const auto& cells = waltz ? CELLS3 : CELLS4;
    const auto& endings = waltz ? CADENCE3 : CADENCE4;
    FORGE_PHRASE phrase;
    int degree = low + 2 + fPick(3);
    float beat = 0.0f;
    for (int bar = 0; bar < 2; ++bar) {
        const std::vector<int>& cell =
            bar == 1 ? endings[size_t(fPick(int(endings.size())))] : cells[size_t(fPick(int(cells.size())))];
        for (size_t i = 0; i < cell.size(); ++i) {
            const float length = 0.5f * float(cell[i]);
            // Mostly steps, sometimes a leap; drift back towards the middle of the range.
            static const int moves[] = {-2, -1, -1, 0, 1, 1, 2};
            degree += moves[fPick(7)] + (degree < low + 1 ? 1 : 0) - (degree > low + 6 ? 1 : 0);
            const bool strong = std::fmod(beat, waltz ? 3.0f : 2.0f) < 0.01f;
            const bool last = bar == 1 && i + 1 == cell.size();
            if (strong || last) degree = fNearestChordTone(degree, fChordAt(INTRO_BARS + firstBar + bar));
            // A phrase that closes a section comes home to the key note.
            if (last && cadence) degree = 5 * int(std::lround(float(degree) / 5.0f));
            phrase.push_back({beat, length, degree});
            beat += length;
        }
    }
    return phrase;
}

void FORGE_COMPOSER::fNote(float beat, FORGE_SAMPLES voice, float gain, float pan) {
    // Played by hand: a few milliseconds early or late, a little louder or softer.
    const float seconds = fSeconds(beat) + 0.006f * _noise.fNext();
    const size_t at = size_t(std::max(0.0f, seconds) * float(R));
    gain *= 1.0f + 0.1f * _noise.fNext();
    fMixInto(_left, voice, at, gain * std::cos(pan * 1.5707963f));
    fMixInto(_right, voice, at, gain * std::sin(pan * 1.5707963f));
}

void FORGE_COMPOSER::fPlayPhrase(const FORGE_PHRASE& phrase, int firstBar, float gain, bool echo) {
    const float barStart = float(firstBar * _style.beatsPerBar);
    for (const FORGE_NOTE& note : phrase) {
        const float hz = fNoteFrequency(float(fMidi(note.degree)));
        const float length = fSeconds(note.length);
        FORGE_SAMPLES voice;
        switch (_style.lead) {
        case LEAD_PLUCK:
            voice = fPluck(R, hz, std::max(1.6f, length * 1.5f), 1.8f, _style.brightness, _voiceSeed++);
            break;
        case LEAD_MALLET:
            voice = fStrike(R, hz, std::max(1.2f, length), 0.9f, {{1.0f, 1.0f}, {3.93f, 0.25f}, {9.2f, 0.06f}});
            break;
        case LEAD_FLUTE: {
            FORGE_TONE flute;
            flute.attack = 0.08f;
            flute.release = 0.18f;
            flute.harmonic2 = 0.18f;
            flute.harmonic3 = 0.06f;
            flute.vibratoDepth = 0.12f;
            flute.vibratoRate = 4.8f;
            flute.breath = 0.05f;
            voice = fTone(R, hz, length * 0.96f + 0.12f, flute, _voiceSeed++);
            break;
        }
        }
        fNote(barStart + note.beat, voice, gain, 0.42f);
        // The returning theme is answered by a soft bell an octave up, half a beat later.
        if (echo)
            fNote(barStart + note.beat + 0.5f,
                  fStrike(R, hz * 2.0f, 1.0f, 0.8f, {{1.0f, 1.0f}, {2.76f, 0.3f}, {5.4f, 0.12f}}), gain * 0.18f, 0.7f);
    }
}

void FORGE_COMPOSER::fAccompany(int bar, FORGE_SECTION section) {
    const FORGE_CHORD& chord = fChordAt(bar);
    const int beats = _style.beatsPerBar;
    const float start = float(bar * beats);
    // The bass stays between D2 and C#3 whatever the key.
    const int root = 38 + ((_style.key + chord.root - 38) % 12 + 12) % 12;
    const int tones[] = {root + 12, root + 12 + (chord.minor ? 3 : 4), root + 19};

    // Pad: the chord held across the bar, overlapping into the next.
    FORGE_TONE pad;
    pad.attack = 0.5f;
    pad.release = 0.7f;
    pad.harmonic2 = 0.25f;
    for (int i = 0; i < 3; ++i) {
        const float detune = i == 1 ? 1.002f : 0.999f;
        fNote(start,
              fTone(R, fNoteFrequency(float(tones[i])) * detune, fSeconds(float(beats)) + 0.7f, pad, _voiceSeed++),
              section == SECTION_B ? 0.04f : 0.05f, 0.3f + 0.2f * float(i));
    }

    // Bass: the root on the first beat, the fifth (or octave) later in the bar.
    const float bassGain = section == SECTION_INTRO ? 0.35f : 0.45f;
    fNote(start, fPluck(R, fNoteFrequency(float(root)), 2.2f, 2.6f, 0.2f, _voiceSeed++), bassGain, 0.5f);
    fNote(start + float(beats) - 1.0f - (beats == 4 ? 1.0f : 0.0f),
          fPluck(R, fNoteFrequency(float(root + (beats == 4 ? 7 : 12))), 1.6f, 2.0f, 0.2f, _voiceSeed++),
          bassGain * 0.7f, 0.5f);

    // Arpeggio: chord tones in eighths, up and back, in the livelier sections.
    if (section == SECTION_B || (section == SECTION_A && _style.lead == LEAD_FLUTE)) {
        static const int order[] = {0, 1, 2, 1, 0, 1, 2, 1};
        for (int step = 0; step < beats * 2; ++step) {
            const int pitch = tones[order[step]] + 12;
            fNote(start + 0.5f * float(step),
                  fPluck(R, fNoteFrequency(float(pitch)), 0.9f, 1.0f, _style.brightness * 0.8f, _voiceSeed++), 0.12f,
                  0.72f);
        }
    }
}

FORGE_TRACK FORGE_COMPOSER::fCompose() {
    // The whole track is allocated at once: growing it note by note costs more than the synthesis.
    int bars = 0;
    for (FORGE_SECTION section : _style.form)
        bars += section == SECTION_INTRO || section == SECTION_CODA ? INTRO_BARS : SECTION_BARS;
    const size_t length = size_t((fSeconds(float(bars * _style.beatsPerBar)) + 4.0f) * float(R));
    _left.assign(length, 0.0f);
    _right.assign(length, 0.0f);
    int bar = 0;
    // The themes: A is stated and answered (the answer ends at home), B climbs higher.
    const int low = 0;
    FORGE_PHRASE a1 = fMakePhrase(0, low, false), a2 = fMakePhrase(2, low, false), a3 = fMakePhrase(6, low, true);
    FORGE_PHRASE b1 = fMakePhrase(0, low + 2, false), b2 = fMakePhrase(2, low + 2, false),
                 b3 = fMakePhrase(6, low + 1, false);
    int statements = 0;
    for (FORGE_SECTION section : _style.form) {
        const int count = section == SECTION_INTRO || section == SECTION_CODA ? INTRO_BARS : SECTION_BARS;
        for (int i = 0; i < count; ++i) fAccompany(bar + i, section);
        if (section == SECTION_A) {
            const bool again = statements++ > 0;
            fPlayPhrase(a1, bar, 0.5f, again);
            fPlayPhrase(a2, bar + 2, 0.5f, false);
            fPlayPhrase(a1, bar + 4, 0.5f, again);
            fPlayPhrase(a3, bar + 6, 0.5f, false);
        } else if (section == SECTION_B) {
            fPlayPhrase(b1, bar, 0.45f, false);
            fPlayPhrase(b2, bar + 2, 0.45f, false);
            fPlayPhrase(b1, bar + 4, 0.45f, true);
            fPlayPhrase(b3, bar + 6, 0.45f, false);
        } else if (section == SECTION_CODA) {
            // The key note rung out over the last chord.
            fNote(float(bar * _style.beatsPerBar),
                  fStrike(R, fNoteFrequency(float(_style.key)), 4.0f, 3.5f,
                          {{1.0f, 1.0f}, {2.0f, 0.4f}, {2.76f, 0.25f}, {5.4f, 0.1f}}),
                  0.3f, 0.5f);
        }
        bar += count;
    }
    // The last notes ring into the spare seconds at the end; then the room, and fades at both ends.
    _right.resize(_left.size(), 0.0f);
    FORGE_TRACK track{_style.file, {}};
    for (int channel = 0; channel < 2; ++channel) {
        FORGE_SAMPLES& dry = channel ? _right : _left;
        FORGE_SAMPLES wet = fReverb(R, dry, 0.65f, 0.45f, channel);
        fMixInto(dry, wet, 0, 0.35f);
        fFade(dry, R, 0.3f, 3.0f);
        track.channels.push_back(std::move(dry));
    }
    // Peaks stay well below full scale; tracks with sustained voices are brought to the same loudness.
    fNormalise(track.channels, 0.85f, 0.1f);
    return track;
}

}  // namespace

std::vector<FORGE_TRACK> fComposeTracks() {
    std::vector<FORGE_TRACK> tracks;
    for (const FORGE_STYLE& style : STYLES) tracks.push_back(FORGE_COMPOSER(style).fCompose());
    return tracks;
}

}  // namespace FORGE
