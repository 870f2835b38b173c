/*
 * Answers the function calls of report templates and feeds their data sets from the business
 * connection. A call is matched by name, its arguments are converted to numbers, and the work goes
 * to the shared unit-text functions, the Thai amount text or the server-time procedure. The last
 * server time is kept between calls, so a ReportFunctions object carries state. Data sets pass
 * through the SQL provider, with parameter values adjusted on the way.
 */
#include "ReportFunctions.h"

#include "U_DM.h"

#include "platform/core/Error.h"
#include "util/U_Utility.h"

#include <cmath>

using platform::report::Value;

namespace data {

ReportFunctions::ReportFunctions(platform::db::Connection &business)
    : m_unit(business, TDM::unitFractionSql())
    , m_config(business, QStringLiteral("SELECT * FROM Config"))
    , m_serverTime(business, QStringLiteral("ServerTime"))
{
    m_serverTime.addParam(QStringLiteral("@ServerTime"), platform::db::StoredProc::Direction::Out,
                          platform::db::StoredProc::Type::DateTime);
}

std::optional<Value> ReportFunctions::call(const QString &name,
                                           const platform::report::FunctionArguments &arguments)
{
    const QString upper = name.toUpper();
    // A missing argument is an error naming the function (FunctionArguments::value).
    auto argument = [&](int index) { return arguments.value(index); };
    if (upper == QLatin1String("ONHANDQUANTITY")) {
        // Converted before the unit id, so when both arguments are bad the error is about the
        // quantity.
        const double quantity = argument(0).toNumber();
        return Value(qtyInUnits(integerArgument(argument(1)), quantity));
    }
    if (upper == QLatin1String("ONHANDQUANTITYLSUNIT")) {
        const double quantity = argument(0).toNumber();
        const int unit = integerArgument(argument(1));
        return Value(qtyPartInUnits(unit, integerArgument(argument(2)), quantity));
    }
    if (upper == QLatin1String("TELL_REAL_THAI")) {
        const double amount = argument(0).toNumber();
        return Value(BahtText(amount, integerArgument(argument(1))));
    }
    if (upper == QLatin1String("GETSERVERTIME"))
        return Value(serverTime());
    return std::nullopt;
}

QString ReportFunctions::qtyInUnits(int unitId, double quantity)
{
    // The data:: qualifier is required: inside the class the member of the same name hides the
    // free function.
    return data::qtyInUnits(m_unit, m_config, unitId, quantity);
}

QString ReportFunctions::qtyPartInUnits(int unitId, int part, double quantity)
{
    return data::qtyPartInUnits(m_unit, unitId, part, quantity);
}

QDateTime ReportFunctions::serverTime()
{
    // A template prints the time on every page, in both passes of a report: the server is asked
    // at most once in kServerTimeReuseMs, and the time read goes on by the local steady clock
    // in between (so it stays the server's time, to the drift of the clocks over that second).
    if (m_serverTimeRead.isValid() && m_serverTimeRead.elapsed() < kServerTimeReuseMs
        && m_lastServerTime.isValid())
        return m_lastServerTime.addMSecs(m_serverTimeRead.elapsed());
    m_serverTime.close();
    m_serverTime.execProc();
    m_lastServerTime = m_serverTime.param(QStringLiteral("@ServerTime")).toDateTime();
    // Started only after the reply has been stored, so a failed call leaves the earlier time and
    // its age untouched.
    m_serverTimeRead.start();
    return m_lastServerTime;
}

TemplateData::TemplateData(platform::db::Connection &business, const QString &openBound)
    : m_sql(business)
    , m_openBound(openBound)
{
}

void TemplateData::read(const platform::report::DataSetDef &dataSet,
                        const platform::report::ParameterValue &parameter,
                        platform::report::RowSink &sink)
{
    m_sql.read(dataSet, [this, &parameter](const QString &name) {
        const QVariant v = parameter(name);
        // Only a text equal to the bound becomes null, and that null keeps the text type; numbers,
        // dates and other texts pass unchanged.
        if (v.typeId() == QMetaType::QString && v.toString() == m_openBound)
            return QVariant(QMetaType(QMetaType::QString));
        return v;
    }, sink);
}

int integerArgument(const Value &v)
{
    const double d = v.toNumber();
    // These tests must come before the cast, since converting a double outside the range of int is
    // undefined. 2.5 fails because trunc gives 2, and infinity and NaN fail isfinite.
    if (!std::isfinite(d) || d != std::trunc(d) || std::fabs(d) > 2147483647.0)
        throw platform::Error(QStringLiteral("'%1' is not a valid integer value").arg(v.toText()));
    return int(d);
}

} // namespace data
