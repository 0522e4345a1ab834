// The named effects with sound switched off, and unknown names.
#include <gtest/gtest.h>

#include "game/play/sound_manager.h"

namespace {

TEST(SoundManagerTest, SwitchedOffItLoadsNothingAndEveryPlayIsSilent) {
    MAHJONG_SOUND_MANAGER sounds(false);
    EXPECT_TRUE(sounds.sounds.empty());
    sounds.fPlay("button_click.ogg");
    sounds.fPlay("button_click.ogg");
    sounds.fSetVolume(3.0f);
    ASSERT_EQ(sounds.sounds.size(), 1u);  // the unknown name is entered once, with no sound
    EXPECT_EQ(sounds.sounds.at("button_click.ogg"), nullptr);
}

}  // namespace
