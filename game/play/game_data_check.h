#pragma once
// What the game cannot run without, proved whole at start-up: the constants, the string table, the
// fonts and the tile sets. One that is damaged (an entry that does not read back from its pack, a
// document that does not parse, a picture that does not decode, or a stray damaged file that
// shadows the real one) ends the start as a missing pack does. Everything else degrades with a line
// when it is loaded (the default texture, silence).
#include <string>

namespace KOR {
class KC_LOCMAN;
}

// Empty when every such file can serve; otherwise a sentence for the player naming the first that
// cannot, where it lies and why. strings: the table the fonts are named in.
std::string fEssentialDataTrouble(const KOR::KC_LOCMAN& strings);
