/*
 * Gives a test a seeded business database and, apart from it, the program objects that work on it.
 * BusinessDb creates the database in its workspace, opens a connection of its own and seeds the
 * rows, so a test can look at or change the data behind a program's back. Program opens the same
 * database by name through its own data module, so a BusinessDb has to exist before a Program is
 * built. Two Programs on one BusinessDb act as two users who meet in the stored rows. Triggers
 * made by failOn() let a test break a chosen statement in the middle of a program's transaction.
 */
#pragma once

// A business database of the test row's backend built from db/<backend>/business.sql with a
// small set of reference rows, invoices and numbering series, and "programs" (the two data
// modules and a document) working on it, for the tests of the delivery-loading document.

#include "data/Dm_Config.h"
#include "data/Settings.h"
#include "data/U_DM.h"
#include "supplying/SupplyingDocument.h"

#include "fixtures/Workspace.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"

#include <QStringList>

#include <memory>

namespace fixture {

using RecordingDialogs = fixtures::RecordingDialogs;

// BusinessDb creates the database under this name and Program opens it by the same name.
// supplying_saver.cpp spells the name out for itself, so a change here has to be made there too.
inline const char *kDbName = "QLX";

class BusinessDb
{
public:
    BusinessDb()
    {
        m_workspace.createBusiness(QString::fromLatin1(kDbName));
        m_db = m_workspace.open(QString::fromLatin1(kDbName));
        // Seeding comes last because the script needs the created database. It runs through the
        // workspace by database name, not through m_db.
        seed();
    }

    fixtures::Workspace &workspace() { return m_workspace; }
    platform::db::Connection &connection() { return *m_db; }
    void exec(const QString &sql, const QVariantHash &bind = {}) { m_db->execute(sql, bind); }
    // Returns the first column of the first row, or an invalid QVariant when no row matches. After
    // toInt() or toString() a missing row therefore reads as 0 or as empty text, the same as a
    // stored 0 or an empty string.
    QVariant scalar(const QString &sql, const QVariantHash &bind = {})
    {
        platform::db::Query q(*m_db, sql);
        for (auto it = bind.begin(); it != bind.end(); ++it)
            q.setParam(it.key(), it.value());
        q.open();
        return q.isEmpty() ? QVariant() : q.value(0, 0);
    }
    // The first row's values joined by "/".
    QString row(const QString &sql) { return fixtures::joinedRow(*m_db, sql); }
    // The table name is pasted into the SQL text, so it must be a plain identifier; a name cannot
    // be bound as a parameter.
    int count(const QString &table) { return scalar("SELECT COUNT(*) FROM " + table).toInt(); }
    // Switches the series of both seeded years at once, as the update has no WHERE. The tests call
    // it before they build the Program that is to work under the new setting.
    void setAutoRun(bool on)
    {
        exec("UPDATE DocumentNo SET AutoRun = :A", {{"A", on ? "Y" : "N"}});
    }

