#pragma once

#include "platform/db/Connection.h"
#include "platform/db/Dialect.h"
#include "platform/db/Query.h"
#include "platform/db/UpdateSql.h"

#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QVariant>

#include <optional>

class TDM;
class TDMConfig;

namespace supplying {

// The statement that a save sends right after beginning its transaction, so that the checks
// and writes of two programs' saves never interleave; empty where the transaction itself does
// it (SQLite). The lock belongs to the transaction and ends with it.
QString saveLockSql(const platform::db::Dialect &dialect);

// Which of the form's record actions the document on screen allows.
struct ActionState
{
    bool save = false;
    bool del = false;
    bool printVisible = false;
    bool printEnabled = false;
};

// The delivery-loading document behind TFrSupplying, without widgets: its header (QHd) and
// lines (QDt) with their cached updates, the reference lists, opening by number, validation,
// save and cancel, loading invoice lines, bag texts, efficiency and line numbers. The form binds
// its controls to these data sets and calls these operations from its handlers.
//
// Messages and questions go through the dialogs service (platform::Dialogs) and the two data
// modules' AskConfirm. Database failures are thrown as platform::Error; save and cancel roll
// their transaction back first and leave every value in the data sets, so the user's work stays
// on screen and can be saved again.
class SupplyingDocument : public QObject
{
    Q_OBJECT

public:
    enum class Opened { Reset, New, Stored };

    SupplyingDocument(TDM &dm, TDMConfig &config, QObject *parent = nullptr);

    platform::db::Query QHd;
    platform::db::Query QDt;
    platform::db::Query QHdId;
    platform::db::Query QTransportationCompany;
    platform::db::Query QTypeOfCar;
    platform::db::Query QIvDt;
    platform::db::Query QChkIvHd;
    platform::db::UpdateSql UHd;
    platform::db::UpdateSql UDt;

    QString DocCode = QStringLiteral("SP");
    bool IsNewDocument = true;
    int LastRecNo = 0;
    // Picking list ('B', "ใบจัด") or bill ('A', "บิล"): what the next load reads.
    QString LoadIvType = QStringLiteral("B");
    QString LoadKindText = QStringLiteral("ใบจัด");

    const ActionState &actions() const { return m_actions; }

    // The declared length of a text column of the header, of the lines and of an invoice's
    // number (0: none), read from the database's catalogue at the first new document, so that
    // every edit takes what its column holds on every backend.
    int headerLength(const QString &field) const;
    int lineLength(const QString &field) const;
    int invoiceNumberLength() const;
    bool autoRun() const;

    // A fresh document: line numbering from 0, the reference lists and the settings row read
    // again, the numbering series of DocCode looked up (which decides automatic numbering), an
    // empty header and one blank line in edit state. Save and Delete are off, Print hidden.
    void startNew();

    // Reads the header whose number equals `no` (blanks around either ignored) and its lines;
    // IsNewDocument tells whether none was stored.
    void OpenQuery(const QString &no);

    // Leaving the number edit with `typed`. Under manual numbering an empty number shows the
    // two-line message and changes nothing (Reset: the caller starts a fresh document). Otherwise
    // opens the stored document (Stored) or a new one that keeps the dates entered before (New),
    // fills empty dates with the server's day and sets the actions by the user's rights,
    // Config.PrintOldDocument and, for a stored document, the accounting-period lock.
    Opened openByNumber(const QString &typed);

    // Leaving the date edit: under automatic numbering a typed number that is not stored is
    // dropped, because saving assigns the series' number. `numberText` is the number edit's text
    // and `numberEditEnabled` whether it still takes input.
    void dateLeft(const QString &numberText, bool numberEditEnabled);

    // The vehicle type `typeOfCarId` was chosen: its staff count, load and full load replace
    // the header's, and the efficiency is computed again.
    void chooseTypeOfCar(const QVariant &typeOfCarId);

    // True when the document may be saved. Blank lines (no invoice) are removed on the way and
    // stay removed; the first failing rule is told in a message.
    bool CheckComplete();

