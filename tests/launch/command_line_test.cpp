// The command-line parser over the program's own switches and over a table with switches that take
// a value, and where the start-up looks for the game data.
#include <gtest/gtest.h>

#include "engine/core/callback.h"
#include "engine/platform/files.h"
#include "game/command_line.h"
#include "game/launch.h"
#include "tests/harness/temp_folder.h"

namespace {

// The program's table plus the two kinds of value a switch can take.
const std::vector<MAHJONG_SWITCH> WITH_VALUES = {
    {"--help", MAHJONG_SWITCH::NONE, "", "print this help and exit"},
    {"--editor", MAHJONG_SWITCH::OPTIONAL, "NAME", "open the level editor"},
    {"--level", MAHJONG_SWITCH::REQUIRED, "FILE", "play one level file"},
};

// One row of a parser table. The rows are filled by position, so a change in the order of the
// fields changes the meaning of every row.
struct PARSE_CASE {
    std::vector<std::string> arguments;
    // What the parser must report, switch to value. A switch given without a value maps to an
    // empty string, and because this is a map the rows may list the pairs in any order.
    std::map<std::string, std::string> given;
    // Empty when the line must be accepted. The rows with a message expect nothing in given.
    std::string error;
};

// Compares the whole map and the exact message, so a switch too many fails as surely as a missing
// one. EXPECT rather than ASSERT lets the remaining rows run after a failure.
void fExpectParses(const std::vector<MAHJONG_SWITCH>& table, const std::vector<PARSE_CASE>& cases) {
    for (const PARSE_CASE& c : cases) {
        std::string line;
        // Joined only to name the failing row; the parser gets the separate arguments, so "my
        // level.xml" stays one argument there.
        for (const std::string& argument : c.arguments) line += argument + " ";
        const MAHJONG_COMMAND_LINE parsed = fParseCommandLine(c.arguments, table);
        EXPECT_EQ(parsed.error, c.error) << line;
        EXPECT_EQ(parsed.given, c.given) << line;
    }
}

TEST(CommandLine, ProgramSwitches) {
    fExpectParses(gSwitches,
                  {
                      {{}, {}, ""},
                      {{"--help"}, {{"--help", ""}}, ""},
                      {{"--version"}, {{"--version", ""}}, ""},
                      {{"--version", "--help"}, {{"--help", ""}, {"--version", ""}}, ""},
                      {{"--bogus"}, {}, "unknown switch '--bogus'"},
                      {{"--help", "--bogus"}, {}, "unknown switch '--bogus'"},  // a refused line keeps nothing
                      {{"--bogus=1"}, {}, "unknown switch '--bogus'"},
                      {{"-h"}, {}, "unexpected argument '-h'"},
                      {{"level.xml"}, {}, "unexpected argument 'level.xml'"},
                      {{"--"}, {}, "unexpected argument '--'"},
                      {{""}, {}, "unexpected argument ''"},
                      {{"--help=yes"}, {}, "--help takes no value"},
                      {{"--help", "--help"}, {}, "--help is given twice"},
                      {{"--editor"}, {{"--editor", ""}}, ""},
                      {{"--editor", "pk3lv7"}, {{"--editor", "pk3lv7"}}, ""},
                      {{"--level", "my level.xml"}, {{"--level", "my level.xml"}}, ""},
                      {{"--level"}, {}, "--level needs FILE"},
                      {{"--lang", "de"}, {{"--lang", "de"}}, ""},
                      {{"--lang=pt_BR", "--editor"}, {{"--lang", "pt_BR"}, {"--editor", ""}}, ""},
                      {{"--lang"}, {}, "--lang needs CODE"},
                  });
    // Square brackets mark a value that may be left out, as for --editor; a required one stands
    // bare.
    const std::string help = fHelpText();
    EXPECT_NE(help.find("  --editor [NAME]"), std::string::npos) << help;
    EXPECT_NE(help.find("  --level FILE"), std::string::npos) << help;
    EXPECT_NE(help.find("  --lang CODE"), std::string::npos) << help;
}

TEST(CommandLine, ALevelFileIsFoundFromTheFolderTheGameStartedIn) {
    // The program starts here; by the time it reads --level the file system has entered the data's
    // Resources/ folder.
    const std::string here = KOR::fCurrentFolder();
    KOR::KC_TEMP_FOLDER data;
    // Comes before the folder changes: the relative paths below must resolve against here, not
    // against the folder that is current when fAbsolutePath runs.
    KOR::fSetProgramArguments(0, nullptr);
    // Without this stop, a failed change would leave the program in here, and the relative checks
    // could pass without proving anything.
    ASSERT_TRUE(KOR::fSetCurrentFolder(data.path));
    // At the root, here already ends in a slash; the empty start makes the expected path
    // "/duo.xml" instead of "//duo.xml".
    const std::string start = here == "/" ? "" : here;
    EXPECT_EQ(fAbsolutePath(""), "");
    EXPECT_EQ(fAbsolutePath("/srv/levels/duo.xml"), "/srv/levels/duo.xml");
    EXPECT_EQ(fAbsolutePath("duo.xml"), start + "/duo.xml");
    // The folder is put in front as text, and the ".." stays in the result.
    EXPECT_EQ(fAbsolutePath("../shared/duo.xml"), start + "/../shared/duo.xml");
    // The working folder belongs to the whole process, so it is put back for the tests that
    // follow.
    KOR::fSetCurrentFolder(here);
}

TEST(CommandLine, SwitchesWithValues) {
    // An optional value is not taken from an argument that starts with a dash: after --editor,
    // "--level" is read as the next switch and "-x" is refused. "--level=" counts as a missing
    // value.
    fExpectParses(WITH_VALUES,
                  {
                      {{"--level", "pk1lv1.xml"}, {{"--level", "pk1lv1.xml"}}, ""},
                      {{"--level=my level.xml"}, {{"--level", "my level.xml"}}, ""},
                      {{"--level"}, {}, "--level needs FILE"},
                      {{"--level="}, {}, "--level needs FILE"},
                      {{"--level", "--help"}, {{"--level", "--help"}}, ""},  // a required value is taken as it is
                      {{"--editor"}, {{"--editor", ""}}, ""},
                      {{"--editor", "Garden"}, {{"--editor", "Garden"}}, ""},
                      {{"--editor=Garden"}, {{"--editor", "Garden"}}, ""},
                      {{"--editor", "--level", "a.xml"}, {{"--editor", ""}, {"--level", "a.xml"}}, ""},
                      {{"--editor", "Garden", "extra"}, {}, "unexpected argument 'extra'"},
                      {{"--editor", "-x"}, {}, "unexpected argument '-x'"},
                  });
    const MAHJONG_COMMAND_LINE line = fParseCommandLine({"--editor", "--level", "a.xml"}, WITH_VALUES);
    // fValue gives an empty string both for a switch without a value and for one not given; only
    // fHas tells --editor from --help here.
    EXPECT_TRUE(line.fHas("--editor"));
    EXPECT_EQ(line.fValue("--editor"), "");
    EXPECT_EQ(line.fValue("--level"), "a.xml");
    EXPECT_FALSE(line.fHas("--help"));
    EXPECT_EQ(line.fValue("--help"), "");
}

TEST(CommandLine, HelpListsEverySwitchInOneColumn) {
    const std::string help = fHelpText(WITH_VALUES);
    // Searching backwards from position 0 can match only at the very start, so this is a prefix
    // test.
    EXPECT_EQ(help.rfind("Usage: amberfall [SWITCH]...\n", 0), 0u) << help;
    size_t column = std::string::npos;
    // The closing space demands a gap between the usage and its help text, even in the longest
    // row.
    for (const char* usage : {"  --help ", "  --editor [NAME] ", "  --level FILE "}) {
        const size_t at = help.find(usage);
        ASSERT_NE(at, std::string::npos) << usage << "\n" << help;
        // Without a line break before the match, rfind gives npos, and adding 1 wraps to 0, the
        // start of the text.
        const size_t lineStart = help.rfind('\n', at) + 1;
        // Counted from the start of the line, so rows compare whatever their usage length. "
        // --editor [NAME] " takes 18 characters, so the shared column cannot be below 18.
        const size_t text = help.find_first_not_of(' ', at + std::string(usage).size()) - lineStart;
        // The first row sets the column and the others must match it.
        if (column == std::string::npos) column = text;
        EXPECT_EQ(text, column) << usage << "\n" << help;
    }
    for (const MAHJONG_SWITCH& entry : gSwitches)
        EXPECT_NE(fHelpText().find(entry.help), std::string::npos) << entry.name;
}

TEST(DataFolder, ProgramFolderFirstThenTheInstallLocation) {
    // The candidates are compared in order, the program's own folder first. ".." is resolved in
    // the result: from "/bin", "../share/amberfall" gives "/share/amberfall". An empty fromProgram
    // adds no second candidate.
    struct CASE {
        std::string program, fromProgram;
        std::vector<std::string> expected;
    } cases[] = {
        {"/opt/game/bin", "../share/amberfall", {"/opt/game/bin", "/opt/game/share/amberfall"}},
        {"/usr/games", "../share/games/amberfall", {"/usr/games", "/usr/share/games/amberfall"}},
        {"/bin", "../share/amberfall", {"/bin", "/share/amberfall"}},
        {"/opt/game", "data", {"/opt/game", "/opt/game/data"}},
        {"/opt/game/bin", "..", {"/opt/game/bin", "/opt/game"}},
        {"/opt/game", "", {"/opt/game"}},
        {"", "../share/amberfall", {}},  // unknown program folder: never the working folder instead
    };
    for (const CASE& c : cases)
        EXPECT_EQ(fDataFolderCandidates(c.program, c.fromProgram), c.expected) << c.program << " + " << c.fromProgram;
}

}  // namespace
