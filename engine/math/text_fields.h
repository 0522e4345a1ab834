#pragma once
// Splitting of the settings files' number lists: every single space separates two fields, so a
// run of spaces yields empty fields (which the C conversions read as 0).
#include <string>
#include <string_view>
#include <vector>

namespace KOR {

std::vector<std::string> fSplitFields(std::string_view text);

}  // namespace KOR
