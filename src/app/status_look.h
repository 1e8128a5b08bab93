#pragma once

// What the status item shows: its icon with an optional short title, or a status word alone.

#include <QString>

#include <optional>

namespace morvale {

enum class ImagePosition { noImage = 0, imageOnly = 1, imageLeading = 7 };

struct StatusLook {
    QString image;                    // symbol name; empty for none
    QString accessibilityDescription; // of the image
    QString title;
    ImagePosition imagePosition = ImagePosition::imageOnly;

    bool operator==(const StatusLook&) const = default;
};

inline const QString kStatusSymbol = QStringLiteral("text.viewfinder");

// The status words the delegate shows.
inline const QString kCopiedWord = QStringLiteral("Copied \u2713");
inline const QString kTableCopiedWord = QStringLiteral("Table copied \u2713");
inline const QString kReadingTableWord = QStringLiteral("Reading table\u2026");
inline const QString kOcrFailedWord = QStringLiteral("OCR failed");
inline const QString kNoTextWord = QStringLiteral("No text found");
inline const QString kNoTableWord = QStringLiteral("No table found");

// The resting look: the icon, and " Update" beside it while a newer version is known.
StatusLook restingLook(bool updateKnown);

// A status word in place of the icon.
StatusLook wordLook(const QString& word);

} // namespace morvale
