/*
 * Finds the SQL schema scripts, runs them on a connection and fills the configuration database
 * with its demo rows. The schema functions share one path: dbFolder settles the scripts folder,
 * backendFolder names the subfolder for the connection's backend, and SqlScript runs the file
 * found there. One procedures.sql serves both kinds of database, so procedureStatements sorts its
 * statements by the name of the procedure they create. fillConfigDemo needs the schema in place
 * and writes its tables in one transaction, partly from the constant tables menuEntries and
 * demoUsers. Its ids are fixed and later tables refer to them, so they must be changed together.
 */
#include "DemoData.h"

#include "RowWriter.h"

#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Transaction.h"
#include "platform/db/SqlScript.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace demo {

using platform::Error;
using platform::db::Backend;
using platform::db::Connection;
using platform::db::SqlScript;

namespace {

// Looks for one marker file, sqlite/config.sql, whatever backend is in use, so a scripts folder
// needs its sqlite subfolder even when only a server is set up. An empty name is refused first,
// since QDir would take it for the current directory.
bool holdsScripts(const QString &folder)
{
    return !folder.isEmpty()
        && QFileInfo::exists(QDir(folder).filePath(QStringLiteral("sqlite/config.sql")));
}

// The subfolder is spelled exactly as backendName gives it, so a new backend needs a folder of
// that name beside the others.
QString backendFolder(Backend backend)
{
    return platform::db::backendName(backend);
}

// Runs the schema script first and the procedures after it, so that the tables exist by then.
// `script` and `database` must be passed as a matching pair: the first picks the tables, the
// second the share of procedures.sql that goes with them.
void createSchema(Connection &connection, const QString &folder, const QString &script,
                  Database database)
{
    const QDir dir(QDir(dbFolder(folder)).filePath(backendFolder(connection.backend())));
    SqlScript::runFile(connection, dir.filePath(script));
    // SQLite has no server procedures: the program registers C++ ones on its connections.
    QFile procedures(dir.filePath(QStringLiteral("procedures.sql")));
    // A missing file is a normal case and ends the set-up here. A file that exists but cannot be
    // opened throws instead, so the procedures are not left out silently.
    if (!procedures.exists())
        return;
    if (!procedures.open(QIODevice::ReadOnly | QIODevice::Text)) {
        throw Error(QStringLiteral("Cannot read the SQL script %1: %2")
                        .arg(procedures.fileName(), procedures.errorString()));
    }
    const QString text = QString::fromUtf8(procedures.readAll());
    // The whole text is split and sorted before the first statement runs, so a statement without a
    // recognisable name throws before any procedure is created.
    for (const QString &statement : procedureStatements(text, database))
        SqlScript::run(connection, statement);
}

// Removes "--" comments, so a comment that mentions CREATE is not taken for the statement.
QString withoutComments(const QString &statement)
{
    // The shortened text serves only to find the name; procedureStatements returns the statement
    // with its comments. The line breaks are put back so that words on neighbouring lines stay
    // apart for the pattern.
    QStringList lines = statement.split(QLatin1Char('\n'));
    for (QString &line : lines) {
        const qsizetype dash = line.indexOf(QLatin1String("--"));
        if (dash >= 0)
            line.truncate(dash);
    }
    return lines.join(QLatin1Char('\n'));
}

} // namespace

