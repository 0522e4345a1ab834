#pragma once
// The studio and game names under which the game keeps its files in the user's folders
// ("<documents>/Quillwork/Amberfall/..."): the player profile's file and the engine's settings folder
// both come from here.
namespace KOR {
class KC_APP;
}

inline constexpr const char* MAHJONG_STUDIO_NAME = "Quillwork";
inline constexpr const char* MAHJONG_GAME_NAME = "Amberfall";

// Gives the application the studio and game names, so its settings folder is the profile's.
void fUseGameNames(KOR::KC_APP& app);
