/*
 * Appends shown windows and status words, one line each, to the file named by an environment
 * variable. An event filter on the application catches each window as it is shown, collects its
 * texts and hands them to the same writer that status words use. The path is read again on every
 * write, so status words are recorded even without a call to install.
 */
#include "shown_texts.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QFile>
#include <QLabel>
#include <QMenu>
#include <QStringList>
#include <QWidget>

namespace morvale::ShownTexts {

namespace {

QString reportPath() {
    return qEnvironmentVariable("MORVALE_SHOWN_TEXTS");
}

void writeLine(QStringList fields) {
    const QString path = reportPath();
    if (path.isEmpty())
        return;
    // Runs of whitespace, tabs and line breaks included, become one space, so a text cannot split
    // its field or its line.
    for (QString& field : fields)
        field = field.simplified();
    QFile file(path);
    if (file.open(QIODevice::WriteOnly | QIODevice::Append))
        file.write(fields.join(QLatin1Char('\t')).toUtf8() + '\n');
}

// The texts a window shows, in the order of its widget tree.
QStringList textsOf(QWidget* window) {
    QStringList texts;
    if (auto* menu = qobject_cast<QMenu*>(window)) {
        for (const QAction* action : menu->actions())
            if (!action->isSeparator())
                texts << action->text();
        return texts;
    }
    // The search for children below leaves out the window itself, which may be a bare label such
    // as the status word's.
    if (auto* label = qobject_cast<QLabel*>(window))
        texts << label->text();
    for (QWidget* child : window->findChildren<QWidget*>()) {
        if (!child->isVisibleTo(window))
            continue;
        if (auto* label = qobject_cast<QLabel*>(child); label && !label->text().isEmpty())
            texts << label->text();
        else if (auto* button = qobject_cast<QAbstractButton*>(child); button && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

class WindowWatch : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            // Child widgets get show events of their own; only top-level windows are reported.
            if (widget->isWindow())
                writeLine(QStringList{QStringLiteral("window"), widget->windowTitle()} + textsOf(widget));
        }
        // False lets the event go on to its widget.
        return false;
    }
};

} // namespace

void install(QCoreApplication& app) {
    if (reportPath().isEmpty())
        return;
    app.installEventFilter(new WindowWatch(&app));
}

void statusWordShown(const QString& word) {
    writeLine({QStringLiteral("status"), word});
}

} // namespace morvale::ShownTexts
