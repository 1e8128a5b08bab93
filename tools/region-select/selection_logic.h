#pragma once

// The parts of morvale-region-select that need no window: the command line, turning a drag into
// a selection, keyboard moves and resizes, and mapping a selection to the grabbed pixels.
//
// All rectangles are in an overlay's logical coordinates unless a name says otherwise; `bounds`
// is the overlay's own rectangle (its screen), which every selection stays inside.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace morvale::regionselect {

// The PNG path from the arguments after the program name, which must be exactly
// "-i", "-o", "-x", PATH with a non-empty PATH; anything else gives nullopt.
std::optional<QString> outputPathFromArguments(const QStringList& args);

// A press and release closer than this (Manhattan distance, logical pixels) is a click, not a drag.
inline constexpr int kDragThreshold = 3;

bool isDrag(QPoint press, QPoint release);

// The pointer positions are taken as lines of the pixel grid, so the selection is the pixels
// between them: a drag from (10,10) to (110,60) selects 100x50 pixels with (10,10) as its top-left
// pixel, whichever way the drag went. Both points are first clamped to the edges of bounds, so a
// drag that leaves the screen ends at its border. A drag along one axis gives an empty rectangle.
QRect selectionFromDrag(QPoint a, QPoint b, const QRect& bounds);

enum class Direction { Left, Right, Up, Down };

// The selection shifted by step pixels, then pushed back inside bounds; its size never changes.
QRect moved(const QRect& selection, Direction direction, int step, const QRect& bounds);

// The top-left corner stays put: Right and Down grow the selection, Left and Up shrink it. It keeps
// at least one pixel each way and does not grow past the edges of bounds.
QRect resized(const QRect& selection, Direction direction, int step, const QRect& bounds);

// Enter without a selection starts this one: kDefaultSelectionSize centred on the cursor, moved
// (or, on a tiny screen, cut) to fit inside bounds.
inline constexpr QSize kDefaultSelectionSize{200, 100};

QRect defaultSelection(QPoint cursor, const QRect& bounds);

// The device pixels of a grabbed screen image (whose devicePixelRatio is ratio and whose size in
// device pixels is deviceSize) that show a logical selection. Each edge goes to the nearest device
// pixel boundary, so neighbouring selections share their edge and none of them loses a row.
QRect toDevicePixels(const QRect& logical, qreal ratio, QSize deviceSize);

// The devicePixelRatio that makes a full-screen overlay's frozen picture (deviceSize pixels, ratio
// given by the grab) cover the overlay's window (windowSize, logical) exactly. Usually the window is
// the size of its screen and ratio stays. GNOME in its default layout mode, with monitors of
// different scales, is the exception: there Qt takes a scaled monitor's size in device pixels for its
// logical size, and the window the desktop gives is that size divided by the scale; a picture drawn
// at the grab's ratio would then show its top-left part magnified. A window of another shape (kept
// clear of a panel) leaves ratio as it is.
qreal coveringRatio(QSize deviceSize, qreal ratio, QSize windowSize);

} // namespace morvale::regionselect
