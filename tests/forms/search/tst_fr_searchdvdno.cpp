/*
 * Checks the document-number search dialog by typing, clicking and then reading back its result
 * set, grid and message boxes. One workspace and one set of modules serve the whole run, while
 * init puts the same five documents back and resets the shared sort state before each test or data
 * row, so no test depends on what an earlier one deleted or sorted. Each test builds its own
 * dialog on those modules. Lists of found numbers are compared in result order, so a wrong sort
 * fails as surely as a wrong match.
 */
#include "fixtures/QtWarnings.h"
#include "forms/FormsModules.h"

#include "forms/search/Fr_SearchDVDNo.h"
#include "platform/ui/Colors.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QHeaderView>
#include <QtTest>

using fixtures::Workspace;
using formtests::Modules;
using namespace platform::ui;

namespace {

// Five delivery documents; SP6923451 is cancelled and has two stored lines.
const char *const kDocuments
    = "DELETE FROM SupplyingDt\n/\nDELETE FROM SupplyingHd\n/\n"
      "INSERT INTO SupplyingHd (Id, DVDNo, SupplyingDate, DelFlag) VALUES "
      "(1, 'SP6911111', '2026-01-02 00:00:00', 'N')\n/\n"
      "INSERT INTO SupplyingHd (Id, DVDNo, SupplyingDate, DelFlag) VALUES "
      "(2, 'SP6922222', '2026-01-05 00:00:00', 'N')\n/\n"
      "INSERT INTO SupplyingHd (Id, DVDNo, SupplyingDate, DelFlag) VALUES "
      "(3, 'SP6912345', '2026-01-04 00:00:00', 'N')\n/\n"
      "INSERT INTO SupplyingHd (Id, DVDNo, SupplyingDate, DelFlag) VALUES "
      "(4, 'SP6945123', '2026-01-01 00:00:00', 'N')\n/\n"
      "INSERT INTO SupplyingHd (Id, DVDNo, SupplyingDate, DelFlag) VALUES "
      "(5, 'SP6923451', '2026-01-03 00:00:00', 'Y')\n/\n"
      "INSERT INTO SupplyingDt (SupplyingHd, RecNo, IvHd) VALUES (5, 1, 10)\n/\n"
      "INSERT INTO SupplyingDt (SupplyingHd, RecNo, IvHd) VALUES (5, 2, 11)\n/\n"
      "INSERT INTO SupplyingDt (SupplyingHd, RecNo, IvHd) VALUES (1, 1, 12)";

// Collects the DVDNo of each row in result order. Rows are fetched to the end before rowCount is
// read, so the loop covers the complete result.
QStringList numbers(platform::db::DataSet &set)
{
    QStringList out;
    set.fetchAll();
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, "DVDNo").toString();
    return out;
}

} // namespace

class TestFrSearchDVDNo : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FIXTURE_BACKEND();
        m_ws.createMinimalCompany(2026);
        m_modules = std::make_unique<Modules>(m_ws);
    }
    // Runs before each test and each data row. The script begins by deleting both tables, which is
    // what lets the fixed ids be inserted again and undoes the purge test. The sort state outlives
    // a dialog, so without the reset a date order chosen in one test would reach the next.
    void init()
    {
        fixtures::failOnQtWarnings();
        m_ws.exec("QLX", QString::fromUtf8(kDocuments));
        m_modules->config->CanDelete = true;
        ProgramSortState() = SearchSortState();
    }
    void cleanupTestCase() { m_modules.reset(); }

    void layout();
    void conditionIsBound();
    void partialNumberFindsEveryMatch_data();
    void partialNumberFindsEveryMatch();
    void callerGetsTheChosenNumber();
    void cancelledDocumentIsRefused();
    void titleSortStaysForLaterSearches();
    void purgeRemovesOnlyTheHeader();

private:
    // Declared before m_modules, which is built on it. cleanupTestCase drops the modules while the
    // workspace still exists.
    Workspace m_ws;
    std::unique_ptr<Modules> m_modules;
};

void TestFrSearchDVDNo::layout()
{
    TFrSearchDVDNo search(*m_modules->dm, *m_modules->config);
    QCOMPARE(search.windowTitle(), QStringLiteral("ค้นหาเลขที่ DVD"));
    // Other tests address these lines by index: 2 is the condition and 3 the order, so inserting a
    // line here breaks them.
    QCOMPARE(search.QSearch.sql(),
             (QStringList {"SELECT H.Id, H.DVDNo, H.SupplyingDate, H.DelFlag", "FROM SupplyingHd H",
                           "WHERE H.DVDNo LIKE :Code ESCAPE '!'", "Order By H.DVDNo Desc"}));
    // Only two of the four selected fields get a grid column; Id and DelFlag are in the result
    // without being shown as columns.
    const auto &columns = search.DgSearch->dataModel()->columns();
    QCOMPARE(columns.size(), 2);
    QCOMPARE(columns.at(0).field, QStringLiteral("DVDNo"));
    QCOMPARE(columns.at(0).title, QStringLiteral("เลขที่"));
    QCOMPARE(columns.at(0).width, 100);
    QVERIFY(columns.at(0).titleAlignment & Qt::AlignRight);
    QCOMPARE(columns.at(1).field, QStringLiteral("SupplyingDate"));
    QCOMPARE(columns.at(1).title, QStringLiteral("วันที่"));
    QCOMPARE(columns.at(1).width, 80);
    search.show();
    QCOMPARE(search.ReturnField, QStringLiteral("DVDNo"));
    // The width set in the column list must also be the width the shown grid really has.
    QCOMPARE(search.DgSearch->columnWidth(0), 100);
}

