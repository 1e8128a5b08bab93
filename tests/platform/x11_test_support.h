#pragma once

// Helpers for tests on a real X display: waiting until Qt has handled what the X server sent, and
// running the command-line X tools (xdotool, xclip) while the event loop keeps going.

#include "support/event_loop.h"

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QWindow>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace morvale::testing {

// Sends a client message to a window of our own through the X server and waits until Qt's event
// loop has handled it. The server delivers events in order, so everything it sent us before (key
// presses from another client's XTest requests, say) has been handled too.
class XEventBarrier : private QAbstractNativeEventFilter {
public:
    XEventBarrier() {
        m_connection = qGuiApp->nativeInterface<QNativeInterface::QX11Application>()->connection();
        m_window.create();
        const char name[] = "MORVALE_TEST_BARRIER";
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
            m_connection, xcb_intern_atom(m_connection, 0, std::strlen(name), name), nullptr);
        m_atom = reply ? reply->atom : 0;
        std::free(reply);
        QCoreApplication::instance()->installNativeEventFilter(this);
    }
    ~XEventBarrier() override { QCoreApplication::instance()->removeNativeEventFilter(this); }

    bool pass() {
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = static_cast<xcb_window_t>(m_window.winId());
        message.type = m_atom;
        message.data.data32[0] = ++m_sent;
        xcb_send_event(m_connection, 0, message.window, XCB_EVENT_MASK_NO_EVENT,
                       reinterpret_cast<const char*>(&message));
        xcb_flush(m_connection);
        return waitUntil([this] { return m_received == m_sent; }, 20000);
    }

private:
    bool nativeEventFilter(const QByteArray& type, void* event, qintptr*) override {
        if (type != "xcb_generic_event_t")
            return false;
        const auto* generic = static_cast<const xcb_generic_event_t*>(event);
        if ((generic->response_type & 0x7f) != XCB_CLIENT_MESSAGE)
            return false;
        const auto* message = static_cast<const xcb_client_message_event_t*>(event);
        if (message->type != m_atom)
            return false;
        m_received = message->data.data32[0];
        return true;
    }

    xcb_connection_t* m_connection = nullptr;
    QWindow m_window;
    xcb_atom_t m_atom = 0;
    quint32 m_sent = 0;
    quint32 m_received = 0;
};

struct ToolRun {
    bool finished = false;
    int exitCode = -1;
    QByteArray output;
};

// Runs an X tool to its end while the event loop runs (so this process can answer the tool, as a
// clipboard owner must).
inline ToolRun runTool(const QString& program, const QStringList& arguments, const QByteArray& input = {}) {
    ToolRun run;
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(program, arguments);
    if (!process.waitForStarted())
        return run;
    process.write(input);
    process.closeWriteChannel();
    run.finished = waitUntil([&] { return process.state() == QProcess::NotRunning; }, 20000);
    if (!run.finished) {
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.output = process.readAllStandardOutput();
    return run;
}

inline bool toolInstalled(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

} // namespace morvale::testing
