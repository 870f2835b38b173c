/*
 * Scans an SQL text from left to right and gives back the first reason it cannot pass as a lone
 * query, or an empty string. Each turn of the loop looks at the character at `i`, and one branch
 * consumes a blank, a comment, a quoted part, a ';' or a word and moves `i` past it. The first
 * word decides the kind of statement; later words are looked up in a set of refused ones.
 */
#include "QueryOnly.h"

#include <QSet>
#include <QStringList>

namespace platform::db {

QString notAQueryReason(const QString &sql)
{
    // Built once, on the first call. The entries are upper case because each word is upper-cased
    // before the lookup. INTO is here because SELECT ... INTO creates a table although it begins
    // as a query.
    static const QSet<QString> refused
        = {QStringLiteral("INSERT"),   QStringLiteral("UPDATE"),    QStringLiteral("DELETE"),
           QStringLiteral("MERGE"),    QStringLiteral("INTO"),      QStringLiteral("CREATE"),
           QStringLiteral("DROP"),     QStringLiteral("ALTER"),     QStringLiteral("TRUNCATE"),
           QStringLiteral("GRANT"),    QStringLiteral("REVOKE"),    QStringLiteral("EXEC"),
           QStringLiteral("EXECUTE"),  QStringLiteral("CALL"),      QStringLiteral("DO"),
           QStringLiteral("SET"),      QStringLiteral("PRAGMA"),    QStringLiteral("ATTACH"),
           QStringLiteral("DETACH"),   QStringLiteral("VACUUM"),    QStringLiteral("REINDEX"),
           QStringLiteral("COPY"),     QStringLiteral("LOCK"),      QStringLiteral("BEGIN"),
           QStringLiteral("COMMIT"),   QStringLiteral("ROLLBACK"),  QStringLiteral("SAVEPOINT"),
           QStringLiteral("RELEASE")};
    // One pass over the text, a word at a time; quoted parts and comments are skipped whole.
    QString first;
    bool ended = false; // a ';' was seen: only blanks and comments may follow
    const qsizetype n = sql.size();
    for (qsizetype i = 0; i < n;) {
        const QChar c = sql.at(i);
        if (c.isSpace()) {
            ++i;
            continue;
        }
        if (c == QLatin1Char('-') && i + 1 < n && sql.at(i + 1) == QLatin1Char('-')) {
            // Stops on the line break itself, which the blank branch then skips; a comment that
            // ends the text just ends the scan.
            while (i < n && sql.at(i) != QLatin1Char('\n'))
                ++i;
            continue;
        }
        if (c == QLatin1Char('/') && i + 1 < n && sql.at(i + 1) == QLatin1Char('*')) {
            const qsizetype end = sql.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                return QStringLiteral("a comment is not closed");
            i = end + 2;
            continue;
        }
        // Must stay below the blank and comment branches, which may still follow the ';'. Anything
        // else is refused, even a second ';' as in "SELECT 1;;".
        if (ended)
            return QStringLiteral("only one statement may be given");
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('[')
            || c == QLatin1Char('`')) {
            const QChar close = c == QLatin1Char('[') ? QLatin1Char(']') : c;
            qsizetype j = i + 1;
            // In 'it''s' the search first stops at index 3, sees the same quote at 4 and goes on
            // from 5; the quote at 6 stands alone, so the scan resumes at 7.
            for (;;) {
                j = sql.indexOf(close, j);
                if (j < 0)
                    return QStringLiteral("a quoted text or name is not closed");
                if (j + 1 < n && sql.at(j + 1) == close) { // doubled: stands for itself
                    j += 2;
                    continue;
                }
                break;
            }
            i = j + 1;
            continue;
        }
        if (c == QLatin1Char('$')) {
            // PostgreSQL's dollar quoting ($$...$$, $tag$...$tag$) is refused: no query of a
            // report needs it, and it could hide anything.
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            if (j < n && sql.at(j) == QLatin1Char('$'))
                return QStringLiteral("dollar-quoted text is not allowed");
            // A '$' that opens no tag, as in "$1", is stepped over alone, and what follows it is
            // read as usual.
            ++i;
            continue;
        }
        if (c == QLatin1Char(';')) {
            ended = true;
            ++i;
            continue;
        }
        if (c.isLetter() || c == QLatin1Char('_')) {
            qsizetype j = i + 1;
            while (j < n && (sql.at(j).isLetterOrNumber() || sql.at(j) == QLatin1Char('_')))
                ++j;
            // Whole words are compared, in any letter case: "set" is refused, while "offset" and
            // "UPDATED_AT" pass.
            const QString word = sql.mid(i, j - i).toUpper();
            // A parameter (":Name") or a name after a dot is no keyword.
            const bool name = i > 0 && (sql.at(i - 1) == QLatin1Char(':') || sql.at(i - 1) == QLatin1Char('.')
                                        || sql.at(i - 1) == QLatin1Char('@'));
            // WITH alone does not prove a query, since "WITH x AS (DELETE ...) SELECT ..." begins
            // with it too; the lookup of the later words catches the DELETE.
            if (first.isEmpty()) {
                first = word;
                if (first != QLatin1String("SELECT") && first != QLatin1String("WITH"))
                    return QStringLiteral("only a query (SELECT) may read data, not %1").arg(first);
            } else if (!name && refused.contains(word))
                return QStringLiteral("%1 is not allowed in a query").arg(word);
            i = j;
            continue;
        }
        // Digits, operators, brackets and commas carry no meaning here and are passed one at a
        // time.
        ++i;
    }
    // A wrong first word has already returned from the loop, so a text arrives here without one
    // when it held no word at all, such as an empty text or a single ';'.
    if (first != QLatin1String("SELECT") && first != QLatin1String("WITH"))
        return first.isEmpty() ? QStringLiteral("there is no statement")
                               : QStringLiteral("only a query (SELECT) may read data, not %1")
                                     .arg(first);
    return {};
}

} // namespace platform::db
