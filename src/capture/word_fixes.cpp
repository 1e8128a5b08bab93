#include "word_fixes.h"

#include <QRegularExpression>

#include <algorithm>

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

QString withMonotonicGreek(const QString& word) {
    constexpr char16_t kGrave = 0x0300, kAcute = 0x0301, kDiaeresis = 0x0308, kPsili = 0x0313,
                       kDasia = 0x0314, kCircumflex = 0x0342, kIotaBelow = 0x0345;
    const auto marksOf = [](QChar c) { return QString(c).normalized(QString::NormalizationForm_D); };
    const auto has = [](const QString& parts, char16_t mark) { return parts.indexOf(QChar(mark), 1) > 0; };
    const auto accent = [&](const QString& parts) {
        return has(parts, kAcute) || has(parts, kGrave) || has(parts, kCircumflex);
    };
    const auto breathing = [&](const QString& parts) { return has(parts, kPsili) || has(parts, kDasia); };
    // A breathing alone is the tonos misread only where the word has no accent elsewhere: a word
    // takes one.
    const bool accented = std::any_of(word.begin(), word.end(), [&](QChar c) {
        return c.script() == QChar::Script_Greek && accent(marksOf(c));
    });
    QString fixed;
    for (const QChar c : word) {
        const QString parts = marksOf(c);
        const bool polytonic =
            has(parts, kGrave) || breathing(parts) || has(parts, kCircumflex) || has(parts, kIotaBelow);
        if (c.script() != QChar::Script_Greek || !polytonic) {
            fixed += c;
            continue;
        }
        const bool tonos = accent(parts) || (!accented && breathing(parts));
        QString letter(parts.front());
        if (has(parts, kDiaeresis))
            letter += QChar(kDiaeresis);
        if (tonos)
            letter += QChar(kAcute);
        // One character for one, so that where each starts stays: a consonant takes no accent ("ῥ").
        QString composed = letter.normalized(QString::NormalizationForm_C);
        if (composed.size() != 1)
            composed = QString(parts.front());
        fixed += composed;
    }
    return fixed;
}

} // namespace morvale
