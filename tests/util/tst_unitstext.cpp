/*
 * Tests how a quantity is turned into text in a large and a small unit: the number pattern for a
 * decimals setting, the whole text, and one part of it. Each check is a table of rows fed to a
 * single comparison, so a new case needs only a new row. A missing unit, or one with a fraction
 * below 1, gives an error text that still shows the number. The whole text takes its decimals and
 * the marks around unit names from the settings, while the part function takes no settings and
 * shows just the decimals present.
 */
#include "util/UnitsText.h"

#include <QtTest>

#include <limits>

using OptUnit = std::optional<UnitFraction>;
// Makes the optional usable as a table column, since QTest stores and fetches values by meta-type.
Q_DECLARE_METATYPE(OptUnit)
Q_DECLARE_METATYPE(UnitsSettings)

namespace {

// One BAG is 25 KG, so 60 splits into 2 BAG and 10 KG.
const OptUnit kBag = UnitFraction {"BAG", 25, "KG"};
// The unit is its own small unit, so there is nothing to split.
const OptUnit kKg = UnitFraction {"KG", 1, "KG"};
const OptUnit kNone;
const OptUnit kZeroFraction = UnitFraction {"BOX", 0, "KG"};
const OptUnit kNegativeFraction = UnitFraction {"BOX", -5, "KG"};
const OptUnit kHalfFraction = UnitFraction {"BOX", 0.5, "KG"};

UnitsSettings settings(const QVariant &decimals, const QString &left = {},
                       const QString &right = {})
{
    return UnitsSettings {decimals, left, right};
}

} // namespace

class TestUnitsText : public QObject
{
    Q_OBJECT

private slots:
    void quantityPatterns_data();
    void quantityPatterns();
    void whole_data();
    void whole();
    void part_data();
    void part();
};

void TestUnitsText::quantityPatterns_data()
{
    QTest::addColumn<QVariant>("decimals");
    QTest::addColumn<QString>("expected");
    // Null and zero share a pattern with up to six optional decimals and no required digit before
    // the point, which is why whole_data expects 0.5 as ".5 KG".
    QTest::newRow("null") << QVariant() << " #,###,###.###### ";
    QTest::newRow("zero") << QVariant(0) << " #,###,###.###### ";
    QTest::newRow("two") << QVariant(2) << " #,###,##0.00 ";
    // A negative count leaves the point with no places after it; whole_data expects 12 under this
    // setting as "12 KG", without the point.
    QTest::newRow("negative") << QVariant(-1) << " #,###,##0. ";
}

void TestUnitsText::quantityPatterns()
{
    QFETCH(QVariant, decimals);
    QFETCH(QString, expected);
    QCOMPARE(quantityPattern(decimals), expected);
}

void TestUnitsText::whole_data()
{
    QTest::addColumn<OptUnit>("unit");
    QTest::addColumn<UnitsSettings>("config");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("expected");

    const UnitsSettings two = settings(2);
    QTest::newRow("bags and kilograms") << kBag << two << 60.0 << "2 BAG 10.00 KG";
    QTest::newRow("whole bags only") << kBag << two << 50.0 << "2 BAG";
    QTest::newRow("kilograms only") << kBag << two << 10.0 << "10.00 KG";
    // Zero still produces a text, counted in the large unit.
    QTest::newRow("nothing") << kBag << two << 0.0 << "0 BAG";
    // The sign stands once in front and the parts are those of 60. Dividing with a floor would
    // give -3 BAG and 15 KG instead.
    QTest::newRow("negative") << kBag << two << -60.0 << "- 2 BAG 10.00 KG";
    // The pattern begins with a blank, which is absent from a positive text but remains after the
    // sign, hence two blanks.
    QTest::newRow("negative kilograms only keep the pattern's blank")
        << kBag << two << -10.0 << "-  10.00 KG";
    QTest::newRow("fractional remainder") << kBag << two << 60.3 << "2 BAG 10.30 KG";
    // In binary this product lies a hair above 75, and the next row's value a hair below. Both
    // must give 3 BAG: plain truncation would turn the second into 2 BAG and almost 25 KG.
    QTest::newRow("summed noise is not a remainder") << kBag << two << 0.1 * 3 * 250 << "3 BAG";
    QTest::newRow("summed noise below a whole bag") << kBag << two << 74.99999999999999 << "3 BAG";
    QTest::newRow("small unit itself") << kKg << two << 1234.5 << "1,234.50 KG";
    QTest::newRow("no required digit before the point")
        << kKg << settings(QVariant()) << 0.5 << ".5 KG";
    QTest::newRow("negative decimals setting") << kKg << settings(-1) << 12.0 << "12 KG";
    QTest::newRow("unit left and right around every unit")
        << kBag << settings(2, "(", ")") << 60.0 << "2 (BAG) 10.00 (KG)";
    QTest::newRow("unit left and right on nothing")
        << kBag << settings(2, "[", "]") << 0.0 << "0 [BAG]";
    QTest::newRow("many bags are grouped") << kBag << two << 25.0 * 1234567 << "1,234,567 BAG";

    // Error texts.
    QTest::newRow("no unit row") << kNone << two << 60.0 << "60.00 ERROR";
    QTest::newRow("no unit row keeps the sign") << kNone << two << -60.0 << "-  60.00 ERROR";
    QTest::newRow("fraction 0 is no unit") << kZeroFraction << two << 60.0 << "60.00 ERROR";
    QTest::newRow("negative fraction is no unit")
        << kNegativeFraction << two << 60.0 << "60.00 ERROR";
    QTest::newRow("fraction below 1 is no unit") << kHalfFraction << two << 60.0 << "60.00 ERROR";
    // A value that is no finite number gets the error text even with a valid unit, and an infinity
    // keeps its sign.
    QTest::newRow("NaN") << kBag << two << std::numeric_limits<double>::quiet_NaN() << "NAN ERROR";
    QTest::newRow("negative infinity")
        << kBag << two << -std::numeric_limits<double>::infinity() << "- INF ERROR";
}

