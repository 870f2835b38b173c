#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

// The business data module: the connection to the company's business database and the small
// services that the forms share (settings row, run year, period lock, document numbers, server
// clock, audit log). One instance per run (DM), created right after DMConfig.
class TDM : public QObject
{
    Q_OBJECT

public:
    explicit TDM(QObject *parent = nullptr);
    ~TDM() override;

    platform::db::Connection DMdata;
    platform::db::Query QConfig;
    platform::db::Query QchkPeriod;
    platform::db::Query QDocumentNo;
    platform::db::Query QDocConvert;
    platform::db::StoredProc SpNextDocNo;
    platform::db::StoredProc SpAddLog;
    platform::db::StoredProc SpServerTime;

    // The command-line arguments after the program's path (argument 3 names the database).
    QStringList Arguments;
    QString DatabaseName;
    bool AutoRun = false;
    QColor ConfirmColor;
    QString LastProductName;
    QString LastCustomerName;

    // Destroys the start-up splash; set by the entry code, cleared once it ran.
    std::function<void()> destroySplash;

    void DMdataBeforeConnect();
    void DMdataAfterConnect();
    void ReopenConfig();
    bool CheckRunYear(const QDateTime &date);
    int GetDocumentLength(const QString &docCode);
    QString NextDocNo(const QString &docCode, const QDateTime &docDate);
    bool CheckPeriodOpen(const QDateTime &date);
    QDateTime GetServerTime();
    void AddUserLog(int functionListId, int documentId, const QString &remark);
    bool AskConfirm(const QString &question);

    // --- quantity in units and the program-wide exception handler ----------------------------
    // (declared and implemented with the units text and the error handler)
};

extern TDM *DM;
