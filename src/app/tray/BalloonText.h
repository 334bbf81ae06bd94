// The texts of a balloon message: cut to the lengths the notification area allows, and
// with the line breaks of the program's texts turned into plain line feeds.
#pragma once

#include <QString>

namespace dornvale {

inline constexpr int kBalloonTitleBytes = 63;
inline constexpr int kBalloonTextBytes = 255;

// The text cut after its `maxBytes`-th byte in Windows-1251. That code page has one byte
// per character (a character it cannot hold is sent as one byte too), so this counts
// characters, not UTF-16 units: a surrogate pair is one character and is never split.
QString CutToCp1251Bytes(const QString& text, int maxBytes);

// Every line break (CR LF, LF CR, a lone CR or LF) as one LF. The program's hint texts
// join their lines with LF CR; shown as is, the CR would make an empty line or a box.
QString BalloonLines(const QString& text);

}  // namespace dornvale
