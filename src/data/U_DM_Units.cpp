#include "U_DM.h"

#include "util/UnitsText.h"

namespace {

struct UnitQuery
{
    std::optional<UnitFraction> unit;
    UnitsSettings settings;
};

UnitQuery readUnit(TDM &dm, int unitId, bool withSettings);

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

UnitQuery readUnit(TDM &dm, int unitId, bool withSettings)
{
    UnitQuery r;
    dm.QUnitFraction.close();
    dm.QUnitFraction.setParam(QStringLiteral("GetUnit"), unitId);
    dm.QUnitFraction.open();
    if (!dm.QUnitFraction.isEmpty()) {
        r.unit = UnitFraction {dm.QUnitFraction.asString(QStringLiteral("LUnit")),
                               dm.QUnitFraction.isNull(QStringLiteral("Fraction"))
                                   ? 0.0
                                   : dm.QUnitFraction.asFloat(QStringLiteral("Fraction")),
                               dm.QUnitFraction.asString(QStringLiteral("SUnit"))};
    }
    dm.QUnitFraction.close();
    if (withSettings) {
        if (!dm.QConfig.isActive())
            dm.QConfig.open();
        if (!dm.QConfig.isEmpty()) {
            r.settings.OnhandDecimal = dm.QConfig.value(QStringLiteral("OnhandDecimal"));
            r.settings.UnitLeft = dm.QConfig.asString(QStringLiteral("UnitLeft"));
            r.settings.UnitRight = dm.QConfig.asString(QStringLiteral("UnitRight"));
        }
    }
    return r;
}

} // namespace

QString TDM::QtyInUnits(int unitId, double quantity)
{
    const UnitQuery r = readUnit(*this, unitId, true);
    return QtyInUnitsText(r.unit, r.settings, quantity);
}

QString TDM::QtyPartInUnits(int unitId, int part, double quantity)
{
    const UnitQuery r = readUnit(*this, unitId, false);
    return QtyPartInUnitsText(r.unit, part, quantity);
}
