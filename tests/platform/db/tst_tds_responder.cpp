// The TDS responder (tests/fixtures/tds) against the real client stack: Qt's QODBC driver,
// unixODBC and FreeTDS. These tests show that the fixture records what the client sends and that
// its scripted answers reach QSqlQuery and QSqlError as a server's would, so that tests of the
// program's SQL Server code can rely on it.

#include "fixtures/tds/TdsResponder.h"

#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <memory>

using fixtures::TdsResponder;

namespace {

// A QODBC connection to the responder under a name of its own; removed with the object, so every
// QSqlQuery on it must end first.
class Client
{
public:
    // A failed open does not stop construction: the result and its error are kept in members, so a
    // test can demand a refused login as well as a good one. The counter is raised before use,
    // which makes the first name tds-client-1, and two clients alive together never share a name.
    explicit Client(const TdsResponder &tds, const QString &extra = {})
        : m_name(QStringLiteral("tds-client-%1").arg(++s_count))
    {
        // This handle is local and ends with the constructor. The class holds only the name,
        // because a QSqlDatabase kept as a member would still be alive when the destructor removes
        // the connection.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QODBC"), m_name);
        db.setDatabaseName(tds.connectionString(extra));
        m_opened = db.open();
        // Copied right after open(), before the connection is used for anything else that could
        // replace the error.
        m_openError = db.lastError();
    }
    // The inner block ends the local handle before removeDatabase() runs; Qt warns that a
    // connection is still in use if a handle to it is left.
    ~Client()
    {
        {
            // With false, database() only looks the connection up. Its default would try to open a
            // closed one, so a client whose login was refused would log in again here and add to
            // the record.
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // A copy would carry the same name, and the first of the two to end would remove the
    // connection under the other.
    Client(const Client &) = delete;
    Client &operator=(const Client &) = delete;

    bool opened() const { return m_opened; }
    QSqlError openError() const { return m_openError; }
    // Hands out a handle and, like the destructor, never opens the connection. A caller that
    // stores the handle must declare it after the Client, so that it ends first.
    QSqlDatabase db() const { return QSqlDatabase::database(m_name, false); }

private:
    // Only ever counts up, so a name is not used again within the run even after its client is
    // gone.
    static inline int s_count = 0;
    QString m_name;
    bool m_opened = false;
    QSqlError m_openError;
};

// Runs `sql` as a plain forward-only statement and reads every row.
bool execAll(const QSqlDatabase &db, const QString &sql, QSqlError *error = nullptr)
{
    // The query is local, so its result is finished on return and does not stand in the way of the
    // next statement on the connection.
    QSqlQuery q(db);
    // Has to be set before exec(): it decides whether the driver sends one plain batch or opens a
    // server cursor.
    q.setForwardOnly(true);
    const bool ok = q.exec(sql);
    // Skipped when exec() failed. Otherwise the rows are read to the end and their values dropped.
    while (ok && q.next()) {
    }
    // Taken after the loop, so an error met while fetching is reported here too, although the
    // return value speaks for exec() alone. On success the caller's old error is overwritten,
    // which lets a test use one variable for several statements.
    if (error)
        *error = q.lastError();
    return ok;
}

// Builds a text of exactly `length` UTF-16 units by going round the 41 letters: thai(85) is two
// full rounds (82) and the first three letters again. Each letter takes three bytes in UTF-8, so
// the byte length is three times `length`.
QString thai(int length)
{
    const QString letters = QStringLiteral("กขคงจฉชซฌญฎฏฐฑฒณดตถทธนบปผฝพฟภมยรลวศษสหฬอฮ");
    QString s;
    for (int i = 0; i < length; ++i)
        s += letters.at(i % letters.size());
    return s;
}

// Compares the whole text, not a part of it, so statements the driver sends by itself are left out
// and a size of 1 means the statement went out once. The text must be given as it travels, with
// @P1 where Qt was given a question mark.
QJsonArray requestsWithText(TdsResponder &tds, const QString &text)
{
    QJsonArray out;
    for (const QJsonValue &r : tds.requests())
        if (r.toObject().value(QLatin1String("text")).toString() == text)
            out.append(r);
    return out;
}

} // namespace

// The tests share one responder and follow one pattern: script the rules, run a client against
// them, then read what was recorded. Where the record must show the end of a query or a
// connection, the client lives in an inner block that closes before the record is read.
class TestTdsResponder : public QObject
{
    Q_OBJECT