    // A trigger `name` that makes every `event` (INSERT, UPDATE or DELETE) on `table` fail with
    // `message` while the row meets `condition` (an expression over NEW or OLD; empty: always).
    void failOn(const QString &name, const QString &table, const QString &event,
                const QString &condition, const QString &message)
    {
        // A PostgreSQL trigger needs a function to call. Function and trigger get the same name,
        // and dropFailure() relies on that to find both. Condition and message are pasted in as
        // they are, so a single quote in the message would end the SQL literal.
        if (m_db->backend() == platform::db::Backend::PostgreSQL) {
            // A row trigger that runs before a DELETE has no NEW row, and returning NULL from it
            // would silently skip the row. Returning OLD lets the rows that miss the condition be
            // deleted as usual.
            const QString row = event == QLatin1String("DELETE") ? "OLD" : "NEW";
            exec(QStringLiteral("CREATE FUNCTION %1() RETURNS trigger LANGUAGE plpgsql AS $$ "
                                "BEGIN IF %2 THEN RAISE EXCEPTION '%3'; END IF; RETURN %4; END $$")
                     .arg(name, condition.isEmpty() ? QStringLiteral("TRUE") : condition, message,
                          row));
            exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 FOR EACH ROW EXECUTE FUNCTION %1()")
                     .arg(name, event, table));
            return;
        }
        if (m_db->backend() == platform::db::Backend::SqlServer) {
            // After the statement, once for all its rows: the rows are those of inserted (or
            // deleted), named NEW (OLD) so that the condition reads as on the other backends.
            const bool deleting = event == QLatin1String("DELETE");
            exec(QStringLiteral("CREATE TRIGGER %1 ON %2 AFTER %3 AS IF EXISTS (SELECT 1 FROM %4 "
                                "WHERE %5) THROW 50000, '%6', 1;")
                     .arg(name, table, event,
                          deleting ? QStringLiteral("deleted AS OLD")
                                   : QStringLiteral("inserted AS NEW"),
                          condition.isEmpty() ? QStringLiteral("1 = 1") : condition, message));
            return;
        }
        // On SQLite the condition becomes a WHEN clause, left out altogether when it is empty.
        // RAISE(ABORT) undoes the failing statement but leaves the transaction open, so the
        // rollback remains the work of the program under test.
        exec(QStringLiteral("CREATE TRIGGER %1 BEFORE %2 ON %3 %4 BEGIN SELECT RAISE(ABORT, '%5'); END")
                 .arg(name, event, table,
                      condition.isEmpty() ? QString() : QStringLiteral("WHEN ") + condition, message));
    }
    // Takes away what failOn() made under the same name, so that a test can repeat the failed
    // action.
    void dropFailure(const QString &name, const QString &table)
    {
        if (m_db->backend() == platform::db::Backend::PostgreSQL) {
            // The trigger goes first, because PostgreSQL refuses to drop a function that a trigger
            // still depends on.
            exec(QStringLiteral("DROP TRIGGER %1 ON %2").arg(name, table));
            exec(QStringLiteral("DROP FUNCTION %1()").arg(name));
            return;
        }
        exec(QStringLiteral("DROP TRIGGER %1").arg(name));
    }

private:
    void seed()
    {
        // Rows that others refer to by Id come first: Misc before Product, Product before LotNo,
        // IvHd before IvDt. The tests count on the exact values. MB0001 weighs 60 + 50 = 110,
        // MB0002 has one product without a type, MB0003 has three lines and MB0009 is flagged as
        // deleted. The series start at LastNo 0 with length 10, so prefix SP26 and six digits give
        // SP26000001 first.
        const char *const rows[] = {
            "INSERT INTO Config (RunYear, PrintOldDocument) VALUES (2026, 'N')",
            "INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun,"
            " DocYear) VALUES ('SP', 'Supplying', 'SP26', 0, 10, 'Y', 2026)",
            "INSERT INTO DocumentNo (Code, Description, Prefix, LastNo, DocumentLength, AutoRun,"
            " DocYear) VALUES ('SP', 'Supplying', 'SP27', 0, 10, 'Y', 2027)",
            // 2026: January is closed for posting, the other months are open.
            "INSERT INTO accountperiod (accountyear, Start1, Stop1, Lock1, Start2, Stop2, Lock2,"
            " Start3, Stop3, Lock3) VALUES (2026, '2026-01-01 00:00:00', '2026-01-31 00:00:00',"
            " 'Y', '2026-02-01 00:00:00', '2026-02-28 00:00:00', 'N', '2026-03-01 00:00:00',"
            " '2026-12-31 00:00:00', 'N')",
            "INSERT INTO TransportationCompany (Id, Code, Name) VALUES (1, 'T01', 'ขนส่งเร็ว')",
            "INSERT INTO TransportationCompany (Id, Code, Name) VALUES (2, 'T02', 'ขนส่งดี')",
            "INSERT INTO TypeOfCar (Id, Code, Name, EmployeesCar, ActualLoad, NewLading)"
            " VALUES (1, 'C4', 'รถ 4 ล้อ', 2, 1000, 800)",
            "INSERT INTO TypeOfCar (Id, Code, Name, EmployeesCar, ActualLoad, NewLading)"
            " VALUES (2, 'C6', 'รถ 6 ล้อ', 3, 5000, 6000)",
            "INSERT INTO Misc (Id, GroupCode, Code) VALUES (1, 'PTYPE', 'MB')",
            "INSERT INTO Misc (Id, GroupCode, Code) VALUES (2, 'PTYPE', 'CP')",
            "INSERT INTO Misc (Id, GroupCode, Code) VALUES (3, 'PTYPE', 'PM')",
            "INSERT INTO Customer (Id, Code, Name, NameShort) VALUES (1, 'C001',"
            " 'บริษัท เอ จำกัด', 'เอ')",
            "INSERT INTO Customer (Id, Code, Name, NameShort) VALUES (2, 'C002',"
            " 'บริษัท บี จำกัด', 'บี')",
            "INSERT INTO Product (Id, Code, ThaiName, PType) VALUES (1, 'P-MB', 'สีผสม MB', 1)",
            "INSERT INTO Product (Id, Code, ThaiName, PType) VALUES (2, 'P-CP', 'คอมพาวด์', 2)",
            "INSERT INTO Product (Id, Code, ThaiName, PType) VALUES (3, 'P-PM', 'ผงสี', 3)",
            "INSERT INTO Product (Id, Code, ThaiName, PType) VALUES (4, 'P-NT', 'ไม่มีประเภท',"
            " NULL)",
            "INSERT INTO LotNo (Id, Code, Product) VALUES (1, 'L001', 1)",
            "INSERT INTO LotNo (Id, Code, Product) VALUES (2, 'L002', 2)",
            // Picking lists (B) and bills (A).
            "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES"
            " (1, 'MB0001', '2026-03-01 00:00:00', 'B', 1, 1)",
            "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES"
            " (2, 'PM0001', '2026-03-01 00:00:00', 'A', 2, 1)",
            "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman, DelFlag) VALUES"
            " (3, 'MB0009', '2026-03-01 00:00:00', 'B', 1, 1, 'Y')",
            "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES"
            " (4, 'MB0002', '2026-03-02 00:00:00', 'B', 2, 1)",
            "INSERT INTO IvHd (Id, IvNo, IvDate, IvType, Customer, Salesman) VALUES"
            " (5, 'MB0003', '2026-03-02 00:00:00', 'B', 1, 1)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity, Remark) VALUES"
            " (1, 1, 1, 1, 60, 'ส่งเช้า')",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity, Remark) VALUES"
            " (1, 2, 2, 2, 50, NULL)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (2, 1, 3, 1, 60.5)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (3, 1, 1, 1, 25)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (4, 1, 4, 1, 10)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (4, 2, 1, 1, 75)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (5, 1, 1, 1, 25)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (5, 2, 2, 2, 30)",
            "INSERT INTO IvDt (IvHd, IvRecNo, Product, LotNo, Quantity) VALUES (5, 3, 3, 1, 12)",
        };
        // The statements are joined into one script, each followed by a line holding a single
        // slash as separator. They are read as UTF-8 because the names are Thai.
        QString script;
        for (const char *sql : rows)
            script += QString::fromUtf8(sql) + QStringLiteral("\n/\n");
        m_workspace.exec(QString::fromLatin1(kDbName), script);
    }

    // Declared before m_db so that it is destroyed after it: the connection closes while the
    // workspace still exists.
    fixtures::Workspace m_workspace;
    std::unique_ptr<platform::db::Connection> m_db;
};

