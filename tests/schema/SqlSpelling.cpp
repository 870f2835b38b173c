/*
 * Finds places where SQL text spells a table, column, procedure or parameter in other letter case
 * than the schema script does. A Schema is filled first from the script, the catalogue list and
 * the program's own ALTER TABLE statements, because the later steps look names up in it. The sqlOf
 * functions then cut C++ sources, templates and scripts into SqlText pieces that keep a source
 * line for each character. For the pieces of one file, check() tokenizes and analyses each into a
 * Unit, pools what they name into a FileContext, and only then compares word by word. Lookups go
 * by lower-cased key and yield the schema's spelling, so a name the schema doesn't know gives no
 * finding.
 */
#include "SqlSpelling.h"

#include <QRegularExpression>

#include <algorithm>

namespace sqlspelling {

namespace {

// ---- tokens of SQL text -----------------------------------------------------------------------

struct Token
{
    enum Kind { Word, Param, Other };
    Kind kind = Other;
    // Word: the name (a quoted one without its quotes); Param: the name after "@"; Other: the
    // characters (a string literal is the single token "'", a bound parameter ":Name").
    QString text;
    // Offset into the tokenized text, from which report() gets the source line. For a quoted name
    // it is the first character after the opening quote or bracket.
    int pos = 0;
    // A quoted word is a name even when it reads like a keyword: isKeyword() and upperWord() both
    // refuse it, so a column [From] doesn't open a FROM list.
    bool quoted = false;
};

bool isWordChar(QChar c)
{
    // Marks are counted in because Thai vowel and tone signs are marks, not letters. Without them
    // a Thai word would break into several tokens.
    return c.isLetterOrNumber() || c.isMark() || c == u'_';
}

bool isAscii(const QString &s)
{
    return std::all_of(s.begin(), s.end(), [](QChar c) { return c.unicode() < 128; });
}

// Splits SQL text into words, parameters and other tokens. Comments and the contents of string
// literals are dropped; so are words holding other than ASCII letters (Thai text), @@ system
// functions, bound parameters (":Name", named by the program, not by the schema) and numbers.
QVector<Token> tokenize(const QString &s)
{
    QVector<Token> out;
    const int n = int(s.size());
    auto push = [&out](Token::Kind kind, const QString &text, int pos, bool quoted = false) {
        out.append(Token {kind, text, pos, quoted});
    };
    int i = 0;
    while (i < n) {
        const QChar c = s.at(i);
        // At the end of the text this is the null character, which matches none of the
        // two-character tests below, so they need no bounds check of their own.
        const QChar next = i + 1 < n ? s.at(i + 1) : QChar();
        if (c.isSpace()) {
            ++i;
        } else if (c == u'-' && next == u'-') {
            // Stops at the newline without consuming it; the blank branch takes it on the next
            // round.
            while (i < n && s.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const int end = int(s.indexOf(QLatin1String("*/"), i + 2));
            i = end < 0 ? n : end + 2;
        } else if (c == u'\'') {
            int j = i + 1;
            while (j < n) {
                if (s.at(j) == u'\'') {
                    // A doubled quote is an escaped one and stays inside the literal: 'O''Brien'
                    // is one token, not two. An unclosed literal leaves j at n, and the outer loop
                    // then ends.
                    if (j + 1 < n && s.at(j + 1) == u'\'') {
                        j += 2;
                        continue;
                    }
                    break;
                }
                ++j;
            }
            // The contents go, but a token stays in their place, so that "Status = 'Y'" still
            // shows an operand after the equals sign and the words on either side of a literal
            // don't become neighbours.
            push(Token::Other, QStringLiteral("'"), i);
            i = j + 1;
        } else if (c == u'"' || c == u'[') {
            // A quoted identifier (standard and SQL Server's brackets): still a name.
            const QChar close = c == u'"' ? u'"' : u']';
            int end = int(s.indexOf(close, i + 1));
            if (end < 0)
                end = n;
            const QString name = s.mid(i + 1, end - i - 1);
            // A name with other letters becomes Other, so neither the analysis nor the check takes
            // it for a name of the schema.
            if (isAscii(name))
                push(Token::Word, name, i + 1, true);
            else
                push(Token::Other, name, i + 1);
            i = end + 1;
        } else if (c == u'@') {
            int j = i + 1;
            if (next == u'@') {
                // Both signs are taken at once. Read one by one, the second would start a Param,
                // and @@ROWCOUNT would be checked as a parameter.
                j = i + 2;
                while (j < n && isWordChar(s.at(j)))
                    ++j;
                push(Token::Other, s.mid(i, j - i), i);
            } else {
                while (j < n && isWordChar(s.at(j)))
                    ++j;
                if (j > i + 1)
                    push(Token::Param, s.mid(i + 1, j - i - 1), i);
                else
                    push(Token::Other, QStringLiteral("@"), i);
            }
            i = j;
        } else if (c == u':') {
            if (next == u':') {
                // PostgreSQL's cast is taken whole; otherwise its second colon would read as the
                // start of a bound parameter and hide the type name that follows.
                push(Token::Other, QStringLiteral("::"), i);
                i += 2;
                continue;
            }
            int j = i + 1;
            while (j < n && isWordChar(s.at(j)))
                ++j;
            push(Token::Other, s.mid(i, j - i), i);
            i = j;
        } else if (c == u'%') {
            // Keeps a QString::arg placeholder such as "%1" in one token. looksLikeSql()
            // recognises placeholders by the leading percent sign; a lone sign gives the token
            // "%".
            int j = i + 1;
            while (j < n && s.at(j).isDigit())
                ++j;
            push(Token::Other, s.mid(i, j - i), i);
            i = j;
        } else if (c.isDigit()) {
            int j = i + 1;
            // Taking dots and letters along keeps 1.5 or 0x1F in one token. Split up, "x1F" would
            // be a word, and a dot could pass for the one between a qualifier and its column.
            while (j < n && (isWordChar(s.at(j)) || s.at(j) == u'.'))
                ++j;
            push(Token::Other, s.mid(i, j - i), i);
            i = j;
        } else if (isWordChar(c)) {
            int j = i + 1;
            while (j < n && (isWordChar(s.at(j)) || s.at(j) == u'$'))
                ++j;
            const QString word = s.mid(i, j - i);
            push(isAscii(word) ? Token::Word : Token::Other, word, i);
            i = j;
        } else if (c == u'$') {
            // PostgreSQL's dollar quote around a function body: the body is SQL as well.
            int j = i + 1;
            // Takes only the tag, "$$" or "$body$", as one token and leaves the body to the
            // following rounds. The closing tag comes through here in the same way.
            while (j < n && isWordChar(s.at(j)))
                ++j;
            if (j < n && s.at(j) == u'$')
                ++j;
            push(Token::Other, s.mid(i, j - i), i);
            i = j;
        } else {
            push(Token::Other, QString(c), i);
            ++i;
        }
    }
    return out;
}

bool isKeyword(const Token &t, const char *keyword)
{
    // Callers may pass the default Token that QVector::value() returns beyond the end: its kind is
    // Other, so the answer is false and they need no bounds check.
    return t.kind == Token::Word && !t.quoted
        && t.text.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
}

bool isOther(const Token &t, const char *text)
{
    return t.kind == Token::Other && t.text == QLatin1String(text);
}

QString upperWord(const Token &t)
{
    // Gives an empty string for anything but an unquoted word. The keyword sets hold no empty
    // string, so callers can look the result up without testing the kind first.
    return t.kind == Token::Word && !t.quoted ? t.text.toUpper() : QString();
}

// Index of the ")" that closes the "(" at `open`, or the last token.
int closingParen(const QVector<Token> &tk, int open)
{
    // The token at `open` must be the "(" itself. For "(a, (b))" the depth goes 1, 2, 1, 0 and the
    // result is index 6. Callers use the result plus one, which for an unclosed list is the token
    // count and fails their range tests.
    int depth = 0;
    for (int i = open; i < tk.size(); ++i) {
        if (isOther(tk.at(i), "("))
            ++depth;
        else if (isOther(tk.at(i), ")") && --depth == 0)
            return i;
    }
    return int(tk.size()) - 1;
}

// Words that end a table reference or a clause, so never an alias.
const QSet<QString> &reservedWords()
{
    // Entries are upper case, and so must be the word looked up. Without this set, "FROM Customer
    // WHERE" would record WHERE as an alias of Customer.
    static const QSet<QString> words {
        QStringLiteral("ADD"),    QStringLiteral("ALTER"),     QStringLiteral("AND"),
        QStringLiteral("AS"),     QStringLiteral("BEGIN"),     QStringLiteral("COLUMN"),
        QStringLiteral("CREATE"), QStringLiteral("CROSS"),     QStringLiteral("DECLARE"),
        QStringLiteral("DELETE"), QStringLiteral("DROP"),      QStringLiteral("ELSE"),
        QStringLiteral("END"),    QStringLiteral("EXCEPT"),    QStringLiteral("EXEC"),
        QStringLiteral("FETCH"),  QStringLiteral("FOR"),       QStringLiteral("FROM"),
        QStringLiteral("FULL"),   QStringLiteral("GROUP"),     QStringLiteral("HAVING"),
        QStringLiteral("IF"),     QStringLiteral("IN"),        QStringLiteral("INNER"),
        QStringLiteral("INSERT"), QStringLiteral("INTERSECT"), QStringLiteral("INTO"),
        QStringLiteral("IS"),     QStringLiteral("JOIN"),      QStringLiteral("LEFT"),
        QStringLiteral("LIMIT"),  QStringLiteral("NATURAL"),   QStringLiteral("NOT"),
        QStringLiteral("OFFSET"), QStringLiteral("ON"),        QStringLiteral("OPTION"),
        QStringLiteral("OR"),     QStringLiteral("ORDER"),     QStringLiteral("OUTER"),
        QStringLiteral("RETURN"), QStringLiteral("RETURNING"), QStringLiteral("RIGHT"),
        QStringLiteral("SELECT"), QStringLiteral("SET"),       QStringLiteral("THEN"),
        QStringLiteral("UNION"),  QStringLiteral("UPDATE"),    QStringLiteral("USING"),
        QStringLiteral("VALUES"), QStringLiteral("WHEN"),      QStringLiteral("WHERE"),
        QStringLiteral("WITH")};
    return words;
}

// Clause words after which a FROM list has ended.
const QSet<QString> &fromEnders()
{
    // ON is here because the commas after it belong to the join condition, not to the list of
    // tables. JOIN is absent: run() reads the table after it directly, and the list may go on.
    static const QSet<QString> words {
        QStringLiteral("WHERE"),     QStringLiteral("GROUP"),     QStringLiteral("ORDER"),
        QStringLiteral("HAVING"),    QStringLiteral("UNION"),     QStringLiteral("SELECT"),
        QStringLiteral("SET"),       QStringLiteral("VALUES"),    QStringLiteral("LIMIT"),
        QStringLiteral("OFFSET"),    QStringLiteral("RETURNING"), QStringLiteral("EXCEPT"),
        QStringLiteral("INTERSECT"), QStringLiteral("ON")};
    return words;
}

// Words that begin the next statement of a T-SQL batch, ending a DECLARE list.
const QSet<QString> &statementStarts()
{
    // DECLARE ends the list too: readDeclare() returns at a second DECLARE, and run() starts a
    // fresh list when it gets there.
    static const QSet<QString> words {
        QStringLiteral("SET"),    QStringLiteral("SELECT"), QStringLiteral("IF"),
        QStringLiteral("EXEC"),   QStringLiteral("UPDATE"), QStringLiteral("INSERT"),
        QStringLiteral("BEGIN"),  QStringLiteral("WHILE"),  QStringLiteral("RETURN"),
        QStringLiteral("DELETE"), QStringLiteral("DECLARE")};
    return words;
}

// Functions and words that may follow SELECT in SQL text (and hardly in prose).
const QSet<QString> &selectStarters()
{
    static const QSet<QString> words {
        QStringLiteral("DISTINCT"), QStringLiteral("TOP"),      QStringLiteral("COUNT"),
        QStringLiteral("SUM"),      QStringLiteral("MIN"),      QStringLiteral("MAX"),
        QStringLiteral("AVG"),      QStringLiteral("COALESCE"), QStringLiteral("ISNULL"),
        QStringLiteral("CASE"),     QStringLiteral("EXISTS"),   QStringLiteral("CAST"),
        QStringLiteral("CONVERT"),  QStringLiteral("UPPER"),    QStringLiteral("LOWER"),
        QStringLiteral("TRIM"),     QStringLiteral("LTRIM"),    QStringLiteral("RTRIM"),
        QStringLiteral("ROUND"),    QStringLiteral("SUBSTRING")};
    return words;
}

// ---- one statement, analysed ------------------------------------------------------------------

using Table = Schema::Table;
using Procedure = Schema::Procedure;

struct Unit
{
    // Points into the vector passed to check(), which therefore has to outlive the unit.
    const SqlText *text = nullptr;
    QVector<Token> tokens;
    // For a dotted name the index is that of its last part. The pointers lead into the Schema's
    // own containers, so the schema must not change while units are in use.
    QHash<int, const Table *> tableAt; // token index -> the table it names
    QSet<int> schemaNameAt; // token index of a qualifier such as "sys"
    QSet<int> aliasAt; // token index that defines an alias
    // The set is also empty for a table the schema doesn't know. One alias may stand for several
    // tables when a text holds several statements or subqueries; a column is then accepted as any
    // of them spells it.
    QHash<QString, QSet<const Table *>> aliases; // lower case -> tables (empty: a derived table)
    QSet<const Table *> tables;
    QSet<const Procedure *> procedures;
    QHash<QString, QString> variables; // DECLAREd, lower case -> spelling
};

// The tables, procedures and aliases that the texts of one file name: the context of a fragment.
struct FileContext
{
    // Unions over all the units of a file. The checker turns to them only where the statement
    // itself gives no answer, for instance when a condition stands in another literal than its
    // FROM.
    QSet<const Table *> tables;
    QSet<const Procedure *> procedures;
    QHash<QString, QSet<const Table *>> aliases;
};

// Makes one pass over the tokens and fills the rest of the Unit. The tokens must be in place
// before run() and stay unchanged during it, since m_tk refers to them and the results are token
// indexes.
class Analyser
{
public:
    Analyser(const Schema &schema, Unit &unit)
        : m_schema(schema)
        , m_u(unit)
        , m_tk(unit.tokens)
    {
    }

    void run()
    {
        const int n = int(m_tk.size());
        int depth = 0;
        // Used as a stack. In "FROM a, (SELECT x, y FROM b) d, c" depth 0 is open when the
        // parenthesis starts. The comma after x is at depth 1 and names no table; the inner FROM
        // pushes 1, the ")" removes it, and the comma after d is at depth 0 again, so c is read as
        // a table.
        QVector<int> fromDepths; // paren depths at which a FROM list is open
        auto closeFrom = [&] {
            // Closes the lists at this depth and any deeper ones, but not the outer ones: the
            // WHERE of a subquery must leave the FROM list around it open.
            while (!fromDepths.isEmpty() && fromDepths.last() >= depth)
                fromDepths.removeLast();
        };
        for (int i = 0; i < n; ++i) {
            const Token &t = m_tk.at(i);
            if (t.kind == Token::Other) {
                if (t.text == QLatin1String("(")) {
                    ++depth;
                } else if (t.text == QLatin1String(")")) {
                    --depth;
                    // Strictly deeper lists only. A list open at the depth just returned to goes
                    // on after the subquery.
                    while (!fromDepths.isEmpty() && fromDepths.last() > depth)
                        fromDepths.removeLast();
                } else if (t.text == QLatin1String(",") && !fromDepths.isEmpty()
                           && fromDepths.last() == depth) {
                    readTableRef(i + 1);
                } else if (t.text == QLatin1String(";")) {
                    closeFrom();
                }
                continue;
            }
            if (t.kind != Token::Word)
                continue;
            // Comes before the keyword tests, so a procedure counts wherever its name stands, be
            // it after EXEC, in a FROM or in its own CREATE. Its parameters then serve as expected
            // spellings for the whole statement.
            if (const Procedure *p = m_schema.procedure(t.text))
                m_u.procedures.insert(p);
            const QString up = upperWord(t);
            if (fromEnders().contains(up))
                closeFrom();
            if (up == QLatin1String("FROM")) {
                fromDepths.append(depth);
                // Reading ahead doesn't move i. The loop still visits the tokens just read, and
                // that is how the tables inside a derived table get recorded as well.
                readTableRef(i + 1);
            } else if (up == QLatin1String("JOIN") || up == QLatin1String("UPDATE")
                       || up == QLatin1String("INTO") || up == QLatin1String("TABLE")
                       || up == QLatin1String("VIEW")) {
                // Nothing is pushed here, so a comma later on, as in "UPDATE t SET a = 1, b = 2",
                // isn't taken for the start of another table.
                readTableRef(i + 1);
            } else if (up == QLatin1String("INDEX")) {
                // CREATE [UNIQUE] INDEX name ON table (columns)
                if (i + 2 < n && isKeyword(m_tk.at(i + 2), "ON"))
                    readTableRef(i + 3);
            } else if (up == QLatin1String("DECLARE")) {
                readDeclare(i + 1);
            }
        }
    }

private:
    // Reads one table reference from token j: a possibly dotted name or a parenthesised query,
    // then an optional argument or column list, then an optional alias. `after` marks the first
    // token not yet used. Anything else, such as a variable after INTO, is left alone.
    void readTableRef(int j)
    {
        const int n = int(m_tk.size());
        if (j >= n)
            return;
        int after = j;
        const Table *table = nullptr;
        if (isOther(m_tk.at(j), "(")) {
            after = closingParen(m_tk, j) + 1; // a derived table: its alias names no table
        } else if (m_tk.at(j).kind == Token::Word) {
            // Collects the token indexes of a dotted name: "dbo.Customer" starting at 5 gives 5
            // and 7, the dot being token 6.
            QVector<int> parts {j};
            while (after + 2 < n && isOther(m_tk.at(after + 1), ".")
                   && m_tk.at(after + 2).kind == Token::Word) {
                after += 2;
                parts.append(after);
            }
            QStringList dotted;
            for (int p : parts)
                dotted << m_tk.at(p).text;
            // The full name goes first because catalogue tables are filed with their qualifier, as
            // "sys.objects". Script tables are filed without one, so "dbo.Customer" is found only
            // by its last part.
            table = m_schema.table(dotted.join(QLatin1Char('.')));
            if (!table)
                table = m_schema.table(m_tk.at(parts.last()).text);
            if (table) {
                m_u.tableAt.insert(parts.last(), table);
                m_u.tables.insert(table);
                for (int k = 0; k + 1 < parts.size(); ++k) {
                    // Only known schema names are marked. Another leading part, such as a database
                    // name, stays unmarked and is treated by checkWord() as an ordinary qualifier.
                    if (!m_schema.schemaName(m_tk.at(parts.at(k)).text).isEmpty())
                        m_u.schemaNameAt.insert(parts.at(k));
                }
            }
            ++after;
            // A table-valued function's arguments, or the column list of INSERT INTO t (...).
            if (after < n && isOther(m_tk.at(after), "("))
                after = closingParen(m_tk, after) + 1;
        } else {
            return;
        }
        if (after < n && isKeyword(m_tk.at(after), "AS"))
            ++after;
        // The word after a table is its alias unless it continues the statement: in "FROM Customer
        // C WHERE" the alias is C, in "FROM Customer WHERE" there is none.
        if (after < n && m_tk.at(after).kind == Token::Word && !m_tk.at(after).quoted
            && !reservedWords().contains(m_tk.at(after).text.toUpper())) {
            // The lookup creates the entry even when no table is known. The checker then still
            // sees that "d" in "d.Total" is an alias and doesn't compare it with the schema.
            QSet<const Table *> &owners = m_u.aliases[m_tk.at(after).text.toLower()];
            if (table)
                owners.insert(table);
            m_u.aliasAt.insert(after);
        }
    }

    // DECLARE @a INT, @b NVARCHAR(20): the variables up to the next statement of the batch.
    void readDeclare(int j)
    {
        for (; j < m_tk.size(); ++j) {
            const Token &t = m_tk.at(j);
            if (isOther(t, ";") || statementStarts().contains(upperWord(t)))
                return;
            // Keyed without the "@", like the parameters of a procedure, so that checkParam() can
            // use one key for both. The declared spelling counts as right for the rest of the
            // statement.
            if (t.kind == Token::Param)
                m_u.variables.insert(t.text.toLower(), t.text);
        }
    }

    const Schema &m_schema;
    Unit &m_u;
    const QVector<Token> &m_tk;
};

// Compares each word and parameter of an analysed unit with the spellings its context allows, and
// appends a Finding to the caller's list where none fits. It changes neither the unit nor the file
// context.
class Checker
{
public:
    Checker(const Schema &schema, const Unit &unit, const FileContext &file, QVector<Finding> &out)
        : m_schema(schema)
        , m_u(unit)
        , m_file(file)
        , m_tk(unit.tokens)
        , m_out(out)
    {
    }

    void run()
    {
        for (int i = 0; i < m_tk.size(); ++i) {
            const Token &t = m_tk.at(i);
            if (t.kind == Token::Param)
                checkParam(t);
            else if (t.kind == Token::Word && !m_u.aliasAt.contains(i))
                checkWord(i);
        }
    }

private:
    void report(const Token &t, const QString &written, QSet<QString> expected)
    {
        // An empty set means that the schema has nothing to say about the word. This is how SQL
        // keywords and unknown names pass without a list of exceptions.
        if (expected.isEmpty() || expected.contains(written))
            return;
        // The order of a QSet isn't defined; sorting keeps the message the same from run to run.
        QStringList list(expected.begin(), expected.end());
        list.sort();
        m_out.append(Finding {m_u.text->file, m_u.text->lineAt(t.pos), written, list});
    }

    // Looks in widening circles and stops at the first that knows the name: the statement's
    // procedures together with its declared variables, then the file's procedures, then all
    // parameters of the schema. If the only match is a parameter CustCode, "@custcode" is reported
    // with "@CustCode" expected.
    void checkParam(const Token &t)
    {
        const QString key = t.text.toLower();
        QSet<QString> expected;
        auto fromProcedures = [&](const QSet<const Procedure *> &procedures) {
            for (const Procedure *p : procedures) {
                if (p->params.contains(key))
                    expected.insert(QLatin1Char('@') + p->params.value(key));
            }
        };
        fromProcedures(m_u.procedures);
        if (m_u.variables.contains(key))
            expected.insert(QLatin1Char('@') + m_u.variables.value(key));
        // Only a name still unknown goes further. If the wider sets were added at once, another
        // procedure's spelling could excuse a wrong one here.
        if (expected.isEmpty())
            fromProcedures(m_file.procedures);
        if (expected.isEmpty()) {
            for (const QString &s : m_schema.paramSpellings(key))
                expected.insert(QLatin1Char('@') + s);
        }
        report(t, QLatin1Char('@') + t.text, expected);
    }

    // The spellings of an unqualified word: as the statement's tables and procedures spell it,
    // else as the file's, else as anything in the schema.
    QSet<QString> unqualified(const QString &key) const
    {
        QSet<QString> found;
        auto collect
            = [&](const QSet<const Table *> &tables, const QSet<const Procedure *> &procedures) {
                  for (const Table *table : tables) {
                      // For catalogue tables this is the bare last part: the table filed as
                      // "sys.indexes" has the name "indexes", so it can be compared with a single
                      // word.
                      if (table->name.toLower() == key)
                          found.insert(table->name);
                      if (table->columns.contains(key))
                          found.insert(table->columns.value(key));
                  }
                  for (const Procedure *p : procedures) {
                      if (p->name.toLower() == key)
                          found.insert(p->name);
                      if (p->params.contains(key))
                          found.insert(p->params.value(key));
                  }
              };
        collect(m_u.tables, m_u.procedures);
        // Each wider circle is asked only when the narrower one found nothing. If Customer has
        // "Code" and some other table "CODE", a statement on Customer alone accepts just "Code".
        if (found.isEmpty())
            collect(m_file.tables, m_file.procedures);
        if (found.isEmpty()) {
            const QStringList all = m_schema.spellings(key);
            found = QSet<QString>(all.begin(), all.end());
        }
        return found;
    }

    // Decides from its neighbours what a word may name. The branches run from the most certain to
    // the least: a table or schema name found by the analysis, a qualifier before a dot, a member
    // after a dot, then a word on its own.
    void checkWord(int i)
    {
        const int n = int(m_tk.size());
        const Token &t = m_tk.at(i);
        const QString key = t.text.toLower();
        const bool member
            = i >= 2 && isOther(m_tk.at(i - 1), ".") && m_tk.at(i - 2).kind == Token::Word;
        // In "a.b.c" the middle word is both qualifier and member; the tests below treat it as a
        // member. The star is allowed so that the C of "C.*" counts as a qualifier.
        const bool qualifier = i + 2 < n && isOther(m_tk.at(i + 1), ".")
            && (m_tk.at(i + 2).kind == Token::Word || isOther(m_tk.at(i + 2), "*"));
        QSet<QString> expected;
        if (m_u.tableAt.contains(i)) {
            expected.insert(m_u.tableAt.value(i)->name);
        } else if (m_u.schemaNameAt.contains(i)) {
            expected.insert(m_schema.schemaName(t.text));
        } else if (qualifier && !member) {
            // Aliases of the whole file count, since a fragment such as "C.Code = :Code" may use
            // one that another literal defines.
            if (m_u.aliases.contains(key) || m_file.aliases.contains(key))
                return; // an alias: the program's own name
            // An unknown qualifier ends the check instead of going on to unqualified(): it may be
            // an alias set up elsewhere, and a column of the same letters would give a false
            // finding.
            if (const Table *table = m_schema.table(t.text))
                expected.insert(table->name);
            else if (const Procedure *p = m_schema.procedure(t.text))
                expected.insert(p->name);
            else if (!m_schema.schemaName(t.text).isEmpty())
                expected.insert(m_schema.schemaName(t.text));
            else
                return;
        } else if (member) {
            const Token &q = m_tk.at(i - 2);
            const QString qKey = q.text.toLower();
            QSet<const Table *> owners;
            const Procedure *procedure = nullptr;
            // The statement's own alias goes first, as it hides a table of the same name. The
            // file's aliases come last, because there the same letter may mean another table in
            // another statement.
            if (m_u.aliases.contains(qKey))
                owners = m_u.aliases.value(qKey);
            else if (const Table *table = m_schema.table(q.text))
                owners.insert(table);
            else if (const Procedure *p = m_schema.procedure(q.text))
                procedure = p;
            else if (m_file.aliases.contains(qKey))
                owners = m_file.aliases.value(qKey);
            if (procedure) {
                // A routine's name may stand before one of its parameters to tell it from a
                // column, so the member is looked up among the parameters, without "@".
                if (procedure->params.contains(key))
                    expected.insert(procedure->params.value(key));
            }
            for (const Table *table : std::as_const(owners)) {
                if (table->columns.contains(key))
                    expected.insert(table->columns.value(key));
            }
            // Reached when the qualifier is unknown, stands for a derived table, or names a table
            // without such a column. The word is then judged as if it had no qualifier.
            if (expected.isEmpty())
                expected = unqualified(key);
        } else {
            // A function call (OBJECT_ID(...), version()) is no schema name, unless it calls a
            // procedure (PostgreSQL: SELECT * FROM NewDocumentNo(...)).
            if (i + 1 < n && isOther(m_tk.at(i + 1), "(") && !m_schema.procedure(t.text))
                return;
            if (i > 0 && isKeyword(m_tk.at(i - 1), "AS")) {
                // A name the statement gives its result's column refers to no table: any
                // spelling that the schema gives that name will do.
                const QStringList all = m_schema.spellings(key);
                expected = QSet<QString>(all.begin(), all.end());
            } else {
                expected = unqualified(key);
            }
        }
        report(t, t.text, expected);
    }

    const Schema &m_schema;
    const Unit &m_u;
    const FileContext &m_file;
    const QVector<Token> &m_tk;
    QVector<Finding> &m_out;
};

// ---- the schema script ------------------------------------------------------------------------

// The items of a parenthesised list from `open` (exclusive) to its ")" (exclusive), split at
// commas on its own level.
QVector<QVector<Token>> listItems(const QVector<Token> &tk, int open, int close)
{
    // Starts with one empty item, so "()" gives a single empty item, which the caller has to skip.
    // "(Id INT, Price DECIMAL(10,2))" gives two items, as the comma of the type stands at depth 1.
    QVector<QVector<Token>> items(1);
    int depth = 0;
    for (int i = open + 1; i < close; ++i) {
        const Token &t = tk.at(i);
        if (isOther(t, "("))
            ++depth;
        else if (isOther(t, ")"))
            --depth;
        if (depth == 0 && isOther(t, ","))
            items.append(QVector<Token>());
        else
            items.last().append(t);
    }
    return items;
}

} // namespace

// ---- SqlText ----------------------------------------------------------------------------------

void SqlText::append(const QString &part, int line)
{
    // Keeps `lines` as long as `text`, one entry a character, which lineAt() relies on. A newline
    // belongs to the line it ends; the next character starts the following one.
    for (QChar c : part) {
        text.append(c);
        lines.append(line);
        if (c == u'\n')
            ++line;
    }
}

void SqlText::appendOnLine(const QString &part, int line)
{
    // For text that sits on one source line whatever it holds: a newline that comes from an escape
    // in a C++ literal must not advance the count.
    text.append(part);
    lines.insert(lines.size(), part.size(), line);
}

int SqlText::lineAt(int pos) const
{
    if (lines.isEmpty())
        return 0;
    // Clamping lets a position at or past the end, as of an empty name after a final quote, fall
    // on the last line. Text without characters has no line and gives 0.
    return lines.at(std::clamp(pos, 0, int(lines.size()) - 1));
}

QString Finding::toString() const
{
    // A result reads like "Orders.cpp:12: custcode, the schema spells CustCode", in the file and
    // line form that compilers use.
    return QStringLiteral("%1:%2: %3, the schema spells %4")
        .arg(file)
        .arg(line)
        .arg(word, spellings.join(QStringLiteral(" or ")));
}

// ---- Schema -----------------------------------------------------------------------------------

Schema::Table &Schema::tableEntry(const QString &name)
{
    // The key is lower case, the name keeps its first spelling. A later ALTER TABLE that writes
    // the table in other case finds this entry and leaves the name as it is.
    Table &t = m_tables[name.toLower()];
    if (t.name.isEmpty()) {
        t.name = name;
        index(name);
    }
    return t;
}

void Schema::index(const QString &spelling)
{
    // Holds every spelling seen for a word: "Code" in one table and "CODE" in another both stand
    // under "code", and spellings() returns the two.
    m_words[spelling.toLower()].insert(spelling);
}

void Schema::readScript(const QString &sql)
{
    // Looks only for CREATE and ALTER and passes over everything else. Lookahead uses value(),
    // which gives an empty token beyond the end, so a script that breaks off in mid-statement is
    // no special case.
    const QVector<Token> tk = tokenize(sql);
    const int n = int(tk.size());
    for (int i = 0; i < n; ++i) {
        if (!isKeyword(tk.at(i), "CREATE") && !isKeyword(tk.at(i), "ALTER"))
            continue;
        int j = i + 1;
        // "CREATE OR ALTER" is stepped over so that j stands on the kind of object in either form,
        // with the name right after it.
        if (isKeyword(tk.value(j), "OR") && isKeyword(tk.value(j + 1), "ALTER"))
            j += 2;
        const Token kind = tk.value(j);
        const Token name = tk.value(j + 1);
        if (name.kind != Token::Word)
            continue;
        if (isKeyword(tk.at(i), "CREATE") && isKeyword(kind, "TABLE")
            && isOther(tk.value(j + 2), "(")) {
            Table &table = tableEntry(name.text);
            const int close = closingParen(tk, j + 2);
            for (const QVector<Token> &item : listItems(tk, j + 2, close)) {
                if (item.isEmpty() || item.first().kind != Token::Word)
                    continue;
                // Items that begin with one of these words are constraints, not columns.
                // upperWord() is empty for a quoted word, so a column written [Check] is still
                // recorded.
                const QString first = upperWord(item.first());
                if (first == QLatin1String("PRIMARY") || first == QLatin1String("CONSTRAINT")
                    || first == QLatin1String("UNIQUE") || first == QLatin1String("FOREIGN")
                    || first == QLatin1String("CHECK") || first == QLatin1String("INDEX"))
                    continue;
                table.columns.insert(item.first().text.toLower(), item.first().text);
                index(item.first().text);
                // Apart from the table's own list, this set tells looksLikeSql() which words are
                // columns at all, whatever their table.
                m_columns.insert(item.first().text.toLower());
            }
            i = close;
        } else if (isKeyword(kind, "VIEW") && isKeyword(tk.value(j + 2), "AS")
                   && isKeyword(tk.value(j + 3), "SELECT")) {
            // The view's columns: the last word of each item of its select list.
            Table &view = tableEntry(name.text);
            int depth = 0;
            Token last;
            for (int k = j + 4; k < n; ++k) {
                const Token &t = tk.at(k);
                if (isOther(t, "("))
                    ++depth;
                else if (isOther(t, ")"))
                    --depth;
                const bool end = depth == 0 && isKeyword(t, "FROM");
                if ((depth == 0 && isOther(t, ",")) || end) {
                    // "C.Code, ISNULL(C.Name, '') AS CustName FROM" gives Code and CustName: the
                    // last word of an item is its alias if it has one, else the column itself. The
                    // comma inside ISNULL stands at depth 1 and ends nothing.
                    if (last.kind == Token::Word) {
                        view.columns.insert(last.text.toLower(), last.text);
                        index(last.text);
                        m_columns.insert(last.text.toLower());
                    }
                    if (end) {
                        // Goes on behind the select list. A FROM inside parentheses doesn't count
                        // as the end, since `end` asks for depth 0.
                        i = k;
                        break;
                    }
                } else if (t.kind == Token::Word) {
                    last = t;
                }
            }
        } else if (isKeyword(tk.at(i), "ALTER") && isKeyword(kind, "TABLE")
                   && isKeyword(tk.value(j + 2), "ADD")) {
            Table &table = tableEntry(name.text);
            int k = j + 3;
            int depth = 0;
            bool atItem = true;
            // A script may leave out the semicolon, so a word that starts the next statement ends
            // the list as well.
            for (; k < n && !isOther(tk.at(k), ";") && !isKeyword(tk.at(k), "CREATE")
                 && !isKeyword(tk.at(k), "ALTER") && !isKeyword(tk.at(k), "IF");
                 ++k) {
                const Token &t = tk.at(k);
                if (isOther(t, "("))
                    ++depth;
                else if (isOther(t, ")"))
                    --depth;
                // Takes the first word after ADD and after each comma at depth 0: "ADD Rate
                // DECIMAL(10, 2), Note NVARCHAR(50)" gives Rate and Note. The comma within the
                // type doesn't start an item.
                if (atItem && t.kind == Token::Word) {
                    table.columns.insert(t.text.toLower(), t.text);
                    index(t.text);
                    m_columns.insert(t.text.toLower());
                    atItem = false;
                } else if (depth == 0 && isOther(t, ",")) {
                    atItem = true;
                }
            }
            // One back, because the loop's own step follows: the token that ended the list may be
            // the CREATE or ALTER of the next statement and must be seen.
            i = k - 1;
        } else if (isKeyword(tk.at(i), "CREATE")
                   && (isKeyword(kind, "PROCEDURE") || isKeyword(kind, "PROC"))) {
            Procedure &p = m_procedures[name.text.toLower()];
            p.name = name.text;
            index(name.text);
            int k = j + 2;
            // Parameters stand between the name and AS. Stopping there keeps the variables of the
            // body out of the parameter list.
            for (; k < n && !isKeyword(tk.at(k), "AS"); ++k) {
                if (tk.at(k).kind == Token::Param) {
                    p.params.insert(tk.at(k).text.toLower(), tk.at(k).text);
                    // Collects the parameter's spellings over all procedures, for checkParam()
                    // when neither the statement nor its file names a procedure that has it.
                    m_params[tk.at(k).text.toLower()].insert(tk.at(k).text);
                }
            }
            i = k;
        }
    }
}

// Adds the columns that the program itself creates with ALTER TABLE, one for each ADD; the
// spelling in that statement becomes a valid one. It has to run after the script has been read,
// since tables not yet known are passed over.
void Schema::readProgramAdditions(const SqlText &text)
{
    const QVector<Token> tk = tokenize(text.text);
    for (int i = 0; i + 4 < tk.size(); ++i) {
        if (isKeyword(tk.at(i), "ALTER") && isKeyword(tk.at(i + 1), "TABLE")
            && isKeyword(tk.at(i + 3), "ADD") && tk.at(i + 4).kind == Token::Word) {
            // Tested before the subscript below, which would otherwise create a nameless table for
            // any unknown word in this place.
            if (!table(tk.at(i + 2).text))
                continue;
            Table &t = m_tables[tk.at(i + 2).text.toLower()];
            int c = i + 4;
            // Some engines write "ADD COLUMN name", SQL Server just "ADD name"; the optional
            // keyword is stepped over.
            if (isKeyword(tk.at(c), "COLUMN") && c + 1 < tk.size())
                ++c;
            t.columns.insert(tk.at(c).text.toLower(), tk.at(c).text);
            index(tk.at(c).text);
            m_columns.insert(tk.at(c).text.toLower());
        }
    }
}

void Schema::addCatalogue()
{
    // Only what the program's SQL names; each engine spells its catalogue in lower case, and a
    // case-sensitive SQL Server database compares these names as exactly as the schema's.
    struct Entry
    {
        const char *name;
        std::initializer_list<const char *> columns;
    };
    static const Entry entries[] = {
        // SQL Server
        {"sys.indexes", {"object_id", "name", "index_id", "type"}},
        {"sys.objects", {"object_id", "name", "type"}},
        {"sys.tables", {"object_id", "name"}},
        {"sys.columns", {"object_id", "name", "column_id"}},
        {"sysobjects", {"id", "name", "xtype", "type"}},
        {"syscolumns", {"id", "name", "colid", "xtype"}},
        // SQLite
        {"sqlite_master", {"type", "name", "tbl_name", "sql"}},
        {"pragma_table_info", {"cid", "name", "type", "notnull", "dflt_value", "pk"}},
        // PostgreSQL
        {"information_schema.tables", {"table_schema", "table_name", "table_type"}},
        {"information_schema.columns", {"table_schema", "table_name", "column_name"}},
        {"pg_database", {"datname"}},
    };
    for (const Entry &e : entries) {
        const QString name = QString::fromLatin1(e.name);
        // Filed under the full dotted name but named by its last part. The key is used as written,
        // so entries must be in lower case, or table(), which lower-cases its argument, wouldn't
        // find them.
        Table &t = m_tables[name];
        t.name = name.section(QLatin1Char('.'), -1);
        index(t.name);
        for (const char *c : e.columns) {
            const QString column = QString::fromLatin1(c);
            // These columns are deliberately absent from m_columns here, so isColumn() doesn't
            // learn everyday words such as "name" or "type" from the catalogue. They do enter the
            // index of spellings.
            t.columns.insert(column, column);
            index(column);
        }
    }
}

const Schema::Table *Schema::table(const QString &name) const
{
    // Null for an unknown name. A dotted name matches only an entry filed with its dot; leaving
    // off a qualifier is up to the caller.
    auto it = m_tables.constFind(name.toLower());
    return it == m_tables.constEnd() ? nullptr : &it.value();
}

bool Schema::isColumn(const QString &name) const
{
    return m_columns.contains(name.toLower());
}

const Schema::Procedure *Schema::procedure(const QString &name) const
{
    auto it = m_procedures.constFind(name.toLower());
    return it == m_procedures.constEnd() ? nullptr : &it.value();
}

// Returns the proper spelling of a schema qualifier, "dbo" for "DBO", or an empty string if the
// name is none. Callers use that emptiness as the test.
QString Schema::schemaName(const QString &name) const
{
    static const QStringList names {QStringLiteral("sys"), QStringLiteral("dbo"),
                                    QStringLiteral("information_schema"),
                                    QStringLiteral("pg_catalog")};
    for (const QString &s : names) {
        if (s.compare(name, Qt::CaseInsensitive) == 0)
            return s;
    }
    return {};
}

QStringList Schema::spellings(const QString &word) const
{
    // Sorted because a set has no fixed order; an unknown word gives an empty list.
    const QSet<QString> s = m_words.value(word.toLower());
    QStringList list(s.begin(), s.end());
    list.sort();
    return list;
}

QStringList Schema::paramSpellings(const QString &name) const
{
    const QSet<QString> s = m_params.value(name.toLower());
    QStringList list(s.begin(), s.end());
    list.sort();
    return list;
}

// ---- where SQL text is found ------------------------------------------------------------------

bool looksLikeSql(const QString &text, const Schema &schema)
{
    // A clause word counts only when what follows it is SQL: a table after FROM, a column or a
    // function after SELECT, a comparison after WHERE or AND. Prose such as "Delivery Totals and
    // Efficiency", "From Code" or "Select All DVDNo" (captions) or "The transaction on %1 was
    // rolled back" then stays prose, though its words are column names.
    const QVector<Token> tk = tokenize(text);
    const int n = int(tk.size());
    // True where a table may follow FROM and its like: a subquery, a known table with or without
    // qualifier, or a procedure, as PostgreSQL selects from functions.
    auto isTableAt = [&](int j) {
        if (j >= n)
            return false;
        if (isOther(tk.at(j), "("))
            return j + 1 < n && isKeyword(tk.at(j + 1), "SELECT");
        if (tk.at(j).kind != Token::Word)
            return false;
        int last = j;
        QStringList dotted {tk.at(j).text};
        while (last + 2 < n && isOther(tk.at(last + 1), ".")
               && tk.at(last + 2).kind == Token::Word) {
            last += 2;
            dotted << tk.at(last).text;
        }
        return schema.table(dotted.join(QLatin1Char('.'))) || schema.table(tk.at(last).text)
            || schema.procedure(tk.at(last).text);
    };
    // What can stand on the left of a comparison: an unquoted word, a parameter, a placeholder or
    // a bound parameter. String literals and numbers are left out.
    auto isOperand = [&](int j) {
        if (j >= n)
            return false;
        const Token &t = tk.at(j);
        if (t.quoted)
            return false;
        return t.kind == Token::Word || t.kind == Token::Param || t.text.startsWith(u'%')
            || t.text.startsWith(u':');
    };
    auto isComparisonAt = [&](int j) {
        // operand [. name] followed by a comparison
        if (!isOperand(j))
            return false;
        int k = j + 1;
        // Steps over qualifiers: with j on the C of "C.Code = :Code", k ends on the equals sign.
        while (k + 1 < n && isOther(tk.at(k), ".") && tk.at(k + 1).kind == Token::Word)
            k += 2;
        if (k >= n)
            return false;
        const Token &op = tk.at(k);
        // "%1" stands for an operator and its operand that the program fills in: (Code %1).
        if (op.kind == Token::Other
            && (op.text == QLatin1String("=") || op.text == QLatin1String("<")
                || op.text == QLatin1String(">") || op.text == QLatin1String("!")
                || op.text.startsWith(u'%')))
            return true;
        const QString up = upperWord(op);
        const QString then = k + 1 < n ? upperWord(tk.at(k + 1)) : QString();
        // Words like IN, IS and NOT are common in prose, so each counts only with what SQL demands
        // next: IN with a parenthesis, IS with NULL or NOT NULL, NOT with LIKE, IN or BETWEEN.
        if (up == QLatin1String("NOT"))
            return then == QLatin1String("LIKE") || then == QLatin1String("IN")
                || then == QLatin1String("BETWEEN");
        return up == QLatin1String("LIKE") || up == QLatin1String("ILIKE")
            || up == QLatin1String("BETWEEN")
            || (up == QLatin1String("IN") && k + 1 < n && isOther(tk.at(k + 1), "("))
            || (up == QLatin1String("IS")
                && (then == QLatin1String("NULL")
                    || (then == QLatin1String("NOT") && k + 2 < n
                        && isKeyword(tk.at(k + 2), "NULL"))));
    };
    // A fragment without a clause word: a column qualified by an alias ("C.PhoneNo",
    // "(C.Blocked <> 'Z')") in a text at least half of whose words are columns, tables or
    // functions; a list of columns ("address1,address2,province"); a condition on a column
    // ("Status = 'Y'", "(Code %1)"). Prose that mentions a column ("layout N (0 to 9,
    // Config.SearchProductNo)") and a parameter line ("PASSWORD=") are none.
    int words = 0;
    int sqlWords = 0;
    int commas = 0;
    // Stays true while the text holds nothing but known columns and tables, dots and commas. Any
    // other token or unknown word clears it for good.
    bool onlyNames = true;
    bool qualifiedColumn = false;
    for (int i = 0; i < n; ++i) {
        const Token &t = tk.at(i);
        if (isOther(t, ","))
            ++commas;
        else if (!isOther(t, ".") && (t.kind != Token::Word || t.quoted))
            onlyNames = false;
        if (t.kind != Token::Word || t.quoted)
            continue;
        if (i + 1 < n && isOther(tk.at(i + 1), "."))
            continue; // a qualifier: the statement's own alias
        if (i >= 2 && isOther(tk.at(i - 1), ".") && schema.isColumn(t.text))
            qualifiedColumn = true;
        ++words;
        const bool known = schema.isColumn(t.text) || schema.table(t.text);
        const bool call = i + 1 < n && isOther(tk.at(i + 1), "(");
        // For "(C.Blocked <> 'Z')" the C is skipped as a qualifier and Blocked counts in both
        // sums, so 2 * 1 >= 1 holds and the text is SQL.
        if (known || call || selectStarters().contains(t.text.toUpper()))
            ++sqlWords;
        if (!known)
            onlyNames = false;
    }
    if (qualifiedColumn && 2 * sqlWords >= words)
        return true;
    // Needs a comma and at least two names. A single known word is too weak a sign here;
    // sqlOfCpp() decides on those from their surroundings.
    if (onlyNames && commas > 0 && words > 1)
        return true;
    {
        int k = 0;
        while (k < n && isOther(tk.at(k), "("))
            ++k;
        // At least three tokens are needed, which rules out "PASSWORD=" with its two, even if the
        // schema has a column of that name.
        if (k + 2 < n && tk.at(k).kind == Token::Word && schema.isColumn(tk.at(k).text)) {
            const Token &op = tk.at(k + 1);
            const Token &operand = tk.at(k + 2);
            // A placeholder after a column counts only when parentheses enclose the two, as in
            // "(Code %1)". "Code %1" alone may just as well be a message.
            if (op.text.startsWith(u'%') && k > 0 && isOther(operand, ")"))
                return true;
            // The operand may be the second half of an operator, since "<>" and "!=" are two
            // tokens. A comma or semicolon after the sign speaks against a condition.
            if ((isOther(op, "=") || isOther(op, "<") || isOther(op, ">") || isOther(op, "!"))
                && operand.kind != Token::Word && !isOther(operand, ",") && !isOther(operand, ";"))
                return true;
            if ((isOther(op, "=") || isOther(op, "<") || isOther(op, ">"))
                && operand.kind == Token::Word)
                return true;
        }
    }
    // One clause word with the right thing after it settles the matter; a word that fails its test
    // is simply passed over and the search goes on.
    for (int i = 0; i < n; ++i) {
        const QString up = upperWord(tk.at(i));
        if (up.isEmpty())
            continue;
        const int j = i + 1;
        if (up == QLatin1String("FROM") || up == QLatin1String("JOIN")
            || up == QLatin1String("INTO") || up == QLatin1String("UPDATE")
            || up == QLatin1String("TABLE")) {
            if (isTableAt(j))
                return true;
        } else if (up == QLatin1String("SELECT")) {
            if (j >= n)
                continue;
            const Token &t = tk.at(j);
            // A string literal right after SELECT is not taken as a sign, as captions may quote
            // something there.
            if (t.kind == Token::Param || (t.kind == Token::Other && t.text != QLatin1String("'")))
                return true; // *, (, a number, %1, :Param
            if (t.kind == Token::Word
                && ((j + 1 < n && isOther(tk.at(j + 1), ".")) || !schema.spellings(t.text).isEmpty()
                    || selectStarters().contains(upperWord(t))))
                return true;
        } else if (up == QLatin1String("WHERE") || up == QLatin1String("AND")
                   || up == QLatin1String("OR") || up == QLatin1String("ON")
                   || up == QLatin1String("SET") || up == QLatin1String("HAVING")
                   || up == QLatin1String("WHEN")) {
            // Opening parentheses are skipped, so that "AND ((Code = 1" is seen as a comparison.
            int k = j;
            while (k < n && isOther(tk.at(k), "("))
                ++k;
            if (isComparisonAt(k))
                return true;
            // After WHERE the parenthesis alone is enough, for conditions that begin with an
            // expression or a subquery. The other words of this branch need a real comparison.
            if (up == QLatin1String("WHERE") && j < n && isOther(tk.at(j), "("))
                return true;
        } else if (up == QLatin1String("ORDER") || up == QLatin1String("GROUP")) {
            if (j + 1 < n && isKeyword(tk.at(j), "BY") && isOperand(j + 1))
                return true;
        } else if (up == QLatin1String("UNION")) {
            if (j < n && (isKeyword(tk.at(j), "ALL") || isKeyword(tk.at(j), "SELECT")))
                return true;
        } else if (up == QLatin1String("VALUES")) {
            if (j < n && isOther(tk.at(j), "("))
                return true;
        } else if (up == QLatin1String("EXEC") || up == QLatin1String("EXECUTE")) {
            if (j < n
                && (tk.at(j).kind == Token::Param || schema.procedure(tk.at(j).text)
                    || tk.at(j).text.startsWith(u'%')))
                return true;
        } else if (up == QLatin1String("CASE")) {
            if (j < n && isKeyword(tk.at(j), "WHEN"))
                return true;
        } else if (up == QLatin1String("CREATE")) {
            // TABLE is missing from this list: "CREATE TABLE" counts through the TABLE branch, and
            // so only for a table that the schema knows.
            const QString what = j < n ? upperWord(tk.at(j)) : QString();
            if (what == QLatin1String("INDEX") || what == QLatin1String("UNIQUE")
                || what == QLatin1String("VIEW") || what == QLatin1String("PROCEDURE")
                || what == QLatin1String("FUNCTION") || what == QLatin1String("OR"))
                return true;
        }
    }
    return false;
}

namespace {

// The program's functions and constructors that put a literal argument into SQL text as a
// table or column name (or a condition): such literals are SQL though they hold one word.
const QSet<QString> &sqlBuilders()
{
    // Compared with the called function's name and with the type before it, so both setFilter(...)
    // and "RowWriter hd(...)" match. An unrelated function of the same name does little harm,
    // because words unknown to the schema give no finding.
    static const QSet<QString> names {
        // platform::ui::KIdLookup: table, code and id columns, description column, condition
        QStringLiteral("setLookupTable"), QStringLiteral("setDescriptionField"),
        QStringLiteral("setFilter"),
        // the demo's writers and look-ups: a table, its columns
        QStringLiteral("RowWriter"), QStringLiteral("BulkWriter"), QStringLiteral("ExplicitIds"),
        QStringLiteral("idOf"), QStringLiteral("nextId"), QStringLiteral("writeAttributes"),
        QStringLiteral("writeItemAttributes"),
        // the insert, update and delete statements of the delivery-loading tables
        QStringLiteral("updateStatements"),
        // the head-office copy's look-up of an id by code in a table
        QStringLiteral("localIdOrLowest"),
        // the product search's WorkId column of an information entry
        QStringLiteral("infoText"),
        // the report forms' code combos of a table
        QStringLiteral("codeComboSql"), QStringLiteral("fillCodeCombo"),
        // platform::db::Dialect's expression builders
        QStringLiteral("trim"), QStringLiteral("concat"), QStringLiteral("numberToText"),
        QStringLiteral("decimalToText"), QStringLiteral("dateToText"), QStringLiteral("yearOf")};
    return names;
}

// platform::db::StoredProc's functions that take a parameter's name.
const QSet<QString> &storedProcMethods()
{
    static const QSet<QString> names {QStringLiteral("addParam"), QStringLiteral("setParam"),
                                      QStringLiteral("param"), QStringLiteral("paramAsString")};
    return names;
}

// A builder's argument that is one name ("Customer", "P.Code") rather than a text built around a
// name (a message such as "customer %1").
bool isName(const QString &text)
{
    // Blanks around the name are allowed, as fragments often carry them. A blank within it makes
    // the text more than one name.
    static const QRegularExpression name(QStringLiteral("^\\s*[A-Za-z_][A-Za-z0-9_.]*\\s*$"));
    return name.match(text).hasMatch();
}

// Calls whose argument is the same string as its result, and the parentheses of statements: look
// through them to the real call.
bool isWrapper(const QString &name)
{
    // The nameless entry stands for a parenthesis with no identifier before it, as in f(("Code")).
    // Without the wrappers, the callee of a literal in QStringLiteral would be the macro and not
    // the function that gets the text.
    static const QSet<QString> names {
        QString(), QStringLiteral("QStringLiteral"), QStringLiteral("QLatin1String"),
        QStringLiteral("QLatin1StringView"), QStringLiteral("QString"),
        QStringLiteral("QStringView"), QStringLiteral("QByteArray"),
        QStringLiteral("QByteArrayLiteral"), QStringLiteral("fromLatin1"),
        QStringLiteral("fromUtf8"), QStringLiteral("tr"), QStringLiteral("QT_TR_NOOP"),
        // statements, not calls
        QStringLiteral("if"), QStringLiteral("for"), QStringLiteral("while"),
        QStringLiteral("switch"), QStringLiteral("return")};
    return names.contains(name);
}

struct Literal
{
    SqlText text;
    // Tells calls apart: two calls of the same function get different numbers, so their arguments
    // aren't mixed in one builder text.
    int callId = 0; // the call the literal is an argument of (0: none)
    QString callee; // its function's name
    QString calleeType; // the type before it ("RowWriter hd(...)")
    // Refers to the literal just before this one in the result, so where it is true there is
    // always a predecessor to look at.
    bool follows = false; // the previous literal is the item before it in one list
};

// The string literals of C++ source; literals separated only by blanks and comments are joined,
// as the compiler joins them.
QVector<Literal> cppLiterals(const QString &file, const QString &src)
{
    struct Frame
    {
        // One frame for each open "(" or "[": the identifier before it, the one before that, and a
        // number of its own.
        QString name;
        QString type;
        int id;
    };
    QVector<Literal> out;
    QVector<Frame> stack;
    // Raised before use, so the first call gets 1 and 0 stays free for "no call".
    int callIds = 0;
    const int n = int(src.size());
    int line = 1;
    int i = 0;
    QString lastIdent; // the identifier just before, when it is the previous token
    QString beforeIdent; // the identifier before that one, when the two are adjacent
    // True from a literal until the next token that isn't blank, comment or literal prefix.
    // Adjacent literals thus form one text even over several lines, and each part keeps its own
    // line numbers.
    bool joining = false;
    // A condensed record, not the source itself: punctuation as it stands, "x" for identifiers,
    // and nothing for blanks, comments and wrapper names.
    QString between; // what stands between the last literal and the next one
    auto significant = [&](QChar what) {
        joining = false;
        lastIdent.clear();
        beforeIdent.clear();
        between += what;
    };
    auto startOrJoin = [&]() -> Literal & {
        if (!joining) {
            Literal lit;
            lit.text.file = file;
            // Takes the innermost frame that isn't a wrapper. In idOf(QStringLiteral("Customer"))
            // that skips QStringLiteral and gives idOf.
            for (int k = int(stack.size()) - 1; k >= 0; --k) {
                if (!isWrapper(stack.at(k).name)) {
                    lit.callId = stack.at(k).id;
                    lit.callee = stack.at(k).name;
                    lit.calleeType = stack.at(k).type;
                    break;
                }
            }
            // Items of one list: only "," and the wrappers' parentheses between them.
            lit.follows = !out.isEmpty() && out.last().callId == lit.callId
                && between.count(u',') == 1
                && std::all_of(between.begin(), between.end(),
                               [](QChar c) { return c == u',' || c == u'(' || c == u')'; });
            out.append(lit);
            joining = true;
            between.clear();
        }
        lastIdent.clear();
        beforeIdent.clear();
        // The reference is good only until the next literal is appended, so the caller fills it at
        // once.
        return out.last();
    };
    while (i < n) {
        const QChar c = src.at(i);
        const QChar next = i + 1 < n ? src.at(i + 1) : QChar();
        // Each branch that steps over a newline has to add it to `line`; the findings' line
        // numbers depend on it.
        if (c == u'\n') {
            ++line;
            ++i;
        } else if (c.isSpace()) {
            ++i;
        } else if (c == u'/' && next == u'/') {
            // The newline is left for the next round, which counts it. Comments don't touch
            // `joining`, so literals on both sides of one are still joined.
            while (i < n && src.at(i) != u'\n')
                ++i;
        } else if (c == u'/' && next == u'*') {
            const int end = int(src.indexOf(QLatin1String("*/"), i + 2));
            const int stop = end < 0 ? n : end + 2;
            line += int(src.mid(i, stop - i).count(u'\n'));
            i = stop;
        } else if (c == u'#' && src.mid(i, 8) == QLatin1String("#include")) {
            // A file name in quotes after #include is no string literal and would otherwise be
            // collected as one.
            while (i < n && src.at(i) != u'\n')
                ++i;
        } else if (c == u'"') {
            // Must be worked out before startOrJoin(), which clears lastIdent and with it the
            // prefix.
            const bool raw = lastIdent.endsWith(u'R')
                && (lastIdent == QLatin1String("R") || lastIdent == QLatin1String("u8R")
                    || lastIdent == QLatin1String("uR") || lastIdent == QLatin1String("UR")
                    || lastIdent == QLatin1String("LR"));
            Literal &lit = startOrJoin();
            if (raw) {
                const int open = int(src.indexOf(u'(', i + 1));
                // The closing mark includes the delimiter: for R"sql(...)sql" it is )sql" and a
                // plain )" within the body doesn't end it.
                const QString close = u')' + src.mid(i + 1, open - i - 1) + u'"';
                int end = int(src.indexOf(close, open + 1));
                if (end < 0)
                    end = n;
                const QString body = src.mid(open + 1, end - open - 1);
                // In a raw literal the newlines are real source lines, so append() counts them,
                // and `line` is brought up to date afterwards.
                lit.text.append(body, line);
                line += int(body.count(u'\n'));
                i = end + int(close.size());
            } else {
                QString part;
                int j = i + 1;
                while (j < n && src.at(j) != u'"') {
                    if (src.at(j) == u'\\' && j + 1 < n) {
                        const QChar e = src.at(j + 1);
                        if (e == u'\n') {
                            // A backslash at the end of the line continues the literal on the
                            // next. What was read so far is stored under its own line first;
                            // neither the backslash nor the newline gets into the text.
                            lit.text.appendOnLine(part, line);
                            part.clear();
                            ++line;
                        } else {
                            // Newline and tab become the characters they mean, so the tokenizer
                            // sees blanks and the end of a "--" comment. Any other escaped
                            // character stands for itself, which is right for quotes and
                            // backslashes.
                            part += e == u'n' ? QChar(u'\n') : e == u't' ? QChar(u'\t') : e;
                        }
                        j += 2;
                    } else {
                        part += src.at(j);
                        ++j;
                    }
                }
                lit.text.appendOnLine(part, line);
                i = j + 1;
            }
            // A user-defined literal's suffix (u"..."_s) belongs to the literal.
            if (i < n && src.at(i) == u'_') {
                while (i < n && isWordChar(src.at(i)))
                    ++i;
            }
        } else if (c == u'\'' && !(i > 0 && src.at(i - 1).isDigit())) {
            // A character literal (a quote after a digit separates digits: 1'000).
            int j = i + 1;
            // An escape is skipped as a pair, so the quote in '\'' doesn't end the literal early.
            // Without this branch, '"' would open a string and throw off everything after it.
            while (j < n && src.at(j) != u'\'')
                j += src.at(j) == u'\\' ? 2 : 1;
            i = j + 1;
            significant(u'x');
        } else if (c.isLetter() || c == u'_') {
            int j = i + 1;
            while (j < n && isWordChar(src.at(j)))
                ++j;
            const QString ident = src.mid(i, j - i);
            i = j;
            // Only an identifier directly before the quote is a prefix. It leaves `joining` alone,
            // so u"a" u"b" is one text like "a" "b".
            const bool prefix = i < n && (src.at(i) == u'"' || src.at(i) == u'\'')
                && (ident == QLatin1String("u8") || ident == QLatin1String("u")
                    || ident == QLatin1String("U") || ident == QLatin1String("L")
                    || ident.endsWith(u'R'));
            if (prefix) {
                lastIdent = ident; // read by the literal that follows
                continue;
            }
            joining = false;
            beforeIdent = lastIdent;
            lastIdent = ident;
            // Wrapper names leave no trace, otherwise two items each in QStringLiteral would not
            // count as neighbours in a list.
            if (!isWrapper(ident))
                between += u'x';
        } else if (c == u'(' || c == u'[') {
            // A subscript is a look-up by its argument: values[QStringLiteral("@NEWNO")].
            stack.append(Frame {lastIdent, beforeIdent, ++callIds});
            significant(c == u'(' ? c : QChar(u'x'));
            ++i;
        } else if (c == u')' || c == u']') {
            // Guards against a closing bracket without an opening one, which can appear when both
            // branches of an #if are read.
            if (!stack.isEmpty())
                stack.removeLast();
            significant(c == u')' ? c : QChar(u'x'));
            ++i;
        } else {
            // Braces come here too and open no frame: the items of {"a", "b"} belong to the call
            // around the braces, or to none, and can still follow one another.
            significant(c);
            ++i;
        }
    }
    return out;
}

} // namespace

QVector<SqlText> sqlOfCpp(const QString &file, const QString &source, const Schema &schema)
{
    // Must stay unchanged to the end of the function, because builderArgs keeps pointers to its
    // elements.
    const QVector<Literal> literals = cppLiterals(file, source);
    QVector<SqlText> out;
    // Builder arguments by call, in order: the first that names a table goes after FROM, the
    // others into the select list, so the checker sees the table that the builder writes them
    // into (the others may name tables too: writeAttributes(c, "CusAttrGroup", "CusAttrCode")).
    QVector<int> builderCalls;
    // The hash has no order of its own; builderCalls keeps the calls in source order, so that the
    // result doesn't vary.
    QHash<int, QVector<const Literal *>> builderArgs;
    // A list of SQL fragments may hold an item of one name: {"select id,", "email", "from x"}.
    QVector<bool> sql(literals.size());
    for (int k = 0; k < literals.size(); ++k)
        sql[k] = looksLikeSql(literals.at(k).text.text, schema);
    // Repeats until nothing changes, as being SQL spreads from neighbour to neighbour. Forward it
    // runs through a list in one round, backward it gains one item a round. Each further round
    // needs at least one new item, so it ends.
    for (bool changed = true; changed;) {
        changed = false;
        for (int k = 0; k < literals.size(); ++k) {
            const QString &t = literals.at(k).text.text;
            if (sql.at(k) || !isName(t) || schema.spellings(t.trimmed()).isEmpty())
                continue;
            // `follows` implies a literal before it, so k - 1 is in range whenever it is read.
            if ((literals.at(k).follows && sql.at(k - 1))
                || (k + 1 < literals.size() && literals.at(k + 1).follows && sql.at(k + 1))) {
                sql[k] = true;
                changed = true;
            }
        }
    }
    for (int k = 0; k < literals.size(); ++k) {
        const Literal &lit = literals.at(k);
        const QString trimmed = lit.text.text.trimmed();
        if (sql.at(k)) {
            out.append(lit.text);
        } else if (lit.callId
                   && (sqlBuilders().contains(lit.callee) || sqlBuilders().contains(lit.calleeType))
                   && (isName(lit.text.text) || lit.callee == QLatin1String("setFilter"))) {
            // The test must come before the subscript on the next step, which creates the entry.
            // Otherwise the call would never get into builderCalls.
            if (!builderArgs.contains(lit.callId))
                builderCalls.append(lit.callId);
            builderArgs[lit.callId].append(&lit);
        } else if (trimmed.startsWith(u'@') && trimmed.size() > 1
                   && std::all_of(trimmed.begin() + 1, trimmed.end(), isWordChar)
                   && (!lit.callId || storedProcMethods().contains(lit.callee))) {
            // A procedure's parameter as platform::db::StoredProc takes it, or a constant or list
            // of them outside any call (data/MenuCaptionFields.h). A look-up elsewhere (the
            // SQLite implementations read their arguments by upper-cased name) is no SQL.
            out.append(lit.text);
        } else if (lit.callId && schema.procedure(trimmed)) {
            // A procedure's name handed to a call (StoredProc's constructor, registerProcedure);
            // a list of names that code compares upper-cased is no SQL.
            out.append(lit.text);
        }
    }
    for (int id : std::as_const(builderCalls)) {
        SqlText text;
        text.file = file;
        const QVector<const Literal *> &args = builderArgs.value(id);
        // There is at least one argument, since a call is listed only when its first one is
        // stored. The words put in below take that argument's line; each argument keeps its own.
        const int line = args.first()->text.lineAt(0);
        const Literal *table = nullptr;
        bool first = true;
        text.appendOnLine(QStringLiteral("SELECT "), line);
        for (const Literal *arg : args) {
            // setLookupTable("Customer", "Code") becomes "SELECT Code FROM Customer", so Code is
            // checked against Customer's columns first. Only the first table name moves; further
            // ones stay in the select list.
            if (!table && schema.table(arg->text.text.trimmed())) {
                table = arg;
                continue;
            }
            if (!first)
                text.appendOnLine(QStringLiteral(", "), line);
            first = false;
            // Text and line list are extended together, which keeps one line for each character.
            text.text += arg->text.text;
            text.lines += arg->text.lines;
        }
        // If the table was the only argument, the select list gets a constant: "SELECT 1 FROM
        // Customer".
        if (first)
            text.appendOnLine(QStringLiteral("1"), line);
        // Without a table the text is a bare select list, and the checker falls back on the tables
        // that the rest of the file names.
        if (table) {
            text.appendOnLine(QStringLiteral(" FROM "), line);
            text.text += table->text.text;
            text.lines += table->text.lines;
        }
        out.append(text);
    }
    return out;
}

QVector<SqlText> sqlOfTemplate(const QString &file, const QString &source)
{
    QVector<SqlText> out;
    int from = 0;
    while (true) {
        const int open = int(source.indexOf(QLatin1String("<sql>"), from));
        if (open < 0)
            break;
        const int start = open + 5;
        int end = int(source.indexOf(QLatin1String("</sql>"), start));
        // An element without its end tag runs to the end of the source.
        if (end < 0)
            end = int(source.size());
        const int line = int(source.left(start).count(u'\n')) + 1;
        QString sql = source.mid(start, end - start);
        // The ampersand has to be last: "&amp;lt;" must become "&lt;", and replacing it first
        // would turn that into "<" in the same chain. No entity holds a newline, so the line
        // numbers stay right.
        sql.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        SqlText text;
        text.file = file;
        text.append(sql, line);
        out.append(text);
        from = end;
    }
    return out;
}

// Cuts a script into batches at lines that hold only "/". Each batch becomes a text of its own, so
// the tables and aliases of one are not taken for those of another, except through the file
// context.
QVector<SqlText> sqlOfScript(const QString &file, const QString &source)
{
    QVector<SqlText> out;
    SqlText current;
    current.file = file;
    int line = 1;
    for (const QString &l : source.split(u'\n')) {
        if (l.trimmed() == QLatin1String("/")) {
            if (!current.text.trimmed().isEmpty())
                out.append(current);
            current = SqlText();
            current.file = file;
        } else {
            // split() drops the newline; putting it back ends a "--" comment at its line and keeps
            // words of adjacent lines apart.
            current.append(l + u'\n', line);
        }
        ++line;
    }
    // The last batch needs no "/" after it. Batches of nothing but blanks are left out here as
    // well as above.
    if (!current.text.trimmed().isEmpty())
        out.append(current);
    return out;
}

// Expects the texts of one file, as their tables, procedures and aliases serve as context for each
// other. It works in two passes because a fragment may come before the statement that explains it.
QVector<Finding> check(const Schema &schema, const QVector<SqlText> &texts)
{
    QVector<Unit> units;
    FileContext file;
    for (const SqlText &text : texts) {
        Unit u;
        // Points to the caller's element, not to a copy; the loop variable is a reference for that
        // reason.
        u.text = &text;
        // Has to precede the Analyser, which only reads the tokens and records their indexes.
        u.tokens = tokenize(text.text);
        Analyser(schema, u).run();
        file.tables.unite(u.tables);
        file.procedures.unite(u.procedures);
        // The same alias in several statements ends up with the tables of all of them, so a column
        // passes if it is spelled as in any of these.
        for (auto it = u.aliases.constBegin(); it != u.aliases.constEnd(); ++it)
            file.aliases[it.key()].unite(it.value());
        // The unit holds pointers only to the text and the schema, not into itself, so it can be
        // moved after its Analyser is gone.
        units.append(std::move(u));
    }
    QVector<Finding> out;
    for (const Unit &u : std::as_const(units))
        Checker(schema, u, file, out).run();
    return out;
}

} // namespace sqlspelling