    std::unique_ptr<TdsResponder> tds;

private slots:
    void initTestCase()
    {
        // A QSKIP in initTestCase() skips the whole class, so on a machine without the needed
        // parts no test goes on to use the null `tds`.
        const QString why = TdsResponder::unavailableReason();
        if (!why.isEmpty())
            QSKIP(qPrintable(why));
        tds = std::make_unique<TdsResponder>();
        QVERIFY2(tds->isRunning(), qPrintable(tds->errorString()));
    }

    // Qt Test calls this before each test function and again before each data row. Without it, a
    // rule from one row could answer the next, and the checks for exactly one request would count
    // earlier ones.
    void init()
    {
        tds->clearRules();
        tds->clearRecords();
    }

    void login_is_recorded_without_the_password()
    {
        {
            // The extra text joins the connection string, and the name given here is the one
            // expected back as app_name below.
            Client c(*tds, QStringLiteral("APP=RPQLX fixture"));
            QVERIFY2(c.opened(), qPrintable(c.openError().text()));
        }
        // This is a copy of the record at this moment. The block above has already closed the
        // client, but the responder may not have seen that yet, so closed_by is polled from a
        // fresh lastConnection() and not read from the copy.
        const QJsonArray all = tds->connections();
        QVERIFY(!all.isEmpty());
        const QJsonObject connection = all.last().toObject();
        const QJsonObject login = connection.value(QLatin1String("login")).toObject();
        QCOMPARE(login.value(QLatin1String("database")).toString(), QStringLiteral("QLX"));
        QCOMPARE(login.value(QLatin1String("user_name")).toString(), QStringLiteral("xqv"));
        QCOMPARE(login.value(QLatin1String("app_name")).toString(), QStringLiteral("RPQLX fixture"));
        QCOMPARE(login.value(QLatin1String("server_name")).toString(), QStringLiteral("127.0.0.1"));
        QCOMPARE(login.value(QLatin1String("tds_version")).toString(), QStringLiteral("0x74000004"));
        QVERIFY(login.value(QLatin1String("packet_size")).toInt() >= 512);
        QVERIFY(login.value(QLatin1String("password_sent")).toBool());
        // FreeTDS asks for encryption "if possible"; the responder's answer (not supported) keeps
        // the connection in clear text.
        QCOMPARE(connection.value(QLatin1String("prelogin")).toObject().value(QLatin1String("encryption")).toInt(), 0);
        // The responder notices the client's end of the connection on its own time.
        QTRY_COMPARE(tds->lastConnection().value(QLatin1String("closed_by")).toString(),
                     QStringLiteral("client"));
        const QByteArray everything = QJsonDocument(all).toJson();
        QVERIFY2(!everything.contains("secret"), "the record holds the password");
        QVERIFY(connection.value(QLatin1String("faults")).toArray().isEmpty());
    }