// One running program: the two data modules (user 7 on menu 15 with every right) and a document.
class Program
{
public:
    Program()
    {
        // User 7 and menu 15 come back in the audit rows that the tests compare.
        config.MenuId = 15;
        config.UserId = 7;
        config.MenuCaption = QStringLiteral("บันทึกการจัดส่ง");
        config.CanAccess = config.CanAdd = config.CanModify = config.CanDelete = true;
        config.ThaiLanguage = true;
        config.ConfirmSaveText = QStringLiteral("จัดเก็บข้อมูล ?");
        config.NameThai = QStringLiteral("บริษัท ทดสอบ จำกัด");
        // The arguments, with the database name, are filled in before the connection is opened.
        dm.Arguments = {.menuId = 15, .userId = 7, .database = QString::fromLatin1(kDbName),
                        .selector = 2};
        dm.DMdata.open();
        // Built last, and held by pointer for that reason: the document gets a data module that is
        // already configured and connected.
        doc = std::make_unique<supplying::SupplyingDocument>(dm, config);
    }

    // The order of these members matters. dm is constructed from config, and doc, which was handed
    // both, is destroyed before them.
    TDMConfig config;
    TDM dm {config};
    std::unique_ptr<supplying::SupplyingDocument> doc;
};

} // namespace fixture
