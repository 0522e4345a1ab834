#pragma once
// The game's music: four tracks of the audio pack, read from the pack piece by piece while they play
// (their bytes are never held whole), one after another in a shuffled order. Within a cycle every
// track plays once, and a new cycle never starts with the track that just ended. A track that is missing or cannot be decoded is left out of the shuffle; with no
// track at all the manager stays silent. The sounds belong to the mixer.
#include <vector>

namespace KOR {
class KC_SOUND;
}

class MAHJONG_MUSIC_MANAGER {
public:
    static constexpr const char* TRACK_FILES[] = {"track01.ogg", "track02.ogg", "track03.ogg", "track04.ogg"};
    static constexpr int TRACK_BUFFERS = 4;

    // Registers the audio pack, loads the four tracks and starts the first pick.
    MAHJONG_MUSIC_MANAGER();
    // Plays the given tracks (null entries are missing tracks) and starts the first pick.
    explicit MAHJONG_MUSIC_MANAGER(std::vector<KOR::KC_SOUND*> given);

    // Picks with the C library's rand() a track not played in this cycle and different from the
    // current one, and plays it from its beginning.
    void fNextTrack();
    // Once per update: moves on when the current track has ended.
    void fUpdate();
    // Stops the current track (rewound) and the music altogether.
    void fStop();
    // Sets v, clamped to 0..1, as the gain of every track.
    void fSetVolume(float v);

    std::vector<KOR::KC_SOUND*> tracks;  // null for a track that failed
    std::vector<int> played;             // one flag per track, cleared at the start of each cycle
    std::vector<float> unusedVolumes;    // 90.0 per track, kept for the record layout, never read
    int current = 0;
    bool musicOn = false;
};
