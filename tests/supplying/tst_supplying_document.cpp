// The delivery-loading document without its window: numbering, opening, validation, save and
// cancel with their transactions, loading invoice lines, bag texts, efficiency and line numbers,
// on a real SQLite business database.

#include "SupplyingFixture.h"

#include "platform/db/Dialect.h"

#include "supplying/BagCount.h"

#include "platform/core/Clock.h"
#include "platform/core/Error.h"

#include <QSignalSpy>
#include <QtTest>

using fixture::BusinessDb;
using fixture::Program;
using fixture::RecordingDialogs;
using supplying::SupplyingDocument;

// Each data row of each test runs between init() and cleanup() and so has its own database,
// dialogs and clock; no test can lean on what another one stored. Programs are local to the tests
// and are gone before cleanup() takes the database away. m_dialogs works as a script: answers are
// queued before the call that asks, and shown collects the texts for comparison.
class TestSupplyingDocument : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void bagCountText_data();
    void bagCountText();
    void invoiceBagsText_data();
    void invoiceBagsText();
    void loadEfficiency_data();
    void loadEfficiency();

    // QtTest pairs a test with the slot of the same name ending in _data. Where that slot just
    // adds the backend rows, the test has no columns of its own to fetch.
    void automaticNumberFromLoadingDateYear_data() { fixtures::addBackendRows(); }
    void automaticNumberFromLoadingDateYear();
    void manualEmptyNumberResets_data() { fixtures::addBackendRows(); }
    void manualEmptyNumberResets();
    void typedNumberDroppedOnLeavingDateUnderAutomaticNumbering_data() { fixtures::addBackendRows(); }
    void typedNumberDroppedOnLeavingDateUnderAutomaticNumbering();
    void storedNumberTypedWithBlanksOpens_data() { fixtures::addBackendRows(); }
    void storedNumberTypedWithBlanksOpens();
    void printFollowsSetting_data();
    void printFollowsSetting();
    void rightsDecideSaveAndDelete_data() { fixtures::addBackendRows(); }
    void rightsDecideSaveAndDelete();
    void lockedPeriodDisablesSaveAndDelete_data() { fixtures::addBackendRows(); }
    void lockedPeriodDisablesSaveAndDelete();
    void cancelledDocumentStaysCancelledWithLines_data() { fixtures::addBackendRows(); }
    void cancelledDocumentStaysCancelledWithLines();
    void checkComplete_data();
    void checkComplete();
    void blankDocumentShowsLineMessageAndDropsBlankLine_data() { fixtures::addBackendRows(); }
    void blankDocumentShowsLineMessageAndDropsBlankLine();
    void deletedLineRenumbersOnSave_data() { fixtures::addBackendRows(); }
    void deletedLineRenumbersOnSave();
    void vehicleTypeOverwritesLoadFigures_data() { fixtures::addBackendRows(); }
    void vehicleTypeOverwritesLoadFigures();
    void storedDocumentSavedAgainWritesAuditCode2_data() { fixtures::addBackendRows(); }
    void storedDocumentSavedAgainWritesAuditCode2();
    void bagTextFollowsEditedWeights_data() { fixtures::addBackendRows(); }
    void bagTextFollowsEditedWeights();
    void loadAgainstFullLoad_data();
    void loadAgainstFullLoad();

    void loadRefusals_data();
    void loadRefusals();
    void loadCopiesInvoiceLines_data() { fixtures::addBackendRows(); }
    void loadCopiesInvoiceLines();
    void loadAnsweredNoChangesNothing_data() { fixtures::addBackendRows(); }
    void loadAnsweredNoChangesNothing();

    void failingLineInsertLeavesNothingStoredThenRetryWorks_data() { fixtures::addBackendRows(); }
    void failingLineInsertLeavesNothingStoredThenRetryWorks();
    void failingCancelKeepsDocumentLive_data() { fixtures::addBackendRows(); }
    void failingCancelKeepsDocumentLive();
    void twoProgramsSameManualNumber_data() { fixtures::addBackendRows(); }
    void twoProgramsSameManualNumber();
    void twoProgramsSameInvoice_data() { fixtures::addBackendRows(); }
    void twoProgramsSameInvoice();
    void automaticSeriesSkipsTypedNumber_data() { fixtures::addBackendRows(); }
    void automaticSeriesSkipsTypedNumber();

private:
    // A new document (number `no`, empty for automatic numbering) dated `date`, with the
    // header filled so it passes validation.
    void newDocument(Program &p, const QString &no, const QDate &date = QDate(2026, 3, 10));
    void fillHeader(SupplyingDocument &doc);
    bool load(Program &p, QChar type, const QString &no);
    bool save(Program &p);
    QVariantList column(const QString &sql, const QVariantHash &bind = {});

    std::unique_ptr<BusinessDb> m_db;
    std::unique_ptr<RecordingDialogs> m_dialogs;
    std::unique_ptr<platform::ManualClock> m_clock;
};

// QtTest calls this before each data row.
void TestSupplyingDocument::init()
{
    // Rows of a backend that cannot run here are skipped before anything is built.
    FIXTURE_BACKEND();
    // The fixed day is the default loading date of newDocument(). It lies in the seeded third
    // period, which is open, so a document saves unless a test chooses another date.
    m_clock = std::make_unique<platform::ManualClock>(QDateTime(QDate(2026, 3, 10), QTime(9, 30)));
    platform::Clock::install(m_clock.get());
    m_dialogs = std::make_unique<RecordingDialogs>();
    // Built after clock and dialogs are in place, and before the test body constructs its first
    // Program.
    m_db = std::make_unique<BusinessDb>();
}

// Resetting an empty pointer does nothing, so this also works after an init() that stopped early.
void TestSupplyingDocument::cleanup()
{
    m_db.reset();
    m_dialogs.reset();
    // The clock is uninstalled before it is destroyed; otherwise the installed pointer would
    // dangle until the next init().
    platform::Clock::install(nullptr);
    m_clock.reset();
}

// A failed QCOMPARE in here leaves this helper but not the calling test, which then goes on with a
// header that was never filled.
void TestSupplyingDocument::newDocument(Program &p, const QString &no, const QDate &date)
{
    p.doc->startNew();
    // The date goes in before the number, so openByNumber() works on a document that is already
    // dated.
    p.doc->QHd.setValue("SupplyingDate", QDateTime(date, QTime(0, 0)));
    QCOMPARE(p.doc->openByNumber(no), SupplyingDocument::Opened::New);
    fillHeader(*p.doc);
}

