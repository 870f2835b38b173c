/*
 * Checks the customer search by running its generated SQL on a filled demo database and comparing
 * the rows that come back. A data row holds a CustomerFilter; DemoCustomers has customerSearch
 * turn it into SQL for the open connection, binds the parameters and opens the query, and the test
 * compares a column of the result with a fixed list. The database is created once before the first
 * case and shared through m_db, so the lists hold only as long as no case changes it.
 */
#include "fixtures/Workspace.h"

#include "demo/DemoData.h"
#include "forms/frames/AttrRangeSql.h"
#include "forms/search/CustomerSearchSql.h"
#include "platform/db/Dialect.h"

#include <QTest>

using namespace customersearch;

namespace {

// The demo business database, built and filled by the demo code on the backend of the run.
struct DemoCustomers
{
    // The order matters: first the connection, then the tables, then the rows that go into them.
    // The codes and texts expected below come from this fill and have to change with it.
    DemoCustomers()
    {
        connection = ws.open(QStringLiteral("QLX"), true);
        demo::createBusinessSchema(*connection, QStringLiteral(RPQLX_SOURCE_DIR "/db"));
        demo::fillBusinessDemo(*connection, 2026);
    }

    std::unique_ptr<platform::db::Query> run(const CustomerFilter &filter)
    {
        const codesearch::SearchQuery sq = customerSearch(filter, connection->dialect());
        auto q = std::make_unique<platform::db::Query>(*connection);
        q->sql() = sq.sql;
        for (auto it = sq.params.begin(); it != sq.params.end(); ++it)
            q->setParam(it.key(), it.value());
        q->open();
        return q;
    }

    // The values of one column, in the order the query returned them.
    QStringList column(const CustomerFilter &filter, const QString &field)
    {
        // The local pointer keeps the query alive while q refers to it; taking *run(filter)
        // directly would leave q dangling, as the temporary pointer deletes the query at the end
        // of the statement.
        const auto run_ = run(filter);
        const platform::db::Query &q = *run_;
        QStringList out;
        for (int r = 0; r < q.rowCount(); ++r)
            out << q.value(r, field).toString();
        return out;
    }

    // Members are destroyed in reverse order, so with ws declared first the connection is gone
    // before the workspace that opened it.
    fixtures::Workspace ws;
    std::unique_ptr<platform::db::Connection> connection;
};

// Every listed customer: not blocked, with a province and a salesman.
const QStringList unblocked {"C0001", "C0002", "C0003", "C0004", "C0005", "C0006", "C0007",
                             "C0010", "C0011", "C0012", "C0013", "C0102", "C0103", "C0104",
                             "C0108"};

enum Box { Code, Phone, Fax, Name, NameEng, Salesman, Province };

// Takes the filter by value and returns the changed copy, so calls nest: with(Province, "10",
// with(Salesman, "S002")) has both fields set. A Box value without a case here would leave the
// filter as it was, and the search would run without that text.
CustomerFilter with(Box box, const QString &text, CustomerFilter f = {})
{
    switch (box) {
    case Code: f.code = text; break;
    case Phone: f.phone = text; break;
    case Fax: f.fax = text; break;
    case Name: f.name = text; break;
    case NameEng: f.nameEng = text; break;
    case Salesman: f.salesmanCode = text; break;
    case Province: f.provinceCode = text; break;
    }
    return f;
}

CustomerFilter blocked(CustomerFilter f)
{
    f.showBlocked = true;
    return f;
}

} // namespace

// addColumn and QFETCH carry a filter through the data table by its metatype. The macro has to
// stand outside every namespace.
Q_DECLARE_METATYPE(customersearch::CustomerFilter)
Q_DECLARE_METATYPE(customersearch::CustomerSort)

// The searches only read, so one demo database per backend serves every case.
class TestCustomerSearchSql : public QObject
{
    Q_OBJECT

    std::unique_ptr<DemoCustomers> m_db;

private slots:
    // Runs once before the first case. When it fails or skips, Qt Test runs none of the cases, so
    // they can dereference m_db without a check.
    void initTestCase()
    {
        FIXTURE_BACKEND();
        m_db = std::make_unique<DemoCustomers>();
    }
    void cleanupTestCase() { m_db.reset(); }

