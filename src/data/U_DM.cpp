/*
 * Holds the business database connection of the program and the queries and procedures that run on
 * it. Opening DMdata first calls DMdataBeforeConnect, which builds the parameter list from the
 * launch arguments, the server name and the settings, then DMdataAfterConnect, which loads the
 * configuration and the accounting periods. The document and period checks read those loaded rows
 * and open them on demand. Reports use DMdata too, unless the settings name a report server.
 */
#include "U_DM.h"

#include "ConnectionParams.h"
#include "Dm_Config.h"
#include "Settings.h"
#include "SqliteProcedures.h"
#include "data/ConfigFields.h"
#include "data/DocumentNoFields.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/db/Dialect.h"

TDM *DM = nullptr;

using platform::db::StoredProc;

TDM::TDM(TDMConfig &config, QObject *parent)
    : QObject(parent)
    , DMdata(QStringLiteral("DMDATA"), data::Settings::current().database)
    , QConfig(DMdata, QStringLiteral("SELECT * FROM Config"))
    , QchkPeriod(DMdata, QStringLiteral("select * from accountperiod order by accountyear desc"))
    , QDocumentNo(DMdata, QStringLiteral("SELECT Code, Description, Prefix, LastNo, DocumentLength, "
                                         "AutoRun FROM DocumentNo\n"
                                         "WHERE Code = :GetCode AND DocYear = :GetYear"))
    , QDocConvert(DMdata, QStringLiteral("SELECT D.Id, D.Code, D.Description, D.Prefix, D.LastNo, "
                                         "D.DocumentLength, D.AutoRun, D.DocType\n"
                                         "FROM DocNoConvert V INNER JOIN DocumentNo D "
                                         "ON V.DocumentNo = D.Id\n"
                                         "WHERE V.Code = :GetCode AND V.DocYear = :GetYear"))
    , SpNextDocNo(DMdata, QStringLiteral("NewDocumentNo"))
    , SpAddLog(DMdata, QStringLiteral("UserAddLog"))
    , SpServerTime(DMdata, QStringLiteral("ServerTime"))
    , m_config(config)
{
    DM = this;
    // DataModuleCreate: only in-memory values, no connection.
    ConfirmColor = QColor(Qt::blue);
    using D = StoredProc::Direction;
    using T = StoredProc::Type;
    SpNextDocNo.addParam(QStringLiteral("@DocCode"), D::In, T::Text);
    SpNextDocNo.addParam(QStringLiteral("@DocYear"), D::In, T::Integer);
    SpNextDocNo.addParam(QStringLiteral("@NewNo"), D::Out, T::Text);
    for (const char *p : {"@UserId", "@MenuId", "@FunctionListId", "@DocumentId"})
        SpAddLog.addParam(QLatin1String(p), D::In, T::Integer);
    SpAddLog.addParam(QStringLiteral("@Remark"), D::In, T::Text);
    SpServerTime.addParam(QStringLiteral("@ServerTime"), D::Out, T::DateTime);

    // Served by the backends that have no procedures of their own (the embedded one).
    data::registerBusinessProcedures(DMdata);
    // The parameters are built when the connection opens, not here, so Arguments may still be
    // filled in after construction.
    DMdata.beforeConnect = [this](platform::db::Connection &) { DMdataBeforeConnect(); };
    DMdata.afterConnect = [this](platform::db::Connection &) { DMdataAfterConnect(); };
}

TDM::~TDM()
{
    // Cleared only when it still points here, so destroying an older instance does not drop the
    // pointer to a newer one.
    if (DM == this)
        DM = nullptr;
}

void TDM::DMdataBeforeConnect()
{
    DatabaseName = Arguments.database.trimmed();
    // Read before the list is cleared: if reading throws, the previous parameters stay as they
    // were.
    QString server = m_config.ReadServerName();
    if (server.isEmpty())
        server = QStringLiteral("XQV");
    QStringList &p = DMdata.params();
    // The list is rebuilt on each connect; without clearing, a reconnect would append every line a
    // second time.
    p.clear();
    p << QStringLiteral("DATABASE NAME=") + DatabaseName << QStringLiteral("SERVER NAME=") + server
      << QStringLiteral("USER NAME=xqv") << QStringLiteral("OPEN MODE=READ/WRITE");
    p << data::commonConnectionLines(data::Settings::current().password);
}

platform::db::Connection &TDM::ReportData()
{
    const std::optional<platform::db::BackendOptions> options
        = data::Settings::current().reportDatabase();
    if (!options)
        return DMdata;
    // Built once, on the first call that finds report options, and kept; later changes of the
    // report host or port do not reach it.
    if (!m_reportData) {
        m_reportData = std::make_unique<platform::db::Connection>(QStringLiteral("DMREPORT"),
                                                                  *options);
        m_reportData->beforeConnect = [this](platform::db::Connection &c) {
            // Refreshes DMdata's own list first and copies it, so both connections name the same
            // database and user; only the open mode then differs.
            DMdataBeforeConnect();
            c.params() = DMdata.params();
            for (QString &line : c.params()) {
                if (line.startsWith(QLatin1String("OPEN MODE="), Qt::CaseInsensitive))
                    line = QStringLiteral("OPEN MODE=READ");
            }
        };
    }
    return *m_reportData;
}

