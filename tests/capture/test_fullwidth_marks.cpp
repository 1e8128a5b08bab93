// Chinese and Japanese punctuation read as narrow ASCII signs, put back in its full-width forms.

#include "capture/fullwidth_marks.h"
#include "line_text.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace morvale;
using morvale::testing::textOf;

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
        // Their ellipsis, read as stops or a colon and stops; stops after Latin letters stay.
        {"開啟舊檔:.. Ctrl+O", "開啟舊檔… Ctrl+O"},
        {"列印.. Ctrl+P", "列印… Ctrl+P"},
        {"尋找與取代 :.. Ctrl+H", "尋找與取代… Ctrl+H"},
        {"それで......", "それで……"},
        {"Open... Ctrl+O", "Open... Ctrl+O"},
        {"終了。", "終了。"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(textOf(withFullWidthMarks({wordsOf(c.read)}).value(0)), QString::fromUtf8(c.expected))
            << c.read;
}

TEST(FullWidthMarks, AnEllipsisKeepsTheWordsCharacterBoxesInStep) {
    Word word;
    word.text = QString::fromUtf8("列印:..");
    for (int k = 0; k < 5; ++k) {
        word.starts << k;
        word.symbols << QRect(10 * k, 0, 8, 12);
        word.centres << 10 * k + 4;
    }
    const Word put = withFullWidthMarks({{word}}).value(0).value(0);
    EXPECT_EQ(put.text, QString::fromUtf8("列印…"));
    ASSERT_EQ(put.symbols.size(), 3);
    ASSERT_EQ(put.starts, (QList<qsizetype>{0, 1, 2}));
    EXPECT_EQ(put.symbols[2], QRect(QPoint(20, 0), QPoint(47, 11)));
}

} // namespace
