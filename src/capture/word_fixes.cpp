#include "word_fixes.h"

#include <QRegularExpression>

namespace morvale {

QString withShortcutNamesFixed(const QString& word) {
    if (!word.contains(QLatin1Char('+')) && !word.contains(QLatin1Char('#')) &&
        !word.contains(QLatin1Char('*')))
        return word;
    // "Ctr" and up to two of the letters an "l" is taken for (or none: the "l" joined to the "+"
    // and left out; or "it", the "+" touching it), right before "+", at the word's start or after
    // another modifier's "+" ("Shift+Ctri+Z"). Its "C" may come back small, where the "l" is
    // misread too ("ctri+Q"; "ctr+" may be a counter in code).
    static const QRegularExpression misread(QStringLiteral("(^|\\+)(Ctr[il1I|]{0,2}t?|ctr[il1I|]{1,2})\\+"));
    // The "+" itself read as "#" or "*", before the one key that ends the word ("Ctri#A").
    static const QRegularExpression plusMisread(QStringLiteral("(^|\\+)Ctr[il1I|]{0,2}[#*]([A-Z0-9])$"));
    QString fixed = word;
    fixed.replace(plusMisread, QStringLiteral("\\1Ctrl+\\2"));
    fixed.replace(misread, QStringLiteral("\\1Ctrl+"));
    return fixed;
}

QString withLowQuotesJoined(const QString& word) {
    if (word.size() < 3 || !word.startsWith(QLatin1String(",,")) || !word.at(2).isLetterOrNumber())
        return word;
    return QChar(0x201E) + word.mid(2);
}

QString withGreekMu(const QString& word) {
    constexpr char16_t kMicroSign = 0x00B5, kMu = 0x03BC;
    const auto greekLetter = [&](qsizetype i) {
        return i >= 0 && i < word.size() && word[i].isLetter() && word[i].script() == QChar::Script_Greek;
    };
    QString fixed = word;
    for (qsizetype i = 0; i < word.size(); ++i)
        if (word[i] == QChar(kMicroSign) && (greekLetter(i - 1) || greekLetter(i + 1)))
            fixed[i] = QChar(kMu);
    return fixed;
}

} // namespace morvale
