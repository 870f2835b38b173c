// The invoice search: its query on a small company of its own (SQLite), and the dialog driven
// as the delivery-loading form drives it.

#include "fixtures/QtWarnings.h"
#include "forms/FormsModules.h"

#include "forms/frames/Fa_GetCustomer.h"
#include "forms/search/Fr_SearchIvNo.h"
#include "forms/search/InvoiceSearchSql.h"
#include "platform/core/Clock.h"
#include "platform/ui/ModalRunner.h"
#include "platform/ui/ScriptedDialogs.h"

#include <QHeaderView>
#include <QtTest>

using platform::ui::ModalRunner;

namespace {

// Two customers, a salesman, a department; sub-types MB, CP (stored once with a trailing blank)
// and PM with their numbering series; a quotation and two sales orders; picking lists (B) and
// bills (A), one cancelled, one an opening balance; a live and a cancelled billing note, a live
// and a cancelled receipt.
const char *const kInvoices
    = R"(INSERT INTO Customer (Id, Code, Name, NameEng, NameShort) VALUES (1, 'C001', 'บริษัท เอ จำกัด', 'A Co., Ltd.', 'เอ')
/
INSERT INTO Customer (Id, Code, Name, NameEng, NameShort) VALUES (2, 'D002', 'บริษัท บี จำกัด', 'B Co., Ltd.', 'บี')
/
INSERT INTO Salesman (Id, Code, Name, Status) VALUES (1, 'S01', 'สมชาย', 'Y')
/
INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (1, 'DEPARTMENT', 'SALE', 'ฝ่ายขาย')
/
INSERT INTO Misc (Id, GroupCode, Code, Description, OrderNo) VALUES (2, 'SubType', 'MB', 'มาสเตอร์แบทช์', 1)
/
INSERT INTO Misc (Id, GroupCode, Code, Description, OrderNo) VALUES (3, 'SubType', 'CP', 'คอมพาวด์', 2)
/
INSERT INTO Misc (Id, GroupCode, Code, Description, OrderNo) VALUES (4, 'SubType', 'PM', 'สีผง', 3)
/
INSERT INTO Misc (Id, GroupCode, Code, Description, OrderNo) VALUES (5, 'SubType', 'XX', 'ไม่มีชุดเลขที่', 4)
/
INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun, DocYear) VALUES ('IV-MB', 'MB', 'MB26', 0, 9, 'Y', 2026)
/
INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun, DocYear) VALUES ('IV-CP', 'CP', 'CP26', 0, 9, 'Y', 2026)
/
INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun, DocYear) VALUES ('IV-PM', 'PM', 'PM26', 0, 9, 'Y', 2026)
/
INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun, DocYear) VALUES ('IV-XX', 'XX', 'XX25', 0, 9, 'Y', 2025)
/
INSERT INTO QuoHd (Id, QuoNo, Customer) VALUES (1, 'QT260015', 1)
/
INSERT INTO SoHd (Id, SoNo, Customer, QuoHd, RefJobNo) VALUES (1, 'SO260007', 1, 1, 'JOB-77')
/
INSERT INTO SoHd (Id, SoNo, Customer, RefJobNo) VALUES (2, 'SO260008', 2, 'JOB-80')
/
INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Subtype, Customer, Salesman, Department, SoHd, Total) VALUES (1, 'MB2600001', '2026-03-01 00:00:00', 'B', 'MB', 1, 1, 1, 1, 1250.5)
/
INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Subtype, Customer, Salesman, SoHd) VALUES (2, 'CP2600001', '2026-03-02 00:00:00', 'B', 'CP ', 2, 1, 2)
/
INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Subtype, Customer, Salesman, DelFlag, DelRemark) VALUES (3, 'MB2600002', '2026-03-03 00:00:00', 'B', 'MB', 1, 1, 'Y', 'ลูกค้ายกเลิก')
/
INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Subtype, Customer, Salesman, BeginBalance) VALUES (4, 'MB2500099', '2025-12-31 00:00:00', 'B', 'MB', 1, 1, 'Y')
/
INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Subtype, Customer, Salesman) VALUES (5, 'PM2600001', '2026-03-02 00:00:00', 'A', 'PM', 2, 1)
/
INSERT INTO IvShip (IvHd) VALUES (3)
/
INSERT INTO BillHd (Id, BiNo, BiDate, GetCheque) VALUES (1, 'BI001', '2026-03-05 00:00:00', '2026-03-20 00:00:00')
/
INSERT INTO BillHd (Id, BiNo, Delflag) VALUES (2, 'BI000', 'Y')
/
INSERT INTO Billdt (BillHd, BillDocType, BillDocId) VALUES (1, 'I', 1)
/
INSERT INTO Billdt (BillHd, BillDocType, BillDocId) VALUES (2, 'I', 2)
/
INSERT INTO Rchd (Id, RcNo, RcDate) VALUES (1, 'RC001', '2026-03-21 00:00:00')
/
INSERT INTO Rchd (Id, RcNo, RcDate, Delflag) VALUES (2, 'RC009', '2026-03-22 00:00:00', 'Y')
/
INSERT INTO Rcdt (Rchd, RcDocType, RcDocId) VALUES (1, 'I', 1)
/
INSERT INTO Rcdt (Rchd, RcDocType, RcDocId) VALUES (2, 'I', 1))";

