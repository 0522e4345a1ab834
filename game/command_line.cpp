/*
 * Turns the program's argument strings into a map of switches and values or into one error
 * message, and builds the help text from the same switch table. The parser walks the arguments
 * once from left to right, looks each name up, takes a value from after the "=" or from the next
 * argument, and stops at the first fault. A result holds switches or an error, not both, so error
 * is the field to test first. When both are empty, there were no arguments at all.
 */
#include "game/command_line.h"

#include <algorithm>

const std::vector<MAHJONG_SWITCH> gSwitches = {
    {"--help", MAHJONG_SWITCH::NONE, "", "print this help and exit"},
    {"--version", MAHJONG_SWITCH::NONE, "", "print the version and exit"},
    {"--editor", MAHJONG_SWITCH::OPTIONAL, "NAME",
     "open the level editor, with the designer's level NAME (or a career level such as pk3lv7)"},
    {"--level", MAHJONG_SWITCH::REQUIRED, "FILE", "play the level file FILE outside the career"},
    {"--lang", MAHJONG_SWITCH::REQUIRED, "CODE",
     "show the game for this run in the language CODE, such as de, pt_BR or ja"},
    {"--free-play", MAHJONG_SWITCH::OPTIONAL, "FILE",
     "open free play, with the level or KDE layout file FILE among its layouts and chosen"},
};

namespace {

// The match is exact, case included. The pointer leads into the caller's table, so it is good only
// while that vector lives unchanged.
const MAHJONG_SWITCH* fFind(const std::vector<MAHJONG_SWITCH>& switches, const std::string& name) {
    for (const MAHJONG_SWITCH& candidate : switches)
        if (name == candidate.name) return &candidate;
    return nullptr;
}

// "--level FILE", "--editor [NAME]", "--help".
std::string fUsage(const MAHJONG_SWITCH& entry) {
    std::string usage = entry.name;
    if (entry.value == MAHJONG_SWITCH::REQUIRED) usage += std::string(" ") + entry.valueName;
    if (entry.value == MAHJONG_SWITCH::OPTIONAL) usage += std::string(" [") + entry.valueName + "]";
    return usage;
}

}  // namespace

// An absent switch and one given without a value both come back as ""; only fHas tells "--editor"
// alone from no "--editor".
std::string MAHJONG_COMMAND_LINE::fValue(const std::string& name) const {
    auto found = given.find(name);
    return found == given.end() ? std::string() : found->second;
}

MAHJONG_COMMAND_LINE fParseCommandLine(const std::vector<std::string>& arguments,
                                       const std::vector<MAHJONG_SWITCH>& switches) {
    MAHJONG_COMMAND_LINE line;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        // rfind from position 0 can match only at the start, so this is a prefix test. It refuses
        // "-x" and "FILE" as well as a bare "--".
        if (argument.rfind("--", 0) != 0 || argument.size() == 2) {
            line.error = "unexpected argument '" + argument + "'";
            break;
        }
        const size_t equals = argument.find('=');
        // Without a "=" the position is npos and substr takes the whole argument. Only the first
        // "=" splits: "--level=a=b" gives the value "a=b".
        const std::string name = argument.substr(0, equals);
        const MAHJONG_SWITCH* entry = fFind(switches, name);
        if (!entry) {
            line.error = "unknown switch '" + name + "'";
            break;
        }
        if (line.fHas(name)) {
            line.error = name + " is given twice";
            break;
        }
        std::string value;
        if (equals != std::string::npos) {
            if (entry->value == MAHJONG_SWITCH::NONE) {
                line.error = name + " takes no value";
                break;
            }
            value = argument.substr(equals + 1);
        } else if (entry->value == MAHJONG_SWITCH::REQUIRED) {
            if (i + 1 == arguments.size()) {
                line.error = name + " needs " + entry->valueName;
                break;
            }
            // The next argument is taken whatever it looks like, and ++i keeps the loop from
            // reading it again as a switch.
            value = arguments[++i];
        } else if (entry->value == MAHJONG_SWITCH::OPTIONAL && i + 1 < arguments.size() &&
                   arguments[i + 1].rfind("-", 0) != 0) {
            // An optional value is taken only if it does not begin with "-", so "--editor --lang
            // de" leaves the editor without a name. A value that does begin with "-" has to be
            // written with "=".
            value = arguments[++i];
        }
        // Catches "--level=" and an empty next argument, which both pass the tests above.
        if (entry->value == MAHJONG_SWITCH::REQUIRED && value.empty()) {
            line.error = name + " needs " + entry->valueName;
            break;
        }
        line.given[name] = value;
    }
    // Switches read before the fault are dropped too, so a refused line cannot be half obeyed.
    if (!line.error.empty()) line.given.clear();
    return line;
}

std::string fHelpText(const std::vector<MAHJONG_SWITCH>& switches) {
    size_t width = 0;
    for (const MAHJONG_SWITCH& entry : switches) width = std::max(width, fUsage(entry).size());
    std::string text = "Usage: amberfall [SWITCH]...\nAmberfall, a mahjong solitaire game.\n\n";
    for (const MAHJONG_SWITCH& entry : switches) {
        const std::string usage = fUsage(entry);
        // width is the longest usage, so the padding is at least 3 blanks. With "--free-play
        // [FILE]" (18 characters) as the longest, "--lang CODE" (11) gets 18 - 11 + 3 = 10.
        text += "  " + usage + std::string(width - usage.size() + 3, ' ') + entry.help + "\n";
    }
    return text;
}
