// Morvale's own command line: help and version before anything starts, Qt's options left to Qt, and
// anything else a mistake.

#include "app/command_line.h"

#include <gtest/gtest.h>

using morvale::CommandLineAction;
using morvale::readCommandLine;

// The lists leave out the program name, so an empty one is a plain run. The value after -platform
// is skipped along with it; otherwise "offscreen" would be a mistake just as "picture.png" is.
// Options must be written in full, so "--capture" is not taken as short for either command. Help
// and version win wherever they stand in the list.
TEST(CommandLine, EachArgumentListIsReadAsAUserMeansIt) {
    const struct {
        QStringList args;
        CommandLineAction action;
        QString mistake;
    } cases[] = {
        {{}, CommandLineAction::run, {}},
        {{"--capture-text"}, CommandLineAction::run, {}},
        {{"--capture-table"}, CommandLineAction::run, {}},
        {{"-platform", "offscreen", "--capture-text"}, CommandLineAction::run, {}},
        {{"--help"}, CommandLineAction::help, {}},
        {{"-h"}, CommandLineAction::help, {}},
        {{"--capture-text", "--version"}, CommandLineAction::version, {}},
        {{"--bogus", "--help"}, CommandLineAction::help, {}}, // asking for help is never a mistake
        {{"--capture"}, CommandLineAction::mistake, "--capture"},
        {{"picture.png"}, CommandLineAction::mistake, "picture.png"},
        {{"--capture-text", "--verbose"}, CommandLineAction::mistake, "--verbose"},
    };
    for (const auto& c : cases) {
        const auto line = readCommandLine(c.args);
        // The joined arguments tell which row failed, as the loop itself does not.
        EXPECT_EQ(line.action, c.action) << c.args.join(' ').toStdString();
        EXPECT_EQ(line.mistake, c.mistake) << c.args.join(' ').toStdString();
    }
    EXPECT_TRUE(morvale::commandLineUsage().contains("--capture-text"));
    EXPECT_TRUE(morvale::commandLineUsage().contains("--capture-table"));
}