void TestFrSearchDVDNo::conditionIsBound()
{
    // The pattern is trimmed, then wrapped in percent signs, so empty input becomes %% and matches
    // any number.
    QCOMPARE(DVDNoPattern(" 123 "), QStringLiteral("%123%"));
    QCOMPARE(DVDNoPattern(""), QStringLiteral("%%"));
    // Wildcards in the typed text get the escape character named in the statement: 69_1% turns
    // into 69!_1!%, and only the outer percent signs still act as wildcards.
    QCOMPARE(DVDNoPattern("69_1%"), QStringLiteral("%69!_1!%%"));
    // Long input is cut to 20 characters before wrapping, so 20,000 letters give a pattern of 22.
    QCOMPARE(DVDNoPattern(QString(20000, QChar(0x0E01))), "%" + QString(20, QChar(0x0E01)) + "%");
    // What the user types never becomes part of the statement.
    ScriptedDialogs dialogs;
    TFrSearchDVDNo search(*m_modules->dm, *m_modules->config);
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    search.Code->setText("SP69'); DELETE FROM SupplyingHd; --");
    search.BtSearchClick();
    // The condition line is unchanged after the search, the result is empty and all five headers
    // remain, which shows the text travelled as a value.
    QCOMPARE(search.QSearch.sql().at(2), DVDNoConditionLine());
    QVERIFY(search.QSearch.isEmpty());
    QCOMPARE(m_ws.scalar("QLX", "SELECT COUNT(*) FROM SupplyingHd").toInt(), 5);
}

void TestFrSearchDVDNo::partialNumberFindsEveryMatch_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("found");
    // 123 ends SP6945123 but stands in the middle of SP6912345, so both are found, the higher
    // number first.
    QTest::newRow("the last digits") << "123" << QStringList {"SP6945123", "SP6912345"};
    QTest::newRow("digits in the middle")
        << "45" << QStringList {"SP6945123", "SP6923451", "SP6912345"};
    QTest::newRow("blanks around are trimmed") << " 234 " << QStringList {"SP6923451", "SP6912345"};
    QTest::newRow("lower case typed") << "sp6922" << QStringList {"SP6922222"};
    QTest::newRow("empty lists every document, newest number first")
        << "" << QStringList {"SP6945123", "SP6923451", "SP6922222", "SP6912345", "SP6911111"};
    QTest::newRow("nothing matches") << "999" << QStringList {};
    QTest::newRow("underscore is no wildcard") << "SP69_1111" << QStringList {};
    QTest::newRow("percent is no wildcard") << "%" << QStringList {};
    QTest::newRow("20,000 Thai letters") << QString(20000, QChar(0x0E01)) << QStringList {};
}

void TestFrSearchDVDNo::partialNumberFindsEveryMatch()
{
    QFETCH(QString, typed);
    QFETCH(QStringList, found);
    ScriptedDialogs dialogs;
    TFrSearchDVDNo search(*m_modules->dm, *m_modules->config);
    search.TableName = "SupplyingHd";
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    // Key clicks go through toLatin1, which yields 0 for a Thai letter, so the long Thai row has
    // to be set as text. The other rows are plain ASCII.
    if (typed.size() > 100) {
        search.Code->setText(typed); // pasted
    } else {
        for (QChar ch : typed)
            QTest::keyClick(search.Code, ch.toLatin1());
    }
    QTest::keyClick(search.Code, Qt::Key_Return);
    QCOMPARE(numbers(search.QSearch), found);
    // Focus tells the user what comes next: the grid when there is a row to choose, the search
    // button when nothing was found.
    QCOMPARE(QApplication::focusWidget(),
             found.isEmpty() ? static_cast<QWidget *>(search.BtSearch) : search.DgSearch);
    if (!found.isEmpty()) {
        QCOMPARE(search.DgSearch->model()->index(0, 0).data().toString(), found.first());
        // Checks only that the text reads as day/month/year, not which day it is.
        const QString date = search.DgSearch->model()->index(0, 1).data().toString();
        QVERIFY2(QDate::fromString(date, "dd/MM/yyyy").isValid(), qPrintable(date));
    }
}

