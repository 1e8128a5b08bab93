#pragma once

// The welcome window: names the hot key, lists the three steps of a capture, explains the screen
// capture permission and that nothing leaves the machine, and offers one button that starts the
// permission setup. Shown at start-up until the user has seen it, and from "How it works…".

#include <QColor>
#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>

class QLabel;
class QWidget;
class QRect;

namespace morvale {

class OnboardingController : public QObject {
    Q_OBJECT
public:
    // The one instance, made on first use: making it builds the whole window, shown or not.
    static OnboardingController& shared();

    // The preference that records that the window has been seen.
    const QString seenKey;
    const QColor indigo;
    const QColor violet;

    bool hasOnboarded() const;
    // Presents the window when it has not been seen yet.
    void showIfNeeded();
    // Shows the window in front, whether it has been seen or not.
    void present();

    QWidget* window() const { return m_window; }
    // The line under the button; null only while the window is being built.
    QLabel* statusLabel() const { return m_statusLabel; }

    // One text label: no border, no background, wrapping at word boundaries with no limit on lines.
    static QLabel* makeLabel(const QString& text, const QRect& frame, int size, QFont::Weight weight,
                             const QColor& color, Qt::Alignment align, QWidget* parent);

public slots:
    // The button: starts the permission setup; the window stays open.
    void enableTapped();
    // The window is about to close, by its close button or otherwise.
    void windowWillClose();

private:
    OnboardingController();
    ~OnboardingController() override;
    void buildViews();

    QWidget* m_window = nullptr;
    QLabel* m_statusLabel = nullptr;
};

} // namespace morvale
