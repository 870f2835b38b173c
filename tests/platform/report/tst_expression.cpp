/*
 * Feeds expression texts to a Report and checks the value, its type or the error message that
 * comes back. Each test builds a fresh Report, sets a template and some variables, and calls
 * evaluate(), or calls prepare() and reads the text of the laid-out item. A host object answers
 * function names through call(), and a fixed clock makes date results repeatable. The clock is
 * installed before the first test and removed after the last, while the host has to outlive the
 * report that points to it.
 */
#include "platform/core/Clock.h"
#include "platform/report/Report.h"

#include <QtTest>

using namespace platform::report;

namespace {

// Host functions of the kind the report forms plug in: they see the arguments of the call and
// evaluate the ones they need in the report's scope.
class TestHost final : public HostFunctions
{
public:
    // Argument texts of the latest TWICE or JOINARGS call; each such call overwrites them, and
    // ANSWER and QTY leave them alone.
    QStringList seenArguments;
    // Returning a value means the host knows the name, and std::nullopt means it does not. Texts
    // and values of the arguments are read separately, so a function can look at how an argument
    // is written without evaluating it.
    std::optional<Value> call(const QString &name, const FunctionArguments &arguments) override
    {
        // Folding the case here lets Twice, twice and TWICE reach the same branch.
        const QString upper = name.toUpper();
        // value(0) evaluates the first argument in the report's scope: for Twice(Qty + 1) with Qty
        // at 12.5 it gives 13.5, and the result is 27.
        if (upper == QLatin1String("TWICE")) {
            seenArguments = arguments.texts();
            return Value(arguments.value(0).toNumber() * 2);
        }
        // Only the texts are read, so an argument that could not be evaluated, such as a call to a
        // function nobody knows, still gets through.
        if (upper == QLatin1String("JOINARGS")) {
            seenArguments = arguments.texts();
            return Value(arguments.texts().join(u'|'));
        }
        if (upper == QLatin1String("ANSWER"))
            return Value(42);
        // A result of -1 cannot be confused with the variable's 12.5, so a wrong lookup order
        // shows at once.
        if (upper == QLatin1String("QTY")) // hidden by the variable of that name
            return Value(-1);
        // With no answer from the host, a name that nothing else knows ends in the "unknown
        // function" error that errors_data() expects for Nope(1).
        return std::nullopt;
    }
};

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data: the _data slot fills a
// table, and the test slot runs once per row, reading the columns with QFETCH. Column names and
// types therefore have to match in both slots.
class TestExpression : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // The installed pointer refers to a member of this object, so it is taken out again in
        // cleanupTestCase() before the object goes away.
        platform::Clock::install(&m_clock);
        // In 14:30:15 on 5 March the minute (30) differs from the month (03), and the day from the
        // month, so mixed-up picture letters change the result.
        m_clock.set(QDateTime(QDate(2024, 3, 5), QTime(14, 30, 15)));
    }
    void cleanupTestCase() { platform::Clock::install(nullptr); }

    void evaluates_data();
    void evaluates();
    void errors_data();
    void errors();
    void hostFunctionGetsArgumentTexts();
    void variableChains_data();
    void variableChains();
    void variablesHoldExpressionsOrValues();
    void quotedLiteralRoundTrips_data();
    void quotedLiteralRoundTrips();
    void textTemplates_data();
    void textTemplates();
    void displayFormats_data();
    void displayFormats();