    // Both rows expect the same values and differ only in how the statement travels. A plain batch
    // names no procedure, so its expected `proc` is empty.
    void scripted_rows_arrive_data()
    {
        QTest::addColumn<bool>("forwardOnly");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("proc");
        QTest::newRow("forward-only: one plain batch") << true << "batch" << "";
        QTest::newRow("scrollable (Qt's default): sp_cursoropen and a fetch a row")
            << false << "rpc" << "sp_cursoropen";
    }
    void scripted_rows_arrive()
    {
        QFETCH(bool, forwardOnly);
        QFETCH(QString, kind);
        QFETCH(QString, proc);
        const QString sql = QStringLiteral("SELECT Code, Name, Place, Qty, Day, Bags, Ratio FROM Stock");
        // The second row holds a null QJsonValue in four columns to bring SQL NULLs, beside a
        // negative integer, so nulls and values are mixed within one row.
        tds->addResult(QStringLiteral("FROM Stock"),
                       {TdsResponder::column("Code", "varchar(10)"),
                        TdsResponder::column("Name", "nvarchar(40)"),
                        TdsResponder::column("Place", "varchar(30)"),
                        TdsResponder::column("Qty", "decimal(18,4)"),
                        TdsResponder::column("Day", "datetime"), TdsResponder::column("Bags", "int"),
                        TdsResponder::column("Ratio", "float")},
                       {{"PG-001", "สีผงแดงเข้ม", "คลังสอง", "1234.5678", "2026-03-15 08:30:00.250", 7, 0.5},
                        {"PG-002", "ม่วง", QJsonValue(), QJsonValue(), QJsonValue(), -3, QJsonValue()}});
        {
            Client c(*tds);
            QVERIFY2(c.opened(), qPrintable(c.openError().text()));
            QSqlQuery q(c.db());
            q.setForwardOnly(forwardOnly);
            // High precision makes the driver fetch the decimal as text and not through a double,
            // so 1234.5678 can be compared digit for digit.
            q.setNumericalPrecisionPolicy(QSql::HighPrecision);
            QVERIFY2(q.exec(sql), qPrintable(q.lastError().text()));
            QVERIFY(q.next());
            QCOMPARE(q.value(0).toString(), QStringLiteral("PG-001"));
            QCOMPARE(q.value(1).toString(), QStringLiteral("สีผงแดงเข้ม"));
            QCOMPARE(q.value(2).toString(), QStringLiteral("คลังสอง"));
            QCOMPARE(q.value(3).toString(), QStringLiteral("1234.5678"));
            // A DATETIME counts in steps of 1/300 second; 250 ms is exactly 75 steps, so the value
            // can be compared without rounding.
            QCOMPARE(q.value(4).toDateTime(), QDateTime(QDate(2026, 3, 15), QTime(8, 30, 0, 250)));
            QCOMPARE(q.value(5).toInt(), 7);
            QCOMPARE(q.value(6).toDouble(), 0.5);
            QVERIFY(q.next());
            QCOMPARE(q.value(1).toString(), QStringLiteral("ม่วง"));
            QVERIFY(q.value(2).isNull());
            QVERIFY(q.value(3).isNull());
            QVERIFY(q.value(4).isNull());
            QCOMPARE(q.value(5).toInt(), -3);
            // Reading past the last row matters for the count below: with a cursor this call is a
            // fetch of its own, the one that finds the end.
            QVERIFY(!q.next());
        }
        // Looked up after the block, when query and client have ended, so the closing of the
        // cursor is in the record as well.
        const QJsonArray sent = requestsWithText(*tds, sql);
        QCOMPARE(sent.size(), 1);
        const QJsonObject request = sent.first().toObject();
        QCOMPARE(request.value(QLatin1String("kind")).toString(), kind);
        QCOMPARE(request.value(QLatin1String("proc")).toString(), proc);
        if (!forwardOnly) {
            // The cursor's rows come one sp_cursorfetch at a time, and the cursor is closed.
            int fetches = 0, closes = 0;
            for (const QJsonValue &r : tds->requests(QStringLiteral("rpc"))) {
                const QString p = r.toObject().value(QLatin1String("proc")).toString();
                // The comparison adds 1 or 0, so each counter holds the number of calls to its
                // procedure.
                fetches += p == QLatin1String("sp_cursorfetch");
                closes += p == QLatin1String("sp_cursorclose");
            }
            // Two fetches bring the two rows and the third finds no more.
            QCOMPARE(fetches, 3);
            QCOMPARE(closes, 1);
        }
    }