// Sets the three header fields whose absence checkComplete() tests one at a time. Vehicle type 1
// also brings its seeded figures, with a full load (NewLading) of 800, so the 110 kg of MB0001
// raise no overload question.
void TestSupplyingDocument::fillHeader(SupplyingDocument &doc)
{
    doc.QHd.setValue("TransportationCompany", 1);
    doc.chooseTypeOfCar(1);
    doc.QHd.setValue("LicensePlate", "80-1234");
}

// Loading asks for confirmation first, so one Yes is queued before the call. Kind 'B' is a picking
// list and 'A' a bill. The result is false when the load is refused.
bool TestSupplyingDocument::load(Program &p, QChar type, const QString &no)
{
    p.doc->setLoadKind(type);
    m_dialogs->answers << true;
    return p.doc->LoadInvoiceLines(no);
}

// Queues the Yes for the save question. When the save is refused before it asks, that Yes stays in
// the queue and would answer the next question, so a test that goes on from there may have to
// clear the answers.
bool TestSupplyingDocument::save(Program &p)
{
    m_dialogs->answers << true;
    return p.doc->save();
}

// The first column of every row, in the order of the query; an empty list when there are no rows.
// It reads through the fixture's connection and not the program's, so it shows what the program
// has committed.
QVariantList TestSupplyingDocument::column(const QString &sql, const QVariantHash &bind)
{
    platform::db::Query q(m_db->connection(), sql);
    for (auto it = bind.begin(); it != bind.end(); ++it)
        q.setParam(it.key(), it.value());
    q.open();
    QVariantList values;
    for (int r = 0; r < q.rowCount(); ++r)
        values << q.value(r, 0);
    return values;
}

// --- computations ---------------------------------------------------------------------------

void TestSupplyingDocument::bagCountText_data()
{
    QTest::addColumn<double>("weight");
    QTest::addColumn<double>("pack");
    QTest::addColumn<QString>("text"); // empty: no text (the line keeps its own)
    // 60 holds two whole packs of 25 and leaves 10, which is written as one further bag of its own
    // weight. An even division leaves the second part out, while a weight below one pack keeps its
    // "25 x 0".
    QTest::newRow("60 in 25 leaves 10") << 60.0 << 25.0 << "25 x 2 , 1 x 10";
    QTest::newRow("50 in 25 even") << 50.0 << 25.0 << "25 x 2";
    QTest::newRow("10 in 25 none whole") << 10.0 << 25.0 << "25 x 0 , 1 x 10";
    QTest::newRow("75 in 25") << 75.0 << 25.0 << "25 x 3";
    QTest::newRow("30 in 1") << 30.0 << 1.0 << "1 x 30";
    QTest::newRow("50 in 20") << 50.0 << 20.0 << "20 x 2 , 1 x 10";
    // The count uses the pack rounded to 13: 50 / 13 gives 3 whole packs, 39 kg, and leaves 11.
    // The text still shows the 12.5 that was entered.
    QTest::newRow("pack 12.5 written as typed, counted as 13")
        << 50.0 << 12.5 << "12.5 x 3 , 1 x 11";
    QTest::newRow("weight rounds 59.6 to 60") << 59.6 << 25.0 << "25 x 2 , 1 x 10";
    QTest::newRow("pack 0") << 50.0 << 0.0 << "";
    // After rounding the pack is 0, which cannot divide anything, so the row expects no text, just
    // as for a pack of 0.
    QTest::newRow("pack 0.4 rounds to 0") << 50.0 << 0.4 << "";
}

// An empty expected text stands for an empty optional, so presence is compared first and the text
// just when there is one.
void TestSupplyingDocument::bagCountText()
{
    QFETCH(double, weight);
    QFETCH(double, pack);
    QFETCH(QString, text);
    const std::optional<QString> got = supplying::bagCountText(weight, pack);
    QCOMPARE(got.has_value(), !text.isEmpty());
    if (got)
        QCOMPARE(*got, text);
}

// Unlike bagCountText(), the rest is written against the pack size and with two decimals: 60 in 25
// gives "25 x 10.00", not "1 x 10". The quantity is not rounded first, so 60.5 in packs of 1 keeps
// its 0.50.
void TestSupplyingDocument::invoiceBagsText_data()
{
    QTest::addColumn<double>("quantity");
    QTest::addColumn<int>("pack");
    QTest::addColumn<QString>("text");
    QTest::newRow("60 in 25") << 60.0 << 25 << "25 x 2 , 25 x 10.00";
    QTest::newRow("50 in 25") << 50.0 << 25 << "25 x 2";
    QTest::newRow("60.5 in 1") << 60.5 << 1 << "1 x 60 , 1 x 0.50";
    QTest::newRow("12 in 25") << 12.0 << 25 << "25 x 0 , 25 x 12.00";
    QTest::newRow("30.25 in 1") << 30.25 << 1 << "1 x 30 , 1 x 0.25";
    // In double arithmetic 60.3 - 60 comes out slightly below 0.3; the text must still read 0.30.
    QTest::newRow("0.3 in 1 no binary residue") << 60.3 << 1 << "1 x 60 , 1 x 0.30";
}

void TestSupplyingDocument::invoiceBagsText()
{
    QFETCH(double, quantity);
    QFETCH(int, pack);
    QFETCH(QString, text);
    QCOMPARE(supplying::invoiceBagsText(quantity, pack), text);
}

// The efficiency is the full load as a percentage of the load: 8 / 10 gives 80, and 12 / 10 gives
// 120 without being capped at 100. When either figure is 0 there is no result, marked here by -1.
void TestSupplyingDocument::loadEfficiency_data()
{
    QTest::addColumn<double>("newLading");
    QTest::addColumn<double>("actualLoad");
    QTest::addColumn<double>("efficiency"); // -1: unchanged
    QTest::newRow("8 of 10") << 8.0 << 10.0 << 80.0;
    QTest::newRow("12 of 10, full load over load") << 12.0 << 10.0 << 120.0;
    QTest::newRow("load 0") << 8.0 << 0.0 << -1.0;
    QTest::newRow("full load 0") << 0.0 << 10.0 << -1.0;
}

void TestSupplyingDocument::loadEfficiency()
{
    QFETCH(double, newLading);
    QFETCH(double, actualLoad);
    QFETCH(double, efficiency);
    const std::optional<double> got = supplying::loadEfficiency(newLading, actualLoad);
    QCOMPARE(got.has_value(), efficiency >= 0);
    if (got)
        QCOMPARE(*got, efficiency);
}

