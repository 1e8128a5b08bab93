#include "region_selector.h"

#include "screen_grab.h"
#include "screen_grab_logic.h"
#include "screen_overlay.h"
#include "selection_logic.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QSaveFile>
#include <QScreen>

#include <cstdio>
#include <optional>

namespace morvale::regionselect {

namespace {

constexpr int kGrabRetryMs = 20;
constexpr int kGrabAttempts = 100; // two seconds; past that we rely on the window manager's focus

void printError(const QString& text) {
    std::fprintf(stderr, "morvale-region-select: %s\n", text.toLocal8Bit().constData());
}

bool writePng(const QImage& image, const QString& path) {
    // QSaveFile writes beside the target and renames on commit, so a reader sees the whole PNG
    // or nothing.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        printError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    // The fastest compression zlib has: the file lives a moment, and Morvale waits for it (the
    // default level takes twice as long, 8 ms for a quarter screen, to save 10 % of its size).
    constexpr int kFastestCompression = 80;
    if (!image.save(&file, "PNG", kFastestCompression)) {
        file.cancelWriting();
        printError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    if (!file.commit()) {
        printError(QStringLiteral("cannot write %1: %2").arg(path, file.errorString()));
        return false;
    }
    return true;
}

std::optional<Direction> arrowDirection(int key) {
    switch (key) {
    case Qt::Key_Left:
        return Direction::Left;
    case Qt::Key_Right:
        return Direction::Right;
    case Qt::Key_Up:
        return Direction::Up;
    case Qt::Key_Down:
        return Direction::Down;
    default:
        return std::nullopt;
    }
}

} // namespace

RegionSelector::RegionSelector(QString outputPath)
    : outputPath_(std::move(outputPath)), wayland_(isWaylandPlatform(QGuiApplication::platformName())) {
    grabTimer_.setInterval(kGrabRetryMs);
    connect(&grabTimer_, &QTimer::timeout, this, &RegionSelector::retryGrab);
}

RegionSelector::~RegionSelector() = default;

RegionSelector::Start RegionSelector::start() {
    // Grab every screen before any overlay is shown, so none of them shows up in the images.
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.isEmpty()) {
        printError(QStringLiteral("no screen to select on"));
        return Start::Failed;
    }
    ScreenImages grabbed = grabScreens(screens);
    if (grabbed.outcome != ScreenImages::Outcome::Grabbed) {
        for (const QString& error : grabbed.errors)
            printError(error);
        return Start::Failed;
    }

    for (qsizetype i = 0; i < screens.size(); ++i)
        overlays_.push_back(std::make_unique<ScreenOverlay>(screens[i], std::move(grabbed.images[i]), *this));
    // On Wayland the compositor focuses a new fullscreen window by itself, and there is nothing to
    // grab.
    for (const auto& overlay : overlays_)
        overlay->showFullScreen();
    if (wayland_)
        return Start::Running;

