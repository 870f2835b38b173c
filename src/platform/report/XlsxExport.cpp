#include "Export.h"
#include "TableExport.h"

#include "platform/core/Error.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QUuid>

#include <xlsxwriter.h>

#include <cstdio>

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
    Formats(lxw_workbook *wb, const PreparedReport &r)
        : m_wb(wb)
        , m_report(r)
    {
    }

    lxw_format *of(const PreparedItem &it, const QString &numFormat, bool multiLine)
    {
        const FontSpec &f = m_report.fonts.at(it.font);
        const int align = (it.alignment & Qt::AlignRight) ? 1
            : (it.alignment & Qt::AlignHCenter)           ? 2
                                                          : 0;
        const QString key = QStringLiteral("%1|%2|%3|%4|%5")
                                .arg(f.bold)
                                .arg(f.italic)
                                .arg(align)
                                .arg(multiLine)
                                .arg(numFormat);
        if (lxw_format *fmt = m_formats.value(key))
            return fmt;
        lxw_format *fmt = workbook_add_format(m_wb);
        if (f.bold)
            format_set_bold(fmt);
        if (f.italic)
            format_set_italic(fmt);
        if (align == 1)
            format_set_align(fmt, LXW_ALIGN_RIGHT);
        else if (align == 2)
            format_set_align(fmt, LXW_ALIGN_CENTER);
        if (multiLine)
            format_set_text_wrap(fmt);
        if (!numFormat.isEmpty()) {
            m_keep.append(numFormat.toUtf8());
            format_set_num_format(fmt, m_keep.last().constData());
        }
        m_formats.insert(key, fmt);
        return fmt;
    }

private:
    lxw_workbook *m_wb;
    const PreparedReport &m_report;
    QHash<QString, lxw_format *> m_formats;
    QList<QByteArray> m_keep;
};

} // namespace

void exportXlsx(const PreparedReport &report, const QString &path)
{
    const ExportTable table = ExportTable::from(report);
    const QFileInfo target(path);
    // The workbook is written beside the target and takes its place only when complete.
    const QString temp = target.absoluteDir().filePath(
        QStringLiteral(".%1.%2.part")
            .arg(target.fileName(), QUuid::createUuid().toString(QUuid::Id128)));
    const QByteArray tempName = QFile::encodeName(temp);
    lxw_workbook *wb = workbook_new(tempName.constData());
    if (!wb)
        throw Error(QStringLiteral("Cannot write \"%1\"").arg(path));
    const QByteArray sheet = sheetName(report.title).toUtf8();
    lxw_worksheet *ws = workbook_add_worksheet(wb, sheet.constData());
    Formats formats(wb, report);
    for (int c = 0; c < table.columnLeft.size(); ++c)
        worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), qMax(2.0, table.columnWidth[c] / 1.9),
                             nullptr);
    for (int r = 0; r < table.rows.size(); ++r) {
        const QVector<ExportTable::Cell> &row = table.rows.at(r);
        for (int c = 0; c < row.size(); ++c) {
            const ExportTable::Cell &cell = row.at(c);
            if (!cell.item)
                continue;
            const PreparedItem &it = *cell.item;
            const bool single = cell.text == it.text; // not joined from parts
            if (single && it.value.isNumber()) {
                lxw_format *fmt = formats.of(it, it.format, false);
                worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), it.value.toNumber(), fmt);
            } else if (single && it.value.isDateTime() && it.value.toDateTime().isValid()) {
                const QDateTime dt = it.value.toDateTime();
                lxw_datetime d {dt.date().year(),   dt.date().month(),
                                dt.date().day(),    dt.time().hour(),
                                dt.time().minute(), dt.time().second() + dt.time().msec() / 1000.0};
                lxw_format *fmt = formats.of(it, excelDateFormat(it.format), false);
                worksheet_write_datetime(ws, lxw_row_t(r), lxw_col_t(c), &d, fmt);
            } else {
                const QByteArray utf8 = cell.text.toUtf8();
                lxw_format *fmt = formats.of(it, {}, cell.text.contains(u'\n'));
                worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), utf8.constData(), fmt);
            }
        }
    }
    const lxw_error err = workbook_close(wb);
    if (err != LXW_NO_ERROR) {
        QFile::remove(temp);
        throw Error(QStringLiteral("Cannot write \"%1\": %2")
                        .arg(path, QString::fromUtf8(lxw_strerror(err))));
    }
    if (std::rename(tempName.constData(), QFile::encodeName(path).constData()) != 0) {
        QFile::remove(path);
        if (!QFile::rename(temp, path)) {
            QFile::remove(temp);
            throw Error(QStringLiteral("Cannot write \"%1\"").arg(path));
        }
    }
}

} // namespace platform::report