// The percentage is the loaded 110 kg over the full load: 440 gives 25, 110 gives 100, 100 gives
// 110 and 88 gives 125. The warning is put before the usual question above 100 only; exactly 100
// still gets the plain question.
void TestSupplyingDocument::loadAgainstFullLoad_data()
{
    QTest::addColumn<QVariant>("newLading");
    QTest::addColumn<double>("percent"); // -1: none
    QTest::addColumn<bool>("answer");
    QTest::addColumn<QString>("question");
    const QString save = "จัดเก็บข้อมูล ?";
    // The picking list MB0001 weighs 60 + 50 kg.
    QTest::newRow("well under") << QVariant(440.0) << 25.0 << true << save;
    QTest::newRow("exactly full") << QVariant(110.0) << 100.0 << true << save;
    QTest::newRow("over, saved all the same")
        << QVariant(100.0) << 110.0 << true
        << "น้ำหนักที่โหลด 110.00 กก. เกินน้ำหนักบรรทุกเต็ม 100.00 กก. (110.00 %)\r" + save;
    QTest::newRow("over, answered No")
        << QVariant(88.0) << 125.0 << false
        << "น้ำหนักที่โหลด 110.00 กก. เกินน้ำหนักบรรทุกเต็ม 88.00 กก. (125.00 %)\r" + save;
    // A full load of 0 or NULL allows no percentage, so the save asks its plain question without a
    // warning.
    QTest::newRow("no full load") << QVariant(0.0) << -1.0 << true << save;
    QTest::newRow("full load empty") << QVariant() << -1.0 << true << save;
}

// Follows the loaded weight from an empty document, through the signal and the percentage, to the
// question that the save asks.
void TestSupplyingDocument::loadAgainstFullLoad()
{
    QFETCH(QVariant, newLading);
    QFETCH(double, percent);
    QFETCH(bool, answer);
    QFETCH(QString, question);
    Program p;
    newDocument(p, "");
    QCOMPARE(p.doc->loadedWeight(), 0.0);
    // loadChanged has to come both when lines are added and when the full load is edited. The spy
    // is cleared between the two, so that the second check cannot pass on the signals of the
    // first.
    QSignalSpy changes(p.doc.get(), &SupplyingDocument::loadChanged);
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(!changes.isEmpty());
    QCOMPARE(p.doc->loadedWeight(), 110.0);
    changes.clear();
    // Replaces the 800 that vehicle type 1 brought in through fillHeader().
    p.doc->QHd.setValue("NewLading", newLading);
    QVERIFY(!changes.isEmpty());
    const std::optional<double> got = p.doc->loadedPercent();
    QCOMPARE(got.has_value(), percent >= 0);
    if (got)
        QCOMPARE(*got, percent);

    // Removes the load question, so that what is left is what the save itself shows. The answer
    // varies by row, hence the direct save() instead of the helper, which always says Yes.
    m_dialogs->shown.clear();
    m_dialogs->answers << answer;
    QCOMPARE(p.doc->save(), answer);
    // One question, never a refusal.
    QCOMPARE(m_dialogs->shown, QStringList {question});
    QCOMPARE(m_db->count("SupplyingHd"), answer ? 1 : 0);
}

// --- numbering and opening ------------------------------------------------------------------

void TestSupplyingDocument::automaticNumberFromLoadingDateYear()
{
    Program p;
    // A loading date in the run year + 1 takes the number of that year's series.
    newDocument(p, QString(), QDate(2027, 2, 3));
    QVERIFY(p.doc->autoRun());
    QVERIFY(p.doc->actions().save);
    // A document that was never stored can be saved but not deleted.
    QVERIFY(!p.doc->actions().del);
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));

    QCOMPARE(m_db->scalar("SELECT DVDNo FROM SupplyingHd").toString(), "SP27000001");
    // Stored as the day alone, without the time of day.
    QCOMPARE(platform::db::dateTimeFromDb(m_db->scalar("SELECT SupplyingDate FROM SupplyingHd")),
             QDateTime(QDate(2027, 2, 3), QTime(0, 0)));
    QCOMPARE(m_db->scalar("SELECT DelFlag FROM SupplyingHd").toString(), "N");
    // The series of the other year must not move.
    QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), 0);
    const qint64 id = m_db->scalar("SELECT Id FROM SupplyingHd").toLongLong();
    // Both lines carry the Id of the stored header, and their numbers run from 1.
    QCOMPARE(column("SELECT SupplyingHd FROM SupplyingDt ORDER BY RecNo"), QVariantList({id, id}));
    QCOMPARE(column("SELECT RecNo FROM SupplyingDt ORDER BY RecNo"), QVariantList({1, 2}));
    QCOMPARE(column("SELECT LotNo FROM SupplyingDt ORDER BY RecNo"), QVariantList({1, 2}));
    // Audit of a new document: code 1, document id 0, the number as remark, user and menu.
    QCOMPARE(m_db->row("SELECT FunctionListId, DocumentId, Remark, UserId, MenuId FROM UserLog"),
             "1/0/SP27000001/7/15");
    // After a successful save neither header nor lines hold pending changes.
    QVERIFY(!p.doc->QHd.hasUpdates());
    QVERIFY(!p.doc->QDt.hasUpdates());
}

// Under manual numbering a number made of blanks counts as no number. The document is reset with a
// message, stays new and offers no save.
void TestSupplyingDocument::manualEmptyNumberResets()
{
    m_db->setAutoRun(false);
    Program p;
    p.doc->startNew();
    QVERIFY(!p.doc->autoRun());
    QCOMPARE(p.doc->openByNumber("   "), SupplyingDocument::Opened::Reset);
    QCOMPARE(m_dialogs->shown, QStringList {"ท่านไม่ได้ป้อนเลขที่\rขณะนี้อยู่ในระบบที่ต้องกำหนดเลขเอง"});
    QVERIFY(p.doc->IsNewDocument);
    QVERIFY(!p.doc->actions().save);
}

// With the number edit disabled, leaving the date clears the typed number, so the save draws
// SP26000001 from the series instead of storing MYNO1. The enabled edit is the opposite case and
// keeps what was typed.
void TestSupplyingDocument::typedNumberDroppedOnLeavingDateUnderAutomaticNumbering()
{
    Program p;
    newDocument(p, "MYNO1");
    QCOMPARE(p.doc->QHd.asString("DVDNo"), "MYNO1");
    p.doc->dateLeft(" MYNO1 ", /*numberEditEnabled=*/false);
    QVERIFY(p.doc->QHd.isNull("DVDNo"));
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    QCOMPARE(column("SELECT DVDNo FROM SupplyingHd"), QVariantList {"SP26000001"});

    // While the number edit still takes input, the typed number stays.
    newDocument(p, "MYNO2");
    p.doc->dateLeft("MYNO2", /*numberEditEnabled=*/true);
    QCOMPARE(p.doc->QHd.asString("DVDNo"), "MYNO2");
}

