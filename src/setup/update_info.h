#pragma once

#include <QString>

#include <optional>

namespace morvale {

// A newer published version: its number, the page to get it from and optional release notes.
struct UpdateInfo {
    QString version;
    QString url;
    std::optional<QString> notes;

    bool operator==(const UpdateInfo&) const = default;
};

} // namespace morvale
