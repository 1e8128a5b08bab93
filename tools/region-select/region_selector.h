#pragma once

#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QString>
#include <QTimer>

#include <memory>
#include <vector>

class QKeyEvent;
class QMouseEvent;

namespace morvale::regionselect {

class ScreenOverlay;

// Runs one selection: freezes every screen, shows an overlay on each, turns the user's drag or
// keys into a selection on one of them, and on confirmation writes the selected device pixels as
// a PNG. The application's event loop ends with the exit status: 0 after writing or cancelling,
// 1 when the PNG could not be written.
//
// On X11 input is handled by global position, whichever overlay X delivers it to: only one window
// can hold the pointer and keyboard grabs, and it keeps them for the whole selection. Wayland has
// neither grabs nor global positions: each overlay gets the pointer while it is over it, in its own
// coordinates, and keys go to the overlay the compositor focused.
class RegionSelector : public QObject {
    Q_OBJECT

public:
    enum class Start {
        Running, // the overlays are up; the event loop ends the selection
        Failed,  // a screen could not be grabbed; stderr says why
    };

    explicit RegionSelector(QString outputPath);
    ~RegionSelector() override;

    // Grabs the screens and shows the overlays.
    Start start();

    // Events as received by the overlay receiver.
    void mousePressed(ScreenOverlay& receiver, const QMouseEvent& event);
    void mouseMoved(ScreenOverlay& receiver, const QMouseEvent& event);
    void mouseReleased(ScreenOverlay& receiver, const QMouseEvent& event);
    // Escape cancels. Enter confirms the selection, or, when there is none, starts one of the
    // default size around the pointer (on Wayland: where the receiver last saw it, else its
    // centre). Arrows move the selection by a pixel (ten with Ctrl); with Shift they resize it.
    void keyPressed(ScreenOverlay& receiver, const QKeyEvent& event);
    void cancel();

private:
    ScreenOverlay* overlayAt(QPointF global) const;
    QPoint localTo(const ScreenOverlay& overlay, QPointF global) const;
    // Where a pointer event received by receiver lies in overlay's coordinates.
    QPoint pointIn(const ScreenOverlay& overlay, const ScreenOverlay& receiver,
                   const QMouseEvent& event) const;
    void setOwner(ScreenOverlay* overlay);
    void retryGrab();
    void confirm();
    void finish(int exitCode);

    QString outputPath_;
    bool wayland_ = false;
    std::vector<std::unique_ptr<ScreenOverlay>> overlays_;
    ScreenOverlay* grabber_ = nullptr; // holds the pointer and keyboard grabs (X11 only)
    ScreenOverlay* owner_ = nullptr;   // shows the selection, if there is one
    QPoint pressPoint_;                // in owner_'s coordinates, while dragging
    bool dragging_ = false;
    bool finished_ = false;
    QTimer grabTimer_;
    int grabAttempts_ = 0;
};

} // namespace morvale::regionselect