// The blanks around a typed number are ignored when the stored document is looked up.
void TestSupplyingDocument::storedNumberTypedWithBlanksOpens()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    p.doc->startNew();
    QCOMPARE(p.doc->openByNumber("  SP26000001 "), SupplyingDocument::Opened::Stored);
    QVERIFY(!p.doc->IsNewDocument);
    QCOMPARE(p.doc->QDt.rowCount(), 2);
    // Taken over from the stored lines, so that lines loaded later are numbered from 3.
    QCOMPARE(p.doc->LastRecNo, 2);
    // An opened document shows the customer's full name, whereas a line that was just loaded shows
    // the short one (see loadCopiesInvoiceLines).
    QCOMPARE(p.doc->QDt.value(0, "CusName").toString(), "บริษัท เอ จำกัด");
    QCOMPARE(p.doc->QDt.value(1, "LotCode").toString(), "L002");
    QCOMPARE(p.doc->QDt.value(0, "ProductName").toString(), "สีผสม MB");
    QCOMPARE(p.doc->QHd.asString("DVDNo"), "SP26000001");
    QVERIFY(p.doc->actions().save);
    QVERIFY(p.doc->actions().del);
    QCOMPARE(p.doc->QHd.displayFormat("ActualLoad"), "#,##0.00");
    QCOMPARE(p.doc->QDt.editFormat("Weight"), "###0.00");

    // A number stored with blanks around it (written by hand or by an older program) opens by
    // its bare form, and the bare form opens it rather than starting a second document.
    m_db->connection().execute("UPDATE SupplyingHd SET DVDNo = ' SP26000001  '");
    p.doc->startNew();
    QCOMPARE(p.doc->openByNumber("SP26000001"), SupplyingDocument::Opened::Stored);
    QCOMPARE(p.doc->QDt.rowCount(), 2);
    // Opening does not tidy the number: the header keeps the stored form with its blanks.
    QCOMPARE(p.doc->QHd.asString("DVDNo"), " SP26000001  ");
}

void TestSupplyingDocument::printFollowsSetting_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("printOld");
    QTest::addColumn<bool>("enabled");
    rows.newRow("Y") << "Y" << true;
    rows.newRow("N") << "N" << false;
    rows.newRow("lower-case y is not Y") << "y" << false;
}

// Two things are checked apart: printing is visible for a stored document and hidden for a new
// one, while the setting decides whether it is enabled. The comparison is exact, so a lower-case
// "y" leaves it disabled.
void TestSupplyingDocument::printFollowsSetting()
{
    QFETCH(QString, printOld);
    QFETCH(bool, enabled);
    Program p;
    newDocument(p, QString());
    QVERIFY(!p.doc->actions().printVisible);
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    // Changed by someone else meanwhile: a new document reads the settings row again.
    m_db->exec("UPDATE Config SET PrintOldDocument = :P", {{"P", printOld}});
    // The update above went through the fixture's connection, and this same Program picks the new
    // value up without being built again.
    p.doc->startNew();
    QVERIFY(!p.doc->actions().printVisible);
    p.doc->openByNumber("SP26000001");
    QVERIFY(p.doc->actions().printVisible);
    QCOMPARE(p.doc->actions().printEnabled, enabled);
}

// Saving a new document needs CanAdd, saving a stored one needs CanModify, and deleting needs
// CanDelete. The first save happens while all rights are still on, as the test needs a stored
// document.
void TestSupplyingDocument::rightsDecideSaveAndDelete()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    // The rights are changed on the config of a running program, and the document opened next must
    // follow them.
    p.config.CanAdd = false;
    p.config.CanModify = true;
    p.config.CanDelete = false;
    p.doc->startNew();
    // No document has this number, so it opens as a new one and CanAdd decides.
    p.doc->openByNumber("NEW1");
    QVERIFY(!p.doc->actions().save);
    p.doc->startNew();
    p.doc->openByNumber("SP26000001");
    QVERIFY(p.doc->actions().save);
    QVERIFY(!p.doc->actions().del);
}

// Covers both ways to meet a closed period: dating a new document in it, and opening a stored
// document whose date lies in it.
void TestSupplyingDocument::lockedPeriodDisablesSaveAndDelete()
{
    const QString locked = "รอบบัญชีนี้ถูกผ่านรายการบัญชีไปแล้ว ไม่สามารถเพิ่มเติม หรือ แก้ไขได้";
    {
        // A new document dated in the locked January is refused before the question.
        Program p;
        // 20 January falls in the first seeded period, 1 to 31 January, whose lock is 'Y'.
        newDocument(p, QString(), QDate(2026, 1, 20));
        QVERIFY(load(p, 'B', "MB0001"));
        m_dialogs->shown.clear();
        QVERIFY(!save(p));
        QCOMPARE(m_dialogs->shown, QStringList {locked});
        m_dialogs->answers.clear(); // the save question was never asked
        QCOMPARE(m_db->count("SupplyingHd"), 0);
        QVERIFY(p.doc->actions().save); // moved to an open day, it is saved
        // 2 February lies in the second period, which is open, so the same document is accepted
        // without being entered again.
        p.doc->QHd.setValue("SupplyingDate", QDateTime(QDate(2026, 2, 2), QTime(0, 0)));
        QVERIFY(save(p));
        QCOMPARE(m_db->count("SupplyingHd"), 1);
    }
    // January is closed after a document of it was stored: opened, it is frozen.
    m_db->exec("UPDATE SupplyingHd SET SupplyingDate = '2026-01-20 00:00:00'");
    // A fresh Program, since the one that saved ended with its scope. The date was moved straight
    // in the database, past the check that refuses such a save.
    Program p;
    m_dialogs->shown.clear();
    p.doc->startNew();
    QCOMPARE(p.doc->openByNumber("SP26000001"), SupplyingDocument::Opened::Stored);
    QCOMPARE(m_dialogs->shown, QStringList {locked});
    QVERIFY(!p.doc->actions().save);
    QVERIFY(!p.doc->actions().del);
    // Freezing the document stops changes; printing it stays on offer.
    QVERIFY(p.doc->actions().printVisible);
}

