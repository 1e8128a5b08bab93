/*
 * Builds and runs the welcome window from a single controller object that lives from first use
 * until the application object goes away. The constructor creates the window and its child widgets
 * once; present() only places and shows them, so the same window can be closed and shown again.
 * Showing it switches the program to the regular policy; closing it runs through closeEvent and
 * the onClose callback to windowWillClose(), which switches back to accessory. The main button
 * leads to enableTapped(), which asks for the permission and reports in the status line. Both of
 * those paths set the preference that showIfNeeded() tests.
 */
#include "onboarding_controller.h"

#include "activation.h"
#include "core/config.h"
#include "core/preferences.h"
#include "screen_recording.h"
#include "symbol_image.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QCursor>
#include <QKeySequence>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QWindow>

namespace morvale {

namespace {

constexpr int kWidth = 460;
constexpr int kHeight = 500;

// Frames below are written as x, y, width and height with the origin at the bottom-left corner of the
// enclosing view; Qt places widgets from the top-left.
QRect frame(int x, int y, int width, int height, int enclosingHeight) {
    // The distance from the top is what remains above the frame. The icon, with y 414 and height
    // 54 in a view 500 high, lands at 500 - 414 - 54 = 32; the header, with y 332 and height 168,
    // lands at 0.
    return QRect(x, enclosingHeight - y - height, width, height);
}

QFont systemFont(int size, QFont::Weight weight) {
    QFont font = QApplication::font();
    // Sized in pixels, not points, so the text keeps its proportion to the fixed pixel frames
    // whatever the font resolution of the screen.
    font.setPixelSize(size);
    font.setWeight(weight);
    return font;
}

QColor withAlpha(QColor color, qreal alpha) {
    color.setAlphaF(alpha);
    return color;
}

QString shortcutText(QKeyCombination keys) {
    return QKeySequence(keys).toString(QKeySequence::NativeText);
}

// The window: frameless, so the header runs up to the top edge and a close button of its own sits
// over it; it is moved by dragging anywhere on its background.
class OnboardingWindow : public QWidget {
public:
    // Called from closeEvent while the window is still shown; may be left empty.
    std::function<void()> onClose;

    OnboardingWindow() : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint) {}

protected:
    void closeEvent(QCloseEvent* event) override {
        if (onClose)
            onClose();
        event->accept();
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton)
            return QWidget::mousePressEvent(event);
        // The window manager moves the window where it can; elsewhere it follows the pointer.
        if (windowHandle() && windowHandle()->startSystemMove()) {
            // Once the window manager has the move, an offset left from an earlier press would
            // make mouseMoveEvent move the window as well.
            m_dragOffset.reset();
            return;
        }
        // Where in the window the pointer took hold. With the pointer at (500, 300) and the window
        // at (400, 200) the offset is (100, 100); when the pointer reaches (520, 310),
        // mouseMoveEvent puts the window at (420, 210).
        m_dragOffset = event->globalPosition().toPoint() - pos();
    }
    void mouseMoveEvent(QMouseEvent* event) override {
        // Without an offset the drag did not start here or belongs to the window manager, so the
        // move is ignored.
        if (m_dragOffset && (event->buttons() & Qt::LeftButton))
            move(event->globalPosition().toPoint() - *m_dragOffset);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        m_dragOffset.reset();
        QWidget::mouseReleaseEvent(event);
    }

private:
    // Set only between a left press that the window manager did not take over and the next
    // release.
    std::optional<QPoint> m_dragOffset;
};

// The header: a diagonal gradient from its top-left corner to its bottom-right corner.
class GradientView : public QWidget {
public:
    GradientView(const QColor& from, const QColor& to, QWidget* parent)
        : QWidget(parent), m_from(from), m_to(to) {}
    QColor from() const { return m_from; }
    QColor to() const { return m_to; }

protected:
    void paintEvent(QPaintEvent*) override {
        QLinearGradient gradient(QPointF(0, 0), QPointF(1, 1));
        // In this mode the gradient's points are fractions of the painted shape, so (0, 0) to (1,
        // 1) spans the widget at any size.
        gradient.setCoordinateMode(QGradient::ObjectBoundingMode);
        gradient.setColorAt(0, m_from);
        gradient.setColorAt(1, m_to);
        QPainter(this).fillRect(rect(), gradient);
    }

private:
    QColor m_from, m_to;
};

// The privacy box: a rounded panel with a hairline border.
class RoundedBox : public QWidget {
public:
    RoundedBox(const QColor& fill, const QColor& border, QWidget* parent)
        : QWidget(parent), m_fill(fill), m_border(border) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(m_border, 1));
        painter.setBrush(m_fill);
        // A pen one pixel wide is centred on its path. Insetting by half a pixel puts the border
        // on whole pixels, inside the widget; on the edge itself, half of it would be clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    }

private:
    QColor m_fill, m_border;
};

