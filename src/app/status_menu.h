#pragma once

// The rows of the status menu, worked out from the application's state. The menu is never edited in
// place: every change of state builds it again from these rows.

#include <QList>
#include <QString>

#include <optional>

namespace morvale {

enum class MenuAction {
    none, // separators
    openUpdate,
    captureFlow,
    captureTableFlow,
    toggleAICleanup,
    cancelAIDownload,
    toggleAutoPaste,
    showOnboarding,
    showScreenRecordingNeeded,
    openWebsite,
    terminate,
};

struct MenuRow {
    bool separator = false;
    QString title;
    MenuAction action = MenuAction::none;
    QString keyEquivalent; // "" for none; used with the platform's command modifier
    bool checked = false;
    bool checkable = false; // a switch: shows its box whether on or off
    QString toolTip;
    bool targetsDelegate = false; // false: the application object answers (Quit), or nothing (separators)

    bool operator==(const MenuRow&) const = default;
};

struct MenuState {
    std::optional<QString> updateVersion;   // a newer published version, when one is known
    std::optional<double> downloadProgress; // while the model download runs, 0..1
    bool aiCleanupOn = false;               // the "Optimize for code" preference
    bool modelPresent = false;              // the model file is there
    bool autoPasteOn = false;               // the "Auto-paste after capture" preference
    QString captureShortcutText;            // how the platform writes the capture shortcut

    // Features whose rows appear once they are built in.
    bool offersCodeCleanup = false;
    bool offersOnboarding = false;
    bool offersPermissionHelp = false;
};

QList<MenuRow> statusMenuRows(const MenuState& state);

} // namespace morvale