// A folder given by the caller is final: when it lacks the scripts this throws and tries no other
// place. The result is an absolute path that passes the same test again, so it can be handed back
// in as `folder`, as the demo tool does through its builders.
QString dbFolder(const QString &folder)
{
    if (!folder.isEmpty()) {
        if (!holdsScripts(folder))
            throw Error(QStringLiteral("The folder %1 holds no database scripts").arg(folder));
        return QDir(folder).absolutePath();
    }
    QStringList candidates;
    // The order of the list is the order of preference, so the environment variable wins over the
    // places near the executable. When it is unset the entry is empty and holdsScripts passes over
    // it.
    candidates << qEnvironmentVariable("RPQLX_DB_DIR");
    // applicationDirPath needs an application object; without one these places are left out of the
    // search.
    if (QCoreApplication::instance()) {
        const QDir exe(QCoreApplication::applicationDirPath());
        candidates << exe.filePath(QStringLiteral("db")) << exe.filePath(QStringLiteral("../db"))
                   << exe.filePath(QStringLiteral("../../db"))
                   << exe.filePath(QStringLiteral("../share/rpqlx/db"));
    }
#ifdef RPQLX_DEMO_DB_DIR
    candidates << QStringLiteral(RPQLX_DEMO_DB_DIR);
#endif
    for (const QString &c : candidates) {
        if (holdsScripts(c))
            return QDir(c).absolutePath();
    }
    throw Error(QStringLiteral("The database scripts (db/sqlite/config.sql, ...) were not found; "
                               "set RPQLX_DB_DIR to the db folder"));
}

void createConfigSchema(Connection &connection, const QString &folder)
{
    createSchema(connection, folder, QStringLiteral("config.sql"), Database::Config);
}

void createBusinessSchema(Connection &connection, const QString &folder)
{
    createSchema(connection, folder, QStringLiteral("business.sql"), Database::Business);
}

void upgradeBusinessSchema(Connection &connection, const QString &folder)
{
    // The script is chosen by whether upgrade.sql exists, not by the backend's name, so a backend
    // whose business.sql cannot be run twice needs an upgrade.sql. Unlike createSchema, this does
    // not run procedures.sql.
    const QDir dir(QDir(dbFolder(folder)).filePath(backendFolder(connection.backend())));
    const QString upgrade = dir.filePath(QStringLiteral("upgrade.sql"));
    SqlScript::runFile(connection, QFileInfo::exists(upgrade)
                                       ? upgrade
                                       : dir.filePath(QStringLiteral("business.sql")));
}

QStringList procedureStatements(const QString &scriptText, Database database)
{
    // Accepts CREATE, CREATE OR REPLACE and CREATE OR ALTER, with an optional dbo schema and
    // optional square brackets, and captures the bare name. "CREATE OR ALTER PROCEDURE
    // [dbo].[AddErrorLog]" gives "AddErrorLog".
    static const QRegularExpression create(
        QStringLiteral("\\bCREATE\\s+(?:OR\\s+(?:REPLACE|ALTER)\\s+)?(?:PROCEDURE|PROC|FUNCTION)"
                       "\\s+(?:\\[?dbo\\]?\\.)?\\[?(\\w+)\\]?"),
        QRegularExpression::CaseInsensitiveOption);
    // Names are held in upper case because the captured name is upper-cased before the lookup; an
    // entry in mixed case would not be found.
    static const QStringList configProcedures
        = {QStringLiteral("MENUCAPTION"), QStringLiteral("ADDERRORLOG")};
    QStringList result;
    for (const QString &statement : SqlScript::split(scriptText)) {
        const QRegularExpressionMatch m = create.match(withoutComments(statement));
        // Without this check the captured name would be empty and the statement would pass for one
        // of the business database.
        if (!m.hasMatch()) {
            throw Error(QStringLiteral("A statement of the procedure script creates no named "
                                       "procedure:\n%1")
                            .arg(statement.left(200)));
        }
        const bool isConfig = configProcedures.contains(m.captured(1).toUpper());
        // Keeps the statement when both sides agree. AddErrorLog makes isConfig true, so it is
        // kept for Config and dropped for Business; a name outside the list makes it false and is
        // kept for Business alone.
        if (isConfig == (database == Database::Config))
            result << statement;
    }
    return result;
}

// ----- configuration database ------------------------------------------------------------------

