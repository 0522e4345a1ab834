/*
 * Cuts text at spaces and keeps everything between them, so n spaces give n + 1 fields, and empty
 * text gives one empty field.
 */
#include "engine/math/text_fields.h"

namespace KOR {

std::vector<std::string> fSplitFields(std::string_view text) {
    std::vector<std::string> fields;
    size_t start = 0;
    while (true) {
        size_t space = text.find(' ', start);
        if (space == std::string_view::npos) {
            fields.emplace_back(text.substr(start));
            return fields;
        }
        fields.emplace_back(text.substr(start, space - start));
        start = space + 1;
    }
}

}  // namespace KOR
