#pragma once

// Punctuation of Chinese and Japanese text. It is set full width (a comma or a bracket takes a
// character's whole cell), and the script models read it as the narrow ASCII sign, which then reads
// as a sign with spaces beside it ("時間: 週一", "本周六 (3月15日) 晚上"). A comma, colon,
// semicolon, question or exclamation mark that follows a Chinese or Japanese character, and a pair
// of round brackets opened after one and closed before one or before a sign, are the full-width
// marks. Brackets that close before a letter or figure ("撥打 (02) 2345-6789") stay ASCII. Neither
// script writes three full stops: their ellipsis "…" sits at the middle of the line, and the models
// read it as two or three stops or a colon and stops ("開啟舊檔：.."); such a run after one of
// their characters is the ellipsis.

#include "recognized_words.h"

namespace morvale {

// The characters Chinese and Japanese are written in, set without spaces between them: Han
// ideographs, kana and the full-width punctuation between them.
bool writtenWithoutSpaces(QChar c);

QList<Line> withFullWidthMarks(QList<Line> lines);

} // namespace morvale