// Cancelling marks the header with DelFlag 'Y' and keeps the row and its lines. The audit row
// carries code 3 and the Id of the document.
void TestSupplyingDocument::cancelledDocumentStaysCancelledWithLines()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    p.doc->startNew();
    p.doc->openByNumber("SP26000001");
    // Read before the cancel, for the comparison with the audit row.
    const qint64 id = p.doc->QHd.value("Id").toLongLong();
    m_dialogs->answers << true;
    QVERIFY(p.doc->cancelDocument());
    QCOMPARE(m_dialogs->shown.last(), "ลบบิลการจัดส่งเลขที่ SP26000001 ?");
    QCOMPARE(m_db->scalar("SELECT DelFlag FROM SupplyingHd").toString(), "Y");
    QCOMPARE(m_db->count("SupplyingDt"), 2);
    QCOMPARE(m_db->row("SELECT FunctionListId, DocumentId, Remark FROM UserLog "
                       "WHERE FunctionListId = 3"),
             QStringLiteral("3/%1/SP26000001").arg(id));

    // No on the question cancels nothing.
    newDocument(p, QString());
    // A different invoice from the first document: a cancelled document still holds its invoice,
    // so MB0001 would be refused here.
    QVERIFY(load(p, 'A', "PM0001"));
    QVERIFY(save(p));
    p.doc->startNew();
    // The second document has the next number, as the cancelled one keeps SP26000001.
    p.doc->openByNumber("SP26000002");
    m_dialogs->answers << false;
    QVERIFY(!p.doc->cancelDocument());
    QCOMPARE(m_db->scalar("SELECT DelFlag FROM SupplyingHd WHERE DVDNo = 'SP26000002'").toString(),
             "N");
}

// --- validation -----------------------------------------------------------------------------

void TestSupplyingDocument::checkComplete_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("field"); // "" : the document as filled
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("message"); // "" : accepted
    // One message serves all the line faults: weight, pack weight, bag text and lot.
    const QString lineMessage = "ไม่ได้เพิ่มเลขที่ใบจัด หรือ เลขที่บิล หรือ ป้อนจำนวนถุง หรือ "
                                "น้ำหนักผิดพลาด!";
    rows.newRow("complete") << "" << QVariant() << "";
    rows.newRow("no carrier") << "TransportationCompany" << QVariant() << "ไม่ได้ป้อนบริษัทขนส่ง";
    rows.newRow("no vehicle type") << "TypeOfCar" << QVariant() << "ไม่ได้ป้อนประเภทรถ";
    rows.newRow("blank plate") << "LicensePlate" << QVariant("   ") << "ไม่ได้ป้อนทะเบียนรถ";
    rows.newRow("line weight 0") << "Dt.Weight" << QVariant(0) << lineMessage;
    rows.newRow("line pack weight 0") << "Dt.WeightPerPack" << QVariant(0) << lineMessage;
    rows.newRow("line without bag text") << "Dt.Number" << QVariant("") << lineMessage;
    rows.newRow("line without lot") << "Dt.LotNo" << QVariant() << lineMessage;
    // The first failing rule is the one told.
    rows.newRow("bad line before no carrier")
        << "Dt.Weight+carrier" << QVariant(-1) << lineMessage;
}

void TestSupplyingDocument::checkComplete()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, message);
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    m_dialogs->shown.clear();
    if (field.startsWith("Dt.")) {
        // The fault is put in the second of two lines, so a check that stopped after the first
        // line would be caught.
        p.doc->QDt.setCurrentRow(1);
        // mid(3) drops "Dt." and section() keeps what stands before the plus sign, so
        // "Dt.Weight+carrier" gives "Weight".
        p.doc->QDt.setValue(field.mid(3).section('+', 0, 0), value);
        if (field.endsWith("+carrier"))
            p.doc->QHd.clearValue("TransportationCompany");
    } else if (!field.isEmpty()) {
        p.doc->QHd.setValue(field, value);
    }
    // Calls the check itself rather than save(), so no save question mixes with the messages.
    QCOMPARE(p.doc->CheckComplete(), message.isEmpty());
    QCOMPARE(m_dialogs->shown, message.isEmpty() ? QStringList() : QStringList {message});
}

// A blank line does not count as a line. It is dropped by the attempted save, and the document is
// then refused because it has no lines.
void TestSupplyingDocument::blankDocumentShowsLineMessageAndDropsBlankLine()
{
    Program p;
    newDocument(p, QString());
    p.doc->QDt.append(); // a blank line, as the grid's insert key makes one
    p.doc->QDt.post();
    QCOMPARE(p.doc->QDt.rowCount(), 1);
    // No answer is queued, because the refusal has to come before the save question; the list
    // below holds nothing but the refusal.
    QVERIFY(!p.doc->save());
    QCOMPARE(m_dialogs->shown,
             QStringList {"ไม่ได้เพิ่มเลขที่ใบจัด หรือ เลขที่บิล หรือ ป้อนจำนวนถุง หรือ "
                          "น้ำหนักผิดพลาด!"});
    QCOMPARE(p.doc->QDt.rowCount(), 0);
    QCOMPARE(m_db->count("SupplyingHd"), 0);
}

// Tells apart two ways to delete. Removing the row straight from the data set leaves a gap in the
// numbers until the save, while deleteCurrentLine() renumbers at once.
void TestSupplyingDocument::deletedLineRenumbersOnSave()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0003")); // three lines
    QCOMPARE(p.doc->QDt.rowCount(), 3);
    // Lines loaded after a deletion continue the old numbering until the save.
    p.doc->QDt.setCurrentRow(1);
    p.doc->QDt.remove();
    QVERIFY(load(p, 'B', "MB0001"));
    // The lines of MB0003 had numbers 1, 2 and 3. Without the middle one they are 1 and 3, so the
    // lines of MB0001 come in as 4 and 5, and the third row shows 4.
    QCOMPARE(p.doc->QDt.value(2, "RecNo").toInt(), 4);
    QVERIFY(save(p));
    QCOMPARE(column("SELECT RecNo FROM SupplyingDt ORDER BY RecNo"), QVariantList({1, 2, 3, 4}));
    // The save closes the gap but keeps the order: products 1 and 3 are left of MB0003, followed
    // by 1 and 2 of MB0001.
    QCOMPARE(column("SELECT Product FROM SupplyingDt ORDER BY RecNo"), QVariantList({1, 3, 1, 2}));

    // A line deleted from the stored document goes from the database; the rest close up.
    p.doc->startNew();
    p.doc->openByNumber("SP26000001");
    p.doc->QDt.setCurrentRow(0);
    QVERIFY(p.doc->deleteCurrentLine());
    // The line that had number 2 has moved up and is number 1 before anything is saved.
    QCOMPARE(p.doc->QDt.value(0, "RecNo").toInt(), 1);
    QCOMPARE(p.doc->QDt.currentRow(), 0);
    QVERIFY(save(p));
    QCOMPARE(column("SELECT RecNo FROM SupplyingDt ORDER BY RecNo"), QVariantList({1, 2, 3}));
    QCOMPARE(column("SELECT Product FROM SupplyingDt ORDER BY RecNo"), QVariantList({3, 1, 2}));
}

