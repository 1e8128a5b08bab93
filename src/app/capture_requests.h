#pragma once

// Capture requests from outside the running Morvale: `morvale --capture-text` (or --capture-table)
// asks the running copy over the session bus, so any desktop's own keyboard shortcut can start a
// capture where Morvale cannot take a global hot key itself (Wayland desktops without the
// GlobalShortcuts portal). Scripts can call the methods directly:
//   gdbus call --session --dest app.morvale.Morvale --object-path /app/morvale/Morvale
//     --method app.morvale.Morvale.CaptureText

#include <QObject>
#include <QStringList>
#include <QThread>

#include <atomic>
#include <functional>
#include <optional>

namespace morvale {

enum class CaptureRequest { text, table };

inline constexpr char kCaptureTextOption[] = "--capture-text";
inline constexpr char kCaptureTableOption[] = "--capture-table";

// The request named on a command line (arguments after the program's name); nullopt when none.
std::optional<CaptureRequest> captureRequestFromArguments(const QStringList& args);

class CaptureRequestReceiver;

// The running copy's end: the well-known bus name and an object with one method per request. Each call
// is handed to onRequest on the main thread.
//
// The main thread waits while the region selector is open, so the bus object lives on a thread of its
// own and answers every call at once. A capture is under way from the request that started it until
// its selection has ended; requests meanwhile (a second press of a desktop binding) are dropped, with a
// log line, rather than left waiting to open a second selector once the first has closed.
class CaptureRequestService : public QObject {
    Q_OBJECT

public:
    explicit CaptureRequestService(std::function<void(CaptureRequest)> onRequest, QObject* parent = nullptr);
    ~CaptureRequestService() override;

    // Takes the name on the session bus; false (after a log line) when there is no bus or the name is
    // taken.
    bool listen();

    // Marks a capture as under way; false when one already is. Any thread.
    bool tryBeginCapture();
    // Marks one as under way whether or not one was (a capture chosen from the menu).
    void beginCapture();
    // Its selection has ended: the next request starts a capture again.
    void endCapture();

    // A request as the bus object received it, on its thread.
    void received(CaptureRequest request);

private:
    std::function<void(CaptureRequest)> m_onRequest;
    std::atomic<bool> m_underWay{false};
    QThread m_thread;
    CaptureRequestReceiver* m_receiver = nullptr;
    bool m_listening = false;
};

// The second copy's end: asks the running copy for a capture. The running copy may be starting up and
// not on the bus yet, so this retries for up to timeoutMs. False when no copy answered.
bool sendCaptureRequest(CaptureRequest request, int timeoutMs = 5000);

} // namespace morvale
