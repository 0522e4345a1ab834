#pragma once
// Text written into the message box, broken into lines that fit it: at blanks, and a word longer
// than a line (a folder's path) after its slashes, or wherever it must.
#include <string>

// Characters the message box holds on a line in the game's bold font, wide ones (digits, capitals)
// included.
constexpr size_t MAHJONG_BOX_LINE = 26;

std::string fBoxLines(const std::string& text);
