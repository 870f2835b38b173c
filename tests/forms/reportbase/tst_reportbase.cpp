/*
 * Checks the plain functions that a standard report form builds on: quoting text as a template
 * literal, assembling the three standard variables, completing the report folder, and choosing
 * captions by language number. Each test passes values straight in and compares what comes back,
 * with no form, database or template involved. TestReportForm checks the same captions and
 * variables again on a live form, so a rule changed here has to be changed there as well.
 */
#include "forms/base/FR_STDREPORT_ParamNew.h"

#include <QTest>

using namespace stdreport;

class TestReportBase : public QObject
{
    Q_OBJECT

private slots:
    void textLiterals_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("literal");
        QTest::newRow("plain") << "บริษัท ทดสอบ จำกัด"
                               << "'บริษัท ทดสอบ จำกัด'";
        // An apostrophe inside the text is doubled, so that it does not end the literal early.
        QTest::newRow("quote in a company name") << "O'Neil Co."
                                                 << "'O''Neil Co.'";
        // Two quotes are doubled to four, and the enclosing pair makes six.
        QTest::newRow("only quotes") << "''"
                                     << "''''''";
        QTest::newRow("empty") << ""
                               << "''";
    }
    void textLiterals()
    {
        QFETCH(QString, text);
        QFETCH(QString, literal);
        QCOMPARE(textLiteral(text), literal);
        // The variable's literal must match the free function's result for the same text; its
        // name, "X", does not appear in it.
        QCOMPARE(ReportVariable::textValue(QStringLiteral("X"), text).literal(), literal);
    }

    void standardVariables_data()
    {
        QTest::addColumn<QString>("menuCaption");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("conditionValue");
        // The caption takes precedence over the report title, and both caption and condition lose
        // their outer blanks.
        QTest::newRow("menu caption wins, trimmed") << "  แผนจัดส่ง  "
                                                    << "  วันที่ : 05/03/2024 ถึง 05/03/2024"
                                                    << "แผนจัดส่ง"
                                                    << "วันที่ : 05/03/2024 ถึง 05/03/2024";
        QTest::newRow("empty caption gives the report title") << ""
                                                              << ""
                                                              << "รายงานของรอส่ง"
                                                              << "";
        // A caption of blanks only counts as empty. The condition "x" still comes through, so the
        // choice of title does not affect it.
        QTest::newRow("blank caption gives the report title") << "   "
                                                              << "x"
                                                              << "รายงานของรอส่ง"
                                                              << "x";
    }
    void standardVariables()
    {
        QFETCH(QString, menuCaption);
        QFETCH(QString, condition);
        QFETCH(QString, title);
        QFETCH(QString, conditionValue);
        // The stdreport:: prefix is required: inside this class the bare name finds the test slot
        // standardVariables() and hides the function. The title passed in has blanks on both sides
        // while the rows expect none, so the fallback title must be trimmed too.
        const ReportVariables v = stdreport::standardVariables(
            menuCaption, QStringLiteral(" รายงานของรอส่ง "), condition, true);
        // The checks go by index, so the order RPTITLE, CONDITION, PNTDATESET is part of what is
        // tested.
        QCOMPARE(v.size(), 3);
        QCOMPARE(v[0].name, QStringLiteral("RPTITLE"));
        QCOMPARE(v[0].text, title);
        QCOMPARE(v[1].name, QStringLiteral("CONDITION"));
        QCOMPARE(v[1].text, conditionValue);
        QCOMPARE(v[2].name, QStringLiteral("PNTDATESET"));
        QCOMPARE(v[2].kind, ReportVariable::Kind::Boolean);
        QVERIFY(v[2].flag);
        // An empty condition must still give a pair of quotes, not an empty literal.
        if (conditionValue.isEmpty())
            QCOMPARE(v[1].literal(), QStringLiteral("''"));
    }

    void dateValuesAreDateTimes()
    {
        const ReportVariable v
            = ReportVariable::dateValue(QStringLiteral("BeginDate"), QDate(2024, 3, 5));
        QCOMPARE(v.kind, ReportVariable::Kind::DateTime);
        // A plain date becomes a date-time at midnight; there is no separate kind for dates here.
        QCOMPARE(v.dateTime, QDateTime(QDate(2024, 3, 5), QTime(0, 0)));
    }

    void reportFolder_data()
    {
        QTest::addColumn<QString>("current");
        QTest::addColumn<QString>("separator");
        QTest::addColumn<QString>("folder");
        QTest::newRow("windows folder") << "C:\\XQV\\Report"
                                        << "\\"
                                        << "C:\\XQV\\Report\\";
        // A separator that is already there is not doubled, so "C:\" stays as it is.
        QTest::newRow("drive root keeps one backslash") << "C:\\"
                                                        << "\\"
                                                        << "C:\\";
        // Blanks are removed before the ending is looked at; otherwise the separator would land
        // after them.
        QTest::newRow("trimmed") << "  C:\\XQV  "
                                 << "\\"
                                 << "C:\\XQV\\";
        QTest::newRow("unix folder") << "/home/xqv"
                                     << "/"
                                     << "/home/xqv/";
        QTest::newRow("unix root") << "/"
                                   << "/"
                                   << "/";
        // A final backslash is accepted as an ending even when the separator passed in is "/", so
        // nothing is appended.
        QTest::newRow("backslash counts on unix too") << "/home/x\\"
                                                      << "/"
                                                      << "/home/x\\";
    }
    void reportFolder()
    {
        QFETCH(QString, current);
        QFETCH(QString, separator);
        QFETCH(QString, folder);
        // The rows hold the separator as a string, but the function takes a single character.
        QCOMPARE(reportFolderFor(current, separator.at(0)), folder);
    }

    void languageRules_data()
    {
        QTest::addColumn<int>("languageNo");
        QTest::addColumn<QString>("afterShow"); // preview caption after show
        QTest::addColumn<QString>("afterEnter"); // preview caption once the frame is entered
        QTest::addColumn<QString>("question");
        // ThaiLanguage is true exactly for language number 1.
        QTest::newRow("0: Thai, English on entering") << 0 << "แสดง/พิมพ์ รายงาน"
                                                      << "Preview Report"
                                                      << "ออกจากโปรแกรม ?";
        QTest::newRow("1: Thai throughout") << 1 << "แสดง/พิมพ์ รายงาน"
                                            << "แสดง/พิมพ์ รายงาน"
                                            << "ออกจากโปรแกรม ?";
        // Number 2 is the only row that starts in English and asks in English. Its preview caption
        // still changes on entering, from "Preview/Print Report" to "Preview Report".
        QTest::newRow("2: English") << 2 << "Preview/Print Report"
                                    << "Preview Report"
                                    << "Exit Program ?";
        QTest::newRow("3: like 0") << 3 << "แสดง/พิมพ์ รายงาน"
                                   << "Preview Report"
                                   << "ออกจากโปรแกรม ?";
    }
    void languageRules()
    {
        QFETCH(int, languageNo);
        QFETCH(QString, afterShow);
        QFETCH(QString, afterEnter);
        QFETCH(QString, question);
        const ButtonCaptions shown = showButtonCaptions(languageNo);
        QCOMPARE(shown.preview, afterShow);
        ButtonCaptions entered = shown;
        // The result is optional: when it is empty, the captions set at show time stay in place.
        // That is why entered starts as a copy of shown.
        if (const auto c = frameEnterCaptions(languageNo == 1))
            entered = *c;
        QCOMPARE(entered.preview, afterEnter);
        // The other two captions are compared only when the preview button ended up in English.
        if (entered.preview != QStringLiteral("แสดง/พิมพ์ รายงาน")) {
            QCOMPARE(entered.printSetup, QStringLiteral("Printer Setup"));
            QCOMPARE(entered.close, QStringLiteral("Close"));
        }
        // The question follows the number, not the captions: for 0 and 3 it stays Thai although
        // the buttons have turned English.
        QCOMPARE(closeQuestion(languageNo), question);
    }
};

QTEST_GUILESS_MAIN(TestReportBase)
#include "tst_reportbase.moc"