void TestUnitsText::whole()
{
    QFETCH(OptUnit, unit);
    QFETCH(UnitsSettings, config);
    QFETCH(double, quantity);
    QFETCH(QString, expected);
    QCOMPARE(QtyInUnitsText(unit, config, quantity), expected);
}

void TestUnitsText::part_data()
{
    QTest::addColumn<OptUnit>("unit");
    QTest::addColumn<int>("selector");
    QTest::addColumn<double>("quantity");
    QTest::addColumn<QString>("expected");

    // Selector 1 asks for the large part and 2 for the small one. The small part's leading blank
    // lets the two be joined: "2 BAG" and " 10 KG".
    QTest::newRow("large part") << kBag << 1 << 60.0 << "2 BAG";
    QTest::newRow("small part has a leading blank") << kBag << 2 << 60.0 << " 10 KG";
    QTest::newRow("small part with decimals") << kBag << 2 << 60.25 << " 10.25 KG";
    QTest::newRow("no small part") << kBag << 2 << 50.0 << "";
    QTest::newRow("no large part") << kBag << 1 << 10.0 << "";
    // Unlike the whole text, which says "0 BAG", both parts of zero are empty.
    QTest::newRow("large part of 0 is empty") << kBag << 1 << 0.0 << "";
    QTest::newRow("small part of 0 is empty") << kBag << 2 << 0.0 << "";
    QTest::newRow("negative large part") << kBag << 1 << -60.0 << "- 2 BAG";
    QTest::newRow("negative small part") << kBag << 2 << -60.0 << "-  10 KG";
    // With a valid unit but an unknown selector, the undivided quantity is shown before the error
    // word.
    QTest::newRow("other selector") << kBag << 3 << 60.0 << "60 IDERROR";
    QTest::newRow("selector 0") << kBag << 0 << 1234.5 << "1,234.5 IDERROR";
    // With fraction 1 the whole quantity is the small part, so the large part has no number: empty
    // for 12, the sign and a blank for -12.
    QTest::newRow("small unit: large part is only the sign") << kKg << 1 << 12.0 << "";
    QTest::newRow("small unit: negative large part") << kKg << 1 << -12.0 << "- ";
    QTest::newRow("small unit: the whole is the small part") << kKg << 2 << 1234.5 << "1,234.5 KG";
    QTest::newRow("no unit row") << kNone << 1 << 60.0 << "60 ERROR";
    // A missing unit outranks a bad selector: 7 gives ERROR here, not IDERROR.
    QTest::newRow("no unit row, any selector") << kNone << 7 << 60.0 << "60 ERROR";
    QTest::newRow("fraction 0 is no unit") << kZeroFraction << 2 << 60.0 << "60 ERROR";
    QTest::newRow("infinity") << kBag << 1 << std::numeric_limits<double>::infinity()
                              << "INF ERROR";
}

void TestUnitsText::part()
{
    QFETCH(OptUnit, unit);
    QFETCH(int, selector);
    QFETCH(double, quantity);
    QFETCH(QString, expected);
    QCOMPARE(QtyPartInUnitsText(unit, selector, quantity), expected);
}

QTEST_APPLESS_MAIN(TestUnitsText)
#include "tst_unitstext.moc"