private:
    // Gives a report the variables that the table rows use. The host is passed as a plain pointer,
    // so callers declare it before the report, and it is then destroyed after the report.
    void setUp(Report &r, TestHost *host)
    {
        r.setTemplate(Template());
        // setVariable() takes an expression, so the outer quotes make a text literal and the
        // doubled quote stands for one: the value is O'Brien.
        r.setVariable(QStringLiteral("Name"), QStringLiteral("'O''Brien'"));
        r.setVariable(QStringLiteral("Qty"), QStringLiteral("12.5"));
        // This shares its name with the host function TWICE. The bare name Twice reads the
        // variable and gives 25, while Twice(...) with parentheses calls the host.
        r.setVariable(QStringLiteral("Twice"), QStringLiteral("[Qty] * 2"));
        // An empty time with a valid date means midnight in QDateTime, and the expected text then
        // shows the date alone.
        r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 3, 1), {})));
        r.setVariableValue(QStringLiteral("Flag"), Value(true));
        r.setVariable(QStringLiteral("Empty"), QStringLiteral("''"));
        r.setHostFunctions(host);
    }

    platform::ManualClock m_clock;
};

// Rows hold an expression, the type name of its result and the result as text. The text is the
// value's own form, not the source's, so 12.50 is expected back as 12.5.
void TestExpression::evaluates_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("text");

    // Literals and quoting.
    QTest::newRow("doubled quote inside a literal") << "'it''s'"
                                                    << "text"
                                                    << "it's";
    QTest::newRow("empty literal") << "''"
                                   << "text"
                                   << "";
    QTest::newRow("Thai literal") << "'น้ำหนัก'"
                                  << "text"
                                  << "น้ำหนัก";
    QTest::newRow("number") << "12.50"
                            << "number"
                            << "12.5";
    QTest::newRow("true is a Boolean") << "TRUE"
                                       << "Boolean"
                                       << "True";
    QTest::newRow("ISO date literal") << "#2024-03-05#"
                                      << "date-time"
                                      << "05/03/2024";
    // Slashes mean day first here, while dashes in the row above mean year first. A time other
    // than midnight also appears in the text.
    QTest::newRow("day-first date literal with time") << "#05/03/2024 08:15#"
                                                      << "date-time"
                                                      << "05/03/2024 08:15:00";
    // Precedence and associativity.
    QTest::newRow("* binds tighter than +") << "2 + 3 * 4"
                                            << "number"
                                            << "14";
    QTest::newRow("parentheses") << "(2 + 3) * 4"
                                 << "number"
                                 << "20";
    // Grouped from the left, (10 - 4) - 3 is 3; grouped from the right, 10 - (4 - 3) would be 9.
    QTest::newRow("- is left-associative") << "10 - 4 - 3"
                                           << "number"
                                           << "3";
    QTest::newRow("unary minus") << "-2 * -3"
                                 << "number"
                                 << "6";
    QTest::newRow("mod") << "17 mod 5"
                         << "number"
                         << "2";
    QTest::newRow("div truncates") << "17 div 5"
                                   << "number"
                                   << "3";
    // The operands are chosen to tell the groupings apart: true or (false and false) is True,
    // while (true or false) and false would be False.
    QTest::newRow("and binds tighter than or") << "true or false and false"
                                               << "Boolean"
                                               << "True";
    // The expected True is what not (1 = 2) gives: the comparison is false and is then negated.
    QTest::newRow("not before comparison") << "not 1 = 2"
                                           << "Boolean"
                                           << "True";
    // Grouped the other way, 1 + (1 = 2) would add a Boolean to a number, which errors_data()
    // expects to fail.
    QTest::newRow("comparison after arithmetic") << "1 + 1 = 2"
                                                 << "Boolean"
                                                 << "True";
    QTest::newRow("<>") << "'a' <> 'b'"
                        << "Boolean"
                        << "True";
    QTest::newRow("text ordering") << "'abc' < 'abd'"
                                   << "Boolean"
                                   << "True";
    QTest::newRow("+ joins texts") << "'ab' + 'cd'"
                                   << "text"
                                   << "abcd";
    // A text on the left makes + join, with the number turned into its text. For * a text has to
    // be convertible to a number instead, as the 'abc' * 2 error row shows.
    QTest::newRow("+ joins text and number") << "'No. ' + 5"
                                             << "text"
                                             << "No. 5";
    // Names.
    QTest::newRow("variable holding a quoted text") << "Name"
                                                    << "text"
                                                    << "O'Brien";
    QTest::newRow("bracketed variable") << "[Qty] + 1"
                                        << "number"
                                        << "13.5";
    // Evaluating Twice evaluates [Qty] * 2 in turn, so 12.5 gives 25.
    QTest::newRow("variable of another variable") << "Twice"
                                                  << "number"
                                                  << "25";
    QTest::newRow("names are case-insensitive") << "qty"
                                                << "number"
                                                << "12.5";
    QTest::newRow("typed date variable") << "BeginDate"
                                         << "date-time"
                                         << "01/03/2024";
    QTest::newRow("typed Boolean variable") << "IF(Flag, 'yes', 'no')"
                                            << "text"
                                            << "yes";
    QTest::newRow("empty text variable") << "Length(Empty)"
                                         << "number"
                                         << "0";
    // IF evaluates only the branch taken.
    QTest::newRow("IF skips the other branch") << "IF(1 < 2, 'a', 1 / 0)"
                                               << "text"
                                               << "a";
    // Text functions.
    QTest::newRow("Copy is 1-based") << "Copy('ABCDEF', 2, 3)"
                                     << "text"
                                     << "BCD";
    // A count that runs past the end is cut to what is there: only position 3 exists, so one
    // character comes back.
    QTest::newRow("Copy past the end") << "Copy('ABC', 3, 10)"
                                       << "text"
                                       << "C";
    // The count does not fit in 32 bits. The range starts before position 1 and ends far beyond
    // the text, so it covers all three characters.
    QTest::newRow("Copy from before the start with a huge count")
        << "Copy('abc', -5, 99999999999)"
        << "text"
        << "abc";
    // Positions before 1 use up the count: five characters from -2147483648 end long before
    // position 1, so nothing is left. Moving the start to 1 while keeping the count would wrongly
    // give the whole text.
    QTest::newRow("Copy from the lowest int") << "Copy('abc', -2147483648, 5)"
                                              << "text"
                                              << "";
    // No integer type holds 1e300, and converting an out-of-range double to an integer is
    // undefined in C++, so the count has to be limited before any conversion.
    QTest::newRow("Copy with a count past any int") << "Copy('abc', 2, 1e300)"
                                                    << "text"
                                                    << "bc";
    QTest::newRow("Pos") << "Pos('CD', 'ABCDE')"
                         << "number"
                         << "3";
    // Positions start at 1, which leaves 0 free to mean "not found".
    QTest::newRow("Pos not found") << "Pos('X', 'ABC')"
                                   << "number"
                                   << "0";
    // The word is one consonant with a vowel sign and a tone mark above it: one visible cell, but
    // three characters.
    QTest::newRow("Length counts Thai marks") << "Length('ที่')"
                                              << "number"
                                              << "3";
    QTest::newRow("Trim") << "Trim('  a b  ')"
                          << "text"
                          << "a b";
    QTest::newRow("UpperCase") << "UpperCase('abc')"
                               << "text"
                               << "ABC";
    QTest::newRow("LowerCase") << "lowercase('ABC')"
                               << "text"
                               << "abc";
    // Numbers.
    QTest::newRow("Round half away from zero") << "Round(2.5)"
                                               << "number"
                                               << "3";
    // Adding 0.5 and rounding down would give -2 here; rounding half away from zero gives -3.
    QTest::newRow("Round negative half") << "Round(-2.5)"
                                         << "number"
                                         << "-3";
    // The double nearest to 2.675 lies slightly below it, so rounding the stored value exactly
    // would give 2.67. The expected result follows the number as it is written.
    QTest::newRow("Round to decimals") << "Round(2.675, 2)"
                                       << "number"
                                       << "2.68";
    // Truncation goes towards zero; rounding down would give -4.
    QTest::newRow("Int truncates") << "Int(-3.7)"
                                   << "number"
                                   << "-3";
    QTest::newRow("Abs") << "Abs(-4)"
                         << "number"
                         << "4";
    // Dates, with the clock at 05/03/2024 14:30:15.
    QTest::newRow("Date is today") << "Date"
                                   << "date-time"
                                   << "05/03/2024";
    QTest::newRow("Date() as a call") << "FormatDateTime('dd/mm/yyyy', Date())"
                                      << "text"
                                      << "05/03/2024";
    QTest::newRow("Now") << "FormatDateTime('hh:nn:ss', Now)"
                         << "text"
                         << "14:30:15";
    // Read as a month, mm would give 14:03 here.
    QTest::newRow("mm after hh means minutes") << "FormatDateTime('hh:mm', Now)"
                                               << "text"
                                               << "14:30";
    // Dates as the databases give them in text, and as people write them.
    QTest::newRow("date and time text") << "FormatDateTime('dd/mm/yyyy hh:nn:ss', '2024-03-05 10:20:30')"
                                        << "text" << "05/03/2024 10:20:30";
    QTest::newRow("date and time text with T")
        << "FormatDateTime('dd/mm/yyyy hh:nn:ss', '2024-03-05T10:20:30')" << "text"
        << "05/03/2024 10:20:30";
    // Blanks around the text are ignored, and a missing time counts as midnight.
    QTest::newRow("date text") << "FormatDateTime('dd/mm/yyyy hh:nn', ' 2024-12-31 ')" << "text"
                               << "31/12/2024 00:00";
    // The day comes first and single digits are accepted, so 5/3 is 5 March, not 3 May.
    QTest::newRow("day/month/year text") << "FormatDateTime('dd/mm/yyyy', '5/3/2024')" << "text"
                                         << "05/03/2024";
    QTest::newRow("date picture") << "FormatDateTime('d/m/yy', #2024-03-05#)"
                                  << "text"
                                  << "5/3/24";
    // The double quotes are part of the picture: letters between them are copied, so the D and y
    // of Day are not taken as day and year codes.
    QTest::newRow("quoted text in a picture") << "FormatDateTime('\"Day\" dd', #2024-03-05#)"
                                              << "text"
                                              << "Day 05";
    // 2024 * 10000 + 3 * 100 + 1 = 20240301, so each part lands in its own digits and a swapped
    // part would show.
    QTest::newRow("year, month, day") << "YearOf(BeginDate) * 10000 + MonthOf(BeginDate) * 100 "
                                         "+ DayOf(BeginDate)"
                                      << "number"
                                      << "20240301";
    QTest::newRow("date plus days") << "BeginDate + 30"
                                    << "date-time"
                                    << "31/03/2024";
    // Subtracting two dates gives a plain number of days, while adding a number to a date gives a
    // date again.
    QTest::newRow("days between dates") << "#2024-03-05# - BeginDate"
                                        << "number"
                                        << "4";
    QTest::newRow("dates compare by time") << "#2024-03-05# > BeginDate"
                                           << "Boolean"
                                           << "True";
    QTest::newRow("Date of parts") << "Date(2024, 2, 29)"
                                   << "date-time"
                                   << "29/02/2024";
    // Host functions.
    QTest::newRow("host function evaluates its argument") << "Twice(Qty + 1)"
                                                          << "number"
                                                          << "27";
    QTest::newRow("host function name is as written") << "twice(1)"
                                                      << "number"
                                                      << "2";
    // No variable is called Answer, so the bare name goes on to the host, which returns 42.
    QTest::newRow("bare host function name") << "Answer + 1"
                                             << "number"
                                             << "43";
    QTest::newRow("host function without arguments") << "Answer()"
                                                     << "number"
                                                     << "42";
    QTest::newRow("a variable comes before a host function of its name") << "Qty"
                                                                         << "number"
                                                                         << "12.5";
    // Number pictures go through the program's number formatter.
    QTest::newRow("FormatFloat with grouping") << "FormatFloat('#,##0.00', 1234.5)"
                                               << "text"
                                               << "1,234.50";
    // The section after the semicolon is used for negative numbers and supplies its own
    // parentheses, so no minus sign appears.
    QTest::newRow("FormatFloat negative section") << "FormatFloat('#,##0;(#,##0)', -1234)"
                                                  << "text"
                                                  << "(1,234)";
    // Generated expressions far longer than anyone writes, evaluated without deep recursion.
    QStringList ones(25000, QStringLiteral("1"));
    QTest::newRow("flat chain of 25,000 additions") << ones.join(u'+') << "number"
                                                    << "25000";
    // Each repeat takes away 1 and adds 2 * 1, a net gain of 1, so 20,000 repeats raise 100 to
    // 20100.
    QTest::newRow("flat chain of mixed operators")
        << QStringLiteral("100") + QStringLiteral(" - 1 + 2 * 1").repeated(20000) << "number"
        << "20100";
    QTest::newRow("flat chain of and") << QStringList(20000, QStringLiteral("true")).join(" and ")
                                       << "Boolean"
                                       << "True";
    // An even number of signs cancels out. The next row has an odd number and a text operand, so
    // it also checks that the sign turns '7' into a number.
    QTest::newRow("50,000 minus signs") << QStringLiteral("-").repeated(50000) + u'7' << "number"
                                        << "7";
    QTest::newRow("50,001 minus signs on text") << QStringLiteral("-").repeated(50001) + "'7'"
                                                << "number"
                                                << "-7";
    // 30,001 is odd, so one negation of false remains and the result is True.
    QTest::newRow("repeated not") << QStringLiteral("not ").repeated(30001) + "false"
                                  << "Boolean"
                                  << "True";
    // The nesting limit that refuses 5,000 levels in errors_data() has to leave room for these 60.
    QTest::newRow("nesting that real templates use")
        << QStringLiteral("(").repeated(60) + u'1' + QStringLiteral(")").repeated(60) << "number"
        << "1";
}

