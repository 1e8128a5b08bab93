#pragma once

// What Morvale shows, as text, for tests of the real program: with MORVALE_SHOWN_TEXTS naming a file,
// every window it shows (alerts, the welcome window, the status word beside the tray, the menu) and
// every status word is appended to that file as one line, so a test can check what the user was shown
// without reading the screen. Without the variable nothing is installed and nothing is written.
//
// Lines, fields separated by tabs, line breaks inside a text turned into spaces:
//   window <TAB> TITLE <TAB> TEXT...   the window's title, then its labels', buttons' and rows' texts
//   status <TAB> WORD                  a status word, as shown beside the tray or in the tooltip

#include <QString>

class QCoreApplication;

namespace morvale::ShownTexts {

// Starts reporting shown windows when the variable is set. Main thread, once the application exists.
void install(QCoreApplication& app);
// Reports a status word (main thread).
void statusWordShown(const QString& word);

} // namespace morvale::ShownTexts
