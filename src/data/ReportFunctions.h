#pragma once

#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/report/DataProvider.h"
#include "platform/report/Expression.h"

#include <QDateTime>
#include <QElapsedTimer>

namespace platform::db {
class Connection;
}

namespace data {

// The four functions every report template may call, on one business connection:
//   ONHANDQUANTITY(quantity, unit id)            the quantity in large and small units
//   ONHANDQUANTITYLSUNIT(quantity, unit id, part) one part of that text (1 large, 2 small)
//   TELL_REAL_THAI(amount, decimals)             the amount in Thai words of baht and satang
//   GETSERVERTIME                                the database server's date and time
// Names compare case-insensitively; other names are not answered (std::nullopt). Arguments are
// evaluated in the calling band; a unit id, part or decimals that is no whole number throws
// platform::Error, as does a database failure. The unit functions read the database at every
// call, the settings row (decimals and unit brackets) once. Used by the report forms and by the
// report command line alike; needs no widget.
class ReportFunctions final : public platform::report::HostFunctions
{
public:
    // `business` must outlive this object; it is opened by the caller (before the first call).
    explicit ReportFunctions(platform::db::Connection &business);

    std::optional<platform::report::Value>
    call(const QString &name, const platform::report::FunctionArguments &arguments) override;

    QString qtyInUnits(int unitId, double quantity);
    QString qtyPartInUnits(int unitId, int part, double quantity);
    // The business server's current time (the ServerTime procedure), read again at most once
    // a second.
    QDateTime serverTime();

private:
    static constexpr qint64 kServerTimeReuseMs = 1000;

    platform::db::Query m_unit;
    platform::db::Query m_config;
    platform::db::StoredProc m_serverTime;
    QDateTime m_lastServerTime;
    QElapsedTimer m_serverTimeRead;
};

// Data sets of the templates on the business connection. A parameter equal to `openBound` (the
// open-ended upper bound of a code range) is bound as null: no text sorts after every real code
// on the database engines in use (ten characters of code 255 sort before Thai letters in UTF-8
// and do not survive a conversion to the Thai code page), so templates test the end of a range
// as "(CAST(:EndX AS VARCHAR(30)) IS NULL OR Code <= :EndX)", which holds on every backend.
class TemplateData final : public platform::report::DataProvider
{
public:
    TemplateData(platform::db::Connection &business, const QString &openBound);
    void read(const platform::report::DataSetDef &dataSet,
              const platform::report::ParameterValue &parameter,
              platform::report::RowSink &sink) override;

private:
    platform::report::SqlDataProvider m_sql;
    QString m_openBound;
};

// The report-function argument `value` as an integer: a whole number within 32 bits, else
// platform::Error.
int integerArgument(const platform::report::Value &value);

// The unit texts of TDM and of ReportFunctions, on the unit query `unitQuery` (TDM's
// unitFractionSql()) and, for the whole text, the settings row `configQuery` (opened when it is
// not).
QString qtyInUnits(platform::db::Query &unitQuery, platform::db::Query &configQuery, int unitId,
                   double quantity);
QString qtyPartInUnits(platform::db::Query &unitQuery, int unitId, int part, double quantity);

} // namespace data
