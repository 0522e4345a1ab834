#pragma once
// The six rooms levels are played in, one per career pack, and how a level file names its room:
// its `background` attribute, written as "data/surfaces/bgnd/ <picture>" (the career's levels and
// the editor's), and read by the picture's name with or without its folder and extension, so that
// older editor files ("data/surfaces/Bamboo_room3.png") keep their room too.
#include <string>

inline constexpr int ROOM_COUNT = 6;

// The room picture of pack p (1..6; other values wrap round).
const char* fRoomPicture(int pack);
// The `background` value that names room r (1..6).
std::string fRoomBackground(int room);
// The room (1..6) a `background` value names, or 0 when it names none of them.
int fRoomOfBackground(const std::string& background);