// Runs one row against a fresh report. The type is compared as well as the text, because the text
// "12.5" and the number 12.5 look the same once written out.
void TestExpression::evaluates()
{
    QFETCH(QString, expression);
    QFETCH(QString, type);
    QFETCH(QString, text);
    TestHost host;
    Report r;
    setUp(r, &host);
    const Value v = r.evaluate(expression);
    QCOMPARE(Value::typeName(v.type()), type);
    QCOMPARE(v.toText(), text);
}

// The message column holds only a part of the expected error text; errors() looks for it anywhere
// in the full message.
void TestExpression::errors_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");

    QTest::newRow("unterminated literal") << "'abc"
                                          << "unterminated text literal";
    QTest::newRow("missing parenthesis") << "(1 + 2"
                                         << "expected \")\"";
    QTest::newRow("dangling operator") << "1 +"
                                       << "unexpected end of expression";
    // Positions count from 1, blanks included: the stray 2 is the third character.
    QTest::newRow("two values in a row") << "1 2"
                                         << "position 3: unexpected \"2\"";
    // The form is right but the day does not exist; it is refused rather than carried over into
    // March.
    QTest::newRow("invalid date literal") << "#2024-02-30#"
                                          << "invalid date literal";
    QTest::newRow("unknown variable") << "Missing + 1"
                                      << "unknown field or variable \"Missing\"";
    QTest::newRow("unknown function") << "Nope(1)"
                                      << "unknown function \"Nope\"";
    QTest::newRow("division by zero") << "1 / 0"
                                      << "division by zero";
    QTest::newRow("text that is no number") << "'abc' * 2"
                                            << "'abc' is not a valid number";
    QTest::newRow("wrong argument count") << "Copy('a', 1)"
                                          << "COPY takes 3 argument(s), not 2";
    // The host asks for value(0) although the call has no arguments, and that request raises the
    // error. Messages count arguments from 1, so index 0 is reported as argument 1.
    QTest::newRow("host function with a missing argument") << "twice()"
                                                           << "TWICE: argument 1 is missing";
    QTest::newRow("unknown bare name") << "Nope"
                                       << "unknown field or variable \"Nope\"";
    // The test evaluates outside any band, so there are no rows to add up.
    QTest::newRow("aggregate outside a band") << "SUM(Qty)"
                                              << "can only be used in a report band";
    QTest::newRow("IF needs three arguments") << "IF(true, 1)"
                                              << "IF takes three arguments";
    QTest::newRow("adding a Boolean") << "true + 1"
                                      << "cannot apply \"+\" to Boolean and number";
    QTest::newRow("bad date text") << "YearOf('soon')"
                                   << "YEAROF: 'soon' is not a valid date";
    QTest::newRow("date text of a day that does not exist") << "YearOf('2024-02-30')"
                                                             << "'2024-02-30' is not a valid date";
    QTest::newRow("date text with an hour past 23") << "YearOf('2024-03-05 24:00:00')"
                                                    << "is not a valid date";
    // Nesting beyond any real expression is refused with a message, not a stack overflow.
    QTest::newRow("5,000 nested parentheses")
        << QStringLiteral("(").repeated(5000) + u'1' + QStringLiteral(")").repeated(5000)
        << "expression nested too deeply";
    QTest::newRow("5,000 nested brackets")
        << QStringLiteral("[").repeated(5000) + u'1' + QStringLiteral("]").repeated(5000)
        << "expression nested too deeply";
    QTest::newRow("6,250 nested IFs")
        << QStringLiteral("IF(true, ").repeated(6250) + u'1' + QStringLiteral(", 0)").repeated(6250)
        << "expression nested too deeply";
    // The limit has to stop this while the text is still being read, since the missing parentheses
    // would only be noticed at its end.
    QTest::newRow("unclosed deep nesting") << QStringLiteral("Copy(").repeated(100000)
                                           << "expression nested too deeply";
    QTest::newRow("date plus a huge number") << "#2024-03-05# + 1e300"
                                             << "date out of range";
    QTest::newRow("date minus a huge number") << "#2024-03-05# - 1e300"
                                              << "date out of range";
    // 3,000,000 days are roughly 8,200 years, which takes 2024 past the year 10000.
    QTest::newRow("date past the year 9999") << "#2024-03-05# + 3000000"
                                             << "date out of range";
    // A number is accepted where a date is needed, so its range has to be checked there too.
    QTest::newRow("number that is no date") << "YearOf(1e300)"
                                            << "date out of range";
}

