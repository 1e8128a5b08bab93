#pragma once

// Modal alerts for setup matters: a message, an explanation and buttons, brought in front of other
// windows. Main thread only.

#include <QString>
#include <QStringList>

#include <functional>

namespace morvale::Alert {

// The answer of the first button; the n-th button answers firstButton + n - 1.
inline constexpr int firstButton = 1000;

struct Content {
    QString message;
    QString informativeText;
    QStringList buttons; // the first one is the default

    bool operator==(const Content&) const = default;
};

// Shows the alert and returns once it has been answered. Closing it without a button answers as the
// last button (the single button, for a one-button alert).
int run(const Content& content);

// Tests answer in place of a person: while set, run() shows nothing and returns what it answers.
void setResponderForTesting(std::function<int(const Content&)> responder);

} // namespace morvale::Alert
