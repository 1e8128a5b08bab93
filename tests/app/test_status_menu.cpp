/*
 * Builds the menu rows from hand-filled states and compares their titles, actions and flags, with
 * no tray or delegate running. Each change to a state needs a new call of statusMenuRows, since
 * rows already returned do not follow it. Some checks pick rows by position, so a row added to the
 * menu shifts the numbers they use.
 */
#include "app/status_menu.h"

#include "support/printers.h"

#include <gtest/gtest.h>

using namespace morvale;

namespace {

// Separators become "---", so one comparison checks the dividers along with the order of the
// titles.
QStringList titles(const QList<MenuRow>& rows) {
    QStringList result;
    for (const MenuRow& row : rows)
        result << (row.separator ? QStringLiteral("---") : row.title);
    return result;
}

// Everything but the shortcut text keeps its default, which leaves out the update row and the
// optional feature rows.
MenuState plainState() {
    MenuState state;
    state.captureShortcutText = QStringLiteral("Ctrl+Shift+7");
    return state;
}

TEST(StatusMenu, RowsInOrderWithAndWithoutAnUpdate) {
    MenuState state = plainState();
    const QStringList base{QStringLiteral("Capture Text  Ctrl+Shift+7"),
                           QStringLiteral("Capture Table \u2192 Markdown"),
                           QStringLiteral("---"),
                           QStringLiteral("Auto-paste after capture"),
                           QStringLiteral("---"),
                           QStringLiteral("About Morvale"),
                           QStringLiteral("Quit")};
    EXPECT_EQ(titles(statusMenuRows(state)), base);

    // A version puts two rows, the notice and a separator, in front of an otherwise unchanged
    // menu.
    state.updateVersion = QStringLiteral("2.1.0");
    const QList<MenuRow> rows = statusMenuRows(state);
    EXPECT_EQ(titles(rows), QStringList({QStringLiteral("\u2191 Update available \u2014 get v2.1.0"),
                                         QStringLiteral("---")}) +
                                base);
    EXPECT_EQ(rows.first().action, MenuAction::openUpdate);
}

TEST(StatusMenu, OnlyQuitHasAKeyAndNoTargetEveryOtherActionTargetsTheDelegate) {
    MenuState state = plainState();
    state.updateVersion = QStringLiteral("9");
    // Switches on the optional rows, so that the loop checks them as well as the fixed ones.
    state.offersCodeCleanup = state.offersOnboarding = state.offersPermissionHelp = true;
    for (const MenuRow& row : statusMenuRows(state)) {
        if (row.separator) {
            EXPECT_FALSE(row.targetsDelegate);
            EXPECT_EQ(row.action, MenuAction::none);
        } else if (row.action == MenuAction::terminate) {
            EXPECT_EQ(row.keyEquivalent, QStringLiteral("q"));
            EXPECT_FALSE(row.targetsDelegate);
        } else {
            EXPECT_TRUE(row.keyEquivalent.isEmpty()) << row.title.toStdString();
            EXPECT_TRUE(row.targetsDelegate) << row.title.toStdString();
        }
    }
}

TEST(StatusMenu, FeatureRowsWithTheirStates) {
    MenuState state = plainState();
    state.offersCodeCleanup = state.offersOnboarding = state.offersPermissionHelp = true;
    // modelPresent is left at its default here, so the preference is on while the model is not
    // there.
    state.aiCleanupOn = true;
    state.autoPasteOn = true;
    QList<MenuRow> rows = statusMenuRows(state);
    EXPECT_EQ(titles(rows),
              QStringList({QStringLiteral("Capture Text  Ctrl+Shift+7"),
                           QStringLiteral("Capture Table \u2192 Markdown"), QStringLiteral("---"),
                           QStringLiteral("Optimize for code"), QStringLiteral("Auto-paste after capture"),
                           QStringLiteral("---"), QStringLiteral("How it works\u2026"),
                           QStringLiteral("Captures coming up blank? Fix Permission\u2026"),
                           QStringLiteral("About Morvale"), QStringLiteral("Quit")}));
    // A true preference without the model shows as off. Both switches show their box, on or off.
    EXPECT_FALSE(rows[3].checked);
    EXPECT_TRUE(rows[4].checked);
    EXPECT_TRUE(rows[3].checkable && rows[4].checkable);
    state.autoPasteOn = false;
    EXPECT_TRUE(statusMenuRows(state)[4].checkable);
    EXPECT_FALSE(statusMenuRows(state)[0].checkable);

    // The same preference now shows as on, because the tick needs both the preference and the
    // model.
    state.modelPresent = true;
    EXPECT_TRUE(statusMenuRows(state)[3].checked);

    // While downloading: whole percent, truncated, with the cancel action.
    state.downloadProgress = 0.999;
    const MenuRow progress = statusMenuRows(state)[3];
    EXPECT_EQ(progress.title, QStringLiteral("Downloading AI model\u2026 99%"));
    EXPECT_EQ(progress.action, MenuAction::cancelAIDownload);
    EXPECT_EQ(progress.toolTip, QStringLiteral("Click to cancel"));
    EXPECT_FALSE(progress.checked);
    EXPECT_FALSE(progress.checkable);
}

} // namespace
