// The clipboard as other X clients see it, through xclip.

#include "platform/qt_clipboard.h"
#include "platform/services.h"

#include "x11_test_support.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace morvale::platform;
using morvale::testing::runTool;
using morvale::testing::toolInstalled;
using morvale::testing::waitUntil;

namespace {

// Checks QtClipboard against xclip, which runs as a separate process and so sees only what passes
// through the X server. Most tests set or clear the clipboard here and read it back with xclip;
// one reverses the roles and lets xclip own the text. The last test stands outside the fixture,
// needs no xclip and checks which backends sessionServices() picks on xcb.
const QString xclip = QStringLiteral("xclip");

class X11ClipboardTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A skip in SetUp also keeps the test body from running.
        if (!toolInstalled(xclip))
            GTEST_SKIP() << "xclip is not installed";
    }

    // Without a target xclip asks for text; the special target TARGETS returns the list of formats
    // the owner offers.
    static morvale::testing::ToolRun read(const QString& target = {}) {
        QStringList arguments{QStringLiteral("-o"), QStringLiteral("-selection"),
                              QStringLiteral("clipboard")};
        if (!target.isEmpty())
            arguments << QStringLiteral("-t") << target;
        return runTool(xclip, arguments);
    }

    QtClipboard clipboard;
};

TEST_F(X11ClipboardTest, OtherProgramsReadTheTextSet) {
    // Holds two- and three-byte UTF-8 characters, a newline and a tab, so a lossy encoding or
    // trimmed whitespace would show.
    const QString text = QStringLiteral("Grüße → std::vector<int> v{1, 2};\n\tend");
    clipboard.setText(text);
    const auto run = read();
    ASSERT_TRUE(run.finished);
    EXPECT_EQ(QString::fromUtf8(run.output), text);
}

TEST_F(X11ClipboardTest, SetTextOffersNothingOfWhatWasThereBefore) {
    auto* rich = new QMimeData;
    rich->setHtml(QStringLiteral("<b>old</b>"));
    rich->setImageData(QImage(8, 8, QImage::Format_RGB32));
    // The clipboard takes ownership of the QMimeData, so it is not deleted here.
    QGuiApplication::clipboard()->setMimeData(rich, QClipboard::Clipboard);

    clipboard.setText(QStringLiteral("new"));

    const auto run = read(QStringLiteral("TARGETS"));
    ASSERT_TRUE(run.finished);
    const QString targets = QString::fromUtf8(run.output);
    EXPECT_TRUE(targets.contains(QStringLiteral("UTF8_STRING"))) << targets.toStdString();
    EXPECT_FALSE(targets.contains(QStringLiteral("image/"))) << targets.toStdString();
    EXPECT_FALSE(targets.contains(QStringLiteral("text/html"))) << targets.toStdString();
}

TEST_F(X11ClipboardTest, AfterClearOtherProgramsReadNothing) {
    clipboard.setText(QStringLiteral("soon gone"));
    clipboard.clear();
    const auto run = read();
    ASSERT_TRUE(run.finished);
    EXPECT_TRUE(run.output.isEmpty()) << run.output.toStdString();
    // An owner offering an empty string could also give empty output; the failing exit code shows
    // that xclip got no text at all.
    EXPECT_NE(run.exitCode, 0);
}

TEST_F(X11ClipboardTest, TextReadsWhatAnotherProgramOwns) {
    // xclip -quiet owns the clipboard in the foreground until it is taken from it.
    QProcess owner;
    owner.start(xclip, {QStringLiteral("-quiet"), QStringLiteral("-i"), QStringLiteral("-selection"),
                        QStringLiteral("clipboard")});
    ASSERT_TRUE(owner.waitForStarted());
    owner.write("from another program");
    // xclip reads its input to the end before it takes the clipboard, so the channel has to be
    // closed first.
    owner.closeWriteChannel();

    // A started process need not own the clipboard yet, hence the polling, for up to 20000 ms.
    EXPECT_TRUE(waitUntil([&] { return clipboard.text() == QStringLiteral("from another program"); }, 20000))
        << clipboard.text().toStdString();
    // Nothing here takes the clipboard from xclip, so it would not end by itself.
    owner.kill();
    owner.waitForFinished();
}

TEST(X11Session, TheX11BackendsAreChosen) {
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("xcb"));
    const Services chosen = sessionServices();
    EXPECT_TRUE(chosen.keyInjector->isAvailable());
    EXPECT_TRUE(chosen.globalShortcut->canWork());
}

} // namespace