void TestFrSearchDVDNo::callerGetsTheChosenNumber()
{
    ScriptedDialogs dialogs;
    ScriptedModal modal;
    // The delivery-loading form's way: a new dialog per use, TableName set, result on OK.
    auto search = std::make_unique<TFrSearchDVDNo>(*m_modules->dm, *m_modules->config);
    search->TableName = "SupplyingHd";
    // Queued before ShowModal, because that call does not return until the dialog closes. The
    // first Return searches; 2222 matches only SP6922222, so the second Return, sent to the grid,
    // picks that row.
    ModalRunner::push([&](QDialog &) {
        QTest::keyClicks(search->Code, "2222");
        QTest::keyClick(search->Code, Qt::Key_Return);
        QTest::keyClick(search->DgSearch, Qt::Key_Return);
    });
    QString docNo;
    if (search->ShowModal() == QDialog::Accepted)
        docNo = search->ReturnValue;
    QCOMPARE(docNo, QStringLiteral("SP6922222"));
    // Fails if some further modal dialog opened that the test had not planned for.
    QVERIFY(ModalRunner::unscripted().isEmpty());
}

void TestFrSearchDVDNo::cancelledDocumentIsRefused()
{
    ScriptedDialogs dialogs;
    TFrSearchDVDNo search(*m_modules->dm, *m_modules->config);
    search.TableName = "SupplyingHd";
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    QTest::keyClicks(search.Code, "23451");
    QTest::keyClick(search.Code, Qt::Key_Return);
    QCOMPARE(numbers(search.QSearch), QStringList {"SP6923451"});
    // A cancelled document is still found, but its row is painted red.
    QCOMPARE(search.DgSearch->model()->index(0, 0).data(Qt::BackgroundRole).value<QColor>(), clRed);
    // Return on the cancelled row must show the message and leave the dialog open, so the user has
    // to pick another row or cancel.
    QTest::keyClick(search.DgSearch, Qt::Key_Return);
    QCOMPARE(dialogs.texts(), QStringList {"เอกสารถูกยกเลิกแล้ว"}); // no DelRemark in this result
    QVERIFY(search.isVisible());
    QTest::mouseClick(search.BtCancel, Qt::LeftButton);
    QVERIFY(!search.isVisible());
    QCOMPARE(search.ReturnValue, QString());
}

void TestFrSearchDVDNo::titleSortStaysForLaterSearches()
{
    ScriptedDialogs dialogs;
    TFrSearchDVDNo search(*m_modules->dm, *m_modules->config);
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    search.BtSearchClick();
    QHeaderView *header = search.DgSearch->horizontalHeader();
    // The click goes to the header's viewport, where the sections receive mouse events, just
    // inside the left edge of section 1, the date.
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(1) + 5, header->height() / 2));
    // The order names a position in the select list, not in the grid: Id is 1, DVDNo is 2 and
    // SupplyingDate is 3, though the date is the second grid column.
    QCOMPARE(search.QSearch.sql().at(3), QStringLiteral("Order By 3")); // the date: column 3
    QCOMPARE(numbers(search.QSearch),
             (QStringList {"SP6945123", "SP6911111", "SP6923451", "SP6912345", "SP6922222"}));
    // A new search rebuilds the condition but keeps the chosen order.
    search.Code->setFocus();
    QTest::keyClicks(search.Code, "1");
    QTest::keyClick(search.Code, Qt::Key_Return);
    QCOMPARE(search.QSearch.sql().at(2), DVDNoConditionLine());
    // The same date order as above without SP6922222, the one number that has no 1 in it.
    QCOMPARE(numbers(search.QSearch),
             (QStringList {"SP6945123", "SP6911111", "SP6923451", "SP6912345"}));
}

void TestFrSearchDVDNo::purgeRemovesOnlyTheHeader()
{
    ScriptedDialogs dialogs;
    // One answer for each of the two confirmations that the purge asks.
    dialogs.answer({true, true});
    TFrSearchDVDNo search(*m_modules->dm, *m_modules->config);
    search.TableName = "SupplyingHd";
    search.show();
    QVERIFY(QTest::qWaitForWindowActive(&search));
    search.BtSearchClick();
    // In the default descending order row 0 is SP6945123 and row 1 is SP6923451. The click below
    // lands on the same row.
    search.QSearch.setCurrentRow(1); // SP6923451, cancelled
    QTest::mouseClick(search.DgSearch->viewport(), Qt::RightButton,
                      Qt::ShiftModifier | Qt::ControlModifier,
                      search.DgSearch->visualRect(search.DgSearch->model()->index(1, 0)).center());
    QCOMPARE(dialogs.texts(), (QStringList {"Confirm Delete #1/2 ?", "Confirm Delete #2/2 ?"}));
    QCOMPARE(m_ws.scalar("QLX", "SELECT COUNT(*) FROM SupplyingHd WHERE Id = 5").toInt(), 0);
    QCOMPARE(m_ws.scalar("QLX", "SELECT COUNT(*) FROM SupplyingHd").toInt(), 4);
    // The two lines of document 5 stay behind although their header is gone; the purge touches
    // SupplyingHd alone.
    QCOMPARE(m_ws.scalar("QLX", "SELECT COUNT(*) FROM SupplyingDt WHERE SupplyingHd = 5").toInt(),
             2);
    // The open result set must also lose the row, not just the table.
    QCOMPARE(numbers(search.QSearch).size(), 4);
    QVERIFY(!numbers(search.QSearch).contains("SP6923451"));
}

FIXTURE_MAIN_PER_BACKEND(TestFrSearchDVDNo)
#include "tst_fr_searchdvdno.moc"
