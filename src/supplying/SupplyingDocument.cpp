/*
 * Holds one delivery-loading document in two data sets, the header QHd and the lines QDt, and
 * carries it between the form and the database. startNew or openByNumber fills the sets, and
 * OpenQuery decides there whether the document is new, which later steers the save. Loading
 * invoices, choosing a vehicle type and the computations change the sets in memory; the database
 * is written when save or cancelDocument applies them inside a transaction. The kind of invoice
 * must be set with setLoadKind before LoadInvoiceLines runs. A commit whose answer was lost is
 * kept in m_inDoubt and settled before anything is stored again.
 */
#include "SupplyingDocument.h"

#include "BagCount.h"
#include "SupplyingDtFields.h"
#include "SupplyingHdFields.h"
#include "SupplyingIvDtFields.h"
#include "TypeOfCarFields.h"

#include "data/ConfigFields.h"
#include "data/Dm_Config.h"
#include "data/U_DM.h"

#include "platform/core/Dialogs.h"
#include "platform/core/Error.h"
#include "platform/core/FormatFloat.h"
#include "platform/db/ColumnLengths.h"
#include "platform/db/Dialect.h"
#include "platform/db/Transaction.h"

#include <QSet>

namespace supplying {

using platform::Dialogs;
using platform::Error;
using platform::db::DataSet;
using platform::db::Query;

namespace {

// Header columns written by the form, in table order ("Id" is the database's).
const QStringList &headerColumns()
{
    // The select of QHd and the statements of UHd are both built from this list, so a column added
    // here is read and written together.
    static const QStringList columns = {hd::DelFlag,
                                        hd::SupplyingDate,
                                        hd::DeliveryDate,
                                        hd::DVDNo,
                                        hd::TransportationCompany,
                                        hd::TypeOfCar,
                                        hd::LicensePlate,
                                        hd::ChaufFeur,
                                        hd::EmployeesCar,
                                        hd::ActualLoad,
                                        hd::NewLading,
                                        hd::Efficiency,
                                        hd::ShipPing,
                                        hd::Notes};
    return columns;
}

// Line columns written by the form; "LotNo" is the stored lot id, never the lot's code.
const QStringList &lineColumns()
{
    // The select of QDt is written out by hand, so a column added here must be added there too.
    // The joined fields (IvNo, CusName, ProductCode, ProductName, LotCode) are for display and
    // stay out of this list, because SupplyingDt does not store them.
    static const QStringList columns = {dt::SupplyingHd,   dt::RecNo,
                                        dt::IvHd,          dt::Customer,
                                        dt::Product,       dt::LotNo,
                                        dt::Number,        dt::Weight,
                                        dt::WeightPerPack, dt::Notes};
    return columns;
}

// Each parameter bears the name of its column. For table T with columns A and B the insert is
// "INSERT INTO T (A, B) VALUES (:A, :B)" and the update "UPDATE T SET A = :A, B = :B WHERE Id =
// :OLD_Id". The names go into the text as they are, so they must be constants of the program.
platform::db::UpdateSql updateStatements(const QString &table, const QStringList &columns)
{
    QStringList params;
    QStringList sets;
    for (const QString &c : columns) {
        params << QLatin1Char(':') + c;
        sets << c + QStringLiteral(" = :") + c;
    }
    platform::db::UpdateSql u;
    u.insertSql
        = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
              .arg(table, columns.join(QStringLiteral(", ")), params.join(QStringLiteral(", ")));
    u.modifySql = QStringLiteral("UPDATE %1 SET %2 WHERE Id = :OLD_Id")
                      .arg(table, sets.join(QStringLiteral(", ")));
    u.deleteSql = QStringLiteral("DELETE FROM %1 WHERE Id = :OLD_Id").arg(table);
    return u;
}

// Null, blank text, zero and negative numbers all count as no id. Text that is not a number does
// so too, because toLongLong turns it into 0.
bool isBlankId(const QVariant &v)
{
    if (!v.isValid() || v.isNull() || v.toString().trimmed().isEmpty())
        return true;
    return v.toLongLong() <= 0;
}

// Weaker than isBlankId: a 0 or a text of blanks counts as a value here.
bool isEmptyValue(const QVariant &v)
{
    return !v.isValid() || v.isNull() || v.toString().isEmpty();
}

// Cuts the time off, so 14:20 becomes 00:00 of the same day. An invalid time stays invalid, which
// lets callers still test for "no date".
QDateTime dayOf(const QDateTime &t)
{
    return t.isValid() ? QDateTime(t.date(), QTime(0, 0)) : QDateTime();
}

// Everything other than "A" gets the word for a picking list, also an empty type from a left join
// that found no invoice.
QString kindTextOf(const QString &ivType)
{
    return ivType == QLatin1String("A") ? QStringLiteral("บิล") : QStringLiteral("ใบจัด");
}

// An automatic series may hand out a number someone typed by hand earlier; the save skips such
// numbers, but never without end.
constexpr int kMaxNumberAttempts = 100;

// Invoices asked about in one statement by the check before a save.
constexpr qsizetype kInvoicesPerCheck = 500;

} // namespace

// Prepares the statements and opens nothing; the sets are opened from startNew on. The queries
// take their connection from the parameter dm, since m_dm is listed after them.
SupplyingDocument::SupplyingDocument(TDM &dm, TDMConfig &config, QObject *parent)
    : QObject(parent)
    , QHd(dm.DMdata)
    , QDt(dm.DMdata)
    , QHdId(dm.DMdata)
    , QTransportationCompany(dm.DMdata,
                             QStringLiteral("SELECT Id, Code, Name "
                                            "FROM TransportationCompany ORDER BY Code"))
    , QTypeOfCar(dm.DMdata,
                 QStringLiteral("SELECT Id, Code, Name, EmployeesCar, ActualLoad, "
                                "NewLading FROM TypeOfCar ORDER BY Code"))
    , QIvDt(dm.DMdata)
    , QChkIvHd(dm.DMdata, QStringLiteral("SELECT Id FROM SupplyingDt WHERE IvHd = :GetIvHd"))
    , m_dm(dm)
    , m_config(config)
{
    // Every change of a line's weight, of the lines themselves or of the full load.
    for (DataSet *set : {static_cast<DataSet *>(&QHd), static_cast<DataSet *>(&QDt)}) {
        // The signals are passed on whatever field changed, so loadChanged can also arrive when
        // the weight is the same as before.
        connect(set, &DataSet::reset, this, &SupplyingDocument::loadChanged);
        connect(set, &DataSet::rowsInserted, this, &SupplyingDocument::loadChanged);
        connect(set, &DataSet::rowsRemoved, this, &SupplyingDocument::loadChanged);
        connect(set, &DataSet::rowChanged, this, &SupplyingDocument::loadChanged);
    }
    const platform::db::Dialect &d = dm.DMdata.dialect();
    // DelFlag is not part of the condition, so a cancelled document is found by its number like a
    // live one.
    QHd.sql() = QStringList {
        QStringLiteral("SELECT Id, ") + headerColumns().join(QStringLiteral(", ")),
        QStringLiteral("FROM SupplyingHd"),
        QStringLiteral("WHERE ")
            + d.trimmedEquals(QStringLiteral("DVDNo"), QStringLiteral(":GetNo"))};
    // The inner joins drop a line whose invoice, customer or product row does not exist, while a
    // line without a lot still shows. The order by RecNo makes the row position agree with the
    // line number, which the renumbering by position relies on.
    QDt.sql() = QStringList {
        QStringLiteral("SELECT D.Id, D.SupplyingHd, D.RecNo, D.IvHd, H.IvNo, D.Customer, "
                       "C.Name AS CusName, D.Product, P.Code AS ProductCode, "
                       "P.ThaiName AS ProductName, D.LotNo, L.Code AS LotCode, D.Number, "
                       "D.Weight, D.WeightPerPack, D.Notes"),
        QStringLiteral("FROM SupplyingDt D"),
        QStringLiteral("INNER JOIN IvHd H ON H.Id = D.IvHd"),
        QStringLiteral("INNER JOIN Customer C ON C.Id = D.Customer"),
        QStringLiteral("INNER JOIN Product P ON P.Id = D.Product"),
        QStringLiteral("LEFT JOIN LotNo L ON L.Id = D.LotNo"),
        QStringLiteral("WHERE D.SupplyingHd = :GetHdId"),
        QStringLiteral("ORDER BY D.RecNo")};
    // Blanks around the number are ignored here as when opening, so "SP001 " cannot be stored
    // beside "SP001".
    QHdId.sql() = QStringList {
        QStringLiteral("SELECT Id FROM SupplyingHd"),
        QStringLiteral("WHERE ")
            + d.trimmedEquals(QStringLiteral("DVDNo"), QStringLiteral(":DVDNo"))};
    // The lot's code comes along (left join, the lot may be missing), so lines just loaded show
    // the same lot column as stored ones.
    QIvDt.sql() = QStringList {
        QStringLiteral("SELECT D.Quantity, D.IvRecNo, D.IvHd, D.LotNo, D.Remark, H.IvNo, "
                       "C.Id AS Customer, C.NameShort, P.Id AS Product, P.Code AS ProdCode, "
                       "P.ThaiName, L.Code AS LotCode,"),
        QStringLiteral("  CASE WHEN M.Code = 'MB' OR M.Code = 'CP' THEN 25 ELSE 1 END "
                       "AS WeightPerPack"),
        QStringLiteral("FROM IvDt D"),
        QStringLiteral("INNER JOIN IvHd H ON H.Id = D.IvHd"),
        QStringLiteral("INNER JOIN Customer C ON C.Id = H.Customer"),
        QStringLiteral("INNER JOIN Product P ON P.Id = D.Product"),
        QStringLiteral("INNER JOIN Misc M ON M.Id = P.PType"),
        QStringLiteral("LEFT JOIN LotNo L ON L.Id = D.LotNo"),
        QStringLiteral("WHERE H.DelFlag <> 'Y' AND H.IvType = :GetType AND H.IvNo = :GetNo"),
        QStringLiteral("ORDER BY D.IvRecNo")};
    // Made once, after the selects: the same two statement sets serve save and cancelDocument for
    // every document opened in this object.
    UHd = updateStatements(QStringLiteral("SupplyingHd"), headerColumns());
    UDt = updateStatements(QStringLiteral("SupplyingDt"), lineColumns());
}

bool SupplyingDocument::autoRun() const
{
    return m_dm.AutoRun;
}

// The state is stored before the signal goes out, so a listener that reads it back gets the new
// one. The signal is sent even when nothing has changed.
void SupplyingDocument::setActions(const ActionState &state)
{
    m_actions = state;
    emit actionsChanged();
}

void SupplyingDocument::applyFormats()
{
    // QHdAfterOpen / QDtAfterOpen: each format only where the field is present.
    const auto formats
        = [](DataSet &set, const QString &field, const QString &display, const QString &editing) {
              if (!set.hasField(field))
                  return;
              set.setDisplayFormat(field, display);
              set.setEditFormat(field, editing);
          };
    // Shows decimals only where there are some: 1250 appears as 1,250 and 2.5 as 2.5. The fields
    // below keep two places, so 1250 appears there as 1,250.00.
    formats(QHd, hd::EmployeesCar, QStringLiteral("#,##0.##"),
            QStringLiteral("###0.##"));
    for (const QLatin1StringView f : {hd::ActualLoad, hd::NewLading, hd::Efficiency})
        formats(QHd, f, QStringLiteral("#,##0.00"), QStringLiteral("###0.00"));
    for (const QLatin1StringView f : {dt::Weight, dt::WeightPerPack})
        formats(QDt, f, QStringLiteral("#,##0.00"), QStringLiteral("###0.00"));
    if (QHd.hasField(hd::ShipPing))
        QHd.setDisplayFormat(hd::ShipPing, QStringLiteral(",0.00"));
}

// The column lengths are read once for the life of this object, at the first startNew.
// headerLength, lineLength and invoiceNumberLength look them up afterwards, so they depend on that
// call.
void SupplyingDocument::readTextLengths()
{
    if (m_lengthsRead)
        return;
    platform::db::Connection &db = m_dm.DMdata;
    m_headerLengths = platform::db::textColumnLengths(db, QStringLiteral("SupplyingHd"));
    m_lineLengths = platform::db::textColumnLengths(db, QStringLiteral("SupplyingDt"));
    m_invoiceLengths = platform::db::textColumnLengths(db, QStringLiteral("IvHd"));
    // Set last: if one of the three reads throws, the next startNew reads them all again.
    m_lengthsRead = true;
}

int SupplyingDocument::headerLength(const QString &field) const
{
    return platform::db::lengthOf(m_headerLengths, field);
}

int SupplyingDocument::lineLength(const QString &field) const
{
    return platform::db::lengthOf(m_lineLengths, field);
}

int SupplyingDocument::invoiceNumberLength() const
{
    return platform::db::lengthOf(m_invoiceLengths, QStringLiteral("IvNo"));
}

// Resets the counters and flags of the previous document first, then refreshes the lists and
// settings, and finally opens the empty sets for typing. Unsaved changes in the sets are lost
// without a question.
void SupplyingDocument::startNew()
{
    readTextLengths();
    LastRecNo = 0;
    m_numberRefused = false;
    setActions(ActionState {});
    // Lists and settings that others changed since the last document become current.
    QTransportationCompany.reopen();
    QTypeOfCar.reopen();
    // Closed and opened again so that settings such as PrintOldDocument, read in openByNumber, are
    // current.
    m_dm.QConfig.close();
    m_dm.QConfig.open();
    m_dm.GetDocumentLength(DocCode);
    OpenQuery(QString());
    // Gives the empty sets a row to type into. The blank line this makes in QDt is dropped by
    // LoadInvoiceLines, or by CheckComplete at the latest.
    QHd.edit();
    QDt.edit();
}

// Opens the header first, because its id selects the lines.
void SupplyingDocument::OpenQuery(const QString &no)
{
    QDt.close();
    QHd.close();
    QHd.setParam(QStringLiteral("GetNo"), no);
    QHd.open();
    // Taken before edit() puts a row into an empty header set; later on QHd.isEmpty() would no
    // longer tell a new document from a stored one.
    IsNewDocument = QHd.isEmpty();
    // No line belongs to header 0, so the set of a new document opens empty but with its fields,
    // ready for loaded lines.
    QDt.setParam(QStringLiteral("GetHdId"),
                 IsNewDocument ? QVariant(0) : QVariant(QHd.value(hd::Id)));
    QDt.open();
    applyFormats();
}

// Returns Reset, with the sets untouched, when numbers are typed by hand and none was given.
// Otherwise the sets are reopened for the number, and the result tells whether it was found
// (Stored) or is free (New). With automatic numbering an empty number passes, as save() draws one.
SupplyingDocument::Opened SupplyingDocument::openByNumber(const QString &typed)
{
    if (!m_dm.AutoRun && typed.trimmed().isEmpty()) {
        Dialogs::instance().message(QStringLiteral("ท่านไม่ได้ป้อนเลขที่") + QLatin1Char('\r')
                                    + QStringLiteral("ขณะนี้อยู่ในระบบที่ต้องกำหนดเลขเอง"));
        return Opened::Reset;
    }
    // Both dates are read before OpenQuery, which closes QHd and loses the row they stand in. They
    // are put back further down if the document turns out to be new.
    const QDateTime supplyingDate
        = dayOf(QHd.isEmpty() ? QDateTime() : QHd.asDateTime(hd::SupplyingDate));
    const QDateTime deliveryDate
        = dayOf(QHd.isEmpty() ? QDateTime() : QHd.asDateTime(hd::DeliveryDate));
    OpenQuery(typed);

    ActionState state;
    state.del = !IsNewDocument && m_config.CanDelete;
    if (IsNewDocument) {
        state.save = m_config.CanAdd;
    } else {
        state.save = m_config.CanModify;
        state.printVisible = true;
        // The print action shows for every stored document, but is enabled only if the setting
        // PrintOldDocument is "Y".
        state.printEnabled
            = m_dm.QConfig.asString(data::config::PrintOldDocument) == QLatin1String("Y");
        // Loaded lines go on counting from the stored ones: after three stored lines the next one
        // gets number 4.
        LastRecNo = QDt.rowCount();
    }
    QHd.edit();
    if (IsNewDocument) {
        // Dates entered before the number stay.
        QHd.setValue(hd::SupplyingDate,
                     supplyingDate.isValid() ? QVariant(supplyingDate) : QVariant());
        QHd.setValue(hd::DeliveryDate,
                     deliveryDate.isValid() ? QVariant(deliveryDate) : QVariant());
    }
    // The server is asked for the time only if a date is lacking. Just the empty date is filled,
    // so a typed delivery date stays when only the document date was left out.
    if (QHd.isNull(hd::SupplyingDate) || QHd.isNull(hd::DeliveryDate)) {
        const QDateTime today = dayOf(m_dm.GetServerTime());
        for (const char *f : {"SupplyingDate", "DeliveryDate"}) {
            if (QHd.isNull(QLatin1String(f)))
                QHd.setValue(QLatin1String(f), today);
        }
    }
    // A null id means the row is not stored yet, so it takes the number as typed. A stored
    // document keeps its number as the database has it, even if it was typed here with blanks
    // around it.
    if (QHd.isNull(hd::Id))
        QHd.setValue(hd::DVDNo, typed);
    // Has to follow the rights set above, as it withdraws them: a stored document in a closed
    // period can be viewed but neither saved nor deleted. A new document is not checked here,
    // since its date may still change; save() does that.
    if (!IsNewDocument && !m_dm.CheckPeriodOpen(QHd.asDateTime(hd::SupplyingDate))) {
        state.save = false;
        state.del = false;
    }
    setActions(state);
    return IsNewDocument ? Opened::New : Opened::Stored;
}

// An automatic number is drawn for a date (see NextDocNo in save), so the number shown for a new
// document is emptied once the date has been left. A stored document, a number typed by hand and a
// number edit still open for typing are left alone.
void SupplyingDocument::dateLeft(const QString &numberText, bool numberEditEnabled)
{
    if (m_dm.AutoRun && !numberText.trimmed().isEmpty() && IsNewDocument && !numberEditEnabled
        && QHd.isActive() && !QHd.isEmpty()) {
        QHd.clearValue(hd::DVDNo);
    }
}

// Copies the figures of the vehicle type into the header, where they can be edited without
// changing the type itself. An id that is blank or not in the list leaves the header's figures as
// they are; the efficiency is computed again in either case.
void SupplyingDocument::chooseTypeOfCar(const QVariant &typeOfCarId)
{
    if (!QHd.isActive())
        return;
    QHd.edit();
    for (int row = 0; row < QTypeOfCar.rowCount(); ++row) {
        if (isBlankId(typeOfCarId)
            || QTypeOfCar.value(row, typeofcar::Id).toLongLong() != typeOfCarId.toLongLong())
            continue;
        QHd.setValue(hd::TypeOfCar, QTypeOfCar.value(row, typeofcar::Id));
        // Rounded to a whole number: 2.4 becomes 2 and 2.5 becomes 3.
        QHd.setValue(hd::EmployeesCar,
                     qRound(QTypeOfCar.value(row, typeofcar::EmployeesCar).toDouble()));
        QHd.setValue(hd::ActualLoad, QTypeOfCar.value(row, typeofcar::ActualLoad).toDouble());
        QHd.setValue(hd::NewLading, QTypeOfCar.value(row, typeofcar::NewLading).toDouble());
        break;
    }
    PerformanceComputing();
}

// Checks the lines first, then carrier, vehicle type and licence plate, and tells the user the
// first thing lacking. It also changes the document: lines without an invoice are removed on the
// way. When a line fails, the cursor stays on it.
bool SupplyingDocument::CheckComplete()
{
    bool incomplete = false;
    int counted = 0;
    if (QDt.isActive()) {
        QDt.disableControls();
        int row = 0;
        while (row < QDt.rowCount()) {
            QDt.setCurrentRow(row);
            if (isBlankId(QDt.value(dt::IvHd))) {
                QDt.remove(); // the next line moves up into this place
                continue;
            }
            // Number is text and need only be filled, whereas both weights must be above zero. A
            // line without a lot can be loaded and shown, but it stops the save here.
            const bool complete = !QDt.asString(dt::Number).isEmpty()
                && QDt.asFloat(dt::Weight) > 0
                && QDt.asFloat(dt::WeightPerPack) > 0
                && QDt.value(dt::LotNo).toLongLong() > 0;
            if (!complete) {
                incomplete = true;
                break;
            }
            ++counted;
            ++row;
        }
        QDt.enableControls();
    }
    Dialogs &dialogs = Dialogs::instance();
    // A document without a single line is refused with the same message as one with a faulty line.
    if (incomplete || counted == 0) {
        dialogs.message(QStringLiteral("ไม่ได้เพิ่มเลขที่ใบจัด หรือ เลขที่บิล หรือ ป้อนจำนวนถุง "
                                       "หรือ น้ำหนักผิดพลาด!"));
        return false;
    }
    if (isEmptyValue(QHd.value(hd::TransportationCompany))) {
        dialogs.message(QStringLiteral("ไม่ได้ป้อนบริษัทขนส่ง"));
        return false;
    }
    if (isEmptyValue(QHd.value(hd::TypeOfCar))) {
        dialogs.message(QStringLiteral("ไม่ได้ป้อนประเภทรถ"));
        return false;
    }
    if (QHd.asString(hd::LicensePlate).trimmed().isEmpty()) {
        dialogs.message(QStringLiteral("ไม่ได้ป้อนทะเบียนรถ"));
        return false;
    }
    return true;
}

namespace {

// The error of a save that waited for the save lock in vain; told to the user in Thai.
QString saveBusyText()
{
    return QStringLiteral("Another delivery-loading document is being saved; try again");
}

} // namespace

// The text is empty for a database that needs no lock statement, and serialiseSaves then sends
// nothing.
QString saveLockSql(const platform::db::Dialect &dialect)
{
    // The number keeps the lock the programs of earlier releases take on PostgreSQL.
    return dialect.transactionLockSql(QStringLiteral("RPQLX.SupplyingSave"), 1500804,
                                      saveBusyText());
}

// Call it with the transaction already open, because the lock is taken for that transaction, and
// before the checks it is to protect.
void SupplyingDocument::serialiseSaves()
{
    // The checks of a save (number not stored, invoice not taken) and its writes must not
    // interleave with another program's save. SQLite's transactions hold the write lock from
    // their start; the servers take a lock that only savers ask for, so readers never wait.
    const QString sql = saveLockSql(m_dm.DMdata.dialect());
    if (!sql.isEmpty())
        m_dm.DMdata.execute(sql);
}

// Cancelled documents count as well, so their numbers are not given out again. The answer can be
// relied on until the commit only under the save lock; in renumber, which takes no lock, it is an
// early hint and save() asks again.
bool SupplyingDocument::numberStored(const QString &no)
{
    QHdId.close();
    QHdId.setParam(QStringLiteral("DVDNo"), no);
    QHdId.open();
    const bool stored = !QHdId.isEmpty();
    QHdId.close();
    return stored;
}

QString SupplyingDocument::takenNumberMessage(const QString &no) const
{
    return QStringLiteral("เลขที่ DVD ") + no + QStringLiteral(" ถูกบันทึกไปแล้ว") + QLatin1Char('\r')
        + QStringLiteral("ไม่สามารถบันทึกเลขที่ซ้ำได้");
}

// Returns an empty text when no invoice is held by another document. A new document passes 0 as
// its own id, so that every stored line counts as another document's.
QString SupplyingDocument::takenInvoiceMessage(qint64 ownHdId)
{
    // The lines loaded since the document was opened; stored lines passed this check before.
    QSet<qint64> invoices;
    for (int row = 0; row < QDt.rowCount(); ++row) {
        // The set keeps an invoice once, however many lines it has: twelve lines of one invoice
        // make one question.
        if (QDt.rowState(row) == DataSet::RowState::Inserted)
            invoices.insert(QDt.value(row, dt::IvHd).toLongLong());
    }
    if (invoices.isEmpty())
        return {};
    // One statement for up to kInvoicesPerCheck of them (a round trip per invoice made a large
    // save slow on a server; SQL Server takes at most 2,100 parameters); the message names the
    // first of them in the set's order that another document holds, as when they were asked one
    // by one.
    const QList<qint64> ordered(invoices.cbegin(), invoices.cend());
    // With 1,200 invoices the parts hold 500, 500 and 200. A statement therefore has at most 501
    // parameters, the last being the document's own id.
    for (qsizetype from = 0; from < ordered.size(); from += kInvoicesPerCheck) {
        const QList<qint64> part = ordered.mid(from, kInvoicesPerCheck);
        QStringList markers;
        for (qsizetype i = 0; i < part.size(); ++i)
            markers << QStringLiteral(":IvHd%1").arg(i);
        // Made anew for each part, since the last part may be shorter and then has fewer markers.
        Query check(m_dm.DMdata,
                    QStringLiteral("SELECT D.IvHd, I.IvNo, I.IvType, H.DVDNo FROM SupplyingDt D\n"
                                   "LEFT JOIN SupplyingHd H ON H.Id = D.SupplyingHd\n"
                                   "LEFT JOIN IvHd I ON I.Id = D.IvHd\n"
                                   "WHERE D.IvHd IN (%1) AND D.SupplyingHd <> :HdId")
                        .arg(markers.join(QStringLiteral(", "))));
        for (qsizetype i = 0; i < part.size(); ++i)
            check.setParam(QStringLiteral("IvHd%1").arg(i), part.at(i));
        check.setParam(QStringLiteral("HdId"), ownHdId);
        check.open();
        for (const qint64 ivHd : part) {
            for (int row = 0; row < check.rowCount(); ++row) {
                if (check.value(row, QStringLiteral("IvHd")).toLongLong() != ivHd)
                    continue;
                // The reads by field name below work on the current row, so the cursor has to move
                // to the row found.
                check.setCurrentRow(row);
                QString text = kindTextOf(check.asString(QStringLiteral("IvType")))
                    + QStringLiteral("เลขที่ ") + check.asString(QStringLiteral("IvNo"))
                    + QStringLiteral(" ได้บันทึกการจัดส่งไปแล้ว");
                // The number is null when the line's header does not exist; the message then names
                // the invoice alone.
                if (!check.isNull(QStringLiteral("DVDNo")))
                    text += QLatin1Char('\r') + QStringLiteral("เลขที่ DVD ")
                        + check.asString(QStringLiteral("DVDNo"));
                return text;
            }
        }
    }
    return {};
}

// Called when a save or a cancellation has failed or been refused, so that the user can go on
// editing the same document. The lines are included only if there are any.
void SupplyingDocument::backToEdit()
{
    if (QHd.isActive())
        QHd.edit();
    if (QDt.isActive() && !QDt.isEmpty())
        QDt.edit();
}

static QString lostAnswerText()
{
    return QStringLiteral("การเชื่อมต่อกับฐานข้อมูลขาดหายระหว่างบันทึก");
}

// Needs m_inDoubt to be set. The connection is asked first; if it cannot tell, the stored data
// can, but only for a new document. A changed document had its number and invoices stored before
// the save, so finding them would prove nothing and the state stays Unknown.
platform::db::CommitState SupplyingDocument::inDoubtState()
{
    using platform::db::CommitState;
    platform::db::Connection &db = m_dm.DMdata;
    CommitState state = db.commitInDoubt() ? db.resolveCommitInDoubt() : CommitState::Unknown;
    if (state == CommitState::Unknown && m_inDoubt->isNew && m_inDoubt->firstInvoice > 0) {
        // An invoice is on one stored document at most, and the save took its number under the
        // save lock: a document with that number holding the invoice is this save's.
        try {
            Query q(db, QStringLiteral("SELECT H.Id FROM SupplyingHd H\n"
                                       "INNER JOIN SupplyingDt D ON D.SupplyingHd = H.Id\n"
                                       "WHERE %1 = %2 AND D.IvHd = :IvHd")
                            .arg(db.dialect().trim(QStringLiteral("H.DVDNo")),
                                 db.dialect().trim(QStringLiteral(":DVDNo"))));
            q.setParam(QStringLiteral("DVDNo"), m_inDoubt->no);
            q.setParam(QStringLiteral("IvHd"), m_inDoubt->firstInvoice);
            q.open();
            state = q.isEmpty() ? CommitState::NotCommitted : CommitState::Committed;
            // The data have answered, so the connection need not keep its own open question about
            // this commit.
            db.forgetCommitInDoubt();
        } catch (const Error &) {
            // still unreachable
        }
    }
    // Once the state is known the note is dropped, so callers must go by the returned state and
    // not look at m_inDoubt again.
    if (state != CommitState::Unknown)
        m_inDoubt.reset();
    return state;
}

void SupplyingDocument::tellStoredAfterLostAnswer()
{
    Dialogs::instance().message(lostAnswerText() + QLatin1Char('\r')
                                + QStringLiteral("ตรวจสอบแล้ว เอกสารถูกบันทึกเป็นเลขที่ DVD ")
                                + QHd.asString(hd::DVDNo).trimmed());
}

// Returns true when the document is stored, and false when a check, a refusal or the user stopped
// it, with the document still open for editing. Database errors are thrown. The questions to the
// user come before the transaction and refusals are told after it, so no dialog keeps the save
// lock waiting.
bool SupplyingDocument::save()
{
    using platform::db::CommitState;
    platform::db::Connection &db = m_dm.DMdata;
    if (m_inDoubt) {
        // An earlier save of this document may be stored: that is found out before anything
        // is stored again.
        const CommitState earlier = inDoubtState();
        if (earlier == CommitState::Unknown) {
            throw Error(lostAnswerText() + QLatin1Char('\n')
                        + QStringLiteral("ยังตรวจสอบไม่ได้ว่าเอกสารถูกบันทึกแล้วหรือไม่ "
                                         "กรุณาบันทึกใหม่เมื่อติดต่อฐานข้อมูลได้"));
        }
        if (earlier == CommitState::Committed) {
            // Its stored id is not known here: the number is told, the sheet not offered.
            m_savedId = 0;
            m_savedNumber = QHd.asString(hd::DVDNo).trimmed();
            // Marks the rows as written. Without this the next save would insert the header and
            // its lines a second time.
            QHd.commitUpdates();
            QDt.commitUpdates();
            tellStoredAfterLostAnswer();
            return true;
        }
    }
    if (!CheckComplete())
        return false;
    // A document dated in a period that accounting has closed would be stored and then frozen
    // (a stored document there can be neither changed nor cancelled, and its invoices never
    // loaded again): it is refused here, with the period's own message, before the question.
    if (!m_dm.CheckPeriodOpen(QHd.asDateTime(hd::SupplyingDate)))
        return false;
    if (!m_dm.AskConfirm(saveQuestion()))
        return false;

    // Filled inside the transaction, shown after it. As long as it is empty the save goes on.
    QString refusal;
    qint64 hdId = 0;
    platform::db::CommitOutcome outcome = platform::db::CommitOutcome::Confirmed;
    try {
        // A refusal below leaves the scope without commit: the guard rolls the number back too.
        platform::db::Transaction transaction(db);
        // Must come before the number and the invoices are checked; otherwise another save could
        // take either between the check and the write.
        serialiseSaves();
        const QDateTime supplyingDate = QHd.asDateTime(hd::SupplyingDate);
        // The document date is stored without its time. This happens before a number is drawn, so
        // NextDocNo gets the plain day.
        if (supplyingDate.isValid())
            QHd.setValue(hd::SupplyingDate, dayOf(supplyingDate));
        if (IsNewDocument) {
            QString no = QHd.asString(hd::DVDNo);
            if (m_dm.AutoRun) {
                const QDateTime date = QHd.asDateTime(hd::SupplyingDate);
                int attempts = 0;
                do {
                    no = m_dm.NextDocNo(DocCode, date);
                } while (numberStored(no) && ++attempts < kMaxNumberAttempts);
                QHd.setValue(hd::DVDNo, no);
            }
            if (numberStored(no)) {
                refusal = takenNumberMessage(no);
                // Set only for numbers typed by hand. It allows renumber() to put another number
                // on this document without opening it anew, which would lose the loaded lines.
                m_numberRefused = !m_dm.AutoRun;
            } else
                refusal = takenInvoiceMessage(0);
            if (refusal.isEmpty()) {
                QHd.setValue(hd::DelFlag, QStringLiteral("N"));
                // The new header's id comes from its own insert: another program may store a
                // header with the same number at any time, and a look-up by number could find it.
                const QVector<qint64> ids = UHd.apply(db, QHd);
                if (ids.size() != 1)
                    throw Error(QStringLiteral("The new delivery-loading header was not written"));
                hdId = ids.first();
                // The first argument tells the kind of entry: 1 for a new document, 2 for a
                // changed one, 3 for a cancelled one.
                m_dm.AddUserLog(1, 0, no);
            }
        } else {
            hdId = QHd.value(hd::Id).toLongLong();
            // The document's own id is left out of the search, so its stored lines do not count
            // against it.
            refusal = takenInvoiceMessage(hdId);
            if (refusal.isEmpty()) {
                UHd.apply(db, QHd);
                m_dm.AddUserLog(2, int(hdId), QHd.asString(hd::DVDNo));
            }
        }
        if (refusal.isEmpty()) {
            QDt.disableControls();
            const int recNo = QDt.fieldIndex(dt::RecNo);
            const int hdColumn = QDt.fieldIndex(dt::SupplyingHd);
            for (int row = 0; row < QDt.rowCount(); ++row) {
                QDt.setValue(row, recNo, row + 1);
                QDt.setValue(row, hdColumn, hdId);
            }
            QDt.enableControls();
            UDt.apply(db, QDt);
            outcome = transaction.commit();
        }
    } catch (const Error &e) {
        backToEdit();
        // Tells apart an ordinary failure and a commit whose answer never came. Committed is
        // handled as the ordinary case: no commit is in question, and the error goes on to the
        // caller unless it is the busy lock.
        const CommitState lost = db.lastLostCommit();
        if (lost == CommitState::Committed) {
            // The text is searched for within the message, so words that a driver puts around it
            // do no harm.
            if (!e.message().contains(saveBusyText()))
                throw;
            // Another workstation held the save lock for the whole wait: nothing was stored,
            // and the user may save again.
            Dialogs::instance().message(
                QStringLiteral("เครื่องอื่นกำลังบันทึกเอกสารการจัดส่งอยู่") + QLatin1Char('\r')
                + QStringLiteral("รอ 15 วินาทีแล้วยังไม่เสร็จ กรุณาบันทึกอีกครั้ง"));
            return false;
        }
        // It is certain that nothing was stored, so the user is told to save again and no note is
        // kept.
        if (lost == CommitState::NotCommitted) {
            throw Error(lostAnswerText() + QLatin1Char('\n')
                        + QStringLiteral("ตรวจสอบแล้ว เอกสารยังไม่ได้บันทึก กรุณาบันทึกอีกครั้ง")
                        + QLatin1Char('\n') + e.message());
        }
        // Keeps what inDoubtState needs to recognise this save later. With no lines the invoice is
        // 0, which switches off the look-up in the stored data.
        m_inDoubt = InDoubtSave {QHd.asString(hd::DVDNo), IsNewDocument,
                                 QDt.rowCount() > 0 ? QDt.value(0, dt::IvHd).toLongLong() : 0};
        // Tried at once, as the connection may be back already.
        const CommitState found = inDoubtState();
        if (found == CommitState::Committed) {
            QHd.commitUpdates();
            QDt.commitUpdates();
            tellStoredAfterLostAnswer();
            return true;
        }
        if (found == CommitState::NotCommitted) {
            throw Error(lostAnswerText() + QLatin1Char('\n')
                        + QStringLiteral("ตรวจสอบแล้ว เอกสารยังไม่ได้บันทึก กรุณาบันทึกอีกครั้ง")
                        + QLatin1Char('\n') + e.message());
        }
        // m_inDoubt stays set here, so the next save begins by settling this one instead of
        // storing the document twice.
        throw Error(lostAnswerText() + QLatin1Char('\n')
                    + QStringLiteral("ยังตรวจสอบไม่ได้ว่าเอกสารถูกบันทึกแล้วหรือไม่ "
                                     "โปรแกรมจะตรวจสอบอีกครั้งเมื่อกดบันทึก")
                    + QLatin1Char('\n') + e.message());
    } catch (...) {
        backToEdit();
        throw;
    }
    // The transaction has ended without a commit by now, so the lock is free while the message
    // waits for the user.
    if (!refusal.isEmpty()) {
        backToEdit();
        Dialogs::instance().message(refusal);
        return false;
    }
    m_savedId = hdId;
    m_savedNumber = QHd.asString(hd::DVDNo).trimmed();
    // Done only after the commit has succeeded. Had it come earlier, a failed save would leave
    // rows marked as stored that are not.
    QHd.commitUpdates();
    QDt.commitUpdates();
    if (outcome == platform::db::CommitOutcome::ConfirmedAfterLostAnswer)
        tellStoredAfterLostAnswer();
    return true;
}

// Puts another number on a new document whose typed number save() refused, and keeps its lines.
// False without a message means that no number was refused; false with one means that the number
// typed is empty or taken. The document still has to be saved afterwards.
bool SupplyingDocument::renumber(const QString &typed)
{
    if (!m_numberRefused || !IsNewDocument)
        return false;
    if (typed.trimmed().isEmpty()) {
        Dialogs::instance().message(QStringLiteral("ท่านไม่ได้ป้อนเลขที่") + QLatin1Char('\r')
                                    + QStringLiteral("ขณะนี้อยู่ในระบบที่ต้องกำหนดเลขเอง"));
        return false;
    }
    if (numberStored(typed)) {
        Dialogs::instance().message(takenNumberMessage(typed));
        return false;
    }
    QHd.setValue(hd::DVDNo, typed);
    m_numberRefused = false;
    return true;
}

// Sets the mark DelFlag to "Y" and deletes nothing. The lines stay stored, so the invoices remain
// held by the cancelled document and cannot be loaded into another one.
bool SupplyingDocument::cancelDocument()
{
    if (IsNewDocument || !QHd.isActive() || QHd.isEmpty())
        return false;
    const QString no = QHd.asString(hd::DVDNo);
    if (!m_dm.AskConfirm(QStringLiteral("ลบบิลการจัดส่งเลขที่ ") + no + QStringLiteral(" ?")))
        return false;
    // Kept so that the mark can be put back if the transaction fails.
    const QVariant delFlag = QHd.value(hd::DelFlag);
    platform::db::Connection &db = m_dm.DMdata;
    try {
        platform::db::Transaction transaction(db);
        QHd.setValue(hd::DelFlag, QStringLiteral("Y"));
        m_dm.AddUserLog(3, QHd.asInteger(hd::Id), no);
        // UHd writes all header columns, so header edits not saved yet are stored together with
        // the mark. The lines are not written.
        UHd.apply(db, QHd);
        transaction.commit();
    } catch (...) {
        // The document was not cancelled: it must not keep the mark, or the next Save would
        // cancel it without a question.
        QHd.setValue(hd::DelFlag, delFlag);
        backToEdit();
        throw;
    }
    QHd.commitUpdates();
    return true;
}

// Works on the current line. If bagCountText gives no text for the two weights, the number already
// there stays.
void SupplyingDocument::CalculateTheNumberOfBags()
{
    if (!QDt.isActive() || QDt.isEmpty())
        return;
    QDt.edit();
    const std::optional<QString> text = bagCountText(QDt.asFloat(dt::Weight),
                                                     QDt.asFloat(dt::WeightPerPack));
    if (text)
        QDt.setValue(dt::Number, *text);
}

// The old efficiency stays in the header when none can be computed from NewLading and ActualLoad.
void SupplyingDocument::PerformanceComputing()
{
    if (!QHd.isActive() || QHd.isEmpty())
        return;
    const std::optional<double> efficiency = loadEfficiency(
        QHd.asFloat(hd::NewLading), QHd.asFloat(hd::ActualLoad));
    if (efficiency)
        QHd.setValue(hd::Efficiency, *efficiency);
}

// Adds up the lines as they stand on the screen, saved or not. A line without a weight counts as
// 0, so 500, 250 and an empty weight give 750. Rows are read by index, which leaves the cursor in
// the grid where it is.
double SupplyingDocument::loadedWeight() const
{
    if (!QDt.isActive())
        return 0.0;
    const int weight = QDt.fieldIndex(dt::Weight);
    double sum = 0.0;
    for (int row = 0; row < QDt.rowCount(); ++row)
        sum += QDt.value(row, weight).toDouble();
    return sum;
}

// Measured against NewLading, the full load of the header. There is no result without an open
// header row.
std::optional<double> SupplyingDocument::loadedPercent() const
{
    if (!QHd.isActive() || QHd.isEmpty())
        return std::nullopt;
    return loadedShare(loadedWeight(), QHd.asFloat(hd::NewLading));
}

// An overload does not stop the save, it only adds a warning above the usual question. Exactly 100
// % still gets the plain question. With 12,500 kg on a full load of 10,000 kg the warning names
// 12,500.00, 10,000.00 and 125.00 %.
QString SupplyingDocument::saveQuestion() const
{
    const std::optional<double> percent = loadedPercent();
    if (!percent || *percent <= 100.0)
        return m_config.ConfirmSaveText;
    const QString weights = QStringLiteral("#,##0.00");
    const QString loaded = platform::formatFloat(weights, loadedWeight());
    const QString full = platform::formatFloat(weights, QHd.asFloat(hd::NewLading));
    const QString share = platform::formatFloat(weights, *percent);
    const QString warning = m_config.ThaiLanguage
        ? QStringLiteral("น้ำหนักที่โหลด %1 กก. เกินน้ำหนักบรรทุกเต็ม %2 กก. (%3 %)")
        : QStringLiteral("The loaded weight %1 kg is over the full load %2 kg (%3 %)");
    // One call with three arguments fills all places in a single pass; the lone percent sign at
    // the end of the text stays as it is.
    return warning.arg(loaded, full, share) + QLatin1Char('\r') + m_config.ConfirmSaveText;
}

void SupplyingDocument::CalculateAll()
{
    if (!QDt.isActive())
        return;
    QDt.disableControls();
    const int current = QDt.currentRow();
    const int recNo = QDt.fieldIndex(dt::RecNo);
    for (int row = 0; row < QDt.rowCount(); ++row)
        QDt.setValue(row, recNo, row + 1);
    QDt.setCurrentRow(current);
    QDt.enableControls();
}

// Takes the line out of the set; its stored row goes when save() applies the lines. LastRecNo is
// not lowered, so after deleting one of three lines the next loaded one gets 4 until save()
// numbers them again.
bool SupplyingDocument::deleteCurrentLine()
{
    if (!QDt.isActive() || QDt.isEmpty())
        return false;
    QDt.remove();
    CalculateAll();
    return true;
}

// The text starts with a line break, ready to be added to a message, and is empty if no document
// holds the invoice. With several holders the one with the lowest id is named.
QString SupplyingDocument::holderText(qint64 ivHd)
{
    // The user is to find the document that holds the invoice: a cancelled one still holds it
    // (its lines stay stored) and would otherwise be looked for among the live ones in vain.
    Query holder(m_dm.DMdata, QStringLiteral("SELECT H.DVDNo, H.DelFlag FROM SupplyingDt D\n"
                                             "INNER JOIN SupplyingHd H ON H.Id = D.SupplyingHd\n"
                                             "WHERE D.IvHd = :IvHd ORDER BY H.Id"));
    holder.setParam(QStringLiteral("IvHd"), ivHd);
    holder.open();
    if (holder.isEmpty())
        return {};
    QString text = QLatin1Char('\r') + QStringLiteral("เลขที่ DVD ")
        + holder.asString(QStringLiteral("DVDNo")).trimmed();
    if (holder.asString(QStringLiteral("DelFlag")) == QLatin1String("Y"))
        text += QStringLiteral(" (ยกเลิกแล้ว)");
    return text;
}

// Any kind other than 'A' is taken as "B". LoadInvoiceLines uses both the kind and its word, so
// this must be called first.
void SupplyingDocument::setLoadKind(QChar ivType)
{
    LoadIvType = ivType == QLatin1Char('A') ? QStringLiteral("A") : QStringLiteral("B");
    LoadKindText = kindTextOf(LoadIvType);
}

// Adds all lines of one picking list or bill to the document and returns true. The checks come
// before the first change to QDt, so a refusal leaves the lines as they were.
bool SupplyingDocument::LoadInvoiceLines(const QString &no)
{
    if (!m_config.AskConfirm(QStringLiteral("ต้องการ Load ข้อมูล จาก ") + LoadKindText
                             + QStringLiteral(" ?")))
        return false;
    Dialogs &dialogs = Dialogs::instance();
    QIvDt.close();
    QIvDt.setParam(QStringLiteral("GetType"), LoadIvType);
    QIvDt.setParam(QStringLiteral("GetNo"), no.trimmed());
    QIvDt.open();
    if (QIvDt.isEmpty()) {
        // The same words for bills: the text names the picking list only.
        dialogs.message(QStringLiteral("ไม่มีข้อมูล ใบจัด สำหรับ Load !!"));
        return false;
    }
    // The rows were selected by one type and one number, so the first row's invoice id stands for
    // all of them.
    const QVariant ivHd = QIvDt.value(0, ivdt::IvHd);
    QChkIvHd.close();
    QChkIvHd.setParam(QStringLiteral("GetIvHd"), ivHd);
    QChkIvHd.open();
    // Stored lines of any document count, also those of this one and of cancelled ones. save()
    // checks again, because another program may take the invoice in the meantime.
    const bool stored = !QChkIvHd.isEmpty();
    QChkIvHd.close();
    if (stored) {
        dialogs.message(LoadKindText + QStringLiteral("เลขที่ ") + no
                        + QStringLiteral(" ได้บันทึกการจัดส่งไปแล้ว") + holderText(ivHd.toLongLong()));
        return false;
    }
    // The query above sees stored lines only; an invoice loaded a moment ago and not saved yet is
    // found here.
    for (int row = 0; row < QDt.rowCount(); ++row) {
        if (!isBlankId(QDt.value(row, dt::IvHd))
            && QDt.value(row, dt::IvHd).toLongLong() == ivHd.toLongLong()) {
            dialogs.message(QStringLiteral("โหลด ") + LoadKindText + QStringLiteral("เลขที่ ") + no
                            + QStringLiteral(" มาแล้ว"));
            return false;
        }
    }

    QDt.disableControls();
    // A blank line nobody typed into is dropped rather than kept above the loaded lines.
    for (int row = QDt.rowCount() - 1; row >= 0; --row) {
        if (QDt.rowState(row) != DataSet::RowState::Inserted)
            continue;
        bool blank = true;
        for (int f = 0; f < QDt.fieldCount() && blank; ++f)
            blank = isEmptyValue(QDt.value(row, f));
        if (blank) {
            QDt.setCurrentRow(row);
            QDt.remove();
        }
    }
    // Writes to the current row of QDt, which is the one just appended in the loop below.
    const auto copy = [this](QLatin1StringView to, int row, QLatin1StringView from) {
        QDt.setValue(to, QIvDt.value(row, from));
    };
    for (int row = 0; row < QIvDt.rowCount(); ++row) {
        QDt.append();
        QDt.setValue(dt::RecNo, ++LastRecNo);
        copy(dt::IvHd, row, ivdt::IvHd);
        copy(dt::IvNo, row, ivdt::IvNo);
        copy(dt::Customer, row, ivdt::Customer);
        copy(dt::CusName, row, ivdt::NameShort);
        copy(dt::Product, row, ivdt::Product);
        copy(dt::ProductCode, row, ivdt::ProdCode);
        copy(dt::ProductName, row, ivdt::ThaiName);
        copy(dt::LotNo, row, ivdt::LotNo);
        copy(dt::LotCode, row, ivdt::LotCode);
        // The weight per pack comes from the query as 25 or 1, so toInt loses nothing.
        // CalculateTheNumberOfBags can replace this number later from the weights in the line.
        QDt.setValue(dt::Number,
                     invoiceBagsText(QIvDt.value(row, ivdt::Quantity).toDouble(),
                                     QIvDt.value(row, ivdt::WeightPerPack).toInt()));
        // The invoice's quantity becomes the weight of the line, which loadedWeight then adds up.
        copy(dt::Weight, row, ivdt::Quantity);
        copy(dt::WeightPerPack, row, ivdt::WeightPerPack);
        copy(dt::Notes, row, ivdt::Remark);
    }
    // Closes the edit of the last appended line before the cursor leaves it for the first one.
    QDt.post();
    QDt.first();
    QDt.enableControls();
    return true;
}

} // namespace supplying
