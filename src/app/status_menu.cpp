/*
 * Turns a snapshot of the application's state into the menu's rows, top to bottom, touching no
 * widget and keeping nothing between calls. Two small helpers make plain rows and separators;
 * check boxes, tooltips and the Quit key are set on a row before it is added. Some rows depend on
 * the state, while the capture rows, auto-paste, About and Quit are in every menu.
 */
#include "status_menu.h"

#include "core/config.h"

#include <cmath>

namespace morvale {

namespace {

MenuRow item(const QString& title, MenuAction action) {
    MenuRow row;
    row.title = title;
    row.action = action;
    row.targetsDelegate = action != MenuAction::terminate;
    return row;
}

MenuRow separator() {
    MenuRow row;
    row.separator = true;
    return row;
}

} // namespace

QList<MenuRow> statusMenuRows(const MenuState& state) {
    QList<MenuRow> rows;
    // Tests for presence, not for text: an empty version would still give the row. The separator
    // goes with it, so without an update the menu starts at Capture Text.
    if (state.updateVersion) {
        rows << item(QStringLiteral("\u2191 Update available \u2014 get v") + *state.updateVersion,
                     MenuAction::openUpdate);
        rows << separator();
    }
    rows << item(QStringLiteral("Capture Text  ") + state.captureShortcutText, MenuAction::captureFlow);
    rows << item(QStringLiteral("Capture Table \u2192 Markdown"), MenuAction::captureTableFlow);
    rows << separator();

    if (state.offersCodeCleanup) {
        // A running download takes the switch's place, so the menu offers either cancelling or
        // toggling, never both.
        if (state.downloadProgress) {
            // The percentage is truncated towards zero: the row never shows 100 % before the download ends.
            const int percent = int(std::trunc(*state.downloadProgress * 100));
            // A progress of 0.426 becomes 42.6, is cut to 42 and reads 42%.
            MenuRow progress = item(QStringLiteral("Downloading AI model\u2026 %1%").arg(percent),
                                    MenuAction::cancelAIDownload);
            progress.toolTip = QStringLiteral("Click to cancel");
            rows << progress;
        } else {
            MenuRow cleanup = item(QStringLiteral("Optimize for code"), MenuAction::toggleAICleanup);
            cleanup.checkable = true;
            // The preference can be on while the model is missing; the box then stays empty.
            cleanup.checked = state.aiCleanupOn && state.modelPresent;
            cleanup.toolTip =
                state.modelPresent
                    ? QStringLiteral(
                          "Cleans up each capture with on-device AI. Runs entirely on this computer.")
                    : QStringLiteral(
                          "Cleans up each capture with on-device AI. Downloads the model the first "
                          "time (about 2-3 minutes); nothing leaves this computer.");
            rows << cleanup;
        }
    }
    MenuRow autoPaste = item(QStringLiteral("Auto-paste after capture"), MenuAction::toggleAutoPaste);
    autoPaste.checkable = true;
    autoPaste.checked = state.autoPasteOn;
    rows << autoPaste;
    rows << separator();

    if (state.offersOnboarding)
        rows << item(QStringLiteral("How it works\u2026"), MenuAction::showOnboarding);
    if (state.offersPermissionHelp)
        rows << item(QStringLiteral("Captures coming up blank? Fix Permission\u2026"),
                     MenuAction::showScreenRecordingNeeded);
    rows << item(QStringLiteral("About ") + Config::productName, MenuAction::openWebsite);
    MenuRow quit = item(QStringLiteral("Quit"), MenuAction::terminate);
    quit.keyEquivalent = QStringLiteral("q");
    rows << quit;
    return rows;
}

} // namespace morvale
