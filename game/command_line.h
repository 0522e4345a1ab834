#pragma once
// The program's switches and what one command line asked for. Every switch is one entry of
// gSwitches; the parser and the help text both read that table, so a new switch is one line there.
#include <map>
#include <string>
#include <vector>

struct MAHJONG_SWITCH {
    enum VALUE {
        NONE,      // "--help"
        OPTIONAL,  // "--editor", "--editor NAME", "--editor=NAME"
        REQUIRED,  // "--level FILE", "--level=FILE"
    };
    const char* name;  // with its leading "--"
    VALUE value;
    const char* valueName;  // shown in the help ("FILE"); "" for NONE
    const char* help;       // one line
};

// Every switch the program knows, in the order the help lists them.
extern const std::vector<MAHJONG_SWITCH> gSwitches;

struct MAHJONG_COMMAND_LINE {
    std::map<std::string, std::string> given;  // switch name -> its value ("" when none was given)
    std::string error;                         // why the line was refused; empty when understood

    bool fHas(const std::string& name) const { return given.count(name) != 0; }
    // The switch's value; "" when absent or given without one.
    std::string fValue(const std::string& name) const;
};

// Reads the arguments (the program's name left out). A switch given twice, an unknown switch, a
// stray argument, a missing required value or a value given to a switch that takes none refuses
// the whole line.
MAHJONG_COMMAND_LINE fParseCommandLine(const std::vector<std::string>& arguments,
                                       const std::vector<MAHJONG_SWITCH>& switches = gSwitches);

// The usage text printed by --help and after a refused line.
std::string fHelpText(const std::vector<MAHJONG_SWITCH>& switches = gSwitches);
