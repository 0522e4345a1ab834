#pragma once
// The screen effects of fx_params.xml that the game manager keeps for the screens: the level-start
// panel's curve, the award counter, the flashes of level buttons and pack locks, the motion trail,
// page browsing, the rank flash and the stars of the level-complete panel. Read at the end of
// loading and again by the R debug key. Missing values read as 0.
#include <cstdint>

#include <pugixml.hpp>

struct MAHJONG_FLASH_PARAMS {
    float incrToScale = 0.0f;
    float incrTime = 0.0f;
    float fadeTime = 0.0f;
};

struct MAHJONG_SCREEN_EFFECTS {
    float startPanelBezierTime = 0.0f;
    float startPanelMidX = 0.0f, startPanelMidY = 0.0f;
    // increment_money_and_xp: the award counter.
    float awardEffectDelay = 0.0f;
    float awardIncrDelay = 0.0f;
    uint32_t awardColor = 0;
    int awardIncrement = 0;
    MAHJONG_FLASH_PARAMS levelButtonUnblock, packLockFlash, packButtonFlash;
    float trailFreq = 0.0f;
    int trailLength = 0;
    float trophyBrowseSpeed = 0.0f, levelsBrowseSpeed = 0.0f;
    float rankFlashDuration = 0.0f, rankFlashScale = 0.0f;
    float starsDuration = 0.0f, starsAmplitude = 0.0f, starsFrequency = 0.0f, starsDecay = 0.0f, starsDelay = 0.0f;
};

// Reads the `effects` element of an fx_params.xml document.
void fReadScreenEffects(const pugi::xml_document& document, MAHJONG_SCREEN_EFFECTS& effects);
