#pragma once

// Doubles of the platform services: they remember what they were asked and let a test decide what
// the platform answers. installFakePlatform() puts a fresh set in place of the real services.

#include "platform/services.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>

namespace morvale::testing {

class FakeClipboard : public platform::Clipboard {
public:
    void setText(const QString& text) override {
        whileChanging();
        const std::lock_guard lock(m_mutex);
        calls << QStringLiteral("setText:") + text;
        m_text = text;
    }
    void clear() override {
        whileChanging();
        const std::lock_guard lock(m_mutex);
        calls << QStringLiteral("clear");
        m_text.clear();
    }
    QString text() const override {
        const std::lock_guard lock(m_mutex);
        return m_text;
    }
    bool runsOffMainThread() const override { return offMainThread; }

    // Every call in order: "clear", "setText:<text>".
    QStringList calls;
    // A clipboard that runs programs (wl-copy): driven from a background queue.
    bool offMainThread = false;
    // Runs at the start of each change, on the thread that makes it (e.g. to hold it up).
    std::function<void()> whileChanging = [] {};

private:
    mutable std::mutex m_mutex;
    QString m_text;
};

class FakeKeyInjector : public platform::KeyInjector {
public:
    bool isAvailable() const override { return available; }
    void requestAccess() override { ++accessRequests; }
    void sendPaste() override { ++pastes; }

    bool available = true;
    int accessRequests = 0;
    int pastes = 0;
};

class FakeGlobalShortcut : public platform::GlobalShortcut {
public:
    bool canWork() const override { return works; }
    bool grab(std::function<void()> onPressed) override {
        ++grabs;
        if (!works || takenElsewhere)
            return false;
        m_onPressed = std::move(onPressed);
        m_grabbed = true;
        return true;
    }
    void release() override {
        ++releases;
        m_grabbed = false;
        m_onPressed = nullptr;
    }

    bool isGrabbed() const { return m_grabbed; }
    // The user presses the combination: reaches the program only while it holds the grab.
    void press() {
        if (!m_grabbed)
            return;
        if (auto onPressed = m_onPressed)
            onPressed();
    }

    bool works = true;
    // Another program holds the combination: grabs are refused.
    bool takenElsewhere = false;
    int grabs = 0;
    int releases = 0;

private:
    bool m_grabbed = false;
    std::function<void()> m_onPressed;
};

struct FakePlatform {
    std::shared_ptr<FakeClipboard> clipboard = std::make_shared<FakeClipboard>();
    std::shared_ptr<FakeKeyInjector> keyInjector = std::make_shared<FakeKeyInjector>();
    std::shared_ptr<FakeGlobalShortcut> globalShortcut = std::make_shared<FakeGlobalShortcut>();
};

// Installs fresh doubles as the platform services and hands them to the test.
inline FakePlatform installFakePlatform() {
    FakePlatform fakes;
    platform::install({fakes.clipboard, fakes.keyInjector, fakes.globalShortcut});
    return fakes;
}

} // namespace morvale::testing
