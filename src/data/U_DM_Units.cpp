/*
 * Puts a quantity into words in a product's unit. TDM's two methods lend their queries to the free
 * functions in namespace data, which read the unit through readUnit and pass plain values on to
 * the text functions. A whole quantity also needs the configuration row, for its decimals and the
 * marks left and right; a part does without it. The unit query is closed again in each call, while
 * the configuration query stays open for the next one.
 */
#include "U_DM.h"

#include "ReportFunctions.h"
#include "data/ConfigFields.h"

#include "util/UnitsText.h"

namespace {

struct UnitQuery
{
    // Stays empty when no row matches the unit id; the text functions then get this absence, not a
    // unit with blank names.
    std::optional<UnitFraction> unit;
    UnitsSettings settings;
};

UnitQuery readUnit(platform::db::Query &unit, platform::db::Query *config, int unitId);

} // namespace

QString TDM::unitFractionSql()
{
    // The given unit with its product's small unit; the first small unit when a product has
    // several flagged.
    return QStringLiteral(
        "SELECT U.UnitName AS LUnit, U.Fraction AS Fraction, M.UnitName AS SUnit,\n"
        "  U.Product AS IdProd\n"
        "FROM ProductUnits U\n"
        "INNER JOIN ProductUnits M ON M.Product = U.Product AND M.SmallUnitFlag = 'Y'\n"
        "WHERE U.Id = :GetUnit\n"
        "ORDER BY M.Id");
}

namespace {

UnitQuery readUnit(platform::db::Query &unit, platform::db::Query *config, int unitId)
{
    UnitQuery r;
    // Closed before the parameter changes, so that open() runs the query for this unit and not for
    // an earlier one.
    unit.close();
    unit.setParam(QStringLiteral("GetUnit"), unitId);
    unit.open();
    if (!unit.isEmpty()) {
        // A null Fraction becomes 0.0.
        r.unit = UnitFraction {unit.asString(QStringLiteral("LUnit")),
                               unit.isNull(QStringLiteral("Fraction"))
                                   ? 0.0
                                   : unit.asFloat(QStringLiteral("Fraction")),
                               unit.asString(QStringLiteral("SUnit"))};
    }
    unit.close();
    if (config) {
        if (!config->isActive())
            config->open();
        if (!config->isEmpty()) {
            r.settings.OnhandDecimal = config->value(data::config::OnhandDecimal);
            r.settings.UnitLeft = config->asString(data::config::UnitLeft);
            r.settings.UnitRight = config->asString(data::config::UnitRight);
        }
    }
    return r;
}

} // namespace

QString TDM::QtyInUnits(int unitId, double quantity)
{
    return data::qtyInUnits(QUnitFraction, QConfig, unitId, quantity);
}

QString TDM::QtyPartInUnits(int unitId, int part, double quantity)
{
    return data::qtyPartInUnits(QUnitFraction, unitId, part, quantity);
}

namespace data {

QString qtyInUnits(platform::db::Query &unitQuery, platform::db::Query &configQuery, int unitId,
                   double quantity)
{
    const UnitQuery r = readUnit(unitQuery, &configQuery, unitId);
    return QtyInUnitsText(r.unit, r.settings, quantity);
}

QString qtyPartInUnits(platform::db::Query &unitQuery, int unitId, int part, double quantity)
{
    const UnitQuery r = readUnit(unitQuery, nullptr, unitId);
    return QtyPartInUnitsText(r.unit, part, quantity);
}

} // namespace data
