// wl-copy and wl-paste as Morvale drives them, played by small scripts on PATH: a compositor that
// takes the first offer, one that takes only the second, and one that takes none.

#include "platform/system_log.h"
#include "platform/wayland_tools.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// wl-copy stores its input as the selection from its `takenFrom`-th run on (0: never); wl-paste
// prints the selection, failing while there is none.
class FakeWaylandClipboard {
public:
    explicit FakeWaylandClipboard(int takenFrom) {
        const QString bin = m_dir.filePath(QStringLiteral("bin"));
        QDir().mkpath(bin);
        const QString state = m_dir.path();
        write(bin + QStringLiteral("/wl-copy"),
              QStringLiteral(
                  "#!/bin/sh\nn=$(($(cat '%1/runs' 2>/dev/null || echo 0) + 1))\necho $n >'%1/runs'\n"
                  "input=$(cat)\nif [ %2 -gt 0 ] && [ $n -ge %2 ]; then printf %s \"$input\" "
                  ">'%1/selection'; fi\n")
                  .arg(state)
                  .arg(takenFrom));
        write(bin + QStringLiteral("/wl-paste"),
              QStringLiteral("#!/bin/sh\n[ -f '%1/selection' ] || exit 1\ncat '%1/selection'\n").arg(state));
        m_path = qgetenv("PATH");
        qputenv("PATH", (bin + QStringLiteral(":")).toUtf8() + m_path);
    }
    ~FakeWaylandClipboard() { qputenv("PATH", m_path); }
    int runs() const {
        QFile file(m_dir.filePath(QStringLiteral("runs")));
        return file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toInt() : 0;
    }

private:
    static void write(const QString& path, const QString& script) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(script.toUtf8());
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    QTemporaryDir m_dir;
    QByteArray m_path;
};

} // namespace

TEST(WaylandTools, TextTheCompositorDidNotTakeIsOfferedOnceMoreAndARefusalIsLogged) {
    QStringList logged;
    morvale::platform::setLogObserver([&](const QString& line) { logged << line; });
    const struct {
        int takenFrom;
        int runs;
        bool onClipboard;
    } cases[] = {{1, 1, true}, {2, 2, true}, {0, 2, false}};
    for (const auto& c : cases) {
        logged.clear();
        FakeWaylandClipboard fake(c.takenFrom);
        morvale::platform::WlClipboard clipboard;
        clipboard.setText(QStringLiteral("clearTimeout(timer);"));
        EXPECT_EQ(fake.runs(), c.runs) << c.takenFrom;
        EXPECT_EQ(clipboard.text() == QStringLiteral("clearTimeout(timer);"), c.onClipboard) << c.takenFrom;
        EXPECT_EQ(logged.size(), c.onClipboard ? 0 : 1) << c.takenFrom;
    }
    morvale::platform::setLogObserver(nullptr);
}
