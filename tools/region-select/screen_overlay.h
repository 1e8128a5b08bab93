#pragma once

#include <QPixmap>
#include <QRect>
#include <QWidget>

#include <optional>

class QScreen;

namespace morvale::regionselect {

class RegionSelector;

// A frameless, always-on-top window covering one screen. It shows what the screen showed when the
// selector started, dimmed except for the selection, with a border around the selection and its
// size in device pixels (the size of the PNG it would give). Input goes straight to the selector.
class ScreenOverlay : public QWidget {
    Q_OBJECT

public:
    ScreenOverlay(QScreen* screen, QPixmap frozen, RegionSelector& selector);

    QScreen* targetScreen() const { return screen_; }
    const QPixmap& frozen() const { return frozen_; }

    // Logical coordinates of this window; an empty rectangle means no selection.
    QRect selection() const { return selection_; }
    void setSelection(const QRect& selection);

    // Where the pointer was last seen over this window, in its coordinates; nullopt before then.
    std::optional<QPoint> lastPointer() const { return lastPointer_; }

    // Takes the pointer and the keyboard so that Escape works even if the window manager never
    // focuses us. X refuses while the window is not yet viewable, so callers retry on false.
    bool grabInput();
    void releaseInput();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Sets the frozen picture's ratio so that it covers this window.
    void fitFrozen(QSize windowSize);
    QString sizeText(const QRect& selection) const;
    QRect labelRect(const QRect& selection) const;
    // Everything painted differently because of the selection: the selection, border and label.
    QRect decorationRect(const QRect& selection) const;

    QScreen* screen_;
    QPixmap frozen_;
    qreal grabRatio_; // the frozen picture's ratio as grabbed, before it is fitted to the window
    RegionSelector& selector_;
    QRect selection_;
    std::optional<QPoint> lastPointer_;
};

} // namespace morvale::regionselect