    // No row sets a sort, so the lists also fix the default order of a new filter: by code.
    void filters_data()
    {
        QTest::addColumn<CustomerFilter>("filter");
        QTest::addColumn<QStringList>("codes"); // in code order

        QTest::newRow("nothing typed: every unblocked customer with province and salesman")
            << CustomerFilter {} << unblocked;
        QTest::newRow("blocked shown on request, a closed account never")
            << blocked({}) << [] {
                   // Three blocked customers join the fifteen others. The copy is sorted again
                   // because C0107 belongs between C0104 and C0108, not at the end.
                   QStringList all = unblocked;
                   all << "C0008" << "C0009" << "C0107";
                   all.sort();
                   return all;
               }();
        QTest::newRow("code from the start") << with(Code, "C01")
                                             << QStringList {"C0102", "C0103", "C0104", "C0108"};
        // C0010 and C0102 both contain 010, but neither begins with it.
        QTest::newRow("code not in the middle") << with(Code, "010") << QStringList {};
        QTest::newRow("code typed in lower case") << with(Code, "c0104") << QStringList {"C0104"};
        QTest::newRow("phone anywhere in the number") << with(Phone, "4455")
                                                      << QStringList {"C0103"};
        QTest::newRow("fax anywhere in the number") << with(Fax, "190-223")
                                                    << QStringList {"C0104"};
        QTest::newRow("Thai name part") << with(Name, "เม็ดสี") << QStringList {"C0010", "C0108"};
        QTest::newRow("spaces around the text do not count")
            << with(Name, "  เม็ดสี  ") << QStringList {"C0010", "C0108"};
        QTest::newRow("English name part") << with(NameEng, "Packaging")
                                           << QStringList {"C0004"};
        QTest::newRow("English name in other letter cases") << with(NameEng, "pACKAGING")
                                                            << QStringList {"C0004"};
        QTest::newRow("salesman code") << with(Salesman, "S001")
                                       << QStringList {"C0001", "C0006", "C0012", "C0102"};
        QTest::newRow("province code") << with(Province, "13") << QStringList {"C0006", "C0103"};
        QTest::newRow("province code from the start")
            << with(Province, "1")
            << QStringList {"C0001", "C0002", "C0003", "C0006", "C0012", "C0013", "C0102",
                            "C0103", "C0108"};
        QTest::newRow("salesman and province together")
            << with(Province, "10", with(Salesman, "S002")) << QStringList {"C0002", "C0003"};
        // C0103 is in province 13 too but drops out by its name; C0107 is blocked and would be
        // missing without the flag.
        QTest::newRow("name, province and blocked together")
            << blocked(with(Province, "13", with(Name, "บริษัท")))
            << QStringList {"C0006", "C0107"};
        // 4455 alone finds C0103, so an empty result shows that the two conditions are joined by
        // And and not by Or.
        QTest::newRow("phone and fax must both match")
            << with(Fax, "1181", with(Phone, "4455")) << QStringList {};
        QTest::newRow("a blocked customer is not found by its code")
            << with(Code, "C0107") << QStringList {};
        // The blocked flag is set here and in the next row so that a missing customer can't be put
        // down to being blocked.
        QTest::newRow("a customer without a salesman is never found")
            << blocked(with(Code, "C0106")) << QStringList {};
        QTest::newRow("a customer without a province is never found")
            << blocked(with(Code, "C0105")) << QStringList {};
        QTest::newRow("percent sign is a plain character") << with(Name, "100%")
                                                           << QStringList {"C0102"};
        // Taken as a wildcard, the sign would match every customer that has an English name, not
        // just the one whose name holds it.
        QTest::newRow("a lone percent sign") << with(NameEng, "%") << QStringList {"C0102"};
        QTest::newRow("underscore is a plain character") << with(Name, "_")
                                                         << QStringList {"C0103"};
        // With ! as the escape character of the Like pattern, a typed ! has to be escaped as well:
        // %!% would otherwise ask for a text that ends in a percent sign.
        QTest::newRow("the escape character is a plain character")
            << with(Name, "!") << QStringList {"C0104"};
        QTest::newRow("a bracket is a plain character") << with(NameEng, "[Thailand]")
                                                        << QStringList {"C0104"};
        // As a wildcard, C_1 would match the four codes that begin with C01.
        QTest::newRow("an underscore in a code is no wildcard") << with(Code, "C_1")
                                                                << QStringList {};
        // Pasted into the statement, this text would close the string and the bracket and make the
        // condition true for everyone. As a plain value it is a name part that nobody has.
        QTest::newRow("a quote and an injection attempt find nothing")
            << with(Name, "') Or ('1'='1") << QStringList {};
        QTest::newRow("an injection attempt in the salesman code")
            << with(Salesman, "' Or 1=1 --") << QStringList {};
    }
    void filters()
    {
        QFETCH(CustomerFilter, filter);
        QFETCH(QStringList, codes);
        DemoCustomers &db = *m_db;
        QCOMPARE(db.column(filter, QStringLiteral("Code")), codes);
    }

