#pragma once
// The fixture of tests that lay a board out by hand: the test metrics, an empty layout, and tiles
// placed one by one with their types.
#include <gtest/gtest.h>

#include <memory>

#include "tests/board/board_layouts.h"

class BOARD_BY_HAND : public ::testing::Test {
protected:
    void SetUp() override {
        board_test::fUseTestMetrics();
        layout = std::make_unique<MAHJONG_LAYOUT>();
    }
    MAHJONG_CHIP* fTile(float posx, float posy, int level, int type = 0) {
        MAHJONG_CHIP* chip = layout->fAddChip(posx, posy, level);
        chip->type = type;
        return chip;
    }
    std::unique_ptr<MAHJONG_LAYOUT> layout;
};
