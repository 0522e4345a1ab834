/*
 * Replaces numbered marks in a text with their values, one template serving both the narrow and
 * the UTF-16 strings.
 */
#include "game/play/text_fill.h"
#include <utility>

namespace {

template <class TEXT>
TEXT fFill(TEXT text, const std::vector<TEXT>& values) {
    for (size_t i = 0; i < values.size(); ++i) {
        const std::string digits = "{" + std::to_string(i + 1) + "}";
        const TEXT mark(digits.begin(), digits.end());
        // The search resumes after the inserted value, so a value holding its own mark cannot loop
        // forever.
        for (size_t at = text.find(mark); at != TEXT::npos; at = text.find(mark, at + values[i].size()))
            text.replace(at, mark.size(), values[i]);
    }
    return text;
}

}  // namespace

std::string fFillText(std::string text, const std::vector<std::string>& values) { return fFill(std::move(text), values); }

std::u16string fFillText(std::u16string text, const std::vector<std::u16string>& values) {
    return fFill(std::move(text), values);
}