// Choosing a vehicle type replaces figures that were entered by hand, and works out the efficiency
// as well.
void TestSupplyingDocument::vehicleTypeOverwritesLoadFigures()
{
    Program p;
    newDocument(p, QString());
    p.doc->QHd.setValue("EmployeesCar", 9);
    p.doc->QHd.setValue("ActualLoad", 10);
    p.doc->QHd.setValue("NewLading", 8);
    // Setting the fields is followed by an explicit call to compute: 8 / 10 gives 80.
    p.doc->PerformanceComputing();
    QCOMPARE(p.doc->QHd.asFloat("Efficiency"), 80.0);
    p.doc->chooseTypeOfCar(2);
    QCOMPARE(p.doc->QHd.asInteger("TypeOfCar"), 2);
    QCOMPARE(p.doc->QHd.asInteger("EmployeesCar"), 3);
    QCOMPARE(p.doc->QHd.asFloat("ActualLoad"), 5000.0);
    QCOMPARE(p.doc->QHd.asFloat("NewLading"), 6000.0);
    // 6000 / 5000 gives 120, this time without a call to PerformanceComputing() from the test.
    QCOMPARE(p.doc->QHd.asFloat("Efficiency"), 120.0);
    // A load of 0 leaves the efficiency shown as it was.
    p.doc->QHd.setValue("ActualLoad", 0);
    p.doc->PerformanceComputing();
    QCOMPARE(p.doc->QHd.asFloat("Efficiency"), 120.0);
}

// Saving a stored document again updates its header, adds the new line after the old ones and
// writes audit code 2 with the document's Id. A new document is logged with code 1 and Id 0
// instead.
void TestSupplyingDocument::storedDocumentSavedAgainWritesAuditCode2()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    p.doc->startNew();
    p.doc->openByNumber("SP26000001");
    const qint64 id = p.doc->QHd.value("Id").toLongLong();
    p.doc->QHd.setValue("ChaufFeur", "สมชาย");
    QVERIFY(load(p, 'A', "PM0001"));
    QVERIFY(save(p));
    QCOMPARE(m_db->count("SupplyingHd"), 1);
    QCOMPARE(m_db->scalar("SELECT ChaufFeur FROM SupplyingHd").toString(), "สมชาย");
    QCOMPARE(column("SELECT RecNo FROM SupplyingDt ORDER BY RecNo"), QVariantList({1, 2, 3}));
    // row() takes the first row it gets, so the descending order picks the latest audit entry.
    QCOMPARE(m_db->row("SELECT FunctionListId, DocumentId, Remark FROM UserLog ORDER BY Id DESC"),
             QStringLiteral("2/%1/SP26000001").arg(id));
}

// The bag text is worked out again from the weights of the current line, and is left alone when
// the pack weight gives no usable result.
void TestSupplyingDocument::bagTextFollowsEditedWeights()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    p.doc->QDt.setCurrentRow(1); // 50 kg in packs of 25
    QCOMPARE(p.doc->QDt.asString("Number"), "25 x 2");
    // 50 kg in packs of 20 make two whole packs and leave 10.
    p.doc->QDt.setValue("WeightPerPack", 20);
    p.doc->CalculateTheNumberOfBags();
    QCOMPARE(p.doc->QDt.asString("Number"), "20 x 2 , 1 x 10");
    // 0.3 rounds to 0, so there is no new text and the line keeps the one from the pack of 20.
    p.doc->QDt.setValue("WeightPerPack", 0.3);
    p.doc->CalculateTheNumberOfBags();
    QCOMPARE(p.doc->QDt.asString("Number"), "20 x 2 , 1 x 10");
}

// --- loading lines --------------------------------------------------------------------------

void TestSupplyingDocument::loadRefusals_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("firstType"); // a load done before ("" none), saved when "S"
    QTest::addColumn<QString>("firstNo");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("no");
    QTest::addColumn<QString>("message");
    // The blanks do not hide the repeated load, and the message gives the number back as it was
    // typed, blanks included.
    rows.newRow("same picking list twice") << "B"
                                             << "MB0001"
                                             << "B"
                                             << " MB0001 "
                                             << "โหลด ใบจัดเลขที่  MB0001  มาแล้ว";
    rows.newRow("bill on a stored document") << "S"
                                               << "PM0001"
                                               << "A"
                                               << "PM0001"
                                               << "บิลเลขที่ PM0001 ได้บันทึกการจัดส่งไปแล้ว\r"
                                                  "เลขที่ DVD SP26000001";
    // Cancelling does not release the bill. The message adds that the document holding it was
    // cancelled.
    rows.newRow("bill on a cancelled document") << "X"
                                                  << "PM0001"
                                                  << "A"
                                                  << "PM0001"
                                                  << "บิลเลขที่ PM0001 ได้บันทึกการจัดส่งไปแล้ว\r"
                                                     "เลขที่ DVD SP26000001 (ยกเลิกแล้ว)";
    // A number is looked up under the chosen kind alone: PM0001 is stored as a bill, 'A', so as a
    // picking list it does not exist. The remaining rows get this same answer.
    rows.newRow("bill number in the picking-list field") << ""
                                                           << ""
                                                           << "B"
                                                           << "PM0001"
                                                           << "ไม่มีข้อมูล ใบจัด สำหรับ Load !!";
    rows.newRow("picking list in the bill field") << ""
                                                    << ""
                                                    << "A"
                                                    << "MB0001"
                                                    << "ไม่มีข้อมูล ใบจัด สำหรับ Load !!";
    rows.newRow("cancelled invoice") << ""
                                       << ""
                                       << "B"
                                       << "MB0009"
                                       << "ไม่มีข้อมูล ใบจัด สำหรับ Load !!";
    rows.newRow("unknown number") << ""
                                    << ""
                                    << "B"
                                    << "MB7777"
                                    << "ไม่มีข้อมูล ใบจัด สำหรับ Load !!";
}