// Expects evaluate() to throw. QFAIL is reached only if it returns normally, and on a mismatch the
// full message is printed so the actual error can be seen.
void TestExpression::errors()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    TestHost host;
    Report r;
    setUp(r, &host);
    try {
        r.evaluate(expression);
        QFAIL("no error");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains(message), qPrintable(e.message()));
    }
}

void TestExpression::variableChains_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("result"); // the value, or the start of the error
    // V0 to V9 add 1 each to V10, which is 0, so V0 is 10.
    QTest::newRow("a chain of ten") << 10 << "10";
    QTest::newRow("a chain of 5,000") << 5000 << "expression nested too deeply";
}

// Every variable here is a short expression, but evaluating V0 goes one level deeper per variable.
// The nesting limit therefore has to count across variables and not only within one text.
void TestExpression::variableChains()
{
    // V0 = [V1] + 1, V1 = [V2] + 1, ..., the last one 0.
    QFETCH(int, length);
    QFETCH(QString, result);
    Report r;
    r.setTemplate(Template());
    for (int i = 0; i < length; ++i)
        r.setVariable(QStringLiteral("V%1").arg(i), QStringLiteral("[V%1] + 1").arg(i + 1));
    r.setVariable(QStringLiteral("V%1").arg(length), QStringLiteral("0"));
    try {
        // Both outcomes share the result column: a row that expects an error fails here if a value
        // comes back, because 5000 is not the message.
        QCOMPARE(r.evaluate(QStringLiteral("V0")).toText(), result);
    } catch (const platform::Error &e) {
        // The whole message is searched, but only its first 300 characters go into the failure
        // output.
        QVERIFY2(e.message().contains(result), qPrintable(e.message().left(300)));
    }
}

