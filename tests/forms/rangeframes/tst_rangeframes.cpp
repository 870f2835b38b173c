/*
 * Pins down how a from/to code range becomes a caption and a pair of bounds for a report query.
 * Rows in condition_data() carry raw inputs first and expected results after them; condition()
 * picks the settings and the word set, calls rangeCondition() once and compares the text and both
 * bounds. Rows write the open upper end as "<open>", and condition() swaps in the real value, so
 * the high characters appear in no row. The remaining tests cover the padding of bounds and the
 * wording of date ranges. Nothing here touches a window or a database.
 */
#include "reportrules/RangeRules.h"

#include <QTest>

using namespace rangeframe;

// QTest runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot of the same name without the suffix. Both names must therefore be changed
// together.
class TestRangeFrames : public QObject
{
    Q_OBJECT

private slots:
    void openUpperBoundIsTenHighCodes()
    {
        const QString b = openUpperBound();
        QCOMPARE(b.size(), 10);
        for (QChar c : b)
            QCOMPARE(c.unicode(), ushort(255));
        QVERIFY(isOpenUpperBound(b));
        // Nine high characters are not the open bound: it is recognised by its full length of ten.
        QVERIFY(!isOpenUpperBound(b.left(9)));
        // The input is trimmed first: "  AB  " leaves two characters, and eight high characters
        // fill the width of ten.
        QCOMPARE(fixedWidthBound(QStringLiteral("  AB  ")), QStringLiteral("AB") + b.left(8));
        // Twelve letters are cut to the first ten, so K and L are lost and no filler is added.
        QCOMPARE(fixedWidthBound(QStringLiteral("ABCDEFGHIJKL")), QStringLiteral("ABCDEFGHIJ"));
        // With no text at all the whole width is filler, which makes an empty bound the same as
        // the open upper bound.
        QCOMPARE(fixedWidthBound(QString()), b);
    }

