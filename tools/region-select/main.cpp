// morvale-region-select: lets the user drag a rectangle over the frozen screens and writes what
// it covers as a PNG. Morvale starts it for each capture and reads the PNG when it exits.

#include "region_selector.h"
#include "selection_logic.h"

#include <QApplication>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // The arguments are checked before QApplication exists, so a wrong command line gets its
    // usage line even without a display.
    QStringList args;
    for (int i = 1; i < argc; ++i)
        args << QString::fromLocal8Bit(argv[i]);
    const auto outputPath = morvale::regionselect::outputPathFromArguments(args);
    if (!outputPath) {
        std::fputs("usage: morvale-region-select -i -o -x PATH\n", stderr);
        return 2;
    }

    QApplication app(argc, argv);
    using morvale::regionselect::RegionSelector;
    RegionSelector selector(*outputPath);
    switch (selector.start()) {
    case RegionSelector::Start::Running: {
        const int status = app.exec();
        // The PNG is complete on disk and the overlays are hidden. Tearing the toolkit down would
        // take another 20 ms or so of every capture, which Morvale spends waiting for this exit;
        // the display server frees the windows and the grabs when the connection closes anyway.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    case RegionSelector::Start::Failed:
        break;
    }
    return 1;
}
