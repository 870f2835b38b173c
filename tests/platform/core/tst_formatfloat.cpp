/*
 * Checks formatFloat() against a table of patterns, values and expected texts: grouping, rounding,
 * sections, quoted literals, values that are not numbers, and the empty pattern. Qt Test calls
 * patterns() once for each row that patterns_data() adds, and that call formats the value with
 * default-constructed separators. otherSeparators() then changes the output characters while the
 * pattern syntax stays as it was. The rows share no state, so their order does not matter.
 */
#include "platform/core/FormatFloat.h"

#include <QtTest>

#include <limits>

using platform::formatFloat;
using platform::NumberSeparators;

class TestFormatFloat : public QObject
{
    Q_OBJECT

private slots:
    void patterns_data();
    void patterns();
    void otherSeparators();
};

// Each row must stream its values in the order of the columns added here, and the column names
// must match the QFETCH names in patterns().
void TestFormatFloat::patterns_data()
{
    QTest::addColumn<QString>("pattern");
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("expected");

    const double inf = std::numeric_limits<double>::infinity();

    // The program's own patterns.
    QTest::newRow("quantity, no required digit before the point")
        << " #,###,###.###### " << 0.5 << " .5 ";
    QTest::newRow("quantity, grouping and trimmed fraction")
        << " #,###,###.###### " << 1234567.125 << " 1,234,567.125 ";
    // A # prints nothing for a missing digit, and the point goes too when no decimal follows it.
    // The two blanks expected are the literal ones at the ends of the pattern.
    QTest::newRow("quantity of zero prints only the blanks") << " #,###,###.###### " << 0.0 << "  ";
    QTest::newRow("two decimals, padded") << " #,###,##0.00 " << 1234.5 << " 1,234.50 ";
    QTest::newRow("count") << "###,###,##0 " << 1234567.0 << "1,234,567 ";
    QTest::newRow("count of zero keeps its required digit") << "###,###,##0 " << 0.0 << "0 ";
    QTest::newRow("part, whole number has no point") << "###,###,##0.###### " << 60.0 << "60 ";
    QTest::newRow("remainder without grouping") << " ######.###### " << 1234.25 << " 1234.25 ";
    QTest::newRow("negative section, fraction dropped")
        << "#,##0.##;-#,##0.##" << 1234.5 << "1,234.5";
    QTest::newRow("negative section, whole number") << "#,##0.##;-#,##0.##" << 2.0 << "2";
    // The second section brings its own minus, so the number is formatted without its sign; adding
    // one as well would give --1,234.57.
    QTest::newRow("negative section used for a negative")
        << "#,##0.##;-#,##0.##" << -1234.567 << "-1,234.57";
    QTest::newRow("fixed two decimals") << "#,##0.00" << 1234567.891 << "1,234,567.89";
    QTest::newRow("fixed two decimals of zero") << "#,##0.00" << 0.0 << "0.00";
    QTest::newRow("no grouping") << "###0.00" << 1234.5 << "1234.50";
    // The comma stands before the first placeholder, not between two, and still groups the
    // thousands.
    QTest::newRow("leading comma switches grouping on") << ",0.00" << 1234.5 << "1,234.50";
    QTest::newRow("optional decimals of zero") << "#,##0.##" << 0.0 << "0";
    QTest::newRow("no required digit at all, zero") << "#.##" << 0.0 << "";

    // Rounding: half away from zero at the last place, on the decimal value as typed.
    QTest::newRow("1.005 rounds up") << "0.00" << 1.005 << "1.01";
    // As a double, 2.675 lies slightly below the typed value, so rounding the binary value would
    // give 2.67.
    QTest::newRow("2.675 rounds up") << "0.00" << 2.675 << "2.68";
    QTest::newRow("-2.675 rounds away from zero") << "0.00" << -2.675 << "-2.68";
    QTest::newRow("half to a whole number") << "0" << 0.5 << "1";
    QTest::newRow("negative half") << "0" << -0.5 << "-1";
    // Rounding turns six integer digits into seven, so the separators have to be placed after
    // rounding.
    QTest::newRow("carry into a new digit and group") << "#,##0" << 999999.5 << "1,000,000";
    QTest::newRow("below half rounds down") << "0.0" << 0.04999 << "0.0";

    // Sign and sections.
    QTest::newRow("rounds to zero: no minus") << "0.00" << -0.001 << "0.00";
    // The section depends on the rounded value: 0.001 becomes 0.00 at two decimals, so the third
    // section is used and its literal minus is printed.
    QTest::newRow("rounds to zero takes the zero section")
        << "#,##0.00;-#,##0.00;-" << 0.001 << "-";
    QTest::newRow("zero section") << "#,##0.00;-#,##0.00;-" << 0.0 << "-";
    QTest::newRow("negative section with its own brackets")
        << "#,##0.00;(#,##0.00)" << -5.0 << "(5.00)";
    // Nothing between two semicolons counts as a section not given, not as one that prints
    // nothing.
    QTest::newRow("empty negative section uses the positive with a minus")
        << "0.0;;zero" << -5.0 << "-5.0";
    QTest::newRow("empty negative section, zero section still used")
        << "0.0;;zero" << 0.0 << "zero";
    QTest::newRow("minus goes after leading blanks") << " #,##0.00 " << -5.0 << " -5.00 ";
    QTest::newRow("minus before a bare point") << "#.##" << -0.5 << "-.5";
    QTest::newRow("sections beyond the third are ignored") << "0;(0);z;ignored" << 0.0 << "z";

    // Digits and literals.
    QTest::newRow("more digits than placeholders") << "#" << 12345.0 << "12345";
    QTest::newRow("required integer digits") << "000" << 5.0 << "005";
    QTest::newRow("required digits with grouping") << "0,000" << 5.0 << "0,005";
    // From the first 0 on, every integer placeholder is required. Here that is the last two of
    // three, so 5 prints as 05.
    QTest::newRow("required digits from the first zero") << "#0#" << 5.0 << "05";
    QTest::newRow("required fraction digits up to the last zero") << "0.#0#" << 1.5 << "1.50";
    // Digits fill the placeholders from the right: 34 goes after the slash and 12 before it.
    QTest::newRow("literal between integer placeholders") << "##/##" << 1234.0 << "12/34";
    QTest::newRow("quoted literal") << "#,##0.00 'บาท'" << 5.0 << "5.00 บาท";
    QTest::newRow("double-quoted literal keeps a semicolon") << "0\";\"" << 5.0 << "5;";
    QTest::newRow("unterminated quote runs to the end") << "0 'kg" << 5.0 << "5 kg";
    QTest::newRow("comma after the point prints nothing") << "0.0,0" << 1.25 << "1.25";
    QTest::newRow("point with no decimals to show") << " #,###,##0. " << 5.0 << " 5 ";
    QTest::newRow("integer digits without integer placeholders") << ".00" << 5.5 << "5.50";
    QTest::newRow("no placeholders prints the text only") << "abc" << 5.0 << "abc";
    QTest::newRow("no placeholders, negative") << "abc" << -5.0 << "-abc";

    // Size and precision.
    QTest::newRow("beyond 32 bits") << "#,##0.00" << 2147483648.5 << "2,147,483,648.50";
    // 1e20 is above the range of a 64-bit integer, so the digits cannot come from a cast to one.
    QTest::newRow("huge") << "#,##0" << 1e20 << "100,000,000,000,000,000,000";
    // Seventeen digits are rounded to fifteen, 123456789012346, and zeros fill the last two
    // places.
    QTest::newRow("fifteen significant digits")
        << "0" << 12345678901234567.0 << "12345678901234600";

    // Not numbers.
    QTest::newRow("NaN") << "0.00" << std::numeric_limits<double>::quiet_NaN() << "NAN";
    QTest::newRow("infinity") << "#,##0.00" << inf << "INF";
    QTest::newRow("negative infinity") << "#,##0.00" << -inf << "-INF";

    // Empty pattern: the general form.
    QTest::newRow("general") << "" << 1234.5 << "1234.5";
    QTest::newRow("general zero") << "" << 0.0 << "0";
    QTest::newRow("general negative") << "" << -2.5 << "-2.5";
    QTest::newRow("general small") << "" << 0.00001 << "0.00001";
    QTest::newRow("general tiny is scientific") << "" << 0.000001 << "1E-6";
    QTest::newRow("general large is scientific") << "" << 1.5e20 << "1.5E20";
    // The sum is 0.30000000000000004 as a double; fifteen digits hide the tail.
    QTest::newRow("general rounds to fifteen digits") << "" << 0.1 + 0.2 << "0.3";
    QTest::newRow("empty positive section is general") << ";0" << 7.25 << "7.25";
}

void TestFormatFloat::patterns()
{
    QFETCH(QString, pattern);
    QFETCH(double, value);
    QFETCH(QString, expected);
    QCOMPARE(formatFloat(pattern, value, NumberSeparators()), expected);
}

void TestFormatFloat::otherSeparators()
{
    NumberSeparators sep;
    sep.decimalPoint = QLatin1Char(',');
    sep.thousands = QLatin1Char('.');
    // The pattern keeps "." and ","; the output uses the workstation's characters.
    QCOMPARE(formatFloat("#,##0.00", 1234567.5, sep), QString("1.234.567,50"));
    // The general form takes the decimal character from the separators too.
    QCOMPARE(formatFloat("", 2.5, sep), QString("2,5"));
}

QTEST_APPLESS_MAIN(TestFormatFloat)
#include "tst_formatfloat.moc"
