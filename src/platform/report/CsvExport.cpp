#include "Export.h"
#include "TableExport.h"

#include "platform/core/Error.h"

#include <QSaveFile>

namespace platform::report {

namespace {

QString csvField(const QString &text)
{
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n')
        && !text.contains(u'\r'))
        return text;
    QString q = text;
    q.replace(u'"', QStringLiteral("\"\""));
    return u'"' + q + u'"';
}

} // namespace

void exportCsv(const PreparedReport &report, const QString &path)
{
    const ExportTable table = ExportTable::from(report);
    QByteArray out("\xEF\xBB\xBF"); // Excel reads UTF-8 Thai only with the mark
    for (const QVector<ExportTable::Cell> &row : table.rows) {
        int last = int(row.size()) - 1;
        while (last >= 0 && !row[last].item)
            --last;
        QStringList fields;
        for (int c = 0; c <= last; ++c)
            fields.append(csvField(row[c].text));
        out += fields.join(u',').toUtf8();
        out += "\r\n";
    }
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(out) != out.size() || !file.commit())
        throw Error(QStringLiteral("Cannot write \"%1\": %2").arg(path, file.errorString()));
}

} // namespace platform::report