    grabber_ = overlayAt(QCursor::pos());
    if (!grabber_)
        grabber_ = overlays_.front().get();
    grabber_->raise();
    retryGrab();
    return Start::Running;
}

void RegionSelector::retryGrab() {
    if (finished_ || grabber_->grabInput() || ++grabAttempts_ >= kGrabAttempts)
        grabTimer_.stop();
    else if (!grabTimer_.isActive())
        grabTimer_.start();
}

ScreenOverlay* RegionSelector::overlayAt(QPointF global) const {
    const QScreen* screen = QGuiApplication::screenAt(global.toPoint());
    for (const auto& overlay : overlays_) {
        if (overlay->targetScreen() == screen)
            return overlay.get();
    }
    return nullptr;
}

QPoint RegionSelector::localTo(const ScreenOverlay& overlay, QPointF global) const {
    return overlay.mapFromGlobal(global).toPoint();
}

QPoint RegionSelector::pointIn(const ScreenOverlay& overlay, const ScreenOverlay& receiver,
                               const QMouseEvent& event) const {
    // A Wayland compositor keeps sending a drag's events to the window it started on, in that
    // window's coordinates, so the global position is only a last resort there.
    if (wayland_ && &overlay == &receiver)
        return event.position().toPoint();
    return localTo(overlay, event.globalPosition());
}

void RegionSelector::setOwner(ScreenOverlay* overlay) {
    if (owner_ && owner_ != overlay)
        owner_->setSelection({});
    owner_ = overlay;
}

void RegionSelector::mousePressed(ScreenOverlay& receiver, const QMouseEvent& event) {
    if (finished_)
        return;
    if (event.button() == Qt::RightButton) {
        cancel();
        return;
    }
    if (event.button() != Qt::LeftButton || dragging_)
        return;
    ScreenOverlay* overlay = &receiver;
    if (!wayland_) {
        overlay = overlayAt(event.globalPosition());
        if (!overlay)
            overlay = grabber_;
    }
    setOwner(overlay);
    owner_->setSelection({});
    pressPoint_ = pointIn(*owner_, receiver, event);
    dragging_ = true;
}

void RegionSelector::mouseMoved(ScreenOverlay& receiver, const QMouseEvent& event) {
    if (finished_ || !dragging_)
        return;
    owner_->setSelection(selectionFromDrag(pressPoint_, pointIn(*owner_, receiver, event), owner_->rect()));
}

void RegionSelector::mouseReleased(ScreenOverlay& receiver, const QMouseEvent& event) {
    if (finished_ || event.button() != Qt::LeftButton || !dragging_)
        return;
    dragging_ = false;
    const QPoint release = pointIn(*owner_, receiver, event);
    const QRect selection = selectionFromDrag(pressPoint_, release, owner_->rect());
    // A click, or a drag along one edge that selects no pixel, is taken as "never mind".
    if (!isDrag(pressPoint_, release) || selection.isEmpty()) {
        cancel();
        return;
    }
    owner_->setSelection(selection);
    confirm();
}

void RegionSelector::keyPressed(ScreenOverlay& receiver, const QKeyEvent& event) {
    if (finished_)
        return;
    const int key = event.key();
    if (key == Qt::Key_Escape) {
        cancel();
        return;
    }
    if (dragging_)
        return;
    // On Wayland keys act on the focused overlay only; a selection left on another screen is
    // replaced by Enter there.
    const bool hasSelection = owner_ && !owner_->selection().isEmpty() && (!wayland_ || owner_ == &receiver);

    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (hasSelection) {
            confirm();
            return;
        }
        if (wayland_) {
            // No pointer position at all in a session without a pointer.
            setOwner(&receiver);
            const QPoint cursor =
                receiver.lastPointer().value_or(QPoint(receiver.width() / 2, receiver.height() / 2));
            owner_->setSelection(defaultSelection(cursor, owner_->rect()));
            return;
        }
        const QPoint cursor = QCursor::pos();
        ScreenOverlay* overlay = overlayAt(cursor);
        if (!overlay)
            overlay = grabber_;
        setOwner(overlay);
        owner_->setSelection(defaultSelection(localTo(*owner_, cursor), owner_->rect()));
        return;
    }

    const auto direction = arrowDirection(key);
    if (!direction || !hasSelection)
        return;
    const int step = event.modifiers().testFlag(Qt::ControlModifier) ? 10 : 1;
    const QRect bounds = owner_->rect();
    const QRect current = owner_->selection();
    owner_->setSelection(event.modifiers().testFlag(Qt::ShiftModifier)
                             ? resized(current, *direction, step, bounds)
                             : moved(current, *direction, step, bounds));
}

void RegionSelector::cancel() {
    if (!finished_)
        finish(0);
}

void RegionSelector::confirm() {
    const QPixmap& frozen = owner_->frozen();
    const QRect device = toDevicePixels(owner_->selection(), frozen.devicePixelRatio(), frozen.size());
    // Only the selected part is converted, not the whole screen.
    QImage image = frozen.copy(device).toImage();
    image.setDevicePixelRatio(1.0);
    finish(writePng(image, outputPath_) ? 0 : 1);
}

void RegionSelector::finish(int exitCode) {
    finished_ = true;
    grabTimer_.stop();
    for (const auto& overlay : overlays_) {
        overlay->releaseInput();
        overlay->hide();
    }
    QCoreApplication::exit(exitCode);
}

} // namespace morvale::regionselect
