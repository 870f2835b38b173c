/*
 * Turns typed text into LIKE patterns, cutting it to the column's length before escaping what is
 * left.
 */
#include "Like.h"

namespace platform::db {

QString likeEscape()
{
    return QStringLiteral(" ESCAPE '") + QChar(LikeEscapeChar) + QLatin1Char('\'');
}

QString fitToColumn(const QString &text, int maxLength)
{
    if (maxLength <= 0 || text.size() <= maxLength)
        return text;
    int cut = maxLength;
    if (text.at(cut - 1).isHighSurrogate())
        --cut;
    return text.left(cut);
}

QString escapeLike(const QString &text)
{
    QString out;
    out.reserve(text.size() + 8);
    for (const QChar ch : text) {
        if (ch == u'%' || ch == u'_' || ch == u'[' || ch == QChar(LikeEscapeChar))
            out += QChar(LikeEscapeChar);
        out += ch;
    }
    return out;
}

QString likePattern(const QString &typed, LikeMatch match, int maxLength)
{
    // The cut comes before the escaping, so it can't part an escape from its character and escapes
    // don't use up the length: "50%" with Contains becomes "%50!%%".
    const QString body = escapeLike(fitToColumn(typed, maxLength)) + QLatin1Char('%');
    return match == LikeMatch::Contains ? QLatin1Char('%') + body : body;
}

} // namespace platform::db
