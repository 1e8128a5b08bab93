#pragma once

// The system clipboard, as plain text.

#include <QString>

namespace morvale::platform {

class Clipboard {
public:
    virtual ~Clipboard() = default;

    // Empties the clipboard, then puts the text on it as plain text (nothing else stays on it).
    virtual void setText(const QString& text) = 0;
    // Empties the clipboard.
    virtual void clear() = 0;
    // What another program would paste as plain text now; empty when nothing.
    virtual QString text() const = 0;
    // Whether the calls above may take long and may be made from a thread other than the main one
    // (a backend that runs other programs and waits for them). Such a backend is driven from a
    // background queue; the others from the main thread, where a toolkit's clipboard has to be used.
    virtual bool runsOffMainThread() const { return false; }
};

} // namespace morvale::platform