// Whatever the reason for a refusal, the document must keep the lines it had.
void TestSupplyingDocument::loadRefusals()
{
    QFETCH(QString, firstType);
    QFETCH(QString, firstNo);
    QFETCH(QString, type);
    QFETCH(QString, no);
    QFETCH(QString, message);
    Program p;
    newDocument(p, QString());
    if (firstType == "B") {
        QVERIFY(load(p, 'B', firstNo));
    } else if (firstType == "S" || firstType == "X") {
        QVERIFY(load(p, 'A', firstNo));
        QVERIFY(save(p));
        if (firstType == "X") {
            p.doc->startNew();
            p.doc->openByNumber("SP26000001");
            m_dialogs->answers << true;
            QVERIFY(p.doc->cancelDocument());
        }
        // The refusal has to come from another document, so the load is tried on a new one.
        newDocument(p, QString());
    }
    const int lines = p.doc->QDt.rowCount();
    m_dialogs->shown.clear();
    QVERIFY(!load(p, type.at(0), no));
    // Two texts are expected, in this order: the question whether to load, answered Yes, and then
    // the refusal.
    QCOMPARE(m_dialogs->shown.size(), 2);
    QCOMPARE(m_dialogs->shown.at(0),
             QStringLiteral("ต้องการ Load ข้อมูล จาก ") + (type == "A" ? "บิล" : "ใบจัด") + " ?");
    QCOMPARE(m_dialogs->shown.at(1), message);
    QCOMPARE(p.doc->QDt.rowCount(), lines);
}

// Checks each copied column, then loads two more invoices behind the first one.
void TestSupplyingDocument::loadCopiesInvoiceLines()
{
    Program p;
    newDocument(p, QString());
    p.doc->QDt.append(); // a blank line nobody typed into gives way to the loaded ones
    QVERIFY(load(p, 'B', " MB0002 ")); // one line has a product without a type: not loaded
    // A reference to the live data set, so the later checks see the lines added by the following
    // loads.
    const auto &dt = p.doc->QDt;
    QCOMPARE(dt.rowCount(), 1);
    // Numbering follows the lines that were taken, so the second line of MB0002 becomes number 1.
    QCOMPARE(dt.value(0, "RecNo").toInt(), 1);
    QCOMPARE(dt.value(0, "IvHd").toInt(), 4);
    QCOMPARE(dt.value(0, "IvNo").toString(), "MB0002");
    QCOMPARE(dt.value(0, "Customer").toInt(), 2);
    QCOMPARE(dt.value(0, "CusName").toString(), "บี"); // the short name while just loaded
    QCOMPARE(dt.value(0, "Product").toInt(), 1);
    QCOMPARE(dt.value(0, "ProductCode").toString(), "P-MB");
    QCOMPARE(dt.value(0, "LotNo").toInt(), 1);
    QCOMPARE(dt.value(0, "LotCode").toString(), "L001");
    // Product 1 packs by 25, so 75 kg make three whole packs and the text has no rest.
    QCOMPARE(dt.value(0, "Number").toString(), "25 x 3");
    QCOMPARE(dt.value(0, "Weight").toDouble(), 75.0);
    QCOMPARE(dt.value(0, "WeightPerPack").toDouble(), 25.0);

    // A product of another type packs by 1; the remark comes along.
    QVERIFY(load(p, 'A', "PM0001"));
    QCOMPARE(dt.rowCount(), 2);
    QCOMPARE(dt.currentRow(), 0); // back on the first line
    QCOMPARE(dt.value(1, "RecNo").toInt(), 2);
    // Product 3 packs by 1, so its 60.5 kg are written as 60 whole packs and a rest of 0.50.
    QCOMPARE(dt.value(1, "WeightPerPack").toDouble(), 1.0);
    QCOMPARE(dt.value(1, "Number").toString(), "1 x 60 , 1 x 0.50");
    QVERIFY(load(p, 'B', "MB0001"));
    // The rows of MB0001 follow at index 2 and 3. The remark of its first invoice line arrives in
    // Notes.
    QCOMPARE(dt.value(2, "Notes").toString(), "ส่งเช้า");
    QCOMPARE(dt.value(3, "ProductName").toString(), "คอมพาวด์");
}

void TestSupplyingDocument::loadAnsweredNoChangesNothing()
{
    Program p;
    newDocument(p, QString());
    // Written out here because the load() helper always queues a Yes.
    p.doc->setLoadKind('B');
    m_dialogs->answers << false;
    QVERIFY(!p.doc->LoadInvoiceLines("MB0001"));
    QCOMPARE(m_dialogs->shown, QStringList {"ต้องการ Load ข้อมูล จาก ใบจัด ?"});
    QCOMPARE(p.doc->QDt.rowCount(), 0);
}

// --- failures and concurrency ---------------------------------------------------------------

void TestSupplyingDocument::failingLineInsertLeavesNothingStoredThenRetryWorks()
{
    Program p;
    newDocument(p, QString());
    p.doc->QHd.setValue("ChaufFeur", "สมชาย");
    QVERIFY(load(p, 'B', "MB0001"));
    // The condition lets the first line pass and stops the second, so the save has already written
    // a line of its own when it fails.
    m_db->failOn("FailSecondLine", "SupplyingDt", "INSERT", "NEW.RecNo = 2", "injected line failure");
    m_dialogs->answers << true;
    try {
        // The error has to reach the caller. If save() returned instead, the QFAIL below would
        // report it.
        p.doc->save();
        QFAIL("the failing line insert did not escape the save");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains("injected line failure"), qPrintable(e.message()));
    }
    // An open transaction left behind here would hold its locks and spoil the retry.
    QVERIFY(!p.dm.DMdata.inTransaction());
    QCOMPARE(m_db->count("SupplyingHd"), 0);
    QCOMPARE(m_db->count("SupplyingDt"), 0);
    QCOMPARE(m_db->count("UserLog"), 0);
    // The series is back at 0, so the retry below gets SP26000001 and no number is lost.
    QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), 0);
    // Everything entered is still there, in edit state, ready to be saved again.
    QCOMPARE(p.doc->QHd.asString("ChaufFeur"), "สมชาย");
    QCOMPARE(p.doc->QHd.asString("LicensePlate"), "80-1234");
    QCOMPARE(p.doc->QDt.rowCount(), 2);
    QVERIFY(p.doc->QHd.hasUpdates());
    QVERIFY(p.doc->IsNewDocument);

    m_db->dropFailure("FailSecondLine", "SupplyingDt");
    QVERIFY(save(p));
    QCOMPARE(column("SELECT DVDNo FROM SupplyingHd"), QVariantList {"SP26000001"});
    QCOMPARE(m_db->count("SupplyingDt"), 2);
    QCOMPARE(m_db->count("UserLog"), 1);
    QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), 1);
}