void TestExpression::hostFunctionGetsArgumentTexts()
{
    TestHost host;
    Report r;
    setUp(r, &host);
    // Splitting at every comma would give five pieces; commas inside quotes or inner parentheses
    // must not split, which leaves three. F is known to nobody, so the call succeeds only if the
    // arguments stay unevaluated.
    const Value v = r.evaluate(QStringLiteral("JoinArgs( Qty * 2 , 'a,b', F(1, 2) )"));
    // Each argument arrives as written (trimmed), commas inside literals and calls included.
    QCOMPARE(host.seenArguments,
             QStringList(
                 {QStringLiteral("Qty * 2"), QStringLiteral("'a,b'"), QStringLiteral("F(1, 2)")}));
    QCOMPARE(v.toText(), QStringLiteral("Qty * 2|'a,b'|F(1, 2)"));
}

void TestExpression::variablesHoldExpressionsOrValues()
{
    Report r;
    r.setTemplate(Template());
    // A text passed as an expression must be a quoted literal; unquoted it is a name.
    r.setVariable(QStringLiteral("Code"), QStringLiteral("ABC"));
    // ABC without quotes is looked up as a name, and nothing has that name, so evaluating Code
    // throws. The definitions below replace this one under the same name.
    QVERIFY_THROWS_EXCEPTION(platform::Error, r.evaluate(QStringLiteral("Code")));
    r.setVariable(QStringLiteral("Code"), quotedLiteral(QStringLiteral("ABC")));
    QCOMPARE(r.evaluate(QStringLiteral("Code")).toText(), QStringLiteral("ABC"));
    // A typed text value is taken as it is, quotes and all.
    r.setVariableValue(QStringLiteral("Code"), Value(QStringLiteral("it's")));
    QCOMPARE(r.evaluate(QStringLiteral("Code")).toText(), QStringLiteral("it's"));
    // A variable that refers to itself is an error, not a hang.
    r.setVariable(QStringLiteral("Loop"), QStringLiteral("Loop + 1"));
    try {
        r.evaluate(QStringLiteral("Loop"));
        QFAIL("no error");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains(QLatin1String("refers to itself")), qPrintable(e.message()));
    }
}