    // `maxLength` is text because the record may hold a number or the word max. An empty `hex`
    // means that the raw bytes are not compared in that row.
    void bound_parameter_types_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("maxLength");
        QTest::addColumn<QString>("arrives");
        QTest::addColumn<QString>("hex");
        // Qt binds a QString for FreeTDS as UTF-8 SQL_C_CHAR; FreeTDS sends it as VARCHAR in the
        // server's code page (cp874 for Thai_CI_AS), sized in UTF-8 bytes.
        QTest::newRow("QString, ASCII") << QVariant(QStringLiteral("AB-12")) << "BIGVARCHAR" << "5"
                                        << "AB-12" << "41422d3132";
        // The word has six code points of three UTF-8 bytes each, hence the declared 18, while
        // cp874 needs one byte for each and sends the six shown in `hex`.
        QTest::newRow("QString, Thai: cp874 bytes, declared in UTF-8 bytes")
            << QVariant(QStringLiteral("สวัสดี")) << "BIGVARCHAR" << "18" << "สวัสดี"
            << "cac7d1cab4d5";
        // 85 letters make 255 UTF-8 bytes, the first multiple of three above 254, so this is the
        // shortest such text that passes the limit.
        QTest::newRow("QString over 254 UTF-8 bytes: VARCHAR(MAX)")
            << QVariant(thai(85)) << "BIGVARCHAR" << "max" << thai(85) << "";
        QTest::newRow("int") << QVariant(42) << "INTN" << "4" << "42" << "";
        // 2 to the power 40 does not fit in 32 bits. The type name is the same as for an int, and
        // the length of 8 tells them apart.
        QTest::newRow("qlonglong") << QVariant(qlonglong(1) << 40) << "INTN" << "8" << "1099511627776"
                                   << "";
        QTest::newRow("double") << QVariant(2.5) << "FLTN" << "8" << "2.5" << "";
        const QString word = QStringLiteral("สวัสดี");
        // Six UTF-16 units give 12 bytes, low byte first: U+0E2A arrives as 2a0e. The record shows
        // binary values as hex, so the bytes are checked through `arrives`. The program's client
        // binds its texts in this form, as the tests in tst_mssql_client.cpp expect.
        QTest::newRow("QByteArray of UTF-16LE: VARBINARY(MAX)")
            << QVariant(QByteArray(reinterpret_cast<const char *>(word.utf16()), word.size() * 2))
            << "BIGVARBINARY" << "max" << "2a0e270e310e2a0e140e350e" << "";
        // The 123 milliseconds come back with seven decimals. The record is expected to give no
        // length for this type.
        QTest::newRow("QDateTime: DATETIME2 with its milliseconds")
            << QVariant(QDateTime(QDate(2026, 1, 2), QTime(10, 20, 30, 123))) << "DATETIME2N" << ""
            << "2026-01-02 10:20:30.1230000" << "";
    }
    void bound_parameter_types()
    {
        QFETCH(QVariant, value);
        QFETCH(QString, type);
        QFETCH(QString, maxLength);
        QFETCH(QString, arrives);
        QFETCH(QString, hex);
        // The statement returns no rows, so the rule answers with a row count only.
        tds->addRowCount(QStringLiteral("^INSERT INTO Bag"), 1);
        {
            Client c(*tds);
            QVERIFY2(c.opened(), qPrintable(c.openError().text()));
            QSqlQuery q(c.db());
            q.setForwardOnly(true);
            QVERIFY(q.prepare(QStringLiteral("INSERT INTO Bag (V) VALUES (?)")));
            q.addBindValue(value);
            QVERIFY2(q.exec(), qPrintable(q.lastError().text()));
        }
        // Qt is given a question mark, but the statement reaches the wire with @P1, so a search
        // for the prepared text would find nothing.
        const QJsonArray sent = requestsWithText(*tds, QStringLiteral("INSERT INTO Bag (V) VALUES (@P1)"));
        QCOMPARE(sent.size(), 1);
        const QJsonObject request = sent.first().toObject();
        QCOMPARE(request.value(QLatin1String("proc")).toString(), QStringLiteral("sp_prepexec"));
        const QJsonArray arguments = request.value(QLatin1String("arguments")).toArray();
        QCOMPARE(arguments.size(), 1);
        const QJsonObject p = arguments.first().toObject();
        QCOMPARE(p.value(QLatin1String("type")).toString(), type);
        // Goes through QVariant because QJsonValue::toString() gives an empty text for a number.
        // This way 5 and max both compare as text, and the same holds for the values below.
        QCOMPARE(p.value(QLatin1String("max_length")).toVariant().toString(), maxLength);
        QCOMPARE(p.value(QLatin1String("value")).toVariant().toString(), arrives);
        if (!hex.isEmpty())
            QCOMPARE(p.value(QLatin1String("hex")).toString(), hex);
    }

