/*
 * Builds the resting look and the word look; the image position set here tells the tray presenter
 * whether to show a status word.
 */
#include "status_look.h"

#include "core/config.h"

namespace morvale {

StatusLook restingLook(bool updateKnown) {
    if (updateKnown)
        return {kStatusSymbol, Config::productName, QStringLiteral(" Update"), ImagePosition::imageLeading};
    return {kStatusSymbol, Config::productName, QString(), ImagePosition::imageOnly};
}

StatusLook wordLook(const QString& word) {
    return {QString(), QString(), word, ImagePosition::noImage};
}

} // namespace morvale
