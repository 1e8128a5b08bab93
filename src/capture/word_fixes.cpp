#include "word_fixes.h"

#include <QRegularExpression>

namespace morvale {

QString withShortcutNamesFixed(const QString& word) {
    if (!word.contains(QLatin1Char('+')))
        return word;
    // "Ctr" and one or two of the letters an "l" is taken for, right before "+", at the word's start
    // or after another modifier's "+" ("Shift+Ctri+Z").
    static const QRegularExpression misread(QStringLiteral("(^|\\+)Ctr[il1I|]{1,2}\\+"));
    QString fixed = word;
    fixed.replace(misread, QStringLiteral("\\1Ctrl+"));
    return fixed;
}

} // namespace morvale