void TestExpression::quotedLiteralRoundTrips_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("plain") << "abc";
    QTest::newRow("empty") << "";
    QTest::newRow("single quote") << "O'Brien";
    // With each quote doubled inside an outer pair, these two characters become six quotes in the
    // literal.
    QTest::newRow("only quotes") << "''";
    // Inside a literal, brackets are plain characters and must not be taken as a variable
    // reference.
    QTest::newRow("Thai with brackets") << "บริษัท [สยาม] จำกัด";
    QTest::newRow("code 255 upper bound") << QString(10, QChar(0xFF));
}

// Quotes a text, evaluates it as a variable's expression and expects exactly the same text back,
// so quotedLiteral() and the parser have to agree on the quoting rules.
void TestExpression::quotedLiteralRoundTrips()
{
    QFETCH(QString, text);
    Report r;
    r.setTemplate(Template());
    r.setVariable(QStringLiteral("V"), quotedLiteral(text));
    QCOMPARE(r.evaluate(QStringLiteral("V")).toText(), text);
}

void TestExpression::textTemplates_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("result");
    QTest::newRow("literal only") << "Total"
                                  << "Total";
    QTest::newRow("embedded expressions") << "[Qty] x [2 + 1]"
                                          << "12.5 x 3";
    // The first closing bracket is inside quotes and must not end the expression; the value is
    // that bracket joined to Name.
    QTest::newRow("bracket inside a quoted literal") << "[']' + Name]"
                                                     << "]O'Brien";
    // Inner brackets have to be matched in pairs: the outer pair marks the expression and the
    // inner one the variable, so 12.5 * 2 gives 25.
    QTest::newRow("nested brackets") << "[[Qty] * 2]"
                                     << "25";
    QTest::newRow("Thai around an expression") << "วันที่ [FormatDateTime('dd/mm/yyyy', BeginDate)]"
                                               << "วันที่ 01/03/2024";
}