// Cancelling is undone as a whole when the header update fails: the stored flag, the audit row and
// the flag in memory all go back.
void TestSupplyingDocument::failingCancelKeepsDocumentLive()
{
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'B', "MB0001"));
    QVERIFY(save(p));
    p.doc->startNew();
    p.doc->openByNumber("SP26000001");
    // Installed after the document has been saved and opened, since with an empty condition it
    // blocks each update of the header table.
    m_db->failOn("FailUpdate", "SupplyingHd", "UPDATE", "", "injected header failure");
    m_dialogs->answers << true;
    QVERIFY_THROWS_EXCEPTION(platform::Error, p.doc->cancelDocument());
    QCOMPARE(m_db->scalar("SELECT DelFlag FROM SupplyingHd").toString(), "N");
    QCOMPARE(m_db->scalar("SELECT COUNT(*) FROM UserLog WHERE FunctionListId = 3").toInt(), 0);
    // The mark of the failed attempt is gone, so a later Save cannot cancel the document.
    QCOMPARE(p.doc->QHd.asString("DelFlag"), "N");
    m_db->dropFailure("FailUpdate", "SupplyingHd");
    m_dialogs->answers << true;
    QVERIFY(p.doc->cancelDocument());
    QCOMPARE(m_db->scalar("SELECT DelFlag FROM SupplyingHd").toString(), "Y");
}

// Both programs pass the check on opening, since neither number is stored at that time. The check
// made by the save has to catch the second one.
void TestSupplyingDocument::twoProgramsSameManualNumber()
{
    m_db->setAutoRun(false);
    Program a;
    Program b;
    newDocument(a, "DVD-1");
    newDocument(b, "DVD-1 "); // neither sees the other's document yet
    QVERIFY(load(a, 'B', "MB0001"));
    // A different invoice from A's, so the number is the sole conflict between the two.
    QVERIFY(load(b, 'A', "PM0001"));
    QVERIFY(save(a));
    m_dialogs->shown.clear();
    QVERIFY(!save(b));
    // The trailing blank does not make "DVD-1 " another number, but the message shows it as typed,
    // hence the two spaces after it.
    QCOMPARE(m_dialogs->shown.last(), "เลขที่ DVD DVD-1  ถูกบันทึกไปแล้ว\rไม่สามารถบันทึกเลขที่ซ้ำได้");
    QVERIFY(!b.dm.DMdata.inTransaction());
    QCOMPARE(m_db->count("SupplyingHd"), 1);
    // A's document holds only A's lines; nothing of B was stored.
    QCOMPARE(column("SELECT IvHd FROM SupplyingDt"), QVariantList({1, 1}));
    QCOMPARE(m_db->count("UserLog"), 1);
    // The refused program keeps its line, its number and its pending changes, so its user can go
    // on from there.
    QCOMPARE(b.doc->QDt.rowCount(), 1);
    QCOMPARE(b.doc->QHd.asString("DVDNo"), "DVD-1 ");
    QVERIFY(b.doc->QHd.hasUpdates());

    // B gives its document another number and keeps its lines; a stored or empty one is refused.
    QVERIFY(b.doc->numberRefused());
    m_dialogs->shown.clear();
    QVERIFY(!b.doc->renumber("DVD-1"));
    QVERIFY(!b.doc->renumber(" "));
    QCOMPARE(m_dialogs->shown,
             QStringList({"เลขที่ DVD DVD-1 ถูกบันทึกไปแล้ว\rไม่สามารถบันทึกเลขที่ซ้ำได้",
                          "ท่านไม่ได้ป้อนเลขที่\rขณะนี้อยู่ในระบบที่ต้องกำหนดเลขเอง"}));
    QVERIFY(b.doc->renumber("DVD-2"));
    QVERIFY(!b.doc->numberRefused());
    QVERIFY(save(b));
    QCOMPARE(column("SELECT DVDNo FROM SupplyingHd ORDER BY Id"), QVariantList({"DVD-1", "DVD-2"}));
    // B's bill line, from invoice 2, is stored under DVD-2 after the two lines of A, though it was
    // loaded before the number changed.
    QCOMPARE(column("SELECT IvHd FROM SupplyingDt ORDER BY Id"), QVariantList({1, 1, 2}));
}

// Both loads of MB0001 succeed because no saved document holds it yet. The save of the second
// program has to look again and refuse the invoice.
void TestSupplyingDocument::twoProgramsSameInvoice()
{
    Program a;
    Program b;
    newDocument(a, QString());
    newDocument(b, QString());
    QVERIFY(load(a, 'B', "MB0001"));
    QVERIFY(load(b, 'B', "MB0001"));
    QVERIFY(load(b, 'A', "PM0001"));
    QVERIFY(save(a));
    m_dialogs->shown.clear();
    QVERIFY(!save(b));
    QCOMPARE(m_dialogs->shown.last(), "ใบจัดเลขที่ MB0001 ได้บันทึกการจัดส่งไปแล้ว\rเลขที่ DVD SP26000001");
    QCOMPARE(m_db->count("SupplyingHd"), 1);
    QCOMPARE(m_db->count("SupplyingDt"), 2);
    // The refused save took no number: the series still stands at the 1 used by A.
    QCOMPARE(m_db->scalar("SELECT LastNo FROM DocumentNo WHERE DocYear = 2026").toInt(), 1);
    QCOMPARE(b.doc->QDt.rowCount(), 3);

    // B drops the picking list and saves the bill alone under the next number.
    b.doc->QDt.setCurrentRow(0);
    // The first deletion leaves the current row at 0, where the second line of MB0001 has moved
    // up, so calling it twice removes both and leaves the bill.
    QVERIFY(b.doc->deleteCurrentLine());
    QVERIFY(b.doc->deleteCurrentLine());
    QVERIFY(save(b));
    QCOMPARE(column("SELECT DVDNo FROM SupplyingHd ORDER BY Id"),
             QVariantList({"SP26000001", "SP26000002"}));
}

// The typed number does not advance LastNo, which is still 0. The automatic series would therefore
// offer SP26000001 next; it finds the number taken and goes on to SP26000002.
void TestSupplyingDocument::automaticSeriesSkipsTypedNumber()
{
    // A number typed by hand while the series was manual is not handed out again.
    m_db->setAutoRun(false);
    {
        Program p;
        newDocument(p, "SP26000001");
        QVERIFY(load(p, 'B', "MB0001"));
        QVERIFY(save(p));
    }
    m_db->setAutoRun(true);
    Program p;
    newDocument(p, QString());
    QVERIFY(load(p, 'A', "PM0001"));
    QVERIFY(save(p));
    QCOMPARE(column("SELECT DVDNo FROM SupplyingHd ORDER BY Id"),
             QVariantList({"SP26000001", "SP26000002"}));
}

// Runs the tests on a QCoreApplication, without a GUI. The moc file is included below because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestSupplyingDocument)
#include "tst_supplying_document.moc"
