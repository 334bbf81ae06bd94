/*
 * Prepares balloon texts by cutting them to a character count and folding each line break into one
 * LF.
 */
#include "app/tray/BalloonText.h"

namespace dornvale {

QString CutToCp1251Bytes(const QString& text, int maxBytes) {
    qsizetype i = 0;
    for (int bytes = 0; i < text.size() && bytes < maxBytes; ++bytes) {
        const bool pair =
            text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        // With maxBytes 2, a letter, a surrogate pair and another letter keep the letter and the
        // pair: i goes to 1, then to 3.
        i += pair ? 2 : 1;
    }
    return text.left(i);
}

QString BalloonLines(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c != u'\r' && c != u'\n') {
            out += c;
            continue;
        }
        // CR LF gives one LF, but two LFs in a row give two, because the second equals the first.
        out += u'\n';
        // The other character of a two-character break belongs to the same break.
        if (i + 1 < text.size() && (text[i + 1] == u'\r' || text[i + 1] == u'\n') &&
            text[i + 1] != c)
            ++i;
    }
    return out;
}

}  // namespace dornvale