void TDM::DMdataAfterConnect()
{
    ReopenConfig();
    if (destroySplash) {
        auto destroy = std::move(destroySplash);
        // Emptied before the call, so the callback runs once and a later reconnect skips it.
        destroySplash = nullptr;
        destroy();
    }
}

void TDM::ReopenConfig()
{
    // Closing first forces a fresh read, so changed settings and period locks become visible to
    // the checks below.
    QConfig.close();
    QConfig.open();
    QchkPeriod.close();
    QchkPeriod.open();
}

bool TDM::CheckRunYear(const QDateTime &date)
{
    if (!QConfig.isActive())
        QConfig.open();
    const int runYear = QConfig.asInteger(data::config::RunYear);
    // The empty date stands for day zero of the calendar (30/12/1899).
    const int year = date.isValid() ? date.date().year() : 1899;
    // With a run year of 2024, dates in 2025 pass and dates in 2026 fail; there is no lower limit,
    // so the empty date passes for any run year from 1898 on.
    return year <= runYear + 1;
}

int TDM::GetDocumentLength(const QString &docCode)
{
    if (!QConfig.isActive())
        QConfig.open();
    const int runYear = QConfig.asInteger(data::config::RunYear);
    QDocConvert.close();
    QDocConvert.setParam(QStringLiteral("GetCode"), docCode);
    QDocConvert.setParam(QStringLiteral("GetYear"), runYear);
    QDocConvert.open();
    // A conversion entry for the code and run year takes precedence; the code's own series is
    // looked up only when there is none.
    if (!QDocConvert.isEmpty())
        return QDocConvert.asInteger(data::documentno::DocumentLength);
    QDocumentNo.close();
    QDocumentNo.setParam(QStringLiteral("GetCode"), docCode);
    QDocumentNo.setParam(QStringLiteral("GetYear"), runYear);
    QDocumentNo.open();
    if (QDocumentNo.isEmpty()) {
        platform::Dialogs::instance().message(QStringLiteral("ไม่พบรหัสเอกสาร ") + docCode
                                              + QLatin1Char('\r') + QStringLiteral("ปี ")
                                              + QString::number(runYear));
        AutoRun = false;
        return 0;
    }
    AutoRun = QDocumentNo.asString(data::documentno::AutoRun) == QLatin1String("Y");
    return QDocumentNo.asInteger(data::documentno::DocumentLength);
}

QString TDM::NextDocNo(const QString &docCode, const QDateTime &docDate)
{
    SpNextDocNo.close();
    SpNextDocNo.setParam(QStringLiteral("@DocCode"), docCode);
    // The year is that of the document's date, whereas GetDocumentLength looks the series up by
    // the configured run year.
    SpNextDocNo.setParam(QStringLiteral("@DocYear"), docDate.date().year());
    SpNextDocNo.execProc();
    return SpNextDocNo.paramAsString(QStringLiteral("@NewNo"));
}

bool TDM::CheckPeriodOpen(const QDateTime &date)
{
    if (!QchkPeriod.isActive())
        QchkPeriod.open();
    // The time is dropped so that a document of 15:30 on the last day still falls in a period
    // whose stop date is stored as midnight.
    const QDateTime day(date.date(), QTime(0, 0));
    const int saved = QchkPeriod.currentRow();
    for (int row = 0; row < QchkPeriod.rowCount(); ++row) {
        for (int n = 1; n <= 12; ++n) {
            const QString s = QString::number(n);
            const QDateTime first = platform::db::dateTimeFromDb(
                QchkPeriod.value(row, QStringLiteral("Start") + s));
            const QDateTime last = platform::db::dateTimeFromDb(
                QchkPeriod.value(row, QStringLiteral("Stop") + s));
            // Both bounds are inclusive, and a period lacking either date is passed over.
            if (!first.isValid() || !last.isValid() || day < first || day > last)
                continue;
            QchkPeriod.setCurrentRow(saved);
            // The first period containing the day decides, and the query's order puts the latest
            // accounting year first; later matches are not examined.
            if (QchkPeriod.value(row, QStringLiteral("Lock") + s).toString() == QLatin1String("Y")) {
                platform::Dialogs::instance().message(QStringLiteral(
                    "รอบบัญชีนี้ถูกผ่านรายการบัญชีไปแล้ว ไม่สามารถเพิ่มเติม หรือ แก้ไขได้"));
                return false;
            }
            return true;
        }
    }
    // A day that lies in no defined period counts as open.
    return true;
}

QDateTime TDM::GetServerTime()
{
    SpServerTime.close();
    SpServerTime.execProc();
    return SpServerTime.param(QStringLiteral("@ServerTime")).toDateTime();
}

void TDM::AddUserLog(int functionListId, int documentId, const QString &remark)
{
    SpAddLog.close();
    // User and menu come from the configuration module at the moment of the call, not from the
    // launch arguments.
    SpAddLog.setParam(QStringLiteral("@UserId"), m_config.UserId);
    SpAddLog.setParam(QStringLiteral("@MenuId"), m_config.MenuId);
    SpAddLog.setParam(QStringLiteral("@FunctionListId"), functionListId);
    SpAddLog.setParam(QStringLiteral("@DocumentId"), documentId);
    SpAddLog.setParam(QStringLiteral("@Remark"), remark);
    SpAddLog.execProc();
}

bool TDM::AskConfirm(const QString &question)
{
    return platform::Dialogs::instance().confirm(question, ConfirmColor);
}
