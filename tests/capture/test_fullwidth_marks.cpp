// Chinese and Japanese punctuation read as narrow ASCII signs, put back in its full-width forms.

#include "capture/fullwidth_marks.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace morvale;

namespace {

Line wordsOf(const char* text) {
    Line line;
    for (const QString& part : QString::fromUtf8(text).split(QLatin1Char(' '))) {
        Word word;
        word.text = part;
        line << word;
    }
    return line;
}

QString textOf(const Line& line) {
    QStringList words;
    for (const Word& word : line)
        words << word.text;
    return words.join(QLatin1Char(' '));
}

TEST(FullWidthMarks, PunctuationAfterChineseOrJapaneseIsFullWidth) {
    const struct {
        const char* read;
        const char* expected;
    } cases[] = {
        {"開放時間: 週一至週五上午九時至晚上九時,", "開放時間： 週一至週五上午九時至晚上九時，"},
        {"国定假日休館, 如有異動", "国定假日休館， 如有異動"},
        {"変更を保存しますか?", "変更を保存しますか？"},
        {"本周六 (3月15日) 晚上8点", "本周六 （3月15日） 晚上8点"},
        {"見積書 (2025年3月) .docx", "見積書 （2025年3月） .docx"},
        // Brackets closed before a figure, and text in other scripts, stay as read.
        {"服務台或撥打 (02) 2345-6789。", "服務台或撥打 (02) 2345-6789。"},
        {"Note: see (above), please!", "Note: see (above), please!"},
        {"저장하시겠습니까? (필수)", "저장하시겠습니까? (필수)"},
        {"(括弧", "(括弧"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(withFullWidthMarks({wordsOf(c.read)}).value(0)), QString::fromUtf8(c.expected))
            << c.read;
}

} // namespace
