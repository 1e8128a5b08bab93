#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QKeyEvent;

namespace morvale::regionselect {

class ScreenOverlay;

// Runs one selection: freezes every screen, shows an overlay on each, turns the user's drag or
// keys into a selection on one of them, and on confirmation writes the selected device pixels as
// a PNG. The application's event loop ends with the exit status: 0 after writing or cancelling,
// 1 when the PNG could not be written.
//
// Input is handled by global position, whichever overlay X delivers it to: only one window can
// hold the pointer and keyboard grabs, and it keeps them for the whole selection.
class RegionSelector : public QObject {
    Q_OBJECT

public:
    explicit RegionSelector(QString outputPath);
    ~RegionSelector() override;

    // Grabs the screens and shows the overlays; false, after saying why on stderr, if a screen
    // could not be grabbed.
    bool start();

    void mousePressed(Qt::MouseButton button, QPointF global);
    void mouseMoved(QPointF global);
    void mouseReleased(Qt::MouseButton button, QPointF global);
    // Escape cancels. Enter confirms the selection, or, when there is none, starts one of the
    // default size around the pointer. Arrows move the selection by a pixel (ten with Ctrl);
    // with Shift they resize it.
    void keyPressed(const QKeyEvent& event);
    void cancel();

private:
    ScreenOverlay* overlayAt(QPointF global) const;
    QPoint localTo(const ScreenOverlay& overlay, QPointF global) const;
    void setOwner(ScreenOverlay* overlay);
    void retryGrab();
    void confirm();
    void finish(int exitCode);

    QString outputPath_;
    std::vector<std::unique_ptr<ScreenOverlay>> overlays_;
    ScreenOverlay* grabber_ = nullptr; // holds the pointer and keyboard grabs
    ScreenOverlay* owner_ = nullptr;   // shows the selection, if there is one
    QPoint pressPoint_;                // in owner_'s coordinates, while dragging
    bool dragging_ = false;
    bool finished_ = false;
    QTimer grabTimer_;
    int grabAttempts_ = 0;
};

} // namespace morvale::regionselect