    void errors_reach_qsqlerror_data()
    {
        QTest::addColumn<QJsonObject>("rule");
        QTest::addColumn<bool>("atLogin");
        QTest::addColumn<bool>("forwardOnly");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QString>("message");
        const QString deadlock = QStringLiteral(
            "Transaction (Process ID 52) was deadlocked on lock resources with another process "
            "and has been chosen as the deadlock victim. Rerun the transaction.");
        // One rule serves two rows, since it matches the statement's text whether that comes as a
        // batch or through sp_cursoropen.
        const QJsonObject deadlockRule{
            {"match", "FROM Locked"},
            {"error", QJsonObject{{"number", 1205}, {"class", 13}, {"state", 51}, {"message", deadlock}}}};
        QTest::newRow("statement, plain batch") << deadlockRule << false << true << "1205" << deadlock;
        QTest::newRow("statement, sp_cursoropen") << deadlockRule << false << false << "1205" << deadlock;
        const QString noDatabase = QStringLiteral(
            "Cannot open database \"QLX\" requested by the login. The login failed.");
        // `kind` turns the rule to logins, where the match is made against the login's data and
        // not a statement. The forwardOnly value of this row is not read, as no query is run.
        QTest::newRow("login refused")
            << QJsonObject{{"kind", "login"}, {"match", "database=QLX;"},
                           {"error", QJsonObject{{"number", 4060}, {"class", 11}, {"message", noDatabase}}}}
            << true << true << "4060" << noDatabase;
    }
    void errors_reach_qsqlerror()
    {
        QFETCH(QJsonObject, rule);
        QFETCH(bool, atLogin);
        QFETCH(bool, forwardOnly);
        QFETCH(QString, native);
        QFETCH(QString, message);
        // The rule has to stand before the client is made, because the login it may refuse happens
        // in the constructor.
        QVERIFY(tds->addRule(rule) > 0);
        Client c(*tds);
        QSqlError error;
        if (atLogin) {
            QVERIFY(!c.opened());
            error = c.openError();
            QCOMPARE(error.type(), QSqlError::ConnectionError);
        } else {
            QVERIFY2(c.opened(), qPrintable(c.openError().text()));
            QSqlQuery q(c.db());
            q.setForwardOnly(forwardOnly);
            QVERIFY(!q.exec(QStringLiteral("SELECT Qty FROM Locked")));
            // Copied out because the query ends with this block and the checks after it serve both
            // branches.
            error = q.lastError();
            QCOMPARE(error.type(), QSqlError::StatementError);
        }
        QCOMPARE(error.nativeErrorCode(), native);
        // Looks for the message within the text, as the driver may put its own words around it.
        QVERIFY2(error.databaseText().contains(message), qPrintable(error.databaseText()));
    }

    void dropped_connection_data()
    {
        QTest::addColumn<bool>("byRule");
        QTest::addColumn<QString>("native");
        QTest::addColumn<QString>("text");
        QTest::newRow("dropped while idle") << false << "0" << "Unknown error";
        QTest::newRow("dropped while the statement waits for its answer")
            << true << "20017" << "Unexpected EOF from the server";
    }
    // Follows one connection through its life: a good statement, the cut, the failure that meets
    // it, a second failure, and a new login on the same Qt connection.
    void dropped_connection()
    {
        QFETCH(bool, byRule);
        QFETCH(QString, native);
        QFETCH(QString, text);
        tds->addResult(QStringLiteral("FROM Small"), {TdsResponder::column("X", "int")}, {{7}});
        // Only the second row has a rule for this statement, and it works once. In the first row
        // nothing is scripted for it: the session is cut beforehand, and that alone makes the
        // statement fail.
        if (byRule)
            tds->addDrop(QStringLiteral("FROM Blip"), QJsonObject{{"times", 1}});
        Client c(*tds);
        QVERIFY2(c.opened(), qPrintable(c.openError().text()));
        QSqlDatabase db = c.db();
        // Shows that the session works before the cut, and reads the result to its end so that the
        // later failure cannot come from an open result.
        QVERIFY(execAll(db, QStringLiteral("SELECT X FROM Small")));
        if (!byRule)
            QVERIFY(tds->dropConnections() >= 1);
        QSqlError error;
        QVERIFY(!execAll(db, QStringLiteral("SELECT X FROM Blip"), &error));
        QCOMPARE(error.type(), QSqlError::StatementError);
        QCOMPARE(error.nativeErrorCode(), native);
        QVERIFY2(error.databaseText().contains(text), qPrintable(error.databaseText()));
        // FreeTDS marks the connection dead: later statements fail at once, yet Qt still calls
        // the database open.
        QVERIFY(!execAll(db, QStringLiteral("SELECT X FROM Small"), &error));
        QVERIFY2(error.databaseText().contains(QLatin1String("Communication link failure")),
                 qPrintable(error.databaseText()));
        QVERIFY(db.isOpen());
        const QJsonObject first = tds->lastConnection();
        QVERIFY(!first.value(QLatin1String("open")).toBool());
        QVERIFY(first.value(QLatin1String("closed_by")).toString().startsWith(QLatin1String("responder")));
        // Closing and opening again logs in anew.
        db.close();
        QVERIFY2(db.open(), qPrintable(db.lastError().text()));
        QVERIFY2(execAll(db, QStringLiteral("SELECT X FROM Small"), &error), qPrintable(error.text()));
        // A higher id shows that the responder saw a second connection and not the first one
        // revived.
        const QJsonObject second = tds->lastConnection();
        QVERIFY(second.value(QLatin1String("id")).toInt() > first.value(QLatin1String("id")).toInt());
        QVERIFY(second.value(QLatin1String("open")).toBool());
    }

