#pragma once
// A board in play without images: test metrics, a panel with no pictures, a player, an input object
// for scripted clicks and a controlled frame time.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/globals.h"
#include "engine/core/input.h"
#include "engine/core/log.h"
#include "game/board/tile_metrics.h"
#include "game/play/consts.h"
#include "game/play/game_panel.h"
#include "game/play/player_profile.h"
#include "tests/board/board_layouts.h"
#include "tests/harness/current_input.h"

namespace play_test {

class PlayFixture : public ::testing::Test {
protected:
    void SetUp() override {
        board_test::fUseTestMetrics();
        input = std::make_unique<KOR::KC_CURRENT_INPUT>();
        player = std::make_unique<MAHJONG_PLAYER>();
        panel = std::make_unique<MAHJONG_GAME_PANEL>(player.get());
        panel->slideOffset = 0.0f;
        panel->fPlaceSlots();
        layout = std::make_unique<MAHJONG_LAYOUT>();
        layout->player = player.get();
        layout->panel = panel.get();
        layout->packId = 1;
        layout->levelId = 1;
        layout->effects.flightDuration = 0.5f;
        layout->balance.multiStep = 50;
        layout->balance.multiDecayTime = 600;  // a minute: no decay unless a test asks for it
        KOR::gFrameDelta = 0.0f;
        savedCheats = fGetConsts()->cheats;
    }
    void TearDown() override {
        fGetConsts()->cheats = savedCheats;
        layout.reset();
        KOR::gFrameDelta = 0.0f;
    }
    // A free tile of that type at grid point (posx, posy) on level 0.
    MAHJONG_CHIP* fTile(float posx, float posy, int type, bool special = false) {
        MAHJONG_CHIP* chip = layout->fAddChip(posx, posy, 0, false, special);
        chip->type = type;
        return chip;
    }
    // Tiles a whole tile apart (never side by side), five to a row, so every one is free.
    std::vector<MAHJONG_CHIP*> fRow(const std::vector<int>& types) {
        std::vector<MAHJONG_CHIP*> row;
        for (size_t i = 0; i < types.size(); ++i)
            row.push_back(fTile(4.0f * static_cast<float>(i % 5), 4.0f * static_cast<float>(i / 5), types[i]));
        layout->fUpdateFreeFlags();
        layout->CalcAvailableMoves();
        return row;
    }
    // One frame of play with dt seconds and, when chip is given, the left button released over it.
    int fFrame(float dt, const MAHJONG_CHIP* chip = nullptr) {
        KOR::gFrameDelta = dt;
        if (chip) {
            const KOR::KC_VEC2 at = chip->fBodyPosition(gTileMetrics);
            input->fSetMousePosition(static_cast<int>(at.x), static_cast<int>(at.y));
            input->keys[KOR::KEY_LEFT_BUTTON] = -1;
        }
        const int result = layout->fUpdateGame();
        input->fEndUpdate();
        input->keys[KOR::KEY_LEFT_BUTTON] = 0;
        return result;
    }
    int fTakePair(MAHJONG_CHIP* a, MAHJONG_CHIP* b) {
        fFrame(0.0f, a);
        return fFrame(0.0f, b);
    }

    std::unique_ptr<KOR::KC_CURRENT_INPUT> input;
    std::unique_ptr<MAHJONG_PLAYER> player;
    std::unique_ptr<MAHJONG_GAME_PANEL> panel;
    std::unique_ptr<MAHJONG_LAYOUT> layout;
    KOR::KC_LOG_CAPTURE log;
    bool savedCheats = false;
};

}  // namespace play_test