    // Validates, refuses a loading date in a locked accounting period (with the period's
    // message), asks the save question and stores the document in one transaction. Returns true
    // when it was committed (the caller then starts a fresh document). Refuses with a message,
    // after rolling back, a new document whose number is stored meanwhile and an invoice that
    // another stored document took meanwhile. Throws after rolling back on a database failure.
    //
    // When the connection breaks before the commit's answer comes, the save finds out whether
    // the document was stored (by the transaction's id on the server; for a new document also
    // by its number holding its first invoice) and says which: stored, with its number (a
    // message, and true), or not stored (thrown, the document stays on screen). When neither
    // can be found out yet (the server is unreachable), that is thrown, and the next save asks
    // again before it stores anything, so a document stored meanwhile is never stored twice.
    bool save();

    // The id and number of the document the last successful save stored.
    qint64 savedId() const { return m_savedId; }
    QString savedNumber() const { return m_savedNumber; }

    // After a save refused a new document's number (another program stored it first) the user
    // may give the document another number without losing its lines: true while that is so.
    bool numberRefused() const { return m_numberRefused; }
    // The other number for a refused one: refuses, with a message, an empty number and one that
    // is stored too; otherwise the document takes it. True when taken.
    bool renumber(const QString &typed);

    // Asks, then marks the stored document cancelled in one transaction with its audit entry.
    // Returns true when committed. Throws after rolling back; the document stays as it was.
    bool cancelDocument();

    // Bag text of the current line from its weight and pack weight (a pack weight that rounds
    // to 0 leaves the text as it is).
    void CalculateTheNumberOfBags();
    // Efficiency of the header from its two load weights (unchanged when either is 0).
    void PerformanceComputing();
    // Line numbers 1..n in grid order; the current line stays current.
    void CalculateAll();
    // Removes the current line without asking and renumbers; false when there is none.
    bool deleteCurrentLine();

    // The weight loaded so far: the sum of the lines' weights (an empty weight counts as 0).
    double loadedWeight() const;
    // That weight in per cent of the header's full load (NewLading); nothing without one.
    std::optional<double> loadedPercent() const;
    // What Save asks: the save question of the user's language, preceded, when the lines weigh
    // more than the vehicle's full load, by a line saying by how much. Asking is all it does:
    // scales and vehicles differ, so an over-load is never refused.
    QString saveQuestion() const;

    // Picking list ('B') or bill ('A') for the next load.
    void setLoadKind(QChar ivType);
    // Copies every line of the live invoice numbered `no` (of LoadIvType) into the document,
    // after the confirmation; refuses, with a message, an unknown number, an invoice that a
    // stored document holds and one already on screen. True when lines were added.
    bool LoadInvoiceLines(const QString &no);

signals:
    void actionsChanged();
    // The loaded weight or the full load may have changed (a line, the header, a reopening).
    void loadChanged();

private:
    void setActions(const ActionState &state);
    void applyFormats();
    QString takenNumberMessage(const QString &no) const;
    bool numberStored(const QString &no);
    QString takenInvoiceMessage(qint64 ownHdId);
    // The second line of the message for an invoice that a stored document holds: its number,
    // marked when the document is cancelled; empty when none is found.
    QString holderText(qint64 ivHd);
    void serialiseSaves();
    void backToEdit();
    // What a save whose commit lost its answer came to, found out now; Unknown when the server
    // still cannot say.
    platform::db::CommitState inDoubtState();
    void tellStoredAfterLostAnswer();

    void readTextLengths();

    TDM &m_dm;
    TDMConfig &m_config;
    ActionState m_actions;
    bool m_lengthsRead = false;
    qint64 m_savedId = 0;
    QString m_savedNumber;
    QHash<QString, int> m_headerLengths;
    QHash<QString, int> m_lineLengths;
    QHash<QString, int> m_invoiceLengths;
    bool m_numberRefused = false;
    // A save whose commit lost its answer, not yet resolved: its number and, for a new
    // document, the invoice of its first line.
    struct InDoubtSave
    {
        QString no;
        bool isNew = false;
        qint64 firstInvoice = 0;
    };
    std::optional<InDoubtSave> m_inDoubt;
};

} // namespace supplying
