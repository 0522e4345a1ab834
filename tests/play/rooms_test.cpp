// The six rooms and the level files' `background` values that name them.
#include <gtest/gtest.h>

#include "game/play/rooms.h"

TEST(Rooms, ABackgroundNamesItsRoomWithOrWithoutFolderAndExtension) {
    const struct {
        const char* background;
        int room;
    } cases[] = {
        {"data/surfaces/bgnd/ Lotus_room.jpg", 1},  // as the career's levels and the editor write it
        {"data/surfaces/bgnd/ Bamboo_room3.jpg", 3},
        {"data/surfaces/Bamboo_room3.png", 3},  // as the editor wrote a typed name before
        {"Dragon_room6.jpg", 6},
        {"CherryTree_room", 5},
        {"data/surfaces/bgnd/ lotus_room.jpg", 0},  // names are exact
        {"data/surfaces/bgnd/ Garden.jpg", 0},
        {"", 0},
        {"data/surfaces/", 0},
    };
    for (const auto& c : cases) EXPECT_EQ(fRoomOfBackground(c.background), c.room) << c.background;
    for (int room = 1; room <= ROOM_COUNT; ++room) EXPECT_EQ(fRoomOfBackground(fRoomBackground(room)), room);
    EXPECT_STREQ(fRoomPicture(7), fRoomPicture(1)) << "packs wrap round";
    EXPECT_STREQ(fRoomPicture(0), fRoomPicture(6));
}