namespace {

// Decodes the literals that hold Thai text, which are stored as UTF-8 bytes in plain char strings.
QString u(const char *text)
{
    return QString::fromUtf8(text);
}

// A row of the Menu table in constant form. The id is what UserRight refers to, while the selector
// is a separate number: entry 12 has selector 2.
struct MenuEntry
{
    int id;
    const char *caption;
    const char *captionEng;
    int selector; // 0: a group heading without command
};

// One entry per module selector of the program, under one heading.
const MenuEntry menuEntries[] = {
    {10, "ระบบจัดส่งสินค้า", "Delivery System", 0},
    {11, "รายงาน ผลการตรวจสอบสินค้าสำเร็จรูปสีผง", "Finished-Goods Inspection Report", 1},
    {12, "บันทึกการจัดส่งสินค้า (DVD)", "Delivery Loading (DVD)", 2},
    {100, "ใบแจ้งการขึ้น Compound & สีเม็ด", "Compound & Pellet Colour Loading Notice", 100},
    {101, "ใบบันทึกการขนส่ง", "Transport Record Sheet", 101},
    {102, "ใบบันทึกการใช้บริการรถขนส่งภายนอก", "Outside Transport Service Record", 102},
    {103, "แผนจัดส่งสินค้าประจำวัน", "Daily Shipping Plan", 103},
    {104, "รายงานของรอส่ง", "Goods Awaiting Delivery", 104},
    {105, "สรุปยอดส่งสินค้าและประสิทธิภาพ", "Delivery Totals and Efficiency", 105},
    {106, "สรุปรายงานแนบ PR", "PR Attachment Summary", 106},
};

// A row of the username table together with the rights to expand into UserRight. A non-empty
// `rights` must hold four characters, because each position is read on its own.
struct DemoUser
{
    int id;
    const char *code;
    const char *name;
    int languageNo; // 0: null
    int salesId; // 0: null
    // Rights on every menu entry with a command, "" for no rights rows at all.
    const char *rights; // Access, Add, Modify, Delete
};

// The users differ in the cases a rights check has to meet: full rights, access only, rows that
// refuse everything, lower-case letters, and no rows at all. One has no language and one is tied
// to a salesman.
const DemoUser demoUsers[] = {
    {34, "SOMCHAI", "สมชาย ใจดี", 1, 0, "YYYY"},
    {35, "JOHN", "John Miller", 2, 0, "YYYY"},
    {36, "MALEE", "มาลี ศรีสุข", 1, 1, "YNNN"},
    {37, "PRASIT", "ประสิทธิ์ วงศ์ทอง", 1, 0, "NNNN"},
    {38, "WANDEE", "วันดี รักงาน", 1, 0, "yyyy"},
    {39, "SOMSAK", "สมศักดิ์ มั่นคง", 0, 0, "YYYY"},
    {40, "CUSTOMER01", "ลูกค้า ทดลองใช้งาน", 1, 0, "YYYY"},
    {41, "NIRAN", "นิรันดร์ ใหม่เอี่ยม", 1, 0, ""},
};

// Lets the constant tables use 0 for a missing number, which then reaches the database as null and
// not as a number 0.
QVariant nullIfZero(int v)
{
    return v == 0 ? QVariant() : QVariant(v);
}

} // namespace

