#pragma once

// Morvale's own command line, read before anything else starts: no window, tray, lock or display is
// touched for --help, --version or a mistake.

#include <QString>
#include <QStringList>

namespace morvale {

enum class CommandLineAction {
    run,     // start (or hand a capture request to the running copy)
    help,    // print the usage on standard output, exit 0
    version, // print the version, exit 0
    mistake, // print what is wrong and the usage on standard error, exit 2
};

struct CommandLine {
    CommandLineAction action = CommandLineAction::run;
    QString mistake; // for CommandLineAction::mistake: the argument that is not understood
};

// Arguments after the program's name. Qt's own options (-platform NAME, -display NAME and the other
// single-dash ones) are left to Qt; any other option or a plain argument is a mistake.
CommandLine readCommandLine(const QStringList& args);

// The usage text, ending in a line feed.
QString commandLineUsage();

} // namespace morvale