    void result_left_open_blocks_the_connection_until_cancelled()
    {
        // A result far larger than the socket buffers (a small send buffer on the responder's
        // side keeps them small), so the responder sees it still going out.
        tds->configure({{"send_buffer", 65536}});
        QJsonArray rows; // appended: a braced QJsonArray of one array may collapse into it
        // 2000 characters are 4000 bytes as NVARCHAR. Sent 1000 times by `repeat`, they come to
        // 4,000,000 bytes before any overhead, which is where the lower bound on `planned` below
        // comes from.
        rows.append(QJsonArray{1, QString(2000, QLatin1Char('x'))});
        tds->addRule({{"match", "FROM Big"},
                      {"result", QJsonObject{{"columns", QJsonArray{TdsResponder::column("N", "int"),
                                                                    TdsResponder::column("Text", "nvarchar(2000)")}},
                                             {"rows", rows},
                                             {"repeat", 1000}}}});
        tds->addResult(QStringLiteral("FROM Small"), {TdsResponder::column("X", "int")}, {{7}});
        Client c(*tds);
        // Taken back as soon as the client is connected, and before the first check: a failed
        // QVERIFY2 leaves the function, and init() makes no call that resets it.
        tds->configure({{"send_buffer", QJsonValue()}});
        QVERIFY2(c.opened(), qPrintable(c.openError().text()));
        QSqlDatabase db = c.db();
        {
            QSqlQuery big(db);
            // The result must come as one stream. With a server cursor the rows would be fetched
            // singly and no long answer would be under way.
            big.setForwardOnly(true);
            QVERIFY2(big.exec(QStringLiteral("SELECT N, Text FROM Big")), qPrintable(big.lastError().text()));
            // 50 of the 1000 rows are about 200,000 bytes, enough to show that reading works while
            // most of the result is still to come.
            for (int i = 0; i < 50; ++i)
                QVERIFY(big.next());
            // Polled, because the responder reports its state in its own time. The statement below
            // is only a fair trial once the result is known to be on its way.
            QTRY_VERIFY(tds->lastConnection().value(QLatin1String("sending")).toBool());
            // Another statement on the connection fails in the client; nothing reaches the wire.
            QSqlError error;
            QVERIFY(!execAll(db, QStringLiteral("SELECT X FROM Small"), &error));
            QVERIFY2(error.databaseText().contains(QLatin1String("Invalid cursor state")),
                     qPrintable(error.databaseText()));
            // The rule for this statement exists, so a count of zero shows that the client refused
            // it without asking the responder.
            QCOMPARE(requestsWithText(*tds, QStringLiteral("SELECT X FROM Small")).size(), 0);
            // Ending the query cancels the rest of its result.
            big.finish();
        }
        // Both counts are expected at 1 after the cancel, the big result being the only one left
        // open so far.
        const QJsonObject connection = tds->lastConnection();
        QCOMPARE(connection.value(QLatin1String("results_open")).toInt(), 1);
        QCOMPARE(connection.value(QLatin1String("results_cancelled")).toInt(), 1);
        const QJsonArray attentions = tds->requests(QStringLiteral("attention"));
        QVERIFY(!attentions.isEmpty());
        // The last one is taken because connecting may send an attention too. Here it comes while
        // a result is going out; in the time-out test it comes while the statement is still
        // running.
        QCOMPARE(attentions.last().toObject().value(QLatin1String("arrived_while")).toString(),
                 QStringLiteral("open"));
        const QJsonObject bigRequest = requestsWithText(*tds, QStringLiteral("SELECT N, Text FROM Big")).first().toObject();
        QVERIFY2(bigRequest.value(QLatin1String("answer")).toString().contains(QLatin1String("cut by attention")),
                 qPrintable(bigRequest.value(QLatin1String("answer")).toString()));
        const int planned = bigRequest.value(QLatin1String("reply_bytes")).toInt();
        const int sent = bigRequest.value(QLatin1String("sent_bytes")).toInt();
        // Shows that the cancel saved the traffic and the client did not just read the rest: of a
        // planned 4,100,000 bytes, for example, fewer than 2,050,000 may have gone out.
        QVERIFY2(planned > 4000000 && sent < planned / 2,
                 qPrintable(QStringLiteral("%1 of %2 bytes went out: ").arg(sent).arg(planned) + QString::fromUtf8(QJsonDocument(bigRequest).toJson(QJsonDocument::Compact))));
        QSqlError error;
        // The same statement that was refused above now goes through, so the cancel has freed the
        // connection.
        QVERIFY2(execAll(db, QStringLiteral("SELECT X FROM Small"), &error), qPrintable(error.text()));
    }

