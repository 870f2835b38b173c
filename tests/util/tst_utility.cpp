/*
 * Tests helpers that spell numbers and baht amounts in Thai words, and smaller ones that pad and
 * trim text, take the year of a date and describe the workstation. The spelling tables go from
 * single digits through whole numbers to amounts with satang, and the irregular words for one and
 * two recur at each level. Amounts that cannot be spelt must raise platform::Error instead of
 * returning a text. The workstation results depend on the machine, so only their form is checked.
 */
#include "platform/core/Error.h"
#include "util/U_Utility.h"

#include <QtTest>

#include <limits>

class TestUtility : public QObject
{
    Q_OBJECT

private slots:
    void digitWord_data();
    void digitWord();
    void numberText_data();
    void numberText();
    void bahtText_data();
    void bahtText();
    void bahtTextRefuses_data();
    void bahtTextRefuses();
    void padText_data();
    void padText();
    void trimLeadingSpaces();
    void yearOf();
    void workstation();
};

void TestUtility::digitWord_data()
{
    QTest::addColumn<int>("digit");
    QTest::addColumn<bool>("ed");
    QTest::addColumn<bool>("yi");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one") << 1 << false << false << "หนึ่ง";
    // Thai uses a different word for a final one after tens, as in 11 and 21; the ed flag asks for
    // it.
    QTest::newRow("one as units after tens") << 1 << true << false << "เอ็ด";
    QTest::newRow("two") << 2 << false << false << "สอง";
    // Two also changes in the tens place, as in 20; the yi flag selects that form.
    QTest::newRow("two as tens") << 2 << false << true << "ยี่";
    QTest::newRow("yi flag does not touch other digits") << 3 << true << true << "สาม";
    QTest::newRow("nine") << 9 << false << false << "เก้า";
    // Outside 1 to 9 the result is empty text, not an error.
    QTest::newRow("zero is empty") << 0 << false << false << "";
    QTest::newRow("ten is empty") << 10 << false << false << "";
    QTest::newRow("negative is empty") << -1 << true << true << "";
}

void TestUtility::digitWord()
{
    QFETCH(int, digit);
    QFETCH(bool, ed);
    QFETCH(bool, yi);
    QFETCH(QString, expected);
    QCOMPARE(ThaiDigitWord(digit, ed, yi), expected);
}

void TestUtility::numberText_data()
{
    QTest::addColumn<qint64>("number");
    QTest::addColumn<QString>("expected");
    // Zero and negative numbers have no words here; the minus word appears only in the baht texts.
    QTest::newRow("0") << qint64(0) << "";
    QTest::newRow("negative") << qint64(-21) << "";
    QTest::newRow("1") << qint64(1) << "หนึ่ง";
    // Ten is spelt without a word for its 1, whereas 100 and 1000 do name theirs.
    QTest::newRow("10") << qint64(10) << "สิบ";
    QTest::newRow("11") << qint64(11) << "สิบเอ็ด";
    QTest::newRow("20") << qint64(20) << "ยี่สิบ";
    QTest::newRow("21") << qint64(21) << "ยี่สิบเอ็ด";
    QTest::newRow("100") << qint64(100) << "หนึ่งร้อย";
    // The tens digit is 0, so the final 1 keeps its plain word. In 111 there is a tens digit and
    // the special form returns.
    QTest::newRow("101") << qint64(101) << "หนึ่งร้อยหนึ่ง";
    QTest::newRow("110") << qint64(110) << "หนึ่งร้อยสิบ";
    QTest::newRow("111") << qint64(111) << "หนึ่งร้อยสิบเอ็ด";
    QTest::newRow("1001") << qint64(1001) << "หนึ่งพันหนึ่ง";
    QTest::newRow("12345") << qint64(12345) << "หนึ่งหมื่นสองพันสามร้อยสี่สิบห้า";
    // Digits are read in groups of six joined by the word for million. In 10000001 the last group
    // is just 1 and takes the plain word, although the group before it is 10; in 11000000 the
    // group 11 is spelt as it would be alone.
    QTest::newRow("1000001") << qint64(1000001) << "หนึ่งล้านหนึ่ง";
    QTest::newRow("10000001") << qint64(10000001) << "สิบล้านหนึ่ง";
    QTest::newRow("11000000") << qint64(11000000) << "สิบเอ็ดล้าน";
    QTest::newRow("21000000") << qint64(21000000) << "ยี่สิบเอ็ดล้าน";
    // This row and the next lie on either side of the signed 32-bit limit and differ only in the
    // last word, seven against eight.
    QTest::newRow("largest 32-bit")
        << qint64(2147483647) << "สองพันหนึ่งร้อยสี่สิบเจ็ดล้านสี่แสนแปดหมื่นสามพันหกร้อยสี่สิบเจ็ด";
    QTest::newRow("beyond 32 bits")
        << qint64(2147483648LL) << "สองพันหนึ่งร้อยสี่สิบเจ็ดล้านสี่แสนแปดหมื่นสามพันหกร้อยสี่สิบแปด";
    // The groups are 1, 000000 and 000001. The empty middle group adds no digits but still counts
    // as a million, so the word appears twice.
    QTest::newRow("million millions and one") << qint64(1000000000001LL) << "หนึ่งล้านล้านหนึ่ง";
}

