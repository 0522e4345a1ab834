#include "tools/forge/audio/effects.h"

#include <initializer_list>

namespace FORGE {

namespace {

constexpr int R = EFFECT_RATE;

// Struck-material partial sets: a glassy bell, a wooden bar, a glazed tile, a coin, a lock plate.
const std::vector<FORGE_PARTIAL> BELL = {{1.0f, 1.0f}, {2.0f, 0.45f}, {2.76f, 0.35f}, {5.4f, 0.2f}, {8.93f, 0.1f}};
const std::vector<FORGE_PARTIAL> WOOD = {{1.0f, 1.0f}, {3.93f, 0.3f}, {9.5f, 0.08f}};
const std::vector<FORGE_PARTIAL> TILE = {{1.0f, 1.0f}, {1.47f, 0.7f}, {2.09f, 0.5f}, {2.56f, 0.3f}, {3.9f, 0.15f}};
const std::vector<FORGE_PARTIAL> COIN = {{1.0f, 1.0f}, {1.34f, 0.8f}, {2.41f, 0.6f}, {3.8f, 0.35f}};
const std::vector<FORGE_PARTIAL> PLATE = {{1.0f, 1.0f}, {2.32f, 0.8f}, {4.25f, 0.6f}, {6.63f, 0.4f}, {9.1f, 0.2f}};

size_t fAt(float seconds) { return size_t(seconds * float(R)); }

// Notes one after another: each (MIDI note, start) becomes a pluck and, optionally, a bell.
void fArpeggio(FORGE_SAMPLES& out, std::initializer_list<float> notes, float start, float step, float length,
               float bell, uint32_t seed) {
    float at = start;
    for (float note : notes) {
        const float hz = fNoteFrequency(note);
        fMixInto(out, fPluck(R, hz, length, length * 0.9f, 0.75f, seed++), fAt(at), 0.6f);
        if (bell > 0.0f) fMixInto(out, fStrike(R, hz * 2.0f, length, length * 0.8f, BELL), fAt(at), bell);
        at += step;
    }
}

// A soft sparkle of high bell partials after a fanfare: the sense of something won.
void fShimmer(FORGE_SAMPLES& out, float start, float seconds, uint32_t seed) {
    FORGE_NOISE noise(seed);
    for (int i = 0; i < 10; ++i) {
        const float note = 96.0f + float(int((noise.fNext() + 1.0f) * 5.0f)) * 2.0f;
        const float at = start + seconds * float(i) / 10.0f;
        fMixInto(out, fStrike(R, fNoteFrequency(note), 0.5f, 0.35f, BELL), fAt(at), 0.12f);
    }
}

// A light room around the fanfares.
void fAddRoom(FORGE_SAMPLES& out, float amount) {
    out.resize(out.size() + fAt(0.3f), 0.0f);
    const FORGE_SAMPLES wet = fReverb(R, out, 0.4f, 0.35f, 0);
    fMixInto(out, wet, 0, amount);
}

FORGE_SAMPLES fLevelled(FORGE_SAMPLES samples, float peak) {
    std::vector<FORGE_SAMPLES> channels{std::move(samples)};
    fNormalise(channels, peak);
    fFade(channels[0], R, 0.0f, 0.01f);
    return std::move(channels[0]);
}

FORGE_SAMPLES fPlayClick() {
    FORGE_SAMPLES out;
    fArpeggio(out, {74, 81, 86}, 0.0f, 0.06f, 0.7f, 0.25f, 11);
    fAddRoom(out, 0.25f);
    return fLevelled(out, 0.75f);
}

FORGE_SAMPLES fPackClick() {
    FORGE_SAMPLES out;
    fMixInto(out, fStrike(R, 420.0f, 0.25f, 0.15f, WOOD), 0, 0.7f);
    fArpeggio(out, {62, 69}, 0.01f, 0.025f, 0.5f, 0.0f, 21);
    return fLevelled(out, 0.7f);
}

FORGE_SAMPLES fLevelClick() {
    FORGE_SAMPLES out;
    fMixInto(out, fStrike(R, 880.0f, 0.15f, 0.1f, WOOD), 0, 0.5f);
    fArpeggio(out, {79}, 0.005f, 0.0f, 0.35f, 0.15f, 31);
    return fLevelled(out, 0.65f);
}

FORGE_SAMPLES fClick() {
    FORGE_SAMPLES out = fNoiseBand(R, 0.035f, 3200.0f, 2200.0f, 2.5f, 0.0008f, 41);
    fMixInto(out, fStrike(R, 1900.0f, 0.07f, 0.035f, WOOD), 0, 0.6f);
    return fLevelled(out, 0.55f);
}

FORGE_SAMPLES fError() {
    // Two low buzzing steps down: clearly "no", without being harsh.
    FORGE_TONE buzz;
    buzz.attack = 0.01f;
    buzz.release = 0.05f;
    buzz.harmonic2 = 0.5f;
    buzz.harmonic3 = 0.35f;
    FORGE_SAMPLES out;
    fMixInto(out, fTone(R, 233.1f, 0.16f, buzz, 51), 0, 1.0f);
    fMixInto(out, fTone(R, 196.0f, 0.24f, buzz, 52), fAt(0.17f), 1.0f);
    // A steady buzz sounds louder than a decaying pluck of the same peak.
    return fLevelled(out, 0.35f);
}

FORGE_SAMPLES fTrophy() {
    FORGE_SAMPLES out;
    fArpeggio(out, {72, 76, 79, 84}, 0.0f, 0.11f, 1.2f, 0.3f, 61);
    for (float note : {72.0f, 76.0f, 79.0f, 84.0f})
        fMixInto(out, fStrike(R, fNoteFrequency(note + 12.0f), 1.3f, 1.1f, BELL), fAt(0.5f), 0.18f);
    fShimmer(out, 0.55f, 0.9f, 62);
    fAddRoom(out, 0.3f);
    return fLevelled(out, 0.8f);
}

FORGE_SAMPLES fMultiplier() {
    // A rising chime: brighter each time the multiplier grows.
    FORGE_SAMPLES out;
    fMixInto(out, fStrike(R, fNoteFrequency(88), 0.7f, 0.6f, BELL), 0, 0.6f);
    fMixInto(out, fStrike(R, fNoteFrequency(95), 0.7f, 0.6f, BELL), fAt(0.08f), 0.6f);
    fAddRoom(out, 0.2f);
    return fLevelled(out, 0.7f);
}

FORGE_SAMPLES fBonusReady() {
    FORGE_SAMPLES out;
    float at = 0.0f;
    for (float note : {81.0f, 83.0f, 86.0f, 88.0f, 93.0f}) {
        fMixInto(out, fStrike(R, fNoteFrequency(note), 0.6f, 0.5f, BELL), fAt(at), 0.5f);
        at += 0.06f;
    }
    fShimmer(out, 0.25f, 0.4f, 71);
    fAddRoom(out, 0.25f);
    return fLevelled(out, 0.7f);
}

FORGE_SAMPLES fShuffle() {
    // The tiles clatter at once and keep tumbling in a sweep of air.
    FORGE_SAMPLES out = fNoiseBand(R, 0.7f, 500.0f, 3000.0f, 1.2f, 0.08f, 81);
    FORGE_NOISE noise(82);
    for (int i = 0; i < 8; ++i) {
        const float at = 0.065f * float(i) + (i ? 0.02f * noise.fNext() : 0.0f);
        const float hz = 1700.0f + 250.0f * noise.fNext();
        fMixInto(out, fStrike(R, hz, 0.08f, 0.05f, TILE), fAt(at), 0.35f);
    }
    return fLevelled(out, 0.65f);
}

FORGE_SAMPLES fTileCollapse() {
    // Two glazed tiles knocking together.
    FORGE_SAMPLES out = fNoiseBand(R, 0.02f, 5000.0f, 3000.0f, 1.5f, 0.0005f, 91);
    fMixInto(out, fStrike(R, 1720.0f, 0.12f, 0.07f, TILE), 0, 0.8f);
    fMixInto(out, fNoiseBand(R, 0.02f, 5000.0f, 3000.0f, 1.5f, 0.0005f, 92), fAt(0.028f), 0.8f);
    fMixInto(out, fStrike(R, 1980.0f, 0.12f, 0.06f, TILE), fAt(0.028f), 0.7f);
    return fLevelled(out, 0.65f);
}

FORGE_SAMPLES fTileSelect() {
    FORGE_SAMPLES out = fStrike(R, 1320.0f, 0.09f, 0.06f, WOOD);
    fMixInto(out, fNoiseBand(R, 0.012f, 6000.0f, 4000.0f, 2.0f, 0.0005f, 101), 0, 0.4f);
    return fLevelled(out, 0.5f);
}

// The level fanfares grow with the stars: a short figure, a longer one, a full run and chord.
FORGE_SAMPLES fLevelNormal() {
    FORGE_SAMPLES out;
    fArpeggio(out, {74, 78, 81}, 0.0f, 0.14f, 1.0f, 0.2f, 111);
    fAddRoom(out, 0.25f);
    return fLevelled(out, 0.75f);
}

FORGE_SAMPLES fLevelGood() {
    FORGE_SAMPLES out;
    fArpeggio(out, {74, 78, 81, 86}, 0.0f, 0.12f, 1.2f, 0.25f, 121);
    fArpeggio(out, {78, 81, 86}, 0.55f, 0.012f, 1.1f, 0.2f, 125);
    fAddRoom(out, 0.3f);
    return fLevelled(out, 0.8f);
}

FORGE_SAMPLES fLevelExcellent() {
    FORGE_SAMPLES out;
    fArpeggio(out, {74, 78, 81, 86, 90, 93}, 0.0f, 0.085f, 1.0f, 0.25f, 131);
    fArpeggio(out, {62, 74, 78, 81, 86, 98}, 0.55f, 0.015f, 1.6f, 0.3f, 137);
    fShimmer(out, 0.6f, 1.2f, 139);
    fAddRoom(out, 0.35f);
    return fLevelled(out, 0.8f);
}

FORGE_SAMPLES fLockBroken() {
    // The game restarts this every frame while the lock breaks, so the crack comes first and
    // loud; the ring of the plate follows when the restarts stop.
    FORGE_SAMPLES out = fNoiseBand(R, 0.08f, 6000.0f, 1500.0f, 1.0f, 0.0003f, 141);
    fMixInto(out, fStrike(R, 520.0f, 0.6f, 0.45f, PLATE), 0, 0.7f);
    fMixInto(out, fStrike(R, 1310.0f, 0.3f, 0.2f, PLATE), fAt(0.05f), 0.3f);
    return fLevelled(out, 0.7f);
}

FORGE_SAMPLES fMoney() {
    // A coin clink, short enough to repeat at every step of the counter.
    FORGE_SAMPLES out = fStrike(R, 2450.0f, 0.16f, 0.12f, COIN);
    fMixInto(out, fStrike(R, 3120.0f, 0.13f, 0.09f, COIN), fAt(0.025f), 0.6f);
    return fLevelled(out, 0.5f);
}

}  // namespace

std::vector<FORGE_EFFECT> fMakeEffects() {
    std::vector<FORGE_EFFECT> effects;
    effects.push_back({"button_play_click.ogg", fPlayClick()});
    effects.push_back({"button_pack_click.ogg", fPackClick()});
    effects.push_back({"button_level_click.ogg", fLevelClick()});
    effects.push_back({"button_click.ogg", fClick()});
    effects.push_back({"error.ogg", fError()});
    effects.push_back({"trophie.ogg", fTrophy()});
    effects.push_back({"inc_multiplier.ogg", fMultiplier()});
    effects.push_back({"bonus_ready.ogg", fBonusReady()});
    effects.push_back({"use_bonus_shuffle.ogg", fShuffle()});
    effects.push_back({"tile_collapse.ogg", fTileCollapse()});
    effects.push_back({"tile_select.ogg", fTileSelect()});
    effects.push_back({"level_normal.ogg", fLevelNormal()});
    effects.push_back({"level_good.ogg", fLevelGood()});
    effects.push_back({"level_excellent.ogg", fLevelExcellent()});
    effects.push_back({"pack_lock_broken.ogg", fLockBroken()});
    effects.push_back({"money.ogg", fMoney()});
    return effects;
}

}  // namespace FORGE
