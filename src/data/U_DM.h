#pragma once

#include "data/LaunchArguments.h"

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <memory>

// The business data module: the connection to the company's business database and the small
// services that the forms share (settings row, run year, period lock, document numbers, server
// clock, audit log). One instance per run (DM), created right after DMConfig. It reads the
// configuration module it was made with (server name, user and menu ids, error log), which must
// outlive it.
class TDMConfig;

class TDM : public QObject
{
    Q_OBJECT

public:
    explicit TDM(TDMConfig &config, QObject *parent = nullptr);
    ~TDM() override;

    // The configuration module this one was made with.
    TDMConfig &config() const { return m_config; }

    platform::db::Connection DMdata;
    platform::db::Query QConfig;
    platform::db::Query QchkPeriod;
    platform::db::Query QDocumentNo;
    platform::db::Query QDocConvert;
    platform::db::StoredProc SpNextDocNo;
    platform::db::StoredProc SpAddLog;
    platform::db::StoredProc SpServerTime;

    // The launch arguments, read once at start-up (the database name is the business
    // connection's).
    data::LaunchArguments Arguments;
    QString DatabaseName;
    bool AutoRun = false;
    QColor ConfirmColor;
    QString LastProductName;
    QString LastCustomerName;

    // Destroys the start-up splash; set by the entry code, cleared once it ran.
    std::function<void()> destroySplash;

    void DMdataBeforeConnect();
    void DMdataAfterConnect();

    // The connection the report forms read their templates' data through: DMdata itself, or,
    // when the settings name a report server ([reports] host), a connection to that server (a
    // read-only standby) with DMdata's parameter list in read mode ("OPEN MODE=READ"), made at
    // the first call. Audit entries and every other write stay on DMdata.
    platform::db::Connection &ReportData();
    void ReopenConfig();
    bool CheckRunYear(const QDateTime &date);
    int GetDocumentLength(const QString &docCode);
    QString NextDocNo(const QString &docCode, const QDateTime &docDate);
    bool CheckPeriodOpen(const QDateTime &date);
    QDateTime GetServerTime();
    void AddUserLog(int functionListId, int documentId, const QString &remark);
    bool AskConfirm(const QString &question);

    // --- quantity in units and the program-wide exception handler ----------------------------
    // The unit row of a product unit (:GetUnit): LUnit, Fraction, SUnit, IdProd.
    platform::db::Query QUnitFraction {DMdata, unitFractionSql()};
    static QString unitFractionSql();

    // A quantity of a product unit as so many large units and the rest in small units
    // ("2 BAG 10.00 KG"), with the settings row's OnhandDecimal, UnitLeft and UnitRight. Runs
    // the unit query each time. A unit without a row gives the quantity followed by "ERROR".
    QString QtyInUnits(int unitId, double quantity);
    // One part of that text: `part` 1 the large units, 2 the rest in small units.
    QString QtyPartInUnits(int unitId, int part, double quantity);

    // The one program-wide handler of errors that escape an event handler: writes the error
    // log entry (untranslated), then shows the error through showError. When the log cannot be
    // written, the original error is still shown and both errors are appended to the local log
    // file RPQLX-error.log in the working directory.
    void ApplicationEvents1Exception(QObject *Sender, const std::exception &E);
    // Shows an error (its message as raised) to the user; installed by the error dialog's
    // layer. Unset, the message goes to the dialogs service.
    std::function<void(const QString &message)> showError;
    // The local log file of errors that the configuration database could not take, in the
    // configuration's working directory (the process's current directory when it has none).
    QString localErrorLogPath() const;

private:
    TDMConfig &m_config;
    std::unique_ptr<platform::db::Connection> m_reportData;
};

extern TDM *DM;
