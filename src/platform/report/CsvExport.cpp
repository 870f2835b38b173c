/*
 * Writes a prepared report as CSV, either at once from a finished table or page by page through a
 * stream. Both ways build lines with the same helpers and write to a QSaveFile, so the target file
 * changes only on commit. In the stream, the table builder hands back rows through a callback, and
 * it has to be finished before the commit because it can still be holding rows.
 */
#include "Export.h"
#include "TableExport.h"

#include "platform/core/Error.h"

#include <QSaveFile>

namespace platform::report {

namespace {

QString csvField(const QString &text)
{
    // Only text holding a comma, quote or line break is quoted, with inner quotes doubled: a"b
    // becomes "a""b".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')
        && !text.contains(u'\r'))
        return text;
    QString q = text;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

QByteArray csvLine(const ExportRow &row)
{
    // Unused cells after the last used one are dropped, while those before it stay as empty fields
    // to keep the columns aligned.
    int last = int(row.size()) - 1;
    while (last >= 0 && !row[last].used)
        --last;
    QStringList fields;
    for (int c = 0; c <= last; ++c)
        fields.append(csvField(row[c].text));
    return fields.join(u',').toUtf8() + "\r\n";
}

const QByteArray byteOrderMark("\xEF\xBB\xBF"); // Excel reads UTF-8 Thai only with the mark

[[noreturn]] void cannotWrite(const QString &path, const QSaveFile &file)
{
    throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

// Rows go to the file as the table builder lets them go.
class CsvStream final : public ExportStream
{
public:
    CsvStream(const QString &path, const Template &t)
        : m_path(path)
        , m_file(path)
        , m_columns(ExportColumns::of(t))
    {
        start();
    }
    void page(PreparedPage &&page, const PreparedReport &) override { m_builder->addPage(page); }
    void restart() override
    {
        // After cancelWriting(), commit() discards the temporary file and closes it, which lets
        // start() open the same QSaveFile again with a new mark and builder.
        m_file.cancelWriting();
        m_file.commit();
        start();
    }
    void finish() override
    {
        m_builder->finish();
        if (!m_file.commit())
            cannotWrite(m_path, m_file);
    }

private:
    void start()
    {
        if (!m_file.open(QIODevice::WriteOnly))
            cannotWrite(m_path, m_file);
        write(byteOrderMark);
        m_builder = std::make_unique<ExportTableBuilder>(
            m_columns, [this](ExportRow &&row) { write(csvLine(row)); });
    }
    void write(const QByteArray &bytes)
    {
        if (m_file.write(bytes) != bytes.size())
            cannotWrite(m_path, m_file);
    }

    QString m_path;
    QSaveFile m_file;
    ExportColumns m_columns;
    std::unique_ptr<ExportTableBuilder> m_builder;
};

} // namespace

void exportCsv(const PreparedReport &report, const QString &path)
{
    const ExportTable table = ExportTable::from(report);
    QByteArray out = byteOrderMark;
    for (const ExportRow &row : table.rows)
        out += csvLine(row);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        cannotWrite(path, file);
}

std::unique_ptr<ExportStream> openCsvStream(const QString &path, const Template &t)
{
    return std::make_unique<CsvStream>(path, t);
}

} // namespace platform::report