// The close button over the header: a white cross, with a light disc under the pointer.
class CloseButton : public QAbstractButton {
public:
    explicit CloseButton(QWidget* parent) : QAbstractButton(parent) {
        // Keeps keyboard focus off the cross, so that tabbing does not stop on it.
        setFocusPolicy(Qt::NoFocus);
        setCursor(Qt::ArrowCursor);
        setAccessibleName(QStringLiteral("Close"));
        // Makes Qt repaint the button when the pointer enters or leaves, which the underMouse()
        // test in paintEvent depends on.
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        if (underMouse()) {
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, isDown() ? 90 : 56));
            painter.drawEllipse(QRectF(rect()));
        }
        // In the 26 by 26 button this leaves a 10 by 10 square from (8, 8) to (18, 18) for the
        // cross.
        const QRectF cross = QRectF(rect()).adjusted(8, 8, -8, -8);
        painter.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap));
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.topRight(), cross.bottomLeft());
    }
};

} // namespace

OnboardingController& OnboardingController::shared() {
    static OnboardingController* instance = [] {
        auto* controller = new OnboardingController;
        // Kept for the whole run; the window goes with the application object.
        qAddPostRoutine([] { delete &OnboardingController::shared(); });
        return controller;
    }();
    return *instance;
}

// The window has to exist before buildViews(), which uses it as the parent of the widgets. The
// onClose callback captures this; that holds because the controller owns the window and deletes it
// in its own destructor.
OnboardingController::OnboardingController()
    : seenKey(Preferences::onboardedKey), indigo(QColor::fromRgbF(99 / 255.0, 110 / 255.0, 250 / 255.0)),
      violet(QColor::fromRgbF(118 / 255.0, 47 / 255.0, 222 / 255.0)) {
    auto* window = new OnboardingWindow;
    window->setFixedSize(kWidth, kHeight);
    window->setAttribute(Qt::WA_DeleteOnClose, false); // closing only hides it
    window->onClose = [this] { windowWillClose(); };
    m_window = window;
    buildViews();
}

OnboardingController::~OnboardingController() {
    delete m_window;
}

// The frame is already in Qt's top-left coordinates, so callers convert with frame() first. The
// label belongs to its parent and is deleted with it.
QLabel* OnboardingController::makeLabel(const QString& text, const QRect& frame, int size,
                                        QFont::Weight weight, const QColor& color, Qt::Alignment align,
                                        QWidget* parent) {
    auto* label = new QLabel(parent);
    // Set before the text, so that the text is never interpreted as markup.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
    label->setGeometry(frame);
    label->setFrameShape(QFrame::NoFrame);
    label->setAutoFillBackground(false);
    // A label without text interaction ignores mouse presses, so they pass up to the window and a
    // drag can start on the text too.
    label->setTextInteractionFlags(Qt::NoTextInteraction);
    label->setFont(systemFont(size, weight));
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    // Text starts at the top of its frame, as in a text field.
    label->setAlignment(align | Qt::AlignTop);
    label->setWordWrap(true);
    return label;
}

