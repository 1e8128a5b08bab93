// A window for the end-to-end tests, on X11 and Wayland alike:
//   morvale-test-window [--title TITLE] [--geometry WxH[+X+Y]] --image PATH
//     shows the picture at the window's top-left corner, pixel for pixel, on white (--fullscreen: the
//     window fills the screen);
//   morvale-test-window [--title TITLE] [--geometry WxH[+X+Y]] --text-field OUT_FILE
//     shows a focused text field and replaces OUT_FILE with its whole text on every change, so a
//     script sees what was typed or pasted into it.
// On X11 the window goes to +X+Y (0,0 unless given); on Wayland the compositor places it. The text
// field's window has its own app id, morvale-test-field, for the compositor's window rules.

#include <QApplication>
#include <QCommandLineParser>
#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QSaveFile>
#include <QWidget>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <utility>

namespace {

class Picture : public QWidget {
public:
    explicit Picture(QImage image) : image_(std::move(image)) { setAttribute(Qt::WA_OpaquePaintEvent); }
    QSize sizeHint() const override { return image_.size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::white);
        // One image pixel to one screen pixel, whatever the scale.
        QImage image = image_;
        image.setDevicePixelRatio(devicePixelRatioF());
        painter.drawImage(0, 0, image);
    }

private:
    QImage image_;
};

void save(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
        std::fprintf(stderr, "morvale-test-window: cannot write %s: %s\n", qPrintable(path),
                     qPrintable(file.errorString()));
}

[[noreturn]] void usage(const QCommandLineParser& parser, const QString& message) {
    std::fprintf(stderr, "morvale-test-window: %s\n\n%s", qPrintable(message), qPrintable(parser.helpText()));
    std::exit(2);
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription("A window showing a picture or a text field, for end-to-end tests.");
    parser.addHelpOption();
    const QCommandLineOption image("image", "Shows the picture at PATH.", "PATH");
    const QCommandLineOption field("text-field", "Shows a text field whose text goes to OUT_FILE.",
                                   "OUT_FILE");
    const QCommandLineOption title("title", "The window's title.", "TITLE", "morvale-test-window");
    const QCommandLineOption geometry("geometry", "The window's size, and on X11 its position.", "WxH[+X+Y]");
    // Where the compositor places windows as it likes (GNOME, KDE), a full-screen window is the way
    // to have the picture at the screen's top-left corner.
    const QCommandLineOption fullScreen("fullscreen", "Shows the window full screen.");
    parser.addOptions({image, field, title, geometry, fullScreen});
    parser.process(app);
    if (parser.isSet(image) == parser.isSet(field))
        usage(parser, "give either --image or --text-field");

    std::unique_ptr<QWidget> window;
    QSize size;
    if (parser.isSet(image)) {
        QImage picture(parser.value(image));
        if (picture.isNull())
            usage(parser, "cannot read the picture " + parser.value(image));
        size = picture.size();
        window = std::make_unique<Picture>(std::move(picture));
    } else {
        QGuiApplication::setDesktopFileName("morvale-test-field");
        auto text = std::make_unique<QPlainTextEdit>();
        const QString out = parser.value(field);
        QObject::connect(text.get(), &QPlainTextEdit::textChanged, text.get(),
                         [edit = text.get(), out] { save(out, edit->toPlainText()); });
        size = {400, 100};
        window = std::move(text);
    }

    QPoint position(0, 0);
    if (parser.isSet(geometry)) {
        static const QRegularExpression form(R"(^(\d+)x(\d+)(?:\+(\d+)\+(\d+))?$)");
        const auto match = form.match(parser.value(geometry));
        if (!match.hasMatch())
            usage(parser, "the geometry is not WxH or WxH+X+Y: " + parser.value(geometry));
        size = {match.captured(1).toInt(), match.captured(2).toInt()};
        if (match.hasCaptured(3))
            position = {match.captured(3).toInt(), match.captured(4).toInt()};
    }

    window->setWindowTitle(parser.value(title));
    window->resize(size);
    window->move(position);
    if (parser.isSet(fullScreen))
        window->showFullScreen();
    else
        window->show();
    window->activateWindow();
    window->setFocus();
    return app.exec();
}
