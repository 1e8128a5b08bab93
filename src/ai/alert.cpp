#include "alert.h"

#include <QApplication>
#include <QList>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

namespace morvale::Alert {

namespace {

std::function<int(const Content&)>& responder() {
    static std::function<int(const Content&)> answer;
    return answer;
}

} // namespace

int run(const Content& content) {
    if (responder())
        return responder()(content);

    QMessageBox box;
    box.setIcon(QMessageBox::Information);
    box.setWindowTitle(QApplication::applicationDisplayName());
    box.setText(content.message);
    box.setInformativeText(content.informativeText);
    QList<QPushButton*> buttons;
    for (qsizetype i = 0; i < content.buttons.size(); ++i) {
        const auto role = i == 0 ? QMessageBox::AcceptRole : QMessageBox::RejectRole;
        buttons << box.addButton(content.buttons[i], role);
    }
    if (!buttons.isEmpty()) {
        box.setDefaultButton(buttons.first());
        box.setEscapeButton(buttons.last());
    }
    // Morvale has no window of its own to come forward with: the alert itself goes in front of the
    // other programs' windows and takes the focus.
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    QTimer::singleShot(0, &box, [&box] {
        box.raise();
        box.activateWindow();
    });
    box.exec();

    const qsizetype index = buttons.indexOf(qobject_cast<QPushButton*>(box.clickedButton()));
    return firstButton + int(index >= 0 ? index : buttons.size() - 1);
}

void setResponderForTesting(std::function<int(const Content&)> answer) {
    responder() = std::move(answer);
}

} // namespace morvale::Alert
