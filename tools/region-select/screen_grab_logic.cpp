/*
 * Pure calculations behind the grabbing: a platform name, an override and two probe results become
 * an ordered list of grabbers, and screen geometries with a picture's size become pixel
 * rectangles. Nothing here keeps state.
 */
#include "screen_grab_logic.h"

#include <QtMath>

namespace morvale::regionselect {

bool isWaylandPlatform(const QString& platformName) {
    return platformName.startsWith(u"wayland");
}

std::optional<std::vector<Grabber>> grabbersToTry(const QString& platformName, const QString& override,
                                                  bool grimOnPath, bool kwinOffered) {
    // Checked before the override, which therefore has no effect outside Wayland.
    if (!isWaylandPlatform(platformName))
        return std::vector{Grabber::Qt};
    if (override == u"grim")
        return std::vector{Grabber::Grim};
    if (override == u"kwin")
        return std::vector{Grabber::KWin};
    if (override == u"portal")
        return std::vector{Grabber::Portal};
    if (!override.isEmpty())
        return std::nullopt;
    std::vector<Grabber> grabbers;
    if (kwinOffered)
        grabbers.push_back(Grabber::KWin);
    if (grimOnPath)
        grabbers.push_back(Grabber::Grim);
    grabbers.push_back(Grabber::Portal);
    return grabbers;
}

std::vector<QRect> desktopImagePieces(QSize imageSize, const std::vector<QRect>& screens) {
    QRect desktop;
    for (const QRect& screen : screens)
        desktop |= screen;
    // One empty rectangle per screen keeps the caller's indexes valid.
    if (desktop.isEmpty())
        return std::vector<QRect>(screens.size());

    // Screens of 1920x1080 at 0,0 and 1280x720 at 1920,0 span 3200x1080. A 4800x1620 picture gives
    // 1.5 both ways, so the second piece is 1920x1080 at 2880,0.
    const qreal scaleX = qreal(imageSize.width()) / desktop.width();
    const qreal scaleY = qreal(imageSize.height()) / desktop.height();
    const QRect image(QPoint(0, 0), imageSize);
    std::vector<QRect> pieces;
    for (const QRect& screen : screens) {
        // Each edge goes to the nearest pixel boundary, as in toDevicePixels.
        const int left = qRound((screen.x() - desktop.x()) * scaleX);
        const int top = qRound((screen.y() - desktop.y()) * scaleY);
        // QRect::right() would be one less than this edge.
        const int right = qRound((screen.x() + screen.width() - desktop.x()) * scaleX);
        const int bottom = qRound((screen.y() + screen.height() - desktop.y()) * scaleY);
        pieces.push_back(QRect(left, top, right - left, bottom - top).intersected(image));
    }
    return pieces;
}

} // namespace morvale::regionselect