void TestUtility::numberText()
{
    QFETCH(qint64, number);
    QFETCH(QString, expected);
    QCOMPARE(ThaiNumberText(number), expected);
}

void TestUtility::bahtText_data()
{
    QTest::addColumn<double>("amount");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("expected");
    // The amount splits into 1234 baht and 50 satang. When the satang are 0, as in the 100.00 row,
    // a closing word for "exactly" takes their place.
    QTest::newRow("1234.50") << 1234.5 << 2 << "หนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์";
    QTest::newRow("21.05") << 21.05 << 2 << "ยี่สิบเอ็ดบาทห้าสตางค์";
    QTest::newRow("100.00") << 100.0 << 2 << "หนึ่งร้อยบาทถ้วน";
    // The text starts directly with the baht word, because zero has no word in ThaiNumberText
    // either.
    QTest::newRow("0.25 has no word for zero baht") << 0.25 << 2 << "บาทยี่สิบห้าสตางค์";
    QTest::newRow("0 is empty") << 0.0 << 2 << "";
    QTest::newRow("0 is empty whatever the decimals") << 0.0 << 0 << "";
    QTest::newRow("rounds to 0 is empty") << 0.004 << 2 << "";
    // 1.125 is exact in binary, so this is a true half: 112.5 satang become 113, where rounding
    // half to even would give 112.
    QTest::newRow("half a satang rounds up") << 1.125 << 2 << "หนึ่งบาทสิบสามสตางค์";
    // Read to 18 significant digits: the stored value, a hair below the half, rounds down.
    QTest::newRow("1.005 is stored below the half") << 1.005 << 2 << "หนึ่งบาทถ้วน";
    QTest::newRow("0.285 is stored below the half") << 0.285 << 2 << "บาทยี่สิบแปดสตางค์";
    QTest::newRow("2.675 is stored below the half") << 2.675 << 2 << "สองบาทหกสิบเจ็ดสตางค์";
    QTest::newRow("0.2849999 with 18 digits") << 0.28499999999999999 << 2 << "บาทยี่สิบแปดสตางค์";
    // Doubles of this size are about 0.002 apart, so two decimals are still distinct.
    QTest::newRow("fourteen digits of baht keep their satang")
        << 12345678901234.56 << 2
        << "สิบสองล้านสามแสนสี่หมื่นห้าพันหกร้อยเจ็ดสิบแปดล้านเก้าแสนหนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบหกสตางค์";
    // This is 2^53 - 1; bahtTextRefuses_data has the next whole number as its first amount too
    // large.
    QTest::newRow("largest whole baht a double holds exactly")
        << 9007199254740991.0 << 2
        << "เก้าพันเจ็ดล้านหนึ่งแสนเก้าหมื่นเก้าพันสองร้อยห้าสิบสี่ล้านเจ็ดแสนสี่หมื่นเก้าร้อยเก้าสิบเอ็ดบาทถ้วน";
    // 999.9 satang round to 1000, which must become 10 baht, not 9 baht and 100 satang.
    QTest::newRow("rounding carries into the baht") << 9.999 << 2 << "สิบบาทถ้วน";
    QTest::newRow("rounds up to whole baht") << 0.999 << 2 << "หนึ่งบาทถ้วน";
    // Counts other than two: the words say the amount as shown with that many decimals.
    QTest::newRow("0 decimals spell whole baht") << 1234.5 << 0 << "หนึ่งพันสองร้อยสามสิบห้าบาทถ้วน";
    // 21.05 is rounded to 21.1 first, so 10 satang are spelt.
    QTest::newRow("1 decimal spells tens of satang") << 21.05 << 1 << "ยี่สิบเอ็ดบาทสิบสตางค์";
    QTest::newRow("3 decimals spell the satang") << 21.05 << 3 << "ยี่สิบเอ็ดบาทห้าสตางค์";
    // Rounding to three places first would give 1.005, and a second rounding could make that 1.01.
    QTest::newRow("3 decimals round once, at two places") << 1.0049 << 3 << "หนึ่งบาทถ้วน";
    QTest::newRow("255 decimals") << 7.5 << 255 << "เจ็ดบาทห้าสิบสตางค์";
    // With no decimals 7.5 rounds up to 8 baht.
    QTest::newRow("negative decimals count as 0") << 7.5 << -3 << "แปดบาทถ้วน";
    QTest::newRow("negative") << -1234.5 << 2 << "ลบหนึ่งพันสองร้อยสามสิบสี่บาทห้าสิบสตางค์";
    QTest::newRow("negative satang only") << -0.25 << 2 << "ลบบาทยี่สิบห้าสตางค์";
    // The minus word must go as well when nothing is left to spell.
    QTest::newRow("negative rounding to 0 is empty") << -0.001 << 2 << "";
    QTest::newRow("beyond 32-bit baht")
        << 2147483648.25 << 2 << "สองพันหนึ่งร้อยสี่สิบเจ็ดล้านสี่แสนแปดหมื่นสามพันหกร้อยสี่สิบแปดบาทยี่สิบห้าสตางค์";
    QTest::newRow("a million million") << 1e12 << 2 << "หนึ่งล้านล้านบาทถ้วน";
}