void TestExpression::textTemplates()
{
    QFETCH(QString, source);
    QFETCH(QString, result);
    TestHost host;
    Report r;
    setUp(r, &host);
    // Evaluate through a one-object template: the text is what the object shows.
    Template t;
    Band b;
    b.kind = Band::Kind::ReportTitle;
    b.name = QStringLiteral("Title");
    ReportObject o;
    o.name = QStringLiteral("T");
    o.geometry = QRectF(0, 0, 150, 10);
    o.text = TextTemplate::parse(source);
    o.wordWrap = false;
    b.objects.append(o);
    t.bands.append(b);
    // Replaces the empty template from setUp(); the variables this test reads are then set again
    // on top of it.
    r.setTemplate(t);
    r.setVariable(QStringLiteral("Qty"), QStringLiteral("12.5"));
    r.setVariable(QStringLiteral("Name"), QStringLiteral("'O''Brien'"));
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 3, 1), {})));
    const PreparedReport p = r.prepare();
    QCOMPARE(p.pages.size(), 1);
    QCOMPARE(p.pages.at(0).items.size(), 1);
    QCOMPARE(p.pages.at(0).items.at(0).text, result);
}

// The format column is the object's number or date picture. It applies to the values of the
// embedded expressions, not to the finished text.
void TestExpression::displayFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("result");
    QTest::newRow("number picture") << "#,##0.00"
                                    << "[Qty * 100]"
                                    << "1,250.00";
    // Each bracketed value is formatted on its own and the words between stay as they are: 12.5
    // becomes 12.5, and 12.5 * 1000 becomes 12,500.0.
    QTest::newRow("picture for each part") << "#,##0.0"
                                           << "[Qty] of [Qty * 1000]"
                                           << "12.5 of 12,500.0";
    QTest::newRow("date picture") << "dd/mm/yyyy"
                                  << "[BeginDate]"
                                  << "01/03/2024";
    // The picture is for numbers, so a text value passes through unchanged instead of raising an
    // error.
    QTest::newRow("texts keep their form") << "#,##0.00"
                                           << "[Name]"
                                           << "O'Brien";
    QTest::newRow("no picture") << ""
                                << "[Qty * 2]"
                                << "25";
}

// Sets the picture on a single object in a title band and reads the finished text from the
// prepared page, so parsing, evaluation and formatting are checked together.
void TestExpression::displayFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, source);
    QFETCH(QString, result);
    Template t;
    Band b;
    b.kind = Band::Kind::ReportTitle;
    b.name = QStringLiteral("Title");
    ReportObject o;
    o.name = QStringLiteral("T");
    o.geometry = QRectF(0, 0, 150, 10);
    o.text = TextTemplate::parse(source);
    o.format = format;
    b.objects.append(o);
    t.bands.append(b);
    Report r;
    r.setTemplate(t);
    r.setVariable(QStringLiteral("Qty"), QStringLiteral("12.5"));
    r.setVariable(QStringLiteral("Name"), QStringLiteral("'O''Brien'"));
    r.setVariableValue(QStringLiteral("BeginDate"), Value(QDateTime(QDate(2024, 3, 1), {})));
    const PreparedReport p = r.prepare();
    QCOMPARE(p.pages.at(0).items.at(0).text, result);
}

QTEST_GUILESS_MAIN(TestExpression)
#include "tst_expression.moc"
