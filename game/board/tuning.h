#pragma once
// The tuning files' value rules and the readers of the board's settings. Values are attributes; a
// missing element or attribute reads as 0, 0.0, false or "" and nothing is validated. The readers
// take pugixml documents so that the board (which loads the files through the resource loader)
// and the tests (which build documents in memory) share them.
#include <cstdint>
#include <string>

#include <pugixml.hpp>

// A signed decimal int, read up to the first character that cannot continue it; 0 when absent.
int fTuningInt(const pugi::xml_attribute& attribute);
// A decimal real; 0.0 when absent.
float fTuningFloat(const pugi::xml_attribute& attribute);
// A real truncated toward zero to an int; beyond the int range it saturates, NaN reads as 0.
int fTuningTruncate(double value);
// True only for the exact text "true".
bool fTuningBool(const pugi::xml_attribute& attribute);
// A hexadecimal ARGB word without prefix, read up to the first character that is not a hex digit;
// 0 when there is no digit. Longer numbers saturate at 0xFFFFFFFF.
uint32_t fTuningColor(const pugi::xml_attribute& attribute);

// The board's entries of fx_params.xml (seconds unless noted).
struct MAHJONG_EFFECTS {
    float hideSpeed = 0.0f;                      // showspecial: fade of one level while the special view hides it
    float showSpeed = 0.0f;                      //              ... while it shows it again
    float hideLayerDelay = 0.0f;                 //              pause after each level while hiding
    float showDelay = 0.0f;                      //              pause after each level while showing
    float showLevelSpeedUp = 0.0f;               // share of the fall-in taken off later levels after a click
    int alphaAdditive = 0;                       // alpha 0..255 of the hover highlight
    float showLayersDelay = 0.0f;                // delay before the tiles start falling in
    float highlightDuration = 0.0f;              // fade of the hover highlight
    float darkenDuration = 0.0f;                 // fade of the dark overlay on covered tiles
    float borderAlphaDuration = 0.0f;            // fade-in of the selection marker
    float flightDuration = 0.0f;                 // flight of a taken tile
    float flightEndX = 0.0f, flightEndY = 0.0f;  // end of the flight, screen pixels
    float flightMidX = 0.0f, flightMidY = 0.0f;  // middle control point of the flight
    float ptsDelayTime = 0.0f;                   // a point pop-up fully visible
    float ptsFadeTime = 0.0f;                    // its fade in and out
    int ptsHeight = 0;                           // how far it rises, pixels
};

// The game panel's multiplier-number animation, also from fx_params.xml.
struct MAHJONG_PANEL_EFFECTS {
    float fadeTime = 0.0f;
    float delayTime = 0.0f;
    float incrToScale = 0.0f;
    float scaleDur = 0.0f;
    float fadeDurr = 0.0f;
    float flashDelay = 0.0f;
    int ciclesCount = 0;
    int flashCount = 0;
};

// The screen durations of fx_params.xml (seconds) that the game around the board uses: the fade
// between screens, one level of tiles falling in, and the board sliding out before a shuffle.
struct MAHJONG_SCREEN_TIMES {
    float fadeTime = 0.0f;       // fade_in_out_time
    float showLevelTime = 0.0f;  // show_level_time
    float hideLevelTime = 0.0f;  // hide_level_time
};

// balance.xml for one pack. The multiplier values are stored in tenths (file value x 10), the decay
// time as written (tenths of a second).
struct MAHJONG_BALANCE {
    int multiBonus = 0;
    int multiPair = 0;
    int multiStep = 0;
    int multiDecayTime = 0;
    int scoreOne = 0;
    int scorePair = 0;
    int scoreOneSpec = 0;
    int scorePairSpec = 0;
    int scoreAllClickable = 0;
    int scoreEndLevel = 0;
    int xp1 = 0, xp2 = 0, xp3 = 0;
    // The store's items by improvement level 1..4 (index 0..3), from its `store` element; 0 where
    // the file says nothing.
    static constexpr int STORE_LEVELS = 4;
    int bonusCharge[4][STORE_LEVELS] = {};   // pairs bonus id 1..4 needs before it can be used
    int startMultiplier[STORE_LEVELS] = {};  // ability 1: the multiplier a level starts with
    int starXpPercent[STORE_LEVELS] = {};    // ability 2: the stars' experience, in percent
    int darkAlpha[STORE_LEVELS] = {};        // ability 3: how dark covered tiles get (0..255)
};

// Reads the board's and the panel's entries from an fx_params.xml document (its `effects` element).
void fReadEffects(const pugi::xml_document& document, MAHJONG_EFFECTS& effects, MAHJONG_PANEL_EFFECTS& panel);
// Reads the screen durations from an fx_params.xml document (its `effects` element).
void fReadScreenTimes(const pugi::xml_document& document, MAHJONG_SCREEN_TIMES& times);
// Reads the multiplier rules and the scores of packId from a balance.xml document (the root element
// holds `multiplier` and `packs`, whatever its name).
void fReadBalance(const pugi::xml_document& document, int packId, MAHJONG_BALANCE& balance);
// The first child of packs, of any element name, whose `id` text is exactly packId in decimal.
pugi::xml_node fFindPackBalance(const pugi::xml_node& packs, int packId);
