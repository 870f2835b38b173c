#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVector>

// The spelling of the identifiers in the SQL the program sends. SQL Server compares names under
// the database's collation: with a case-sensitive or binary one (Thai_CS_AS, Thai_BIN2) "Ivhd" is
// not the table IvHd. SQLite ignores the case of names, and PostgreSQL folds unquoted names to
// lower case, so neither backend shows such a fault. This checker reads the schema's spelling from
// the SQL Server scripts and reports every word of an SQL text that equals a schema identifier
// case-insensitively but is spelt otherwise.
namespace sqlspelling {

// One SQL text as the program holds it, with the line of the file each character comes from (a
// C++ text may be joined from literals on several lines).
struct SqlText
{
    QString file; // relative to the source tree
    QString text;
    QVector<int> lines;

    // Appends `part`, whose first character is on `line`; a line break in it counts a line.
    void append(const QString &part, int line);
    // Appends `part` with every character on `line` (a piece of C++ literal with escapes decoded).
    void appendOnLine(const QString &part, int line);
    int lineAt(int pos) const;
};

struct Finding
{
    QString file;
    int line = 0;
    QString word; // as written, "@" included for a parameter
    QStringList spellings; // what the schema spells in that place
    QString toString() const;
};

class Schema
{
public:
    struct Table
    {
        QString name;
        QHash<QString, QString> columns; // lower case -> spelling
    };
    struct Procedure
    {
        QString name;
        QHash<QString, QString> params; // lower case without "@" -> spelling without "@"
    };

    // Reads CREATE TABLE, CREATE [OR ALTER] VIEW, ALTER TABLE ... ADD and CREATE [OR ALTER]
    // PROCEDURE of a T-SQL script.
    void readScript(const QString &sql);
    // Columns that the program's own SQL adds (ALTER TABLE t ADD c ...) to a table of the schema.
    void readProgramAdditions(const SqlText &text);
    // The engines' catalogue objects that SQL text may name, as each engine spells them.
    void addCatalogue();

    // Case-insensitive look-ups; catalogue tables by their dotted name ("sys.indexes") too.
    const Table *table(const QString &name) const;
    const Procedure *procedure(const QString &name) const;
    // Whether a table or view of the schema (not of the catalogue) has a column of that name.
    bool isColumn(const QString &name) const;
    // A schema qualifier the engines define (sys, dbo, information_schema), as they spell it.
    QString schemaName(const QString &name) const;
    // Every spelling of `word` as a table, view, column or procedure anywhere in the schema.
    QStringList spellings(const QString &word) const;
    // Every spelling of the procedure parameter `name` (without "@") in any procedure.
    QStringList paramSpellings(const QString &name) const;

private:
    Table &tableEntry(const QString &name);
    void index(const QString &spelling);

    QHash<QString, Table> m_tables; // lower case name -> table
    QHash<QString, Procedure> m_procedures; // lower case name -> procedure
    QHash<QString, QSet<QString>> m_words; // lower case -> spellings (tables, columns, procedures)
    QHash<QString, QSet<QString>> m_params; // lower case -> spellings
    QSet<QString> m_columns; // lower case names of the schema's columns
};

// The SQL of one C++ source file. A string literal (adjacent literals joined) is SQL when
//  - it reads as SQL (looksLikeSql): a clause word followed by what SQL puts there (a table of
//    the schema after FROM, JOIN, INTO, UPDATE; a column, "*", a number or a function after
//    SELECT; a comparison after WHERE, AND, OR, ON, SET), or, without a clause word, a column
//    qualified by an alias in a text at least half of names, a list of columns, or a condition
//    on a column. Prose stays prose though it holds column names: "Delivery Totals and Efficiency",
//    "Select All DVDNo", "From Code" (captions), "The transaction on %1 was rolled back";
//  - it is an item of one name in a list of SQL fragments ({"select id,", "email", "from x"});
//  - it is an argument of one of the program's SQL builders, functions that put a table or
//    column name handed to them into SQL text (KIdLookup::setLookupTable, the demo's RowWriter,
//    ..., listed in the source);
//  - it is exactly a procedure parameter ("@DocYear") handed to platform::db::StoredProc or
//    outside any call (a constant), or a procedure's name handed to a call.
// Other literals are not SQL even when they equal a column name: field names read from a result
// (value("PhoneNO"), a grid column), upper-cased names compared in code ("CODE"), code-list values
// ("PTYPE"), messages and captions. A name only spliced in from a variable (.arg(table)) is
// checked where its literal is, if that is one of the above.
QVector<SqlText> sqlOfCpp(const QString &file, const QString &source, const Schema &schema);
// The <sql> elements of a report template.
QVector<SqlText> sqlOfTemplate(const QString &file, const QString &source);
// The statements of a script whose statements are separated by lines holding only "/".
QVector<SqlText> sqlOfScript(const QString &file, const QString &source);
// Whether a literal of C++ reads as SQL text rather than as prose (a message, a caption).
bool looksLikeSql(const QString &text, const Schema &schema);

// Checks the SQL texts of one file. A word is resolved in the statement it is in: a column
// qualified by an alias or a table must be spelt as that table spells it; an unqualified word as
// the tables the statement names spell it; a fragment that names none of them as the tables that
// the file's other SQL names (its aliases too); and only a word that none of them knows as any
// table of the schema spells it. A name after AS is the statement's own name for a result
// column: any spelling the schema gives that name will do. Where the resolution ends with two
// spellings (a fragment naming both IvHd and BillHd, "DelFlag" and "Delflag"), either passes.
QVector<Finding> check(const Schema &schema, const QVector<SqlText> &texts);

} // namespace sqlspelling