    // Attribute rows as "group:begin:end"; every row's range must hold, and a range of one group
    // never takes in the codes of a group whose code begins with the same letters (GR, GRP).
    void attributes_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<QStringList>("codes");
        QTest::newRow("rows without codes restrict nothing")
            << QStringList {"GR::", "GRP::"} << unblocked;
        QTest::newRow("begin and end")
            << QStringList {"GR:A:B"} << QStringList {"C0001", "C0002", "C0102", "C0104", "C0108"};
        // Joined to its group the begin is GRB, and the longer group's GRPA and GRPB sort above
        // that. C0103 and C0006 are found by those codes and must still stay out here.
        QTest::newRow("begin only finds that code and the ones after it")
            << QStringList {"GR:B:"} << QStringList {"C0002", "C0004", "C0104", "C0108"};
        QTest::newRow("end only starts at the group") << QStringList {"GR::A"}
                                                      << QStringList {"C0001", "C0102"};
        QTest::newRow("a wide range stays inside its group")
            << QStringList {"GR:A:Z"}
            << QStringList {"C0001", "C0002", "C0004", "C0102", "C0104", "C0108"};
        QTest::newRow("the longer group alone") << QStringList {"GRP:A:A"}
                                                << QStringList {"C0002", "C0103", "C0108"};
        // In GR, A to B finds five customers and up to A finds two, which leaves C0002, C0104 and
        // C0108 for B. Of these, C0002 and C0108 are also found by GRP:A:A.
        QTest::newRow("two rows must both hold") << QStringList {"GR:B:B", "GRP:A:A"}
                                                 << QStringList {"C0002", "C0108"};
        QTest::newRow("with a name") << QStringList {"GRP:B:B"} << QStringList {"C0006"};
    }
    void attributes()
    {
        QFETCH(QStringList, rows);
        QFETCH(QStringList, codes);
        DemoCustomers &db = *m_db;
        QVector<attrrange::AttrRange> ranges;
        for (const QString &row : rows) {
            // split keeps empty parts, so GR::A gives GR, an empty begin and A. A row needs both
            // colons, as all three parts are read below.
            const QStringList part = row.split(QLatin1Char(':'));
            platform::db::Query id(*db.connection,
                                   QStringLiteral("SELECT Id FROM CusAttrGroup WHERE Code = :Code"));
            id.setParam(QStringLiteral("Code"), part.at(0));
            id.open();
            QVERIFY(!id.isEmpty());
            ranges.append({id.asInteger(QStringLiteral("Id")), part.at(0), part.at(1), part.at(2)});
        }
        const attrrange::RangeConditions c
            = attrrange::rangeConditions(attrrange::ItemKind::Customer, ranges, "C.Id");
        CustomerFilter f;
        // All ranges go in as one condition joined by And, with their parameters beside it. When
        // there are none, nothing is appended, as an empty text is no valid condition.
        if (!c.isEmpty())
            f.conditions.append({c.conditions.join(QStringLiteral(" And ")), c.params});
        // Tied to the row's name: renaming the row in attributes_data drops this filter, which
        // puts a text search and an attribute range into one statement.
        if (QTest::currentDataTag() == QLatin1String("with a name"))
            f.name = QStringLiteral("นวนคร");
        QCOMPARE(db.column(f, QStringLiteral("Code")), codes);
    }

    // A long paste reaches the database cut to its column and finds nothing, without an error.
    void longThaiText_data()
    {
        QTest::addColumn<int>("box");
        for (const auto &[name, box] : {std::pair {"code", Code}, {"phone", Phone}, {"fax", Fax},
                                        {"Thai name", Name}, {"English name", NameEng},
                                        {"salesman", Salesman}, {"province", Province}})
            QTest::newRow(name) << int(box);
    }
    void longThaiText()
    {
        QFETCH(int, box);
        DemoCustomers &db = *m_db;
        const QString thai = QString(20000, QChar(0x0E01)); // ก
        QCOMPARE(db.column(with(Box(box), thai), QStringLiteral("Code")), QStringList {});
        // The cut text still matches the start of the column: a code followed by a long tail
        // is looked for as the code's first characters only where the column could hold them.
        const QString prefixed = QStringLiteral("C01") + thai;
        // C01 alone finds four customers. An empty result therefore shows that the Thai tail is
        // not simply dropped from the search.
        if (Box(box) == Code)
            QCOMPARE(db.column(with(Code, prefixed), QStringLiteral("Code")), QStringList {});
    }

    void sorting_data()
    {
        QTest::addColumn<CustomerFilter>("filter");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QStringList>("values");
        CustomerFilter bySalesman2 = with(Salesman, "S002");
        bySalesman2.sort = CustomerSort::Name;
        QTest::newRow("Thai name") << bySalesman2 << "Code"
                                   << QStringList {"C0011", "C0002", "C0003", "C0103"};
        CustomerFilter code = bySalesman2;
        code.sort = CustomerSort::Code;
        QTest::newRow("code") << code << "Code"
                              << QStringList {"C0002", "C0003", "C0011", "C0103"};
        // Leaves four customers whose code order would be C0004, C0005, C0007, C0010; C0010 coming
        // first shows that another key decides.
        CustomerFilter byProvince = with(Code, "C00", with(Salesman, "S003"));
        byProvince.sort = CustomerSort::Description;
        QTest::newRow("address orders by the province's name")
            << byProvince << "Code" << QStringList {"C0010", "C0004", "C0005", "C0007"};
        // Compares the salesman's name and not the code, so the order among customers of one
        // salesman stays open. The nine values are the nine customers of this prefix: three, two
        // and four per salesman.
        CustomerFilter bySales = with(Province, "1");
        bySales.sort = CustomerSort::SalesName;
        const QString tn = QStringLiteral("ธนากร  แสงทอง");
        const QString pp = QStringLiteral("ปิยะพงษ์  ศักดิ์ดี");
        const QString sm = QStringLiteral("สมหญิง  รุ่งเรืองศรี");
        QTest::newRow("salesman by name and surname")
            << bySales << "SalesName" << QStringList {tn, tn, tn, pp, pp, sm, sm, sm, sm};
    }
    void sorting()
    {
        QFETCH(CustomerFilter, filter);
        QFETCH(QString, field);
        QFETCH(QStringList, values);
        DemoCustomers &db = *m_db;
        QCOMPARE(db.column(filter, field), values);
    }

    void unorderedColumns_data()
    {
        QTest::addColumn<QString>("field");
        QTest::newRow("English name") << "NameEng";
        QTest::newRow("phone") << "PhoneNO";
        QTest::newRow("fax") << "FaxNO";
    }
    void unorderedColumns()
    {
        QFETCH(QString, field);
        CustomerFilter f;
        QVERIFY(sortForField(field, f.sort));
        QCOMPARE(f.sort, CustomerSort::None);
        const codesearch::SearchQuery q = customerSearch(f, *platform::db::Dialect::create(
                                                                platform::db::Backend::SQLite));
        QVERIFY(!q.sql.join('\n').contains(QLatin1String("Order By"), Qt::CaseInsensitive));
        DemoCustomers &db = *m_db;
        QStringList codes = db.column(f, QStringLiteral("Code"));
        // Without an Order By the database may return the rows in any order, so the codes are
        // sorted before the comparison.
        codes.sort();
        QCOMPARE(codes, unblocked);
    }

    void titles()
    {
        CustomerSort key = CustomerSort::Name;
        // A field without a mapping answers false and has to leave key untouched, so a caller
        // keeps the order it had.
        QVERIFY(!sortForField(QStringLiteral("Remark"), key));
        QCOMPARE(key, CustomerSort::Name);
        const QVector<QPair<QString, CustomerSort>> titles {
            {"NAME", CustomerSort::Name}, {"code", CustomerSort::Code},
            {"SalesName", CustomerSort::SalesName}, {"Description", CustomerSort::Description}};
        for (const auto &[field, expected] : titles) {
            QVERIFY(sortForField(field, key));
            QCOMPARE(key, expected);
        }
    }

    // The address shows every line that is there, with the province; the salesman his name and
    // surname.
    void shownTexts_data()
    {
        // The address joins three lines and the province with single blanks. A null line has to
        // count as empty text, since joining null in standard SQL would turn the whole address
        // into null.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("salesman");
        QTest::newRow("every line")
            << "C0001" << "88/12 หมู่ 3 ถนนเทพารักษ์ ตำบลบางพลีใหญ่ อำเภอบางพลี สมุทรปราการ"
            << "สมหญิง  รุ่งเรืองศรี";
        QTest::newRow("middle line null") << "C0102" << "17/2 ถนนบางนา-ตราด  อำเภอบางพลี สมุทรปราการ"
                                          << "สมหญิง  รุ่งเรืองศรี";
        QTest::newRow("first and last line null") << "C0103" << " ตำบลคลองหนึ่ง  ปทุมธานี"
                                                  << "ธนากร  แสงทอง";
        // Three missing lines still leave their three blanks in front of the province.
        QTest::newRow("no line at all") << "C0104" << "   ชลบุรี" << "วิไลวรรณ  พึ่งบุญ";
    }
    void shownTexts()
    {
        QFETCH(QString, code);
        QFETCH(QString, address);
        QFETCH(QString, salesman);
        DemoCustomers &db = *m_db;
        // The code filter matches from the start, so only a complete code gives the single row
        // that the checks below rely on.
        const auto run = db.run(with(Code, code));
        const platform::db::Query &q = *run;
        QCOMPARE(q.rowCount(), 1);
        QCOMPARE(q.asString(QStringLiteral("Description")), address);
        QCOMPARE(q.asString(QStringLiteral("SalesName")), salesman);
        QCOMPARE(q.asString(QStringLiteral("Code")), code);
    }
};

FIXTURE_GUILESS_MAIN_PER_BACKEND(TestCustomerSearchSql)
#include "tst_customersearch_sql.moc"