    void condition_data()
    {
        // This text selects the settings in condition(). A new kind needs a branch there, because
        // a text that matches no branch falls through to workOrderNoSettings().
        QTest::addColumn<QString>("member");
        QTest::addColumn<bool>("english");
        QTest::addColumn<bool>("all");
        QTest::addColumn<QString>("beginText");
        QTest::addColumn<QString>("endText");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("begin");
        QTest::addColumn<QString>("end"); // "<open>": the open-ended upper bound

        // With the all-box on, the caption is one "all" phrase instead of a from/to pair, while
        // the bounds are an empty begin and the open end.
        QTest::newRow("product type, all-box on") << "ptype" << false << true << ""
                                                  << ""
                                                  << "รหัสชนิด : ทุกรหัสชนิด"
                                                  << ""
                                                  << "<open>";
        // The flag wins over typed text: the "A" must show up neither in the caption nor in the
        // begin bound.
        QTest::newRow("all-box on ignores stray begin text") << "ptype" << false << true << "A"
                                                             << ""
                                                             << "รหัสชนิด : ทุกรหัสชนิด"
                                                             << ""
                                                             << "<open>";
        // The bounds equal those of the all-box rows; only the caption differs, naming the first
        // and last record instead of "all".
        QTest::newRow("delivery documents, both empty") << "dvd" << false << false << ""
                                                        << ""
                                                        << "รหัสใบจัดส่ง : ต้นแฟ้ม ถึง ท้ายแฟ้ม"
                                                        << ""
                                                        << "<open>";
        // Each side is handled on its own: "A" stays as typed and only the missing end is
        // replaced.
        QTest::newRow("product type, begin only") << "ptype" << false << false << "A"
                                                  << ""
                                                  << "รหัสชนิด : A ถึง ท้ายแฟ้ม"
                                                  << "A"
                                                  << "<open>";
        // An empty begin stays an empty string, which sorts before every code. The typed end comes
        // back as plain "MB", without the filler that fixedWidthBound() would add.
        QTest::newRow("end only keeps an empty begin") << "ptype" << false << false << ""
                                                       << "MB"
                                                       << "รหัสชนิด : ต้นแฟ้ม ถึง MB"
                                                       << ""
                                                       << "MB";
        QTest::newRow("values trimmed, also in the text") << "wo" << false << false << "  WO001 "
                                                          << " WO009  "
                                                          << "รหัสใบสั่งผลิตสินค้า : WO001 ถึง WO009"
                                                          << "WO001"
                                                          << "WO009";
        // The two ends are neither swapped nor refused, so SP9 to SP1 reaches the caller in that
        // order.
        QTest::newRow("begin after end passed on unchanged") << "dvd" << false << false << "SP9"
                                                             << "SP1"
                                                             << "รหัสใบจัดส่ง : SP9 ถึง SP1"
                                                             << "SP9"
                                                             << "SP1";
        QTest::newRow("work orders, all-box on") << "wo" << false << true << ""
                                                 << ""
                                                 << "รหัสใบสั่งผลิตสินค้า : ทุกใบสั่งผลิตสินค้า"
                                                 << ""
                                                 << "<open>";
        // The words for an empty side depend on the language too, but the bounds do not: they
        // match the Thai row with both sides empty.
        QTest::newRow("english, both empty") << "ptype" << true << false << ""
                                             << ""
                                             << "ProductType : First Data To Last Data"
                                             << ""
                                             << "<open>";
        QTest::newRow("english, all-box on") << "dvd" << true << true << ""
                                             << ""
                                             << "DVDNo : All DVDNo"
                                             << ""
                                             << "<open>";
        QTest::newRow("customers, all-box on") << "cus" << false << true << ""
                                               << ""
                                               << "รหัสลูกค้า : ทุกรหัสลูกค้า"
                                               << ""
                                               << "<open>";
        // The phrase for an open end belongs to the settings, not to the language alone: customers
        // read "End Data" where product types read "Last Data".
        QTest::newRow("customers english, open end reads End Data")
            << "cus" << true << false << "C001"
            << ""
            << "Customer Code : C001 To End Data"
            << "C001"
            << "<open>";
        QTest::newRow("english work orders") << "wo" << true << false << "W1"
                                             << "W2"
                                             << "WorkOrderNo : W1 To W2"
                                             << "W1"
                                             << "W2";
    }
    void condition()
    {
        QFETCH(QString, member);
        QFETCH(bool, english);
        QFETCH(bool, all);
        QFETCH(QString, beginText);
        QFETCH(QString, endText);
        QFETCH(QString, text);
        QFETCH(QString, begin);
        QFETCH(QString, end);
        const RangeSettings s = member == QLatin1String("ptype") ? productTypeSettings()
            : member == QLatin1String("dvd")                     ? dvdNoSettings()
            : member == QLatin1String("cus")                     ? customerSettings()
                                                                 : workOrderNoSettings();
        const RangeCondition c
            = rangeCondition(english ? s.englishWords : s.thaiWords, all, beginText, endText);
        QCOMPARE(c.text, text);
        QCOMPARE(c.begin, begin);
        QCOMPARE(c.end, end == QLatin1String("<open>") ? openUpperBound() : end);
    }

    void dateConditions_data()
    {
        QTest::addColumn<bool>("thai");
        QTest::addColumn<QString>("condition");
        QTest::addColumn<QString>("frf");
        // The frf variant wraps the Thai caption in single quotes; for other users it equals the
        // plain caption, as the next row shows.
        QTest::newRow("thai user") << true << "วันที่ : 05/03/2024 ถึง 06/03/2024"
                                   << "'วันที่ : 05/03/2024 ถึง 06/03/2024'";
        QTest::newRow("other user, no quotes") << false << "From Date : 05/03/2024 To 06/03/2024"
                                               << "From Date : 05/03/2024 To 06/03/2024";
    }
    void dateConditions()
    {
        QFETCH(bool, thai);
        QFETCH(QString, condition);
        QFETCH(QString, frf);
        const QString b = QStringLiteral("05/03/2024"), e = QStringLiteral("06/03/2024");
        QCOMPARE(dateCondition(thai, b, e), condition);
        QCOMPARE(dateConditionFrf(thai, b, e), frf);
        // This function takes no language flag, so both rows expect the same English text from it,
        // the Thai row included.
        QCOMPARE(dateConditionEnglish(b, e),
                 QStringLiteral("From Date : 05/03/2024 To 06/03/2024"));
    }
};

// A QCoreApplication is enough for these string tests, so they run without a display. The moc
// include below is needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestRangeFrames)
#include "tst_rangeframes.moc"
