/*
 * Sorts the arguments in two passes: the first looks for help and version anywhere on the line,
 * the second stops at the first argument it cannot place. A capture option is merely accepted
 * here; captureRequestFromArguments() reads which one it was.
 */
#include "command_line.h"

#include "capture_requests.h"

namespace morvale {

CommandLine readCommandLine(const QStringList& args) {
    CommandLine line;
    for (const QString& arg : args) {
        // Wins over a mistake elsewhere: "--bogus --help" gives help.
        if (arg == QLatin1String("--help") || arg == QLatin1String("-h"))
            return {CommandLineAction::help, {}};
        if (arg == QLatin1String("--version"))
            return {CommandLineAction::version, {}};
    }
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& arg = args[i];
        if (arg == QLatin1String(kCaptureTextOption) || arg == QLatin1String(kCaptureTableOption))
            continue;
        // Qt's options take one dash, and some of them a value after them (-platform offscreen).
        if (arg.startsWith(QLatin1Char('-')) && !arg.startsWith(QLatin1String("--")) && arg.size() > 1)
            continue;
        // Only the argument right after a single-dash option counts as its value: in "-platform
        // offscreen extra", offscreen passes and extra is the mistake. A lone "-" fails both tests
        // and is a mistake too.
        const bool valueOfQtOption = i > 0 && args[i - 1].startsWith(QLatin1Char('-')) &&
                                     !args[i - 1].startsWith(QLatin1String("--")) &&
                                     !arg.startsWith(QLatin1Char('-'));
        if (valueOfQtOption)
            continue;
        line.action = CommandLineAction::mistake;
        line.mistake = arg;
        return line;
    }
    return line;
}

QString commandLineUsage() {
    return QStringLiteral(
        "Usage: morvale [--capture-text | --capture-table]\n"
        "\n"
        "Grabs text off the screen: press Ctrl+Shift+7 (or pick a row of the tray menu), drag a\n"
        "rectangle, and the text in it is recognised on this computer and put on the clipboard.\n"
        "\n"
        "  --capture-text   start a text capture (in the running Morvale, or start Morvale and capture);\n"
        "                   bind a desktop shortcut to this where Morvale cannot take the hot key itself\n"
        "  --capture-table  the same for a table, copied as a Markdown table\n"
        "  --help           show this help\n"
        "  --version        show the version\n"
        "\n"
        "A second start while Morvale runs quits at once. See morvale(1).\n");
}

} // namespace morvale