// Siblings stack in the order they are created, so the header comes first and the icon, the titles
// and the close button lie over it. Colours are read from the application palette once, here. The
// object names give each widget a handle for findChild().
void OnboardingController::buildViews() {
    const QString name = Config::productName;
    QWidget* content = m_window;
    const QPalette palette = QApplication::palette();
    const QColor label = palette.color(QPalette::WindowText);

    auto* header = new GradientView(indigo, violet, content);
    header->setObjectName(QStringLiteral("header"));
    header->setGeometry(frame(0, 332, 460, 168, kHeight));

    auto* icon = new QLabel(content);
    icon->setObjectName(QStringLiteral("icon"));
    icon->setGeometry(frame(203, 414, 54, 54, kHeight));
    icon->setAlignment(Qt::AlignCenter);
    icon->setPixmap(textViewfinderSymbol(54, 46, QFont::Medium, Qt::white, qApp->devicePixelRatio()));

    auto* title = makeLabel(QStringLiteral("Welcome to ") + name, frame(30, 376, 400, 28, kHeight), 21,
                            QFont::Bold, Qt::white, Qt::AlignHCenter, content);
    title->setObjectName(QStringLiteral("title"));

    auto* subtitle = makeLabel(QStringLiteral("Grab any text on your screen \u2014 in one keystroke."),
                               frame(30, 350, 400, 22, kHeight), 13, QFont::Normal, withAlpha(Qt::white, 0.9),
                               Qt::AlignHCenter, content);
    subtitle->setObjectName(QStringLiteral("subtitle"));

    // The two-argument arg() fills both places in one pass. The capture shortcut is spelled out
    // here and again in enableTapped(), so a change to it has to be made in both.
    const QString steps =
        QStringLiteral("1.   Press  %1  anywhere \u2014 a video, PDF, or image\n"
                       "2.   Drag a box around the text you want\n"
                       "3.   It's on your clipboard. Paste with %2.")
            .arg(shortcutText(Qt::CTRL | Qt::SHIFT | Qt::Key_7), shortcutText(Qt::CTRL | Qt::Key_V));
    auto* stepsLabel =
        makeLabel(steps, frame(46, 244, 368, 76, kHeight), 13, QFont::Normal, label, Qt::AlignLeft, content);
    stepsLabel->setObjectName(QStringLiteral("steps"));

    auto* privacyBox = new RoundedBox(palette.color(QPalette::Base), withAlpha(label, 0.1), content);
    privacyBox->setObjectName(QStringLiteral("privacyBox"));
    privacyBox->setGeometry(frame(30, 92, 400, 140, kHeight));

    const QString privacy =
        QStringLiteral("Your desktop may ask once whether Morvale may take screenshots, but nothing is ever "
                       "recorded \u2014 and no data or information leaves your device.\n\n") +
        name +
        QStringLiteral(" has no servers: everything runs on this computer, so it works without internet "
                       "and your data stays completely private.");
    // Placed relative to the box, not the window: the enclosing height is 140, so the top is 140 -
    // 10 - 120 = 10. The width leaves equal margins, 14 + 372 + 14 = 400.
    auto* privacyLabel =
        makeLabel(privacy, frame(14, 10, 372, 120, 140), 12, QFont::Normal, label, Qt::AlignLeft, privacyBox);
    privacyLabel->setObjectName(QStringLiteral("privacy"));

    auto* button = new QPushButton(QStringLiteral("Allow screen capture to get started"), content);
    button->setObjectName(QStringLiteral("enableButton"));
    button->setGeometry(frame(30, 46, 400, 40, kHeight));
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(systemFont(14, QFont::Medium));
    // name() gives the colour as #rrggbb, the form a style sheet takes. darker(115) divides the
    // brightness by 1.15, so violet's 222 falls to about 193 while the button is pressed.
    button->setStyleSheet(QStringLiteral("QPushButton { background-color: %1; color: white; border: none; "
                                         "border-radius: 9px; }"
                                         "QPushButton:pressed { background-color: %2; }")
                              .arg(violet.name(), violet.darker(115).name()));
    // Return works anywhere in the window, without the button having focus.
    button->setShortcut(QKeySequence(Qt::Key_Return));
    connect(button, &QPushButton::clicked, this, &OnboardingController::enableTapped);

    // Starts empty and is filled by enableTapped().
    m_statusLabel = makeLabel(QString(), frame(30, 20, 400, 18, kHeight), 11, QFont::Normal,
                              withAlpha(label, 0.5), Qt::AlignHCenter, content);
    m_statusLabel->setObjectName(QStringLiteral("status"));

    // Over the header, where a title bar would carry it.
    auto* close = new CloseButton(content);
    close->setObjectName(QStringLiteral("closeButton"));
    // Given directly in top-left coordinates, without frame(): 460 - 10 - 26 = 424 from the left
    // and 10 from the top.
    close->setGeometry(kWidth - 10 - 26, 10, 26, 26);
    // Goes through close() and not hide(), because only a close event reaches windowWillClose().
    connect(close, &QAbstractButton::clicked, m_window, &QWidget::close);
}

bool OnboardingController::hasOnboarded() const {
    return Preferences::boolValue(seenKey);
}

void OnboardingController::showIfNeeded() {
    if (!hasOnboarded())
        present();
}

void OnboardingController::present() {
    // The policy changes before the window is shown, since normal windows are shown only under the
    // regular one.
    Activation::setPolicy(Activation::Policy::regular);
    Activation::activateIgnoringOtherApps();

    // Opens on the screen the user is pointing at. screenAt() returns null when no screen contains
    // the point; the primary screen then stands in, and with no screen at all the window stays
    // where it is.
    QScreen* screen = QGuiApplication::screenAt(QCursor::pos());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (screen) {
        const QRect area = screen->availableGeometry();
        // Centred in the area that panels leave free. On an area of 1920 by 1040 at the origin the
        // window goes to x = (1920 - 460) / 2 = 730 and y = (1040 - 500) / 2 = 270.
        m_window->move(area.x() + (area.width() - kWidth) / 2, area.y() + (area.height() - kHeight) / 2);
    }

    m_window->show();
    // When the window is already open, show() changes nothing and these two calls bring it
    // forward.
    m_window->raise();
    m_window->activateWindow();
}

void OnboardingController::enableTapped() {
    // The desktop answers at once where there is nothing to allow (X11), or after asking its user (a
    // Wayland desktop's portal); the settings page opens where the desktop has one.
    const bool allowed = ScreenRecording::requestPermission();
    ScreenRecording::openSettings();
    // Recorded whatever the answer was, and without waiting for the window to close, so quitting
    // with it still open does not bring it back at the next start.
    Preferences::setBool(seenKey, true);
    m_statusLabel->setText(allowed ? QStringLiteral("Ready: press %1 anywhere to capture text.")
                                         .arg(shortcutText(Qt::CTRL | Qt::SHIFT | Qt::Key_7))
                                   : QStringLiteral("Allow ") + Config::productName +
                                         QStringLiteral(" to take screenshots, then quit & reopen it."));
}

void OnboardingController::windowWillClose() {
    // Also covers a user who closes the window without pressing the button; after enableTapped()
    // it just writes the same value again.
    Preferences::setBool(seenKey, true);
    Activation::setPolicy(Activation::Policy::accessory);
}

} // namespace morvale
