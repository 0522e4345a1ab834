#pragma once
// Texts of the string table with places for values: "{1}", "{2}", ... stand where the values go, so
// that each language puts them where its words need them ("Won {1} of {2}", "Побед {1} из {2}").
#include <string>
#include <vector>

// The text with every "{n}" replaced by values[n - 1]; marks without a value stay as they are.
std::string fFillText(std::string text, const std::vector<std::string>& values);
std::u16string fFillText(std::u16string text, const std::vector<std::u16string>& values);
