/*
 * Maps career packs to room pictures and a level's background text back to a room number,
 * comparing bare picture names.
 */
#include "game/play/rooms.h"

namespace {

const char* const ROOMS[ROOM_COUNT] = {"Lotus_room.jpg",   "Crane_room2.jpg",     "Bamboo_room3.jpg",
                                       "Phoenix_room.jpg", "CherryTree_room.jpg", "Dragon_room6.jpg"};

// The picture's name without its folder (a slash or the blank of a qualified name) or extension.
std::string fStem(const std::string& name) {
    const size_t start = name.find_last_of("/ ");
    std::string stem = start == std::string::npos ? name : name.substr(start + 1);
    const size_t dot = stem.rfind('.');
    return dot == std::string::npos ? stem : stem.substr(0, dot);
}

}  // namespace

// The second modulo keeps the index from going negative: pack 7 gives index 0, and pack 0 gives
// (-1 + 6) % 6 = 5, the last room.
const char* fRoomPicture(int pack) { return ROOMS[((pack - 1) % ROOM_COUNT + ROOM_COUNT) % ROOM_COUNT]; }

std::string fRoomBackground(int room) { return std::string("data/surfaces/bgnd/ ") + fRoomPicture(room); }

int fRoomOfBackground(const std::string& background) {
    const std::string stem = fStem(background);
    for (int room = 1; room <= ROOM_COUNT; ++room)
        if (!stem.empty() && stem == fStem(ROOMS[room - 1])) return room;
    return 0;
}
