/*
 * Runs the SQL and parameters that the code-list searches build against a real database and
 * compares the codes that come back. The database tests construct a Codes, which creates and fills
 * a business database, then pass a SearchQuery to its column method and compare the list with the
 * expected one. Typed text travels as a parameter, so the expected lists also show whether quotes,
 * wildcards and very long pastes are treated as plain characters. The order tests look at the
 * Order By text itself, and the title-click test then runs the rewritten statement as well.
 */
#include "fixtures/Workspace.h"

#include "forms/search/CodeSearchSql.h"

#include <QTest>

#include <stdexcept>

using namespace codesearch;

namespace {

// A business database with a few code-list rows for the searches.
struct Codes
{
    // The rows are picked so that a wrong filter shows up in the result. Misc rows 7 to 9 hold one
    // special character apiece (percent, underscore, exclamation mark), salesman T01 points to
    // department 99, which has no Misc row, and the description 'แดง' exists in two product
    // attribute groups.
    Codes()
    {
        ws.createBusiness();
        // A slash on a line of its own stands between two statements, and the last one has none
        // after it. The doubled quote in O''Neil is SQL's way to store a single one.
        ws.exec(
            QStringLiteral("QLX"),
            QStringLiteral(
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (1, 'CITY', '10', "
                "'กรุงเทพมหานคร')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (2, 'CITY', '50', "
                "'เชียงใหม่')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (3, 'PTYPE', 'MB', "
                "'มาสเตอร์แบทช์')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (4, 'PTYPE', 'CP', "
                "'คอมพาวด์')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (5, 'PTYPE', 'PW', "
                "'ผงสี O''Neil')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (6, 'DEPARTMENT', "
                "'S1', 'ขายในประเทศ')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (7, 'PGROUP', 'P1', "
                "'ลดราคา 10%')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (8, 'PGROUP', 'P_2', "
                "'สี_พิเศษ')\n/\n"
                "INSERT INTO Misc (Id, GroupCode, Code, Description) VALUES (9, 'PGROUP', 'P3', "
                "'สีพิเศษ!')\n/\n"
                "INSERT INTO Salesman (Code, Name, Surname, Department) VALUES ('S01', 'สมชาย', "
                "'ใจดี', 6)\n/\n"
                "INSERT INTO Salesman (Code, Name, Surname, Department) VALUES ('S02', 'สมหญิง', "
                "'รักงาน', 6)\n/\n"
                "INSERT INTO Salesman (Code, Name, Surname, Department) VALUES ('T01', 'ก้อง', "
                "'ใจดี', 99)\n/\n"
                "INSERT INTO ProdAttrCode (ProdAttrGroup, Code, Description) VALUES (1, 'R', "
                "'แดง')\n/\n"
                "INSERT INTO ProdAttrCode (ProdAttrGroup, Code, Description) VALUES (1, 'DR', "
                "'แดงเข้ม')\n/\n"
                "INSERT INTO ProdAttrCode (ProdAttrGroup, Code, Description) VALUES (2, 'X', "
                "'แดง')\n/\n"
                "INSERT INTO CusAttrCode (CusAttrGroup, Code, Description) VALUES (1, 'BKK', "
                "'กรุงเทพ')\n/\n"
                "INSERT INTO CusAttrCode (CusAttrGroup, Code, Description) VALUES (2, 'NTH', "
                "'ภาคเหนือ')\n/\n"
                "INSERT INTO Product (Id, Code, ThaiName) VALUES (1, 'MB-RED', 'แม่สีแดง')\n/\n"
                "INSERT INTO Product (Id, Code, ThaiName) VALUES (2, 'CP-BLU', 'คอมพาวด์ฟ้า')\n/\n"
                "INSERT INTO WorkOrderHd (Id, WorkOrderNo, FinishedGoods) VALUES (1, 'WO2401', "
                "1)\n/\n"
                "INSERT INTO WorkOrderHd (Id, WorkOrderNo, FinishedGoods) VALUES (2, 'WO2402', "
                "2)\n/\n"
                "INSERT INTO WorkOrderHd (Id, WorkOrderNo, FinishedGoods) VALUES (3, 'WO2403', "
                "1)"));
        // Opened after the rows are written, under the same name that exec used, so the searches
        // read the filled database.
        connection = ws.open(QStringLiteral("QLX"));
    }

    // The values of one column, in the order the query returned them.
    QStringList column(const SearchQuery &sq, const QString &field)
    {
        // The statement has to be in place before the parameters are set and the query is opened.
        platform::db::Query q(*connection);
        q.sql() = sq.sql;
        // The limit is 202 characters: 100 typed characters that all need escaping become 200,
        // plus a percent sign at both ends. A value of 202 passes, one of 203 throws before the
        // query is opened.
        for (auto it = sq.params.begin(); it != sq.params.end(); ++it) {
            // No search hands the server a text longer than its longest column (100) holds,
            // escaped and with its two wildcards: a long paste is cut first.
            if (it.value().toString().size() > 2 * 100 + 2)
                throw std::runtime_error("a typed text reached the database uncut");
            q.setParam(it.key(), it.value());
        }
        q.open();
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.value(r, field).toString();
        return out;
    }

    // Members are destroyed in reverse order, so keeping the workspace first means the connection
    // goes before the workspace it was opened from.
    fixtures::Workspace ws;
    std::unique_ptr<platform::db::Connection> connection;
};

} // namespace

// Qt Test calls the slot with the _data suffix to fill the table, then runs the slot of the same
// name once for each row. A new test therefore needs both slots with matching names. The class is
// defined in a .cpp file, so its moc output has to be included at the end.
class TestCodeSearchSql : public QObject
{
    Q_OBJECT

private slots:
    // The PGROUP rows expect exactly one code for a special character, because a wildcard would
    // return more.
    void misc_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("codes");
        rows.newRow("empty text lists the whole group") << "CITY"
                                                          << "" << QStringList {"10", "50"};
        rows.newRow("part of a code") << "CITY"
                                        << "5" << QStringList {"50"};
        rows.newRow("part of a description") << "CITY"
                                               << "เชียง" << QStringList {"50"};
        rows.newRow("other group not listed") << "PTYPE"
                                                << "เชียง" << QStringList {};
        // The stored description is "ผงสี O'Neil", so the quote has to reach the comparison
        // unchanged for PW to be found.
        rows.newRow("quote is a plain character") << "PTYPE"
                                                    << "O'N" << QStringList {"PW"};
        // Pasted into the SQL, this text would close the literal and make the condition true for
        // other rows. As a parameter it is just a text that no CITY row contains.
        rows.newRow("injection attempt finds nothing") << "CITY"
                                                         << "') or ('1'='1" << QStringList {};
        // Left unescaped, the percent sign would match anything and the list would be P1, P_2 and
        // P3. Escaped, it matches only 'ลดราคา 10%'.
        rows.newRow("percent is a plain character") << "PGROUP"
                                                      << "%" << QStringList {"P1"};
        // An unescaped underscore stands for any one character and would also list all three
        // PGROUP rows.
        rows.newRow("underscore is a plain character") << "PGROUP"
                                                         << "_" << QStringList {"P_2"};
        // The escape character has to be escaped itself, or it would change the meaning of the
        // character after it in the pattern.
        rows.newRow("escape character is a plain character") << "PGROUP"
                                                               << "!" << QStringList {"P3"};
        // The text is one letter repeated, so after cutting it is still a run that no description
        // holds. The row passes when the list is empty and column did not throw.
        rows.newRow("20,000 Thai letters find nothing")
            << "CITY" << QString(20000, QChar(0x0E01)) << QStringList {};
    }
    // miscSearchSql takes no arguments, so group and text can influence the result only through
    // the parameters.
    void misc()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, group);
        QFETCH(QString, text);
        QFETCH(QStringList, codes);
        Codes db;
        QCOMPARE(
            db.column({miscSearchSql(), miscSearchParams(group, text)}, QStringLiteral("code")),
            codes);
    }

    void titleSort_data() { fixtures::addBackendRows(); }
    // Clicks on column titles rewrite the Order By line, element 2 of the statement, in place. The
    // state object remembers the last column and direction, so the checks depend on the order of
    // the clicks.
    void titleSort()
    {
        FIXTURE_BACKEND();
        QStringList sql = miscSearchSql();
        SearchSortState state;
        // sql and state are captured by reference, so one click builds on the result of the one
        // before.
        auto click = [&](const char *field, int position) {
            return miscTitleSort(sql, QLatin1String(field), position, false, state);
        };
        // description is result column 4; clicks alternate ascending and descending.
        QVERIFY(click("description", 4));
        QCOMPARE(sql[2], QStringLiteral("Order By 4"));
        click("description", 4);
        QCOMPARE(sql[2], QStringLiteral("Order By 4 Desc"));
        click("description", 4);
        QCOMPARE(sql[2], QStringLiteral("Order By 4"));
        // Another column in between restarts at ascending.
        click("code", 2);
        QCOMPARE(sql[2], QStringLiteral("Order By 2"));
        click("description", 4);
        QCOMPARE(sql[2], QStringLiteral("Order By 4"));
        // REFERENCE, REMARK and MEMO are ignored.
        for (const char *f : {"Reference", "remark", "MEMO"}) {
            // A refused click returns false and leaves the line alone; otherwise position 5 would
            // show up as "Order By 5". The three spellings show that letter case plays no part.
            QVERIFY(!click(f, 5));
            QCOMPARE(sql[2], QStringLiteral("Order By 4"));
        }
        // The rewritten text still runs, descending by description.
        Codes db;
        // The last accepted click left description ascending, and the refused clicks did not touch
        // the state, so this one counts as the second click and turns to descending.
        click("description", 4);
        // The empty text lists the whole PTYPE group. Descending by first letter gives ม (MB), ผ
        // (PW), ค (CP).
        QCOMPARE(db.column({sql, miscSearchParams(QStringLiteral("PTYPE"), QString())},
                           QStringLiteral("code")),
                 QStringList({"MB", "PW", "CP"}));
    }

    void salesman_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("surname");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("codes");
        // T01 exists in the table but its department 99 matches no Misc row, so it drops out even
        // with all filters empty.
        rows.newRow("all, by code; no department row, not listed")
            << ""
            << ""
            << "" << int(SalesmanSort::Code) << QStringList {"S01", "S02"};
        rows.newRow("code begins with")
            << "S0"
            << ""
            << "" << int(SalesmanSort::Code) << QStringList {"S01", "S02"};
        // The code filter is anchored at the start: "01" is the end of S01 and of T01, yet nothing
        // is listed.
        rows.newRow("code inside does not match")
            << "01"
            << ""
            << "" << int(SalesmanSort::Code) << QStringList {};
        // Both names begin with สม, so the order comes from the surnames. The expected order
        // follows code points: ร (U+0E23) comes before the leading vowel ใ (U+0E43), so S02 is
        // first. A Thai dictionary order would go by the consonant จ and swap the two.
        rows.newRow("name contains, by surname")
            << ""
            << "สม"
            << "" << int(SalesmanSort::Surname) << QStringList {"S02", "S01"};
        rows.newRow("surname contains") << ""
                                          << ""
                                          << "รัก" << int(SalesmanSort::Name) << QStringList {"S02"};
        // As a wildcard the underscore would stand for the 0 and find S01.
        rows.newRow("underscore in the code is no wildcard")
            << "S_1"
            << ""
            << "" << int(SalesmanSort::Code) << QStringList {};
        rows.newRow("percent in the name is no wildcard")
            << ""
            << "%"
            << "" << int(SalesmanSort::Code) << QStringList {};
        rows.newRow("20,000 Thai letters in the name")
            << "" << QString(20000, QChar(0x0E2A)) << "" << int(SalesmanSort::Code)
            << QStringList {};
    }
    void salesman()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(QString, surname);
        QFETCH(int, sort);
        QFETCH(QStringList, codes);
        Codes db;
        // The sort key travels through the table as an int and is cast back here, so a row must
        // hold a real SalesmanSort value.
        const SearchQuery q = salesmanSearch(code, name, surname, SalesmanSort(sort));
        QCOMPARE(db.column(q, QStringLiteral("Code")), codes);
    }

    void salesmanOrderLines_data() { fixtures::addBackendRows(); }
    // Checks the mapping from a result field to a sort key and from the key to the Order By line,
    // without running a query.
    void salesmanOrderLines()
    {
        FIXTURE_BACKEND();
        SalesmanSort key = SalesmanSort::Code;
        QVERIFY(salesmanSortForField(QStringLiteral("surname"), key));
        QCOMPARE(salesmanOrderLine(key), QStringLiteral("Order By S.Surname"));
        QVERIFY(salesmanSortForField(QStringLiteral("Description"), key));
        QCOMPARE(salesmanOrderLine(key), QStringLiteral("Order By M.Description"));
        // An unknown field returns false and leaves the caller's key as it was, here Description
        // from the call before.
        QVERIFY(!salesmanSortForField(QStringLiteral("Department"), key));
        QCOMPARE(key, SalesmanSort::Description);
    }

    void productType_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("contains");
        QTest::addColumn<int>("sort");
        QTest::addColumn<QStringList>("codes");
        rows.newRow("everything by code")
            << ""
            << "" << false << int(ProductTypeSort::Code) << QStringList {"CP", "MB", "PW"};
        rows.newRow("everything by description")
            << ""
            << "" << false << int(ProductTypeSort::Description) << QStringList {"CP", "PW", "MB"};
        rows.newRow("code begins with, trimmed")
            << " M "
            << "" << false << int(ProductTypeSort::Code) << QStringList {"MB"};
        rows.newRow("name starts with")
            << ""
            << "ผง" << false << int(ProductTypeSort::Code) << QStringList {"PW"};
        // 'ผงสี O'Neil' has the text inside but not at its start. Two PGROUP descriptions do start
        // with it, so the empty list also shows that other groups stay out.
        rows.newRow("name inside needs contains")
            << ""
            << "สี" << false << int(ProductTypeSort::Code) << QStringList {};
        rows.newRow("contains") << ""
                                  << "สี" << true << int(ProductTypeSort::Code)
                                  << QStringList {"PW"};
        // The CITY code '10' begins with 1, so a search that forgot the group would find it.
        rows.newRow("only PTYPE entries")
            << "1"
            << "" << false << int(ProductTypeSort::Code) << QStringList {};
        rows.newRow("percent in the code is no wildcard")
            << "%"
            << "" << false << int(ProductTypeSort::Code) << QStringList {};
        // The one description with a real underscore, 'สี_พิเศษ', belongs to PGROUP. As a wildcard
        // the underscore would list all three PTYPE rows.
        rows.newRow("underscore in the name is no wildcard")
            << ""
            << "_" << true << int(ProductTypeSort::Code) << QStringList {};
        rows.newRow("20,000 Thai letters")
            << "" << QString(20000, QChar(0x0E2A)) << true << int(ProductTypeSort::Code)
            << QStringList {};
    }
    void productType()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, code);
        QFETCH(QString, name);
        QFETCH(bool, contains);
        QFETCH(int, sort);
        QFETCH(QStringList, codes);
        Codes db;
        const SearchQuery q = productTypeSearch(code, name, contains, ProductTypeSort(sort));
        // The statement has six lines for every row, whether code and name are filled or empty and
        // whichever sort is asked for.
        QCOMPARE(q.sql.size(), 6);
        QCOMPARE(db.column(q, QStringLiteral("Code")), codes);
    }

    void attributeCodes_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<bool>("customer");
        QTest::addColumn<int>("group");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("fullWord");
        QTest::addColumn<QStringList>("codes");
        // Two blanks count as no text. Code X of group 2 has the same description as R and must
        // not appear here or in the next row.
        rows.newRow("product: whole group")
            << false << 1 << "  " << false << QStringList {"R", "DR"};
        rows.newRow("product: contains")
            << false << 1 << "แดง" << false << QStringList {"R", "DR"};
        // The blanks around the text are trimmed, and a whole-word search takes 'แดง' but not the
        // longer 'แดงเข้ม', which contains it.
        rows.newRow("product: whole word") << false << 1 << " แดง " << true << QStringList {"R"};
        // DR is an existing code of this group, but the product search compares descriptions
        // alone. The customer rows below do match codes.
        rows.newRow("product: never matched against codes")
            << false << 1 << "DR" << false << QStringList {};
        rows.newRow("customer: code matches")
            << true << 1 << "BK" << false << QStringList {"BKK"};
        rows.newRow("customer: whole-word code")
            << true << 1 << "BKK" << true << QStringList {"BKK"};
        rows.newRow("customer: code of another group finds nothing")
            << true << 1 << "NTH" << false << QStringList {};
        rows.newRow("product: percent is no wildcard")
            << false << 1 << "%" << false << QStringList {};
        // As a wildcard the underscore would match the middle letter of BKK.
        rows.newRow("customer: underscore is no wildcard")
            << true << 1 << "B_K" << false << QStringList {};
        rows.newRow("product: 20,000 Thai letters, contains")
            << false << 1 << QString(20000, QChar(0x0E41)) << false << QStringList {};
        rows.newRow("customer: 20,000 Thai letters, whole word")
            << true << 1 << QString(20000, QChar(0x0E41)) << true << QStringList {};
    }
    void attributeCodes()
    {
        FIXTURE_BACKEND();
        QFETCH(bool, customer);
        QFETCH(int, group);
        QFETCH(QString, text);
        QFETCH(bool, fullWord);
        QFETCH(QStringList, codes);
        Codes db;
        const SearchQuery q = customer ? cusAttrCodeSearch(group, text, fullWord)
                                       : prodAttrCodeSearch(group, text, fullWord);
        // No order is given: the server's order.
        QStringList got = db.column(q, QStringLiteral("Code"));
        // Both lists are sorted because rows without an Order By may come in any order: the
        // expected R, DR becomes DR, R on both sides.
        got.sort();
        codes.sort();
        QCOMPARE(got, codes);
    }

    // The line column holds the exact text of the condition, so a change in spacing or brackets
    // fails the test even when the same orders are found.
    void workOrders_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("number");
        QTest::addColumn<QString>("good");
        QTest::addColumn<QString>("line");
        QTest::addColumn<QStringList>("numbers");
        rows.newRow("both empty: all, newest first")
            << ""
            << "  "
            << "" << QStringList {"WO2403", "WO2402", "WO2401"};
        rows.newRow("number contains")
            << " 02 "
            << ""
            << "Where (WorkOrderNo like :GNO ESCAPE '!')" << QStringList {"WO2402"};
        // The text matches product code MB-RED, which is product 1, and work orders 1 and 3 make
        // that product.
        rows.newRow("finished good by code")
            << ""
            << "MB-"
            << "Where ((P.Code like :finishgood ESCAPE '!') or (P.ThaiName like :finishgood "
               "ESCAPE '!'))"
            << QStringList {"WO2403", "WO2401"};
        rows.newRow("finished good by Thai name")
            << ""
            << "ฟ้า"
            << "Where ((P.Code like :finishgood ESCAPE '!') or (P.ThaiName like :finishgood "
               "ESCAPE '!'))"
            << QStringList {"WO2402"};
        // Number and product are joined with And: the product alone would also find WO2401. The
        // two blanks after And belong to the expected text.
        rows.newRow("both")
            << "2403"
            << "แดง"
            << "Where (WorkOrderNo like :GNO ESCAPE '!') And  ((P.Code like :finishgood ESCAPE '!') "
               "or (P.ThaiName like :finishgood ESCAPE '!'))"
            << QStringList {"WO2403"};
        rows.newRow("percent in the number is no wildcard")
            << "%"
            << ""
            << "Where (WorkOrderNo like :GNO ESCAPE '!')" << QStringList {};
        rows.newRow("20,000 Thai letters as the finished good")
            << ""
            << QString(20000, QChar(0x0E41))
            << "Where ((P.Code like :finishgood ESCAPE '!') or (P.ThaiName like :finishgood "
               "ESCAPE '!'))"
            << QStringList {};
    }
    void workOrders()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, number);
        QFETCH(QString, good);
        QFETCH(QString, line);
        QFETCH(QStringList, numbers);
        Codes db;
        // The condition line and its parameters belong together: the line names a marker such as
        // :GNO for a filter that is filled in, and is empty when neither is.
        const ConditionLine c = workOrderCondition(number, good);
        QCOMPARE(c.line, line);
        SearchQuery q {workOrderSearchSql(), c.params};
        QCOMPARE(q.sql.size(), 18);
        // The condition replaces a line of the 18-line statement and is not inserted, so the other
        // lines keep their positions. With both filters empty an empty line goes there.
        q.sql[WorkOrderConditionLine] = c.line;
        QCOMPARE(db.column(q, QStringLiteral("WorkOrderNo")), numbers);
    }
};

// No widgets are created here, so the main function without a GUI application is enough.
QTEST_GUILESS_MAIN(TestCodeSearchSql)
#include "tst_codesearch_sql.moc"
