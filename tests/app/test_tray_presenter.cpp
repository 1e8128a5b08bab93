// The tray icon's badges: each problem word has a badge of its own, so that a user who sees only the
// icon (Wayland trays show no text) tells "No text found", "No table found" and "OCR failed" apart.

#include "app/status_item.h"
#include "app/status_look.h"
#include "app/tray_presenter.h"

#include <QImage>
#include <QSystemTrayIcon>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

TEST(TrayPresenter, EachProblemWordHasABadgeOfItsOwn) {
    StatusItem item;
    TrayPresenter presenter(&item);
    const auto iconFor = [&](const StatusLook& look) {
        item.setLook(look);
        return presenter.trayIcon()->icon().pixmap(64, 64).toImage();
    };
    const QImage resting = iconFor(restingLook(false));
    const QList<QImage> problems{iconFor(wordLook(kNoTextWord)), iconFor(wordLook(kNoTableWord)),
                                 iconFor(wordLook(kOcrFailedWord))};
    for (qsizetype i = 0; i < problems.size(); ++i) {
        EXPECT_NE(problems[i], resting) << i;
        for (qsizetype j = i + 1; j < problems.size(); ++j)
            EXPECT_NE(problems[i], problems[j]) << i << " and " << j;
    }
    EXPECT_EQ(iconFor(wordLook(kCopiedWord)), iconFor(wordLook(kTableCopiedWord)));
}

} // namespace
