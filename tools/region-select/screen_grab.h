#pragma once

#include <QList>
#include <QPixmap>
#include <QStringList>

#include <vector>

class QScreen;

namespace morvale::regionselect {

// What grabbing the screens gave.
struct ScreenImages {
    enum class Outcome {
        Grabbed, // images holds one picture per screen
        Failed,  // errors says why, one line per grabber tried
    };
    Outcome outcome = Outcome::Failed;
    // In the order of the screens; each one's devicePixelRatio maps its screen's logical size to
    // the picture's pixels.
    std::vector<QPixmap> images;
    QStringList errors;
};

// Takes a picture of every screen as it is now. On X11 Qt does it; on Wayland, where clients
// cannot read the screen, KWin, grim or the desktop's screenshot portal does (see grabbersToTry).
ScreenImages grabScreens(const QList<QScreen*>& screens);

} // namespace morvale::regionselect
