#include "Export.h"
#include "TableExport.h"
#include "WritingThread.h"
#include "XlsxLibrary.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <cstdio>
#include <memory>
#include <utility>

namespace platform::report {

namespace {

// Our number pictures read the same in Excel; date pictures need minutes as "mm".
QString excelDateFormat(const QString &picture)
{
    if (picture.isEmpty())
        return QStringLiteral("dd/mm/yyyy");
    QString out = picture;
    out.replace(QLatin1String("nn"), QLatin1String("mm"));
    return out;
}

QString sheetName(const QString &title)
{
    QString name = title;
    for (const QChar c : QStringLiteral("[]:*?/\\"))
        name.remove(c);
    name = name.trimmed().left(31);
    return name.isEmpty() ? QStringLiteral("Report") : name;
}

class Formats
{
public:
    explicit Formats(lxw_workbook *wb)
        : m_wb(wb)
    {
    }

    lxw_format *of(const FontSpec &f, const PreparedItem &it, const QString &numFormat,
                   bool multiLine)
    {
        const int align = (it.alignment & Qt::AlignRight) ? 1
            : (it.alignment & Qt::AlignHCenter)           ? 2
                                                          : 0;
        // A cell of no style of its own takes the workbook's default format. (A format without
        // properties would come to the same, but the library looks such a duplicate up anew in
        // its table of formats for every cell it writes.)
        if (!f.bold && !f.italic && align == 0 && !multiLine && numFormat.isEmpty())
            return nullptr;
        // Asked for every cell: the key is built without formatting text.
        const Key key {int(f.bold) | int(f.italic) << 1 | align << 2 | int(multiLine) << 4,
                       numFormat};
        if (lxw_format *fmt = m_formats.value(key))
            return fmt;
        lxw_format *fmt = m_x.workbook_add_format(m_wb);
        if (f.bold)
            m_x.format_set_bold(fmt);
        if (f.italic)
            m_x.format_set_italic(fmt);
        if (align == 1)
            m_x.format_set_align(fmt, LXW_ALIGN_RIGHT);
        else if (align == 2)
            m_x.format_set_align(fmt, LXW_ALIGN_CENTER);
        if (multiLine)
            m_x.format_set_text_wrap(fmt);
        if (!numFormat.isEmpty()) {
            m_keep.append(numFormat.toUtf8());
            m_x.format_set_num_format(fmt, m_keep.last().constData());
        }
        m_formats.insert(key, fmt);
        return fmt;
    }

private:
    using Key = std::pair<int, QString>; // style bits, number format
    const XlsxLibrary &m_x = xlsxLibrary();
    lxw_workbook *m_wb;
    QHash<Key, lxw_format *> m_formats;
    QList<QByteArray> m_keep;
};

// One worksheet laid out like the CSV export, written beside the target and moved to it only
// when complete. With `constantMemory` every row is written out as it comes (texts inline, not
// shared), so a long report holds no more than a row.
class XlsxWriter
{
public:
    XlsxWriter(const QString &path, const QString &title, const ExportColumns &columns,
               bool constantMemory)
        : m_path(path)
    {
        const QFileInfo target(path);
        m_temp = target.absoluteDir().filePath(
            QStringLiteral(".%1.%2.part")
                .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
        m_tempName = QFile::encodeName(m_temp);
        lxw_workbook_options options {};
        options.constant_memory = constantMemory ? LXW_TRUE : LXW_FALSE;
        m_wb = m_x.workbook_new_opt(m_tempName.constData(), &options);
        if (!m_wb)
            throw Error(QStringLiteral("Cannot write \"%1\"").arg(path));
        const QByteArray sheet = sheetName(title).toUtf8();
        m_ws = m_x.workbook_add_worksheet(m_wb, sheet.constData());
        m_formats = std::make_unique<Formats>(m_wb);
        for (int c = 0; c < columns.left.size(); ++c)
            m_x.worksheet_set_column(m_ws, lxw_col_t(c), lxw_col_t(c),
                                     qMax(2.0, columns.width[c] / 1.9), nullptr);
    }
    ~XlsxWriter()
    {
        if (m_wb) {
            m_x.workbook_close(m_wb);
            QFile::remove(m_temp);
        }
    }

    void write(const ExportRow &row, const QVector<FontSpec> &fonts)
    {
        const lxw_row_t r = m_row++;
        lxw_error err = LXW_NO_ERROR;
        for (int c = 0; c < row.size() && ok(err); ++c) {
            const ExportCell &cell = row.at(c);
            if (!cell.used)
                continue;
            const PreparedItem &it = cell.item;
            const FontSpec &font = fonts.at(it.font);
            const bool single = cell.text == it.text; // not joined from parts
            if (single && it.value.isNumber()) {
                lxw_format *fmt = m_formats->of(font, it, it.format, false);
                err = m_x.worksheet_write_number(m_ws, r, lxw_col_t(c), it.value.toNumber(), fmt);
            } else if (single && it.value.isDateTime() && it.value.toDateTime().isValid()) {
                const QDateTime dt = it.value.toDateTime();
                lxw_datetime d {dt.date().year(),   dt.date().month(),
                                dt.date().day(),    dt.time().hour(),
                                dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
                lxw_format *fmt = m_formats->of(font, it, excelDateFormat(it.format), false);
                err = m_x.worksheet_write_datetime(m_ws, r, lxw_col_t(c), &d, fmt);
            } else {
                const QByteArray utf8 = cell.text.toUtf8();
                lxw_format *fmt = m_formats->of(font, it, {}, cell.text.contains(u'\n'));
                err = m_x.worksheet_write_string(m_ws, r, lxw_col_t(c), utf8.constData(), fmt);
            }
        }
        // A cell the sheet cannot hold (a text beyond its length, a row beyond its last) is
        // not left out of a file that says nothing of it.
        if (!ok(err))
            throw Error(QStringLiteral("Cannot write \"%1\": %2")
                            .arg(m_path, QString::fromUtf8(m_x.lxw_strerror(err))));
    }

    void close()
    {
        const lxw_error err = m_x.workbook_close(m_wb);
        m_wb = nullptr;
        if (err != LXW_NO_ERROR) {
            QFile::remove(m_temp);
            throw Error(QStringLiteral("Cannot write \"%1\": %2")
                            .arg(m_path, QString::fromUtf8(m_x.lxw_strerror(err))));
        }
        if (std::rename(m_tempName.constData(), QFile::encodeName(m_path).constData()) != 0) {
            QFile::remove(m_path);
            if (!QFile::rename(m_temp, m_path)) {
                QFile::remove(m_temp);
                throw Error(QStringLiteral("Cannot write \"%1\"").arg(m_path));
            }
        }
    }

private:
    static bool ok(lxw_error err)
    {
        return err == LXW_NO_ERROR || err == LXW_ERROR_NULL_PARAMETER_IGNORED; // an empty text
    }

    const XlsxLibrary &m_x = xlsxLibrary();
    QString m_path;
    QString m_temp;
    QByteArray m_tempName;
    lxw_workbook *m_wb = nullptr;
    lxw_worksheet *m_ws = nullptr;
    std::unique_ptr<Formats> m_formats;
    lxw_row_t m_row = 0;
};

// The rows are made from the pages and written on a thread of the stream's, a few pages
// behind the report's thread, so that the table and libxlsxwriter's work on a page overlap the
// layout of the next ones. The workbook (its formats too) is used by one thread at a time: made
// on the caller's thread, handed to the writing thread when it starts, and back when it has
// stopped (restart(), finish()). A failure of the writing thread is thrown on the caller's
// thread by the next call.
class XlsxStream final : public ExportStream
{
public:
    XlsxStream(const QString &path, const Template &t)
        : m_path(path)
        , m_title(t.name)
        , m_columns(ExportColumns::of(t))
    {
        start();
    }
    ~XlsxStream() override { m_thread.stop(true); }

    void page(PreparedPage &&page, const PreparedReport &report) override
    {
        m_thread.throwFailure();
        // The fonts as they were at the page: the run's report is gone when finish() comes.
        m_thread.hand({std::move(page), report.fonts});
        m_thread.throwFailure();
    }
    void restart() override
    {
        m_thread.stop(true);
        m_thread.throwFailure();
        m_writer.reset();
        start();
    }
    void finish() override
    {
        m_thread.stop(false);
        m_thread.throwFailure();
        m_builder->finish();
        m_writer->close();
    }

private:
    struct Job
    {
        PreparedPage page;
        QVector<FontSpec> fonts;
    };
    static constexpr std::size_t maxWaiting = 4; // pages handed over and not yet written

    void start()
    {
        m_writer = std::make_unique<XlsxWriter>(m_path, m_title, m_columns, true);
        m_builder = std::make_unique<ExportTableBuilder>(
            m_columns, [this](ExportRow &&row) { m_writer->write(row, m_fonts); });
    }

    // On the writing thread.
    void write(Job &job)
    {
        m_fonts = std::move(job.fonts);
        m_builder->addPage(job.page);
    }

    QString m_path;
    QString m_title;
    ExportColumns m_columns;
    QVector<FontSpec> m_fonts;
    std::unique_ptr<XlsxWriter> m_writer;
    std::unique_ptr<ExportTableBuilder> m_builder;
    WritingThread<Job> m_thread {maxWaiting, [this](Job &job) { write(job); }};
};

} // namespace

void exportXlsx(const PreparedReport &report, const QString &path)
{
    const ExportTable table = ExportTable::from(report);
    XlsxWriter writer(path, report.title, table.columns, false);
    for (const ExportRow &row : table.rows)
        writer.write(row, report.fonts);
    writer.close();
}

std::unique_ptr<ExportStream> openXlsxStream(const QString &path, const Template &t)
{
    return std::make_unique<XlsxStream>(path, t);
}

} // namespace platform::report
