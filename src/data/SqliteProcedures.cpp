/*
 * Answers stored procedure calls on SQLite with plain C++ functions that run SQL on the connection
 * they are given. Each handler takes its inputs from one parameter hash and puts its outputs back
 * into the same hash, so the caller reads results where it left the arguments. The two register
 * functions at the end tie the handlers to procedure names, one set for each database. Keys in the
 * hash are case-sensitive, and the literal ones here are written in upper case.
 */
#include "SqliteProcedures.h"

#include "DocumentNoFields.h"
#include "MenuCaptionFields.h"
#include "UserNameFields.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"
#include "platform/db/Connection.h"
#include "platform/db/Query.h"

namespace data {

using platform::Error;
using platform::db::Connection;
using platform::db::Query;
using Params = QHash<QString, QVariant>;

namespace {

// Fills the outputs from three independent lookups: the menu's caption, the user's rights on that
// menu, and the user's code and sales id. A missing row is no error; its outputs become null.
// Every output is assigned on each call, so nothing from an earlier call can remain in a reused
// hash.
void menuCaption(Connection &c, Params &p)
{
    const QVariant menuId = p.value(menucaption::MenuId);
    const QVariant userId = p.value(menucaption::UserId);
    Query menu(c, QStringLiteral("SELECT Caption FROM Menu WHERE Id = :MenuId"));
    menu.setParam(QStringLiteral("MenuId"), menuId);
    menu.open();
    p[menucaption::Caption] = menu.isEmpty() ? QVariant() : menu.value(QStringLiteral("Caption"));

    Query right(c, QStringLiteral("SELECT Access_R, Add_R, Modify_R, Delete_R FROM UserRight "
                                  "WHERE UserId = :UserId AND MenuId = :MenuId"));
    right.setParam(QStringLiteral("UserId"), userId);
    right.setParam(QStringLiteral("MenuId"), menuId);
    right.open();
    // A user without a rights row for this menu gets four null rights, which the caller can tell
    // apart from stored values.
    const bool has = !right.isEmpty();
    p[menucaption::Access] = has ? right.value(QStringLiteral("Access_R")) : QVariant();
    p[menucaption::Add] = has ? right.value(QStringLiteral("Add_R")) : QVariant();
    p[menucaption::Modify] = has ? right.value(QStringLiteral("Modify_R")) : QVariant();
    p[menucaption::Delete] = has ? right.value(QStringLiteral("Delete_R")) : QVariant();

    Query user(c, QStringLiteral("SELECT Code, SalesId FROM username WHERE Id = :UserId"));
    user.setParam(QStringLiteral("UserId"), userId);
    user.open();
    p[menucaption::UserCode] = user.isEmpty() ? QVariant() : user.value(username::Code);
    p[menucaption::SalesId] = user.isEmpty() ? QVariant() : user.value(username::SalesId);
}

// The time comes from the program's clock, not from a parameter. An input absent from the hash is
// bound as an invalid QVariant, because QHash::value() returns a default instead of failing.
void addErrorLog(Connection &c, Params &p)
{
    Query ins(c, QStringLiteral("INSERT INTO ErrorLog (LogDate, CompName, LogName, UserId, MenuId, "
                                "ErrorMsg) VALUES (:LogDate, :CompName, :LogName, :UserId, "
                                ":MenuId, :ErrorMsg)"));
    ins.setParam(QStringLiteral("LogDate"), platform::Clock::instance().now());
    ins.setParam(QStringLiteral("CompName"), p.value(QStringLiteral("@COMPNAME")));
    ins.setParam(QStringLiteral("LogName"), p.value(QStringLiteral("@LOGNAME")));
    ins.setParam(QStringLiteral("UserId"), p.value(QStringLiteral("@USERID")));
    ins.setParam(QStringLiteral("MenuId"), p.value(QStringLiteral("@MENUID")));
    ins.setParam(QStringLiteral("ErrorMsg"), p.value(QStringLiteral("@ERRORMSG")));
    ins.exec();
}

// Draws the next number of a series and formats it as prefix plus zero-padded counter. With prefix
// "IV", length 8 and LastNo 41, the counter becomes 42, the width is 8 - 2 = 6 and the result is
// "IV000042". A null LastNo counts as 0, so such a series starts at 1.
void newDocumentNo(Connection &c, Params &p)
{
    const QString code = p.value(QStringLiteral("@DOCCODE")).toString();
    const QVariant year = p.value(QStringLiteral("@DOCYEAR"));
    // One statement increments and reads the counter, so two callers can never see the same
    // number (SQLite serialises writers; the write lock is held until the caller commits).
    Query q(c, QStringLiteral("UPDATE DocumentNo SET LastNo = COALESCE(LastNo, 0) + 1 "
                              "WHERE Code = :Code AND DocYear = :DocYear "
                              "RETURNING Prefix, LastNo, DocumentLength"));
    q.setParam(QStringLiteral("Code"), code);
    q.setParam(QStringLiteral("DocYear"), year);
    // Opened as a query although it is an UPDATE, because RETURNING delivers the changed row as a
    // result set.
    q.open();
    // No returned row means that no series matched both code and year. Throwing here leaves @NEWNO
    // unset, so the caller cannot go on with an empty document number.
    if (q.isEmpty()) {
        throw Error(QStringLiteral("Document number series %1 is not set up for the year %2")
                        .arg(code, year.toString()));
    }
    const QString prefix = q.asString(documentno::Prefix);
    const QString number = QString::number(q.asInteger(documentno::LastNo));
    // The stored length covers prefix and digits together. qMax keeps the width at 0 when the
    // prefix alone is longer. rightJustified() pads but does not cut, so a counter with more
    // digits than the width makes the number longer than DocumentLength instead of losing digits.
    const int width = qMax(0, q.asInteger(documentno::DocumentLength) - int(prefix.size()));
    p[QStringLiteral("@NEWNO")] = prefix + number.rightJustified(width, QLatin1Char('0'));
}

// Writes one audit row, stamped with the program's clock; the ids and the remark are stored as
// passed.
void userAddLog(Connection &c, Params &p)
{
    Query ins(c, QStringLiteral("INSERT INTO UserLog (LogDate, UserId, MenuId, FunctionListId, "
                                "DocumentId, Remark) VALUES (:LogDate, :UserId, :MenuId, "
                                ":FunctionListId, :DocumentId, :Remark)"));
    ins.setParam(QStringLiteral("LogDate"), platform::Clock::instance().now());
    ins.setParam(QStringLiteral("UserId"), p.value(QStringLiteral("@USERID")));
    ins.setParam(QStringLiteral("MenuId"), p.value(QStringLiteral("@MENUID")));
    ins.setParam(QStringLiteral("FunctionListId"), p.value(QStringLiteral("@FUNCTIONLISTID")));
    ins.setParam(QStringLiteral("DocumentId"), p.value(QStringLiteral("@DOCUMENTID")));
    ins.setParam(QStringLiteral("Remark"), p.value(QStringLiteral("@REMARK")));
    ins.exec();
}

void serverTime(Connection &, Params &p)
{
    // The embedded database runs on the workstation: its clock is the server's clock.
    p[QStringLiteral("@SERVERTIME")] = platform::Clock::instance().now();
}

} // namespace

void registerConfigProcedures(Connection &connection)
{
    connection.registerProcedure(QStringLiteral("MENUCAPTION"), menuCaption);
    connection.registerProcedure(QStringLiteral("AddErrorLog"), addErrorLog);
}

// These names must match the ones TDM gives its StoredProc members. Both TDM and
// openBusinessConnection() call this for SQLite before the connection is opened.
void registerBusinessProcedures(Connection &connection)
{
    connection.registerProcedure(QStringLiteral("NewDocumentNo"), newDocumentNo);
    connection.registerProcedure(QStringLiteral("UserAddLog"), userAddLog);
    connection.registerProcedure(QStringLiteral("ServerTime"), serverTime);
}

} // namespace data
