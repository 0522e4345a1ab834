/*
 * Reads the locale variables through a lookup function, reduces each entry to a bare tag and lists
 * the tags in order of preference.
 */
#include "engine/platform/locale.h"

#include <algorithm>
#include <cstdlib>

namespace KOR {

std::string fLanguageTag(const std::string& entry) {
    std::string tag = entry.substr(0, entry.find_first_of(".@"));
    for (char& c : tag)
        if (c == '-') c = '_';
    return tag;
}

std::vector<std::string> fPreferredLanguages(const std::function<const char*(const char*)>& variable) {
    auto value = [&variable](const char* name) {
        const char* text = variable(name);
        return std::string(text ? text : "");
    };
    std::string locale;
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (locale.empty()) locale = value(name);
    const std::string messages = fLanguageTag(locale);
    // Compared after the codeset is cut, so "C.UTF-8" also counts as "C".
    if (messages.empty() || messages == "C" || messages == "POSIX") return {};
    std::vector<std::string> wanted;
    const std::string list = value("LANGUAGE");
    // Without a further colon, end is the list's size, and end + 1 then stops the loop. Empty
    // entries are skipped and duplicates kept: "de::fr" with the locale "de" gives de, fr, de.
    for (size_t start = 0; start <= list.size();) {
        const size_t end = std::min(list.find(':', start), list.size());
        const std::string tag = fLanguageTag(list.substr(start, end - start));
        if (!tag.empty()) wanted.push_back(tag);
        start = end + 1;
    }
    wanted.push_back(messages);
    return wanted;
}

std::vector<std::string> fPreferredLanguages() {
    return fPreferredLanguages([](const char* name) { return std::getenv(name); });
}

}  // namespace KOR