// The schema must exist already. Companies come before the tables that name them by id, and users
// and menu entries before their rights.
void fillConfigDemo(Connection &connection)
{
    platform::db::Transaction transaction(connection);
    RowWriter company(connection, QStringLiteral("Company"),
                      {QStringLiteral("Code"),          QStringLiteral("Password"),
                       QStringLiteral("NameThai"),      QStringLiteral("NameEng"),
                       QStringLiteral("ShortName"),     QStringLiteral("Address1"),
                       QStringLiteral("Address2"),      QStringLiteral("Address3"),
                       QStringLiteral("Address4"),      QStringLiteral("Province"),
                       QStringLiteral("Zip"),           QStringLiteral("Telephone"),
                       QStringLiteral("Fax"),           QStringLiteral("Email"),
                       QStringLiteral("Logo"),          QStringLiteral("TaxNo"),
                       QStringLiteral("RunYear"),       QStringLiteral("FundName"),
                       QStringLiteral("TaxBranchHead"), QStringLiteral("TaxBranchCode"),
                       QStringLiteral("TaxBranchName")});
    const int year = QDate::currentDate().year();
    // Values are matched to the column list by position, 21 of each, so a column added above needs
    // a value at the same place in all three companies.
    company.add(1,
                {QStringLiteral("QLX"),
                 QVariant(),
                 u("บริษัท คิวแอลเอ็กซ์ คัลเลอร์ แอนด์ คอมพาวด์ จำกัด"),
                 QStringLiteral("QLX Colour and Compound Co., Ltd."),
                 QStringLiteral("QLX"),
                 u("99/9 หมู่ 4 ถนนบางนา-ตราด กม. 23"),
                 u("ตำบลบางเสาธง"),
                 u("อำเภอบางเสาธง"),
                 QStringLiteral(""),
                 u("สมุทรปราการ"),
                 QStringLiteral("10570"),
                 QStringLiteral("02-315-4400"),
                 QStringLiteral("02-315-4401"),
                 QStringLiteral("sales@qlx-colour.co.th"),
                 QStringLiteral(""),
                 QStringLiteral("0115538004721"),
                 year,
                 QStringLiteral(""),
                 QStringLiteral("Y"),
                 QStringLiteral("00000"),
                 u("สำนักงานใหญ่")});
    company.add(2,
                {QStringLiteral("QLP"),
                 QVariant(),
                 u("บริษัท คิวแอลพี พลาสติก จำกัด"),
                 QStringLiteral("QLP Plastic Co., Ltd."),
                 QStringLiteral("QLP"),
                 u("45/2 หมู่ 7 นิคมอุตสาหกรรมอมตะซิตี้"),
                 u("ตำบลมาบยางพร"),
                 u("อำเภอปลวกแดง"),
                 QStringLiteral(""),
                 u("ระยอง"),
                 QStringLiteral("21140"),
                 QStringLiteral("038-650-120"),
                 QStringLiteral("038-650-121"),
                 QStringLiteral("office@qlp-plastic.co.th"),
                 QStringLiteral(""),
                 QStringLiteral("0215541002286"),
                 year,
                 QStringLiteral(""),
                 QStringLiteral("Y"),
                 QStringLiteral("00000"),
                 u("สำนักงานใหญ่")});
    // The branch case: TaxBranchHead is "N" with branch code "00001", where the two companies
    // above are head offices with "Y" and "00000".
    company.add(3,
                {QStringLiteral("QLX_A"),
                 QVariant(),
                 u("บริษัท คิวแอลเอ็กซ์ เอเชีย จำกัด"),
                 QStringLiteral("QLX Asia Co., Ltd."),
                 QStringLiteral("QLXA"),
                 u("99/10 หมู่ 4 ถนนบางนา-ตราด กม. 23"),
                 u("ตำบลบางเสาธง"),
                 u("อำเภอบางเสาธง"),
                 QStringLiteral(""),
                 u("สมุทรปราการ"),
                 QStringLiteral("10570"),
                 QStringLiteral("02-315-4410"),
                 QStringLiteral(""),
                 QStringLiteral(""),
                 QStringLiteral(""),
                 QStringLiteral("0115560000311"),
                 year,
                 QStringLiteral(""),
                 QStringLiteral("N"),
                 QStringLiteral("00001"),
                 u("สาขาบางเสาธง")});
    company.finish();

    // QLX_A is listed but has no CompanyConfig row: the program does not find it.
    RowWriter databases(connection, QStringLiteral("DatabaseList"),
                        {QStringLiteral("Company"), QStringLiteral("DatabaseName")});
    // The first number is the row's own id, the second the company's. "QLX" is also the name under
    // which the demo tool builds the business database, so the two must stay the same.
    databases.add(1, {1, QStringLiteral("QLX")});
    databases.add(2, {2, QStringLiteral("QLP")});
    databases.add(3, {3, QStringLiteral("QLX_A")});
    databases.finish();

    RowWriter companyConfig(
        connection, QStringLiteral("CompanyConfig"),
        {QStringLiteral("Company"), QStringLiteral("DefaultPosMenuId"), QStringLiteral("Remark")});
    companyConfig.add(1, {1, 12, u("บริษัทแม่")});
    companyConfig.add(2, {2, QVariant(), u("บริษัทในเครือ")});
    companyConfig.finish();

    RowWriter menu(connection, QStringLiteral("Menu"),
                   {QStringLiteral("Caption"), QStringLiteral("CaptionEng"),
                    QStringLiteral("Command"), QStringLiteral("Selector")});
    for (const MenuEntry &m : menuEntries) {
        // A heading gets null for both Command and Selector; the other entries share one command
        // and are told apart by their selector.
        const bool heading = m.selector == 0;
        menu.add(m.id,
                 {u(m.caption), u(m.captionEng),
                  heading ? QVariant() : QVariant(QStringLiteral("RPQLX.EXE")),
                  heading ? QVariant() : QVariant(m.selector)});
    }
    menu.finish();

    RowWriter users(connection, QStringLiteral("username"),
                    {QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("LanguageNo"),
                     QStringLiteral("SalesId")});
    for (const DemoUser &user : demoUsers)
        users.add(
            user.id,
            {u(user.code), u(user.name), nullIfZero(user.languageNo), nullIfZero(user.salesId)});
    users.finish();

    // UserRight has no identity column; its key is (UserId, MenuId).
    platform::db::Query right(connection,
                              QStringLiteral("INSERT INTO UserRight (UserId, MenuId, Access_R, "
                                             "Add_R, Modify_R, Delete_R) VALUES (:UserId, "
                                             ":MenuId, :A, :D, :M, :X)"));
    // Writes one row per user and command entry. Seven of the eight users have rights and nine of
    // the ten menu entries carry a command, which makes 63 rows.
    for (const DemoUser &user : demoUsers) {
        const QString r = QString::fromLatin1(user.rights);
        // Has to stand before the r.at() calls below, which would read past the end of an empty
        // string.
        if (r.isEmpty())
            continue;
        for (const MenuEntry &m : menuEntries) {
            if (m.selector == 0)
                continue;
            right.setParam(QStringLiteral("UserId"), user.id);
            right.setParam(QStringLiteral("MenuId"), m.id);
            // The parameter letters follow the column order of the INSERT: A is access, D is add,
            // M is modify and X is delete. The letters are stored as written in the table, with no
            // change of case.
            right.setParam(QStringLiteral("A"), QString(r.at(0)));
            right.setParam(QStringLiteral("D"), QString(r.at(1)));
            right.setParam(QStringLiteral("M"), QString(r.at(2)));
            right.setParam(QStringLiteral("X"), QString(r.at(3)));
            right.exec();
        }
    }

    RowWriter software(connection, QStringLiteral("softwareconfig"),
                       {QStringLiteral("SoftwareName"), QStringLiteral("VersionNo"),
                        QStringLiteral("LicenseTo"), QStringLiteral("InstallDate"),
                        QStringLiteral("Remark")});
    software.add(1,
                 {QStringLiteral("XQV Business System"), QStringLiteral("MFG15.08.04"),
                  u("บริษัท คิวแอลเอ็กซ์ คัลเลอร์ แอนด์ คอมพาวด์ จำกัด"), QDate(2015, 8, 4),
                  u("ชุดข้อมูลตัวอย่าง")});
    software.finish();

    // Stays the last step: an exception thrown before it leaves the whole fill uncommitted.
    transaction.commit();
}

} // namespace demo