    void statement_timeout_sends_attention()
    {
        // The delay has to be longer than the client's time-out below, or the row would arrive and
        // nothing would be cancelled.
        tds->addResult(QStringLiteral("FROM Slow"), {TdsResponder::column("X", "int")}, {{8}},
                       QJsonObject{{"delay", 30}});
        tds->addResult(QStringLiteral("FROM Small"), {TdsResponder::column("X", "int")}, {{7}});
        // The time-out is given in the connection string, so execAll() needs no setting of its
        // own.
        Client c(*tds, QStringLiteral("Timeout=1"));
        QVERIFY2(c.opened(), qPrintable(c.openError().text()));
        QSqlError error;
        QVERIFY(!execAll(c.db(), QStringLiteral("SELECT X FROM Slow"), &error));
        QCOMPARE(error.type(), QSqlError::StatementError);
        QVERIFY2(error.databaseText().contains(QLatin1String("Timeout expired")), qPrintable(error.databaseText()));
        const QJsonObject slow = requestsWithText(*tds, QStringLiteral("SELECT X FROM Slow")).first().toObject();
        // The answer is recorded as cancelled, not cut as in the test above, since none of it had
        // begun to go out.
        QVERIFY2(slow.value(QLatin1String("answer")).toString().contains(QLatin1String("cancelled by attention")),
                 qPrintable(slow.value(QLatin1String("answer")).toString()));
        const QJsonArray attentions = tds->requests(QStringLiteral("attention"));
        QCOMPARE(attentions.last().toObject().value(QLatin1String("arrived_while")).toString(),
                 QStringLiteral("running"));
        // The connection serves the next statement.
        QVERIFY2(execAll(c.db(), QStringLiteral("SELECT X FROM Small"), &error), qPrintable(error.text()));
    }

    void transaction_requests_are_recorded()
    {
        tds->addRowCount(QStringLiteral("^UPDATE"), 2);
        Client c(*tds);
        QVERIFY2(c.opened(), qPrintable(c.openError().text()));
        QSqlDatabase db = c.db();
        // Qt's own transaction calls arrive as requests of the kind "transaction". The program's
        // client sends BEGIN and COMMIT as batch texts instead, so its tests look for those among
        // the batches.
        QVERIFY(db.transaction());
        {
            QSqlQuery q(db);
            q.setForwardOnly(true);
            QVERIFY(q.exec(QStringLiteral("UPDATE Stock SET Qty = 0")));
            // The 2 is the count scripted above, carried through the driver.
            QCOMPARE(q.numRowsAffected(), 2);
        }
        QVERIFY(db.commit());
        QStringList kinds;
        for (const QJsonValue &r : tds->requests(QStringLiteral("transaction")))
            kinds << r.toObject().value(QLatin1String("request")).toString();
        // Only the first two are compared, so a further transaction request after the commit would
        // not fail the test.
        QCOMPARE(kinds.mid(0, 2), (QStringList{"begin", "commit"}));
        // The statement inside travels with the transaction the responder began.
        const QJsonObject update = requestsWithText(*tds, QStringLiteral("UPDATE Stock SET Qty = 0")).first().toObject();
        QVERIFY(update.value(QLatin1String("transaction")).toString() != QStringLiteral("0000000000000000"));
    }
};

// Starts the tests with a QCoreApplication, so no display is needed. The moc file has to be
// included after the class, because the class is declared in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTdsResponder)
#include "tst_tds_responder.moc"
