#pragma once
// The languages the user asks for, most wanted first. On POSIX systems (locale_posix.cpp) they are
// read from the environment as gettext reads them; the pure form below is that reading, for tests.
#include <functional>
#include <string>
#include <vector>

namespace KOR {

// The languages the user wants, most wanted first: the locale of messages is LC_ALL, else
// LC_MESSAGES, else LANG (the first of them that is set and not empty); when there is none, or it
// is "C" or "POSIX", the user asks for none (and LANGUAGE is not read, as gettext ignores it then);
// otherwise the colon-separated list of LANGUAGE comes first and that locale last. Each entry is
// given as language[_TERRITORY] ("pt_BR", "de"): its codeset (".UTF-8") and modifier ("@euro") cut
// off, a "-" read as "_".
std::vector<std::string> fPreferredLanguages();
// The same from the variables variable(name) gives (null when unset).
std::vector<std::string> fPreferredLanguages(const std::function<const char*(const char*)>& variable);

// An entry as fPreferredLanguages gives it: "de_AT.UTF-8@euro" -> "de_AT", "pt-BR" -> "pt_BR".
std::string fLanguageTag(const std::string& entry);

}  // namespace KOR
