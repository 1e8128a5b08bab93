// The key a shortcut ends in, read as its glyph is drawn: a capital read small stands as tall as the
// shortcut's first capital, a capital I read as a one has no flag.

#include "capture/shortcut_keys.h"

#include "glyph_reading.h"
#include "installed_font.h"

#include <gtest/gtest.h>

using namespace morvale;

namespace {

QString fixed(const char* family, int pixels, const char* drawn, const char* read) {
    morvale::testing::installedFont(QString::fromUtf8(family), pixels);
    const auto [gray, line] = morvale::testing::glyphReading(
        QString::fromUtf8(family), pixels, QString::fromUtf8(drawn), QString::fromUtf8(read));
    return withShortcutKeysByShape({line}, gray).first().first().text;
}

} // namespace

TEST(ShortcutKeys, TheLastKeyIsReadAsItsGlyphIsDrawn) {
    // Sans fonts of menus and dialogs, and one whose capital I has slabs (DejaVu Serif), at menu sizes.
    for (const char* family : {"DejaVu Sans", "Liberation Sans", "Carlito", "Cantarell", "DejaVu Serif"})
        for (int px = 12; px <= 15; ++px) {
            const struct {
                const char *drawn, *read, *expected;
            } cases[] = {
                // A capital read small; an I read as an "l" or a "1".
                {"Ctrl+Shift+S", "Ctrl+Shift+s", "Ctrl+Shift+S"},
                {"Ctrl+X", "Ctrl+x", "Ctrl+X"},
                {"Ctrl+I", "Ctrl+l", "Ctrl+I"},
                {"Ctrl+I", "Ctrl+1", "Ctrl+I"},
                // What the picture draws stays: a small letter, a one with its flag.
                {"Ctrl+s", "Ctrl+s", "Ctrl+s"},
                {"Alt+1", "Alt+1", "Alt+1"},
                {"Ctrl+Shift+1", "Ctrl+Shift+1", "Ctrl+Shift+1"},
            };
            for (const auto& c : cases)
                EXPECT_EQ(fixed(family, px, c.drawn, c.read).toStdString(), c.expected)
                    << family << " " << px << " " << c.read;
        }
}