void TestUtility::bahtText()
{
    QFETCH(double, amount);
    QFETCH(int, decimals);
    QFETCH(QString, expected);
    QCOMPARE(BahtText(amount, decimals), expected);
}

void TestUtility::bahtTextRefuses_data()
{
    QTest::addColumn<double>("amount");
    QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN();
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity();
    QTest::newRow("negative infinity") << -std::numeric_limits<double>::infinity();
    // From here on a double cannot hold every whole number: 2^53 + 1 has no value of its own. The
    // limit applies to both signs.
    QTest::newRow("2^53 baht, past exact whole baht") << 9007199254740992.0;
    QTest::newRow("negative 2^53 baht") << -9007199254740992.0;
    QTest::newRow("2^63 baht") << 9223372036854775808.0;
    QTest::newRow("1e300 baht") << 1e300;
}

void TestUtility::bahtTextRefuses()
{
    QFETCH(double, amount);
    // QFAIL leaves the function when no error is thrown. Only platform::Error is caught, so
    // another exception type does not pass as a refusal.
    try {
        const QString text = BahtText(amount, 2);
        QFAIL(qPrintable("no error, text: " + text));
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().startsWith("Amount cannot be spelt in baht"), qPrintable(e.message()));
    }
}

void TestUtility::padText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("width");
    QTest::addColumn<QString>("expected");
    const QChar ff(0xff);
    // Trimming comes before measuring: AB has 2 characters, so 8 fill characters bring it to 10.
    QTest::newRow("blanks trimmed, filled with code 255")
        << "  AB  " << 10 << QString("AB") + QString(8, ff);
    QTest::newRow("longer text keeps its first characters") << "ABCDEFGHIJKL" << 10 << "ABCDEFGHIJ";
    QTest::newRow("exact width") << "ABCDEFGHIJ" << 10 << "ABCDEFGHIJ";
    QTest::newRow("empty text is all fill") << "" << 3 << QString(3, ff);
    QTest::newRow("tabs count as blanks") << "\tAB\t" << 3 << QString("AB") + ff;
    QTest::newRow("inner blanks stay") << " A B " << 4 << QString("A B") + ff;
    // A width of zero or less gives empty text, not an error.
    QTest::newRow("width 0") << "AB" << 0 << "";
    QTest::newRow("negative width") << "AB" << -5 << "";
    // The width counts characters, not bytes: these two letters take six bytes in UTF-8, yet one
    // fill character is still added.
    QTest::newRow("Thai characters count one each") << "กข" << 3 << QString("กข") + ff;
}

void TestUtility::padText()
{
    QFETCH(QString, text);
    QFETCH(int, width);
    QFETCH(QString, expected);
    QCOMPARE(PadText(text, width, QChar(0xff)), expected);
}

void TestUtility::trimLeadingSpaces()
{
    // Blanks at the end stay, unlike in PadText, which trims both sides.
    QCOMPARE(TrimLeadingSpaces("   AB  "), QString("AB  "));
    QCOMPARE(TrimLeadingSpaces("    "), QString());
    QCOMPARE(TrimLeadingSpaces(""), QString());
    // Only code 32 is a blank here.
    QCOMPARE(TrimLeadingSpaces("\t AB"), QString("\t AB"));
}

void TestUtility::yearOf()
{
    // The two moments are one minute apart, across the turn of the year.
    QCOMPARE(YearOf(QDateTime(QDate(2026, 12, 31), QTime(23, 59))), 2026);
    QCOMPARE(YearOf(QDateTime(QDate(2027, 1, 1), QTime(0, 0))), 2027);
    // A null date-time has a defined result and raises no error.
    QCOMPARE(YearOf(QDateTime()), 1899);
}

void TestUtility::workstation()
{
    // What the error log and the mail record about this machine.
    const QString name = LocalComputerName();
    QVERIFY(!name.isEmpty());
    // Longer names are cut to 19 characters; tst_workstation.cpp checks the cut with a name it
    // sets itself.
    QVERIFY(name.size() <= 19);
    QCOMPARE(name, name.trimmed());

    const QString user = LocalUserName();
    QVERIFY(!user.isEmpty());
    QCOMPARE(user, user.toUpper());

    const QString ip = LocalIPAddress();
    // No address is an accepted answer. Otherwise the pattern checks the dotted form only, not
    // that each number is at most 255.
    if (!ip.isEmpty())
        QVERIFY2(QRegularExpression("^\\d{1,3}(\\.\\d{1,3}){3}$").match(ip).hasMatch(),
                 qPrintable(ip));
}

QTEST_APPLESS_MAIN(TestUtility)
#include "tst_utility.moc"