// Collects one field of every row in result order, so comparing the list also checks the sorting.
// It reads by row number and does not move the current row.
QStringList column(const platform::db::DataSet &set, const QString &field)
{
    QStringList out;
    for (int r = 0; r < set.rowCount(); ++r)
        out << set.value(r, field).toString();
    return out;
}

} // namespace

class TestInvoiceSearch : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        FIXTURE_BACKEND();
        m_ws = std::make_unique<fixtures::Workspace>();
        m_ws->createMinimalCompany(2026);
        m_ws->exec("QLX", QString::fromUtf8(kInvoices));
        m_modules = std::make_unique<formtests::Modules>(*m_ws);
        // The sub-types offered are those with a number series of the server's year: on a
        // database server that is today's year, on the embedded database the test clock's. The
        // series are moved to it, the one of another year staying a year before.
        platform::Clock::install(&m_clock);
        const int year = m_modules->dm->GetServerTime().date().year();
        platform::Clock::install(nullptr);
        m_ws->exec("QLX", QStringLiteral("UPDATE DocumentNo SET DocYear = DocYear - 2026 + %1")
                              .arg(year));
    }
    void cleanupTestCase()
    {
        m_modules.reset();
        m_ws.reset();
    }
    void init()
    {
        fixtures::failOnQtWarnings();
        platform::Clock::install(&m_clock);
        ModalRunner::setScripted(true);
        m_modules->config->ThaiLanguage = true;
    }
    void cleanup()
    {
        QCOMPARE(ModalRunner::pendingScripts(), 0);
        ModalRunner::setScripted(false);
        ModalRunner::reset();
        platform::Clock::install(nullptr);
    }

    // The filter fields come first, then the invoice numbers expected, in order. An empty field
    // does not restrict the search, but the type is set in each row: B for picking lists, A for
    // bills.
    void query_data()
    {
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("customer");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("refJobNo");
        QTest::addColumn<QString>("quoNo");
        QTest::addColumn<QString>("soNo");
        QTest::addColumn<QString>("subType");
        QTest::addColumn<QStringList>("found");
        // The dates run 3, 2 and 1 March. The cancelled MB2600002 is listed too, whereas MB2500099
        // is left out as an opening balance.
        QTest::newRow("every picking list but the opening balance, newest first")
            << ""
            << ""
            << "B"
            << ""
            << ""
            << ""
            << "" << QStringList {"MB2600002", "CP2600001", "MB2600001"};
        QTest::newRow("bills") << ""
                               << ""
                               << "A"
                               << ""
                               << ""
                               << ""
                               << "" << QStringList {"PM2600001"};
        // The leading blank is dropped and the letters are raised, so " mb26" searches for numbers
        // that begin with MB26.
        QTest::newRow("the first characters of a number, typed in lower case")
            << " mb26"
            << ""
            << "B"
            << ""
            << ""
            << ""
            << "" << QStringList {"MB2600002", "MB2600001"};
        // MB2600001 and CP2600001 both contain these digits, but a number is compared from its
        // first character.
        QTest::newRow("a part from the middle of a number finds nothing") << "2600001"
                                                                          << ""
                                                                          << "B"
                                                                          << ""
                                                                          << ""
                                                                          << ""
                                                                          << "" << QStringList {};
        // D0 fits customer D002, who has two invoices; PM2600001 is a bill and falls to the type
        // filter, so CP2600001 remains.
        QTest::newRow("customer code begins with") << ""
                                                   << "D0"
                                                   << "B"
                                                   << ""
                                                   << ""
                                                   << ""
                                                   << "" << QStringList {"CP2600001"};
        // The quotation is reached through the sales order: invoice 1 points to order 1, which
        // points to QT260015. Unlike the invoice number, a reference matches on any part of it.
        QTest::newRow("part of a quotation number") << ""
                                                    << ""
                                                    << "B"
                                                    << ""
                                                    << "0015"
                                                    << ""
                                                    << "" << QStringList {"MB2600001"};
        QTest::newRow("part of a sales-order number") << ""
                                                      << ""
                                                      << "B"
                                                      << ""
                                                      << ""
                                                      << "0008"
                                                      << "" << QStringList {"CP2600001"};
        // B-7 lies inside JOB-77 of the first order; JOB-80 of the second contains B-8 and does
        // not match.
        QTest::newRow("part of a job-notice number") << ""
                                                     << ""
                                                     << "B"
                                                     << "B-7"
                                                     << ""
                                                     << ""
                                                     << "" << QStringList {"MB2600001"};
        // The invoice holds 'CP ' with a blank at the end, and the filter 'CP' must still find it.
        QTest::newRow("sub-type stored with a trailing blank") << ""
                                                               << ""
                                                               << "B"
                                                               << ""
                                                               << ""
                                                               << ""
                                                               << "CP" << QStringList {"CP2600001"};
        QTest::newRow("sub-type MB") << ""
                                     << ""
                                     << "B"
                                     << ""
                                     << ""
                                     << ""
                                     << "MB" << QStringList {"MB2600002", "MB2600001"};
        // As wildcards these two would fit any number and any customer code and list all three
        // invoices. Taken literally they fit none.
        QTest::newRow("wildcards typed are plain characters") << "%"
                                                              << "_"
                                                              << "B"
                                                              << ""
                                                              << ""
                                                              << ""
                                                              << "" << QStringList {};
        // The whole text, quote and OR included, is compared as the beginning of a number, and no
        // invoice number begins that way.
        QTest::newRow("an injection attempt is a number like any other") << "' OR 1=1 --"
                                                                         << ""
                                                                         << "B"
                                                                         << ""
                                                                         << ""
                                                                         << ""
                                                                         << "" << QStringList {};
    }
    void query()
    {
        QFETCH(QString, number);
        QFETCH(QString, customer);
        QFETCH(QString, type);
        QFETCH(QString, refJobNo);
        QFETCH(QString, quoNo);
        QFETCH(QString, soNo);
        QFETCH(QString, subType);
        QFETCH(QStringList, found);
        // The language field is not set here, because this test compares invoice numbers alone.
        invoicesearch::InvoiceFilter f;
        f.number = number;
        f.customerCode = customer;
        f.ivType = type;
        f.refJobNo = refJobNo;
        f.quoNo = quoNo;
        f.soNo = soNo;
        f.subType = subType;
        platform::db::Connection &db = m_modules->dm->DMdata;
        // The connection's dialect is passed in so that the statement suits the database the test
        // runs on.
        const codesearch::SearchQuery sq = invoicesearch::invoiceSearch(f, db.dialect());
        platform::db::Query q(db);
        q.sql() = sq.sql;
        // The builder returns the text and its values apart. The values are set after the text is
        // in place and before the query is opened.
        for (auto it = sq.params.begin(); it != sq.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        // Both content and order must agree. MB2600002 has neither a department nor a sales order
        // and is still expected, so missing references must not drop an invoice.
        QCOMPARE(column(q, "IvNo"), found);
    }

    // The columns of one invoice: its billing note, sales order, quotation and live receipt.
    void columnsOfOneInvoice()
    {
        invoicesearch::InvoiceFilter f;
        // The full number is also a valid beginning, and just one invoice starts with it.
        f.number = "MB2600001";
        f.ivType = "B";
        // Selects the English customer name; the Thai one is stored beside it.
        f.thai = false;
        platform::db::Connection &db = m_modules->dm->DMdata;
        const codesearch::SearchQuery sq = invoicesearch::invoiceSearch(f, db.dialect());
        platform::db::Query q(db);
        q.sql() = sq.sql;
        for (auto it = sq.params.begin(); it != sq.params.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        // Invoice 1 appears on two receipts, one of them cancelled, yet it must come out as a
        // single row.
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.value(0, "Name").toString(), "A Co., Ltd.");
        QCOMPARE(q.value(0, "Delivery").toString(), "N");
        QCOMPARE(q.value(0, "SoNo").toString(), "SO260007");
        QCOMPARE(q.value(0, "QuoNo").toString(), "QT260015");
        QCOMPARE(q.value(0, "BiNo").toString(), "BI001");
        // The receipt number and its date are joined in one text, with the day first. RC009 is
        // cancelled and must not appear, although it points to the same invoice.
        QCOMPARE(q.value(0, "RcNO").toString(), "RC001 ( 21/03/2026 )");
        QCOMPARE(q.value(0, "DepartName").toString(), "ฝ่ายขาย");
        QCOMPARE(q.value(0, "SalesCode").toString(), "S01");
    }

    // Needs no database: the function gets series codes and returns the sub-types found in them.
    void subtypeCodes_data()
    {
        QTest::addColumn<QStringList>("series");
        QTest::addColumn<bool>("monthly");
        QTest::addColumn<QStringList>("codes");
        // IV-MB gives the part after the hyphen, MB. IV has no sub-type and SP is another
        // document, so both are passed over.
        QTest::newRow("yearly series")
            << QStringList {"IV-MB", "IV-CP", "SP", "IV"} << false << QStringList {"MB", "CP"};
        // Monthly series carry two digits after IV. IV01-MB and IV02-MB name the same sub-type,
        // which is listed once.
        QTest::newRow("monthly series")
            << QStringList {"IV01-MB", "IV02-MB", "IV03-PM"} << true << QStringList {"MB", "PM"};
        // SO-MB ends in a known sub-type but does not belong to IV, so it gives nothing.
        QTest::newRow("other documents") << QStringList {"WO", "SO-MB"} << false << QStringList {};
    }
    void subtypeCodes()
    {
        QFETCH(QStringList, series);
        QFETCH(bool, monthly);
        QFETCH(QStringList, codes);
        QCOMPARE(invoicesearch::subtypeCodes(series, "IV", monthly), codes);
    }

    // One dialog object is shown twice, to check both a choice and what a second showing starts
    // with. The scripts capture local variables by reference, which works because they run inside
    // ShowModal(), while those variables are still alive.
    void dialogPicksAndNeverPurges()
    {
        platform::ui::ScriptedDialogs dialogs;
        TFrSearchIvNo search(*m_modules->dm, *m_modules->config);
        // The table and the type are set before the dialog is shown, since the script searches as
        // soon as it runs.
        search.TableName = "IvHd";
        search.IvTypeFilter = "B";
        QStringList items;
        ModalRunner::push([&](QDialog &) {
            QCOMPARE(search.windowTitle(), "ค้นหาเลขที่ใบขายเชื่อ");
            for (int i = 0; i < search.GetType->count(); ++i)
                items << search.GetType->itemText(i);
            // No sub-type is selected at first, so the first search is not restricted by one.
            QCOMPARE(search.GetType->currentIndex(), -1);
            QCOMPARE(QApplication::focusWidget(), search.FaGetCustomer1->Customer);
            search.BtSearchClick();
            QCOMPARE(column(search.QSearch, "IvNo"),
                     (QStringList {"MB2600002", "CP2600001", "MB2600001"}));
            // Row 2 is the oldest of the three, MB2600001, whose stored total 1250.5 is shown with
            // a thousands separator and two decimals.
            QCOMPARE(search.DgSearch->dataModel()->displayText(2, "Total"), "1,250.50");
            // The delete gesture of the search base does nothing here.
            search.QSearch.setCurrentRow(0);
            // Row 0 is the cancelled MB2600002. Shift and Ctrl with the right button must raise no
            // question on it, and the counts after the dialog confirm that its rows are still
            // stored.
            search.DgSearchMouseDown(Qt::RightButton, Qt::RightButton,
                                     Qt::ShiftModifier | Qt::ControlModifier);
            QVERIFY(dialogs.shown().isEmpty());
            // A cancelled invoice cannot be chosen.
            search.BtOk->click();
            QVERIFY(search.isVisible());
            QCOMPARE(dialogs.shown().size(), 2);
            QCOMPARE(dialogs.shown().at(1).text, "สาเหตุยกเลิก : ลูกค้ายกเลิก");
            // A sub-type restricts the list.
            search.GetType->setCurrentIndex(search.GetType->findData("CP"));
            search.BtSearchClick();
            QCOMPARE(column(search.QSearch, "IvNo"), QStringList {"CP2600001"});
            // The new search leaves one live invoice, so the same button now accepts and closes
            // the dialog.
            search.BtOk->click();
        });
        // The script above runs within this call; the lines below see its results.
        QCOMPARE(search.ShowModal(), int(QDialog::Accepted));
        QCOMPARE(search.ReturnValue, "CP2600001");
        // Each entry is the code, its description and, after a tab, the code again. They follow
        // OrderNo 1, 2, 3. XX has a description too, but its series is for 2025, so it is not
        // offered.
        QCOMPARE(items, (QStringList {"MB = มาสเตอร์แบทช์\tMB", "CP = คอมพาวด์\tCP", "PM = สีผง\tPM"}));
        // Invoice 3 and its shipping row must both have survived the delete gesture.
        QCOMPARE(m_ws->scalar("QLX", "SELECT COUNT(*) FROM IvHd WHERE Id = 3").toInt(), 1);
        QCOMPARE(m_ws->scalar("QLX", "SELECT COUNT(*) FROM IvShip WHERE IvHd = 3").toInt(), 1);

        // Shown again for bills: the customer and the sub-type start empty, the references stay.
        ModalRunner::push([&](QDialog &d) {
            QCOMPARE(search.GetType->currentIndex(), -1);
            QCOMPARE(search.FaGetCustomer1->Customer->text(), QString());
            search.BtSearchClick();
            // The type is changed below, before the dialog is shown, so this search already works
            // on bills.
            QCOMPARE(column(search.QSearch, "IvNo"), QStringList {"PM2600001"});
            d.reject();
        });
        search.IvTypeFilter = "A";
        QCOMPARE(search.ShowModal(), int(QDialog::Rejected));
        // The first showing had returned CP2600001; a cancelled showing must not leave that number
        // behind.
        QCOMPARE(search.ReturnValue, QString());
    }

    void customerCodePartThenEnterChooses()
    {
        // The search takes the customer code as the start of codes: "c00" is no unknown code to
        // be refused when the focus goes on to the grid, and Enter there chooses.
        platform::ui::ScriptedDialogs dialogs;
        TFrSearchIvNo search(*m_modules->dm, *m_modules->config);
        search.TableName = "IvHd";
        search.IvTypeFilter = "B";
        ModalRunner::push([&](QDialog &) {
            QCOMPARE(QApplication::focusWidget(), search.FaGetCustomer1->Customer);
            QTest::keyClicks(search.FaGetCustomer1->Customer, "c00");
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
            QVERIFY(dialogs.shown().isEmpty());
            QCOMPARE(QApplication::focusWidget(), search.DgSearch);
            QVERIFY(!search.QSearch.isEmpty());
            for (int r = 0; r < search.QSearch.rowCount(); ++r)
                QVERIFY(search.QSearch.value(r, "Code").toString().startsWith("C00"));
            // Customer C001's two picking lists, the newest (cancelled) first.
            QCOMPARE(column(search.QSearch, "IvNo"), (QStringList {"MB2600002", "MB2600001"}));
            // Dates, departments and reference numbers are shown whole, and so are the titles.
            const auto *model = search.DgSearch->dataModel();
            const QFontMetrics cells(search.DgSearch->font());
            const QFontMetrics titles(search.DgSearch->horizontalHeader()->font());
            for (const char *field : {"IvNo", "IvDate", "DepartName", "QuoNo", "SoNo", "GetCheque",
                                      "RcNO", "SalesCode", "Total"}) {
                const int c = model->columnOf(field);
                const int width = search.DgSearch->columnWidth(c);
                QVERIFY2(width > titles.horizontalAdvance(model->headerData(c, Qt::Horizontal)
                                                              .toString()),
                         field);
                for (int r = 0; r < search.QSearch.rowCount(); ++r)
                    QVERIFY2(width > cells.horizontalAdvance(model->displayText(r, field)),
                             qPrintable(QString::fromLatin1(field) + ": " + model->displayText(r, field)));
            }
            QTest::keyClick(search.DgSearch, Qt::Key_Down);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        });
        QCOMPARE(search.ShowModal(), int(QDialog::Accepted));
        QCOMPARE(search.ReturnValue, "MB2600001");
        QVERIFY(dialogs.shown().isEmpty());
    }

    void englishUser()
    {
        // Set before the dialog is created, so that the captions are English from the start.
        // init() turns Thai back on for the next test.
        m_modules->config->ThaiLanguage = false;
        TFrSearchIvNo search(*m_modules->dm, *m_modules->config);
        search.IvTypeFilter = "B";
        ModalRunner::push([&](QDialog &d) {
            QCOMPARE(d.windowTitle(), "Searching Invoice No");
            QCOMPARE(search.Label3->text(), "IvNo");
            QCOMPARE(search.FaGetCustomer1->Label21->text(), "Customer");
            const auto *model = search.DgSearch->dataModel();
            QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), "Iv No");
            QCOMPARE(model->headerData(9, Qt::Horizontal).toString(), "Department");
            // This heading stays Thai for an English user, unlike the two before it.
            QCOMPARE(model->headerData(10, Qt::Horizontal).toString(), "ใบเสนอราคา");
            d.reject();
        });
        // The result is not checked because the script always rejects; the checks are those inside
        // it.
        search.ShowModal();
    }

private:
    // Stands still at 10 March 2026, after the dates of the invoices in the list. As a member it
    // outlives each test that has it installed.
    platform::ManualClock m_clock {QDateTime(QDate(2026, 3, 10), QTime(9, 0))};
    // Declared before the modules, which are built on it and are therefore destroyed first.
    std::unique_ptr<fixtures::Workspace> m_ws;
    std::unique_ptr<formtests::Modules> m_modules;
};

FIXTURE_MAIN_PER_BACKEND(TestInvoiceSearch)
#include "tst_invoicesearch.moc"
