/*
 * Plays the tracks one at a time in random order, using a played flag per track and the index of
 * the current one. Construction loads the tracks and starts the first; after that fUpdate has to
 * be called regularly, since it notices the end of a track by polling and asks fNextTrack for
 * another. fStop clears musicOn, which keeps fUpdate from taking the stopped track for a finished
 * one.
 */
#include "game/play/music_manager.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/audio/sound.h"
#include "engine/core/log.h"
#include "game/play/pack_keys.h"
#include "game/play/sound_manager.h"

namespace {

std::vector<KOR::KC_SOUND*> fLoadTracks() {
    // The pack has to be registered before its tracks can be opened.
    fAddPasswordPack(AUDIO_PACK);
    std::vector<KOR::KC_SOUND*> loaded;
    for (const char* name : MAHJONG_MUSIC_MANAGER::TRACK_FILES)
        loaded.push_back(fStreamGameSound(name, MAHJONG_MUSIC_MANAGER::TRACK_BUFFERS));
    return loaded;
}

}  // namespace

MAHJONG_MUSIC_MANAGER::MAHJONG_MUSIC_MANAGER() : MAHJONG_MUSIC_MANAGER(fLoadTracks()) {}

MAHJONG_MUSIC_MANAGER::MAHJONG_MUSIC_MANAGER(std::vector<KOR::KC_SOUND*> given) : tracks(std::move(given)) {
    // The flags run parallel to tracks and must be sized before fNextTrack reads them.
    played.assign(tracks.size(), 0);
    unusedVolumes.assign(tracks.size(), 90.0f);
    for (KOR::KC_SOUND* track : tracks)
        if (track) track->bufferSize = KOR::KC_SOUND::STREAM_BUFFER_SIZE;
    current = 0;
    fNextTrack();
}

void MAHJONG_MUSIC_MANAGER::fNextTrack() {
    const int count = static_cast<int>(tracks.size());
    int available = 0;
    bool cycleDone = true;
    // Missing tracks are skipped, so they cannot hold a cycle open.
    for (int i = 0; i < count; ++i) {
        if (!tracks[i]) continue;
        ++available;
        cycleDone = cycleDone && played[i];
    }
    // Leaving here also keeps the draw below from dividing by zero or searching forever.
    if (available == 0) return;
    if (cycleDone) std::fill(played.begin(), played.end(), 0);
    // The track that just ended may follow itself only when it is the only one there is.
    const bool mayRepeat = available == 1;
    int r;
    // Draws until a track fits. One always does: in an unfinished cycle some track is unplayed,
    // and after a reset with two or more tracks there is one besides the current.
    do r = std::rand() % count;
    while (!tracks[r] || played[r] || (r == current && !mayRepeat));
    KOR::fLog("new track " + std::to_string(r));
    current = r;
    tracks[r]->fRestart();
    played[r] = 1;
    musicOn = true;
}

void MAHJONG_MUSIC_MANAGER::fUpdate() {
    if (!musicOn) return;
    // The bounds check covers an empty track list, where current is still 0.
    KOR::KC_SOUND* track = current < static_cast<int>(tracks.size()) ? tracks[current] : nullptr;
    if (track && !track->playing) fNextTrack();
}

void MAHJONG_MUSIC_MANAGER::fStop() {
    if (current < static_cast<int>(tracks.size()) && tracks[current]) tracks[current]->fStop();
    musicOn = false;
}

void MAHJONG_MUSIC_MANAGER::fSetVolume(float v) {
    v = std::clamp(v, 0.0f, 1.0f);
    for (KOR::KC_SOUND* track : tracks)
        if (track) track->fSetGain(v);
}
