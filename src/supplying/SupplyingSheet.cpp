/*
 * Builds the delivery-loading report: loads its template, attaches the connection and the host
 * functions, sets its two variables, and hands the report to the caller without running it.
 */
#include "SupplyingSheet.h"

#include "reportrules/ReportValues.h"

#include "platform/report/Report.h"

namespace supplying {

QString sheetTemplateName()
{
    return QStringLiteral("RP_Supplying.frf");
}

std::shared_ptr<platform::report::Report> supplyingSheet(platform::db::Connection &business,
                                                         platform::report::HostFunctions *host,
                                                         const QString &folder, qint64 hdId,
                                                         const QString &dvdNo)
{
    auto report = std::make_shared<platform::report::Report>();
    report->loadFromFile(folder + sheetTemplateName());
    report->setConnection(business);
    report->setHostFunctions(host);
    report->setVariableValue(QStringLiteral("SupplyingHdId"), platform::report::Value(hdId));
    // The number is trimmed first and goes in as a text literal, while the id above is passed as a
    // typed value.
    report->setVariable(QStringLiteral("DVDNo"), stdreport::textLiteral(dvdNo.trimmed()));
    return report;
}

} // namespace supplying
