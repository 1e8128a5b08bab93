// Pasteboard over the services Qt's offscreen platform gets: the in-process clipboard, and no way to
// send keys.

#include "capture/pasteboard.h"
#include "platform/services.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>
#include <QMimeData>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

// Checks copy, clear and paste by reading Qt's clipboard directly instead of asking Pasteboard.
// The session services are installed again before each test, but the clipboard belongs to the
// whole process, so a test puts its own content there before checking it.
class PasteboardTest : public ::testing::Test {
protected:
    void SetUp() override { platform::install(platform::sessionServices()); }

    // A clipboard without a data object counts as one with no formats.
    static QStringList formatsOnClipboard() {
        const QMimeData* data = QGuiApplication::clipboard()->mimeData(QClipboard::Clipboard);
        return data ? data->formats() : QStringList{};
    }
};

TEST_F(PasteboardTest, CopyLeavesOnlyTheNewPlainText) {
    // The clipboard takes ownership of this object, so the test must not delete it.
    auto* previous = new QMimeData;
    previous->setHtml(QStringLiteral("<b>old</b>"));
    previous->setImageData(QImage(4, 4, QImage::Format_RGB32));
    previous->setText(QStringLiteral("old"));
    QGuiApplication::clipboard()->setMimeData(previous, QClipboard::Clipboard);

    Pasteboard::copy(QStringLiteral("int x = 1;\n"));

    // The whole list is compared, so a leftover HTML or image format fails even when the text is
    // right.
    EXPECT_EQ(formatsOnClipboard(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("int x = 1;\n"));
}

TEST_F(PasteboardTest, ClearLeavesNothing) {
    Pasteboard::copy(QStringLiteral("something"));
    Pasteboard::clear();
    EXPECT_TRUE(formatsOnClipboard().isEmpty());
    EXPECT_TRUE(QGuiApplication::clipboard()->text(QClipboard::Clipboard).isEmpty());
}

TEST_F(PasteboardTest, WithoutAWayToSendKeysTrustIsMissingAndPasteDoesNothing) {
    // The expectations below hold only without key sending, so another platform stops the test
    // here.
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("offscreen"));
    Pasteboard::requestAccessibilityPermission();
    EXPECT_FALSE(Pasteboard::hasAccessibilityPermission());
    Pasteboard::copy(QStringLiteral("kept"));
    Pasteboard::paste();
    EXPECT_EQ(QGuiApplication::clipboard()->text(QClipboard::Clipboard), QStringLiteral("kept"));
}

} // namespace
