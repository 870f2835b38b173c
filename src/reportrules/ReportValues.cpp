/*
 * Builds the named, typed values that a report run hands to its template, among them the three
 * standard ones. Each factory sets the kind together with the one value field that belongs to it,
 * and comparison relies on that pairing. Text is stored raw and gets its quotes only when
 * literal() is called.
 */
#include "ReportValues.h"

namespace stdreport {

ReportVariable ReportVariable::textValue(const QString &name, const QString &text)
{
    ReportVariable v;
    v.name = name;
    v.kind = Kind::Text;
    v.text = text;
    return v;
}

ReportVariable ReportVariable::dateValue(const QString &name, const QDate &date)
{
    ReportVariable v;
    v.name = name;
    v.kind = Kind::DateTime;
    v.dateTime = QDateTime(date, QTime(0, 0));
    return v;
}

ReportVariable ReportVariable::booleanValue(const QString &name, bool flag)
{
    ReportVariable v;
    v.name = name;
    v.kind = Kind::Boolean;
    v.flag = flag;
    return v;
}

QString ReportVariable::literal() const
{
    return textLiteral(text);
}

bool ReportVariable::operator==(const ReportVariable &o) const
{
    if (name != o.name || kind != o.kind)
        return false;
    // Only the field that belongs to the shared kind counts; leftovers in the other two don't make
    // values differ.
    switch (kind) {
    case Kind::Text:
        return text == o.text;
    case Kind::DateTime:
        return dateTime == o.dateTime;
    case Kind::Boolean:
        return flag == o.flag;
    }
    return false;
}

QString textLiteral(const QString &text)
{
    QString quoted = text;
    // Doubling has to come before the outer quotes are added, or those would be doubled too:
    // O'Neil becomes 'O''Neil'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QString reportTitleText(const QString &menuCaption, const QString &reportTitle)
{
    const QString caption = menuCaption.trimmed();
    return caption.isEmpty() ? reportTitle.trimmed() : caption;
}

ReportVariables standardVariables(const QString &menuCaption, const QString &reportTitle,
                                  const QString &conditionText, bool printDateSet)
{
    // Only outer blanks of the condition are dropped, such as the two that startWithDates() puts
    // in front.
    return {ReportVariable::textValue(QStringLiteral("RPTITLE"),
                                      reportTitleText(menuCaption, reportTitle)),
            ReportVariable::textValue(QStringLiteral("CONDITION"), conditionText.trimmed()),
            ReportVariable::booleanValue(QStringLiteral("PNTDATESET"), printDateSet)};
}

} // namespace stdreport
