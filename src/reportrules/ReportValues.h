#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

// The values the report forms hand to their templates, without widgets.

namespace stdreport {

// A value handed to a report template. Text travels as a string literal of the report
// expression language, a date as a date-time value, a flag as a Boolean.
struct ReportVariable
{
    enum class Kind { Text, DateTime, Boolean };

    QString name;
    Kind kind = Kind::Text;
    QString text; // Kind::Text: the text itself (not yet quoted)
    QDateTime dateTime; // Kind::DateTime
    bool flag = false; // Kind::Boolean

    static ReportVariable textValue(const QString &name, const QString &text);
    // The date at midnight: only the date part is meaningful to a template.
    static ReportVariable dateValue(const QString &name, const QDate &date);
    static ReportVariable booleanValue(const QString &name, bool flag);

    // Kind::Text only: the literal as the template receives it (see textLiteral()).
    QString literal() const;
    bool operator==(const ReportVariable &other) const;
};
using ReportVariables = QVector<ReportVariable>;

// `text` as a string literal of the report expression language: enclosed in single quotes,
// every single quote inside doubled; the empty text gives two single quotes.
QString textLiteral(const QString &text);

// The report's title: the trimmed menu caption, or the trimmed report title when the caption
// is blank. The window title follows the same rule.
QString reportTitleText(const QString &menuCaption, const QString &reportTitle);

// RPTITLE, CONDITION and PNTDATESET, in the order the base sets them.
ReportVariables standardVariables(const QString &menuCaption, const QString &reportTitle,
                                  const QString &conditionText, bool printDateSet);

} // namespace stdreport
