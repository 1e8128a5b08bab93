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
