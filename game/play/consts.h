#pragma once
// The game constants: one process-wide record built on first use from consts.xml and three values
// of fx_params.xml (both in the "XML/config" pack), plus the cheat flag, which is on when a file
// named cheating.txt lies in the working folder. Kept until the process ends.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

struct MAHJONG_CONSTS {
    std::string windowHeader;
    bool blendMultiply = false;
    bool unlockRequest = true;  // the debug keys use it once and clear it
    bool cheats = false;
    // The string table's value column of the language shown: English until the game manager
    // chooses the language (the board and the editor read their words from it too).
    int lang = 2;
    float packLevelHighlight = 0.0f;
    // Seconds without a taken pair before the hint ability of that level shows a free pair.
    float abilityTipLvl1 = 0.0f;
    float abilityTipLvl2 = 0.0f;
    float abilityTipLvl3 = 0.0f;
    float abilityTipLvl4 = 0.0f;
    float comicsFadeinSpeed = 0.0f;
    float chipFlightDuration = 0.0f;  // fx_params.xml remove_chip_bezier_durration
    float trailFrequency = 0.0f;      // fx_params.xml tilestrail: seconds between trail images
    float trailLength = 0.0f;         // fx_params.xml tilestrail: most trail images at once (used whole)
    float abilityTipFlickering = 0.0f;
    float hintPrice = 0.0f;  // seconds a hint asked for adds to the clock in the career
    float tutorialFlickering = 0.0f;
    float storeBtnFlickering = 0.0f;
    float pauseFade = 0.0f;
    float multiplierSoundDelay = 0.0f;
    int fpsLimit = 0;
    int upsLimit = 0;
    bool sound = false;
    bool music = false;
    uint32_t moneyColor = 0;   // ARGB
    uint32_t goldenColor = 0;  // ARGB
    float storeHeaderTextSpace = 0.0f;
    int startOffset = -300;  // panels slide in from here; not read from any file
    std::string saveFolderStudio;
    std::string saveFolderGame;
};

// The record, built by fBuildConsts on the first call.
MAHJONG_CONSTS* fGetConsts();

// Registers the "XML/config" pack, reads consts.xml and fx_params.xml through the resource loader
// into consts, and looks for cheating.txt in the folder the program started in (fStartFolder).
void fBuildConsts(MAHJONG_CONSTS& consts);

// Fills consts from a consts.xml and an fx_params.xml document; a null document leaves its values
// at 0, false and "".
void fReadConsts(MAHJONG_CONSTS& consts, const pugi::xml_document* constsXml, const pugi::xml_document* fxParams);

// True when folder (ending in "/") holds a file, not a folder, named cheating.txt.
bool fCheatFilePresent(const std::string& folder);
