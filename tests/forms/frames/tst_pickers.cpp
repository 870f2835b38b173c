/*
 * Checks the salesman and province pickers, each a code lookup with a name label and a search
 * button, in a window with one edit after them. A code arrives by typing, by setCode or from the
 * search dialog, and the name label follows it; in display-only use the matching id is also
 * written to a record. Dialogs run scripted: a test registers a handler with onNextDialog before
 * the key or click that opens the dialog, and the handler fills it in and closes it. The search
 * dialogs are kept in globals, so they have to be deleted between tests.
 */
#include "fixtures/GuiHelpers.h"
#include "forms/reportbase/DemoRun.h"

#include "forms/frames/Fa_GetProvince.h"
#include "forms/frames/Fa_GetSalesman.h"
#include "forms/search/F_SearchMisc.h"
#include "forms/search/F_SearchSalesman.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"

#include <QVBoxLayout>
#include <QtTest>

using fixtures::DemoRun;
using platform::ui::ModalRunner;

using fixtures::onNextDialog;
using fixtures::typeText;

namespace {

// A host window with both pickers and an edit after them.
struct Host
{
    // The pickers and Next become children of this widget through its layout and are deleted with
    // it.
    QWidget widget;
    TFaGetSalesman *FaGetSalesman1;
    TFaGetProvince *FaGetProvince1;
    QLineEdit *Next = new QLineEdit;
    // Receives the ids in display-only use; it stays unopened in tests that do not call
    // displayOnly().
    platform::db::DataSet QNull;

    explicit Host(TDM &dm)
        : FaGetSalesman1(new TFaGetSalesman(dm))
        , FaGetProvince1(new TFaGetProvince(dm))
    {
        auto *layout = new QVBoxLayout(&widget);
        layout->addWidget(FaGetSalesman1);
        layout->addWidget(FaGetProvince1);
        layout->addWidget(Next);
        widget.show();
        widget.activateWindow();
    }
    // The customer searches' way: both lookups display-only on a one-row holder.
    void displayOnly()
    {
        // Both ids start at 0, which matches no name, so the labels are empty until something is
        // picked.
        QNull.openWith({"SalesId", "ProvinceId"}, {{0, 0}});
        // The row is put into edit state so that the lookups can write the picked ids into it.
        QNull.edit();
        FaGetSalesman1->setDisplayOnly(&QNull, "SalesId", true);
        FaGetProvince1->setDisplayOnly(&QNull, "ProvinceId", true);
    }
};

} // namespace

class TestPickers : public QObject
{
    Q_OBJECT

private slots:
    void init() { ModalRunner::setScripted(true); }
    void cleanup()
    {
        // The kept salesman search holds the business connection of the test's run.
        delete F_SearchSalesman;
        ModalRunner::setScripted(false);
        // f5PicksASalesmanAndKeepsTheSearch expects ran() to hold a single name, so dialogs of
        // earlier tests must not remain in the list.
        ModalRunner::reset();
    }

    void leavingTheSalesmanLookup_data();
    void leavingTheSalesmanLookup();
    void searchButtonWorksWhileTheLookupHasTheFocus();
    void f5PicksASalesmanAndKeepsTheSearch();
    void displayOnlyPickersFillCodeNameAndId_data() { fixtures::addBackendRows(); }
    void displayOnlyPickersFillCodeNameAndId();
    void emptyProvinceListClearsTheCode();
    void captions();
};

// Two checks can stop a suspended salesman. With the frame's filter (Status='Y') the lookup does
// not find S004, reports an unknown code and leaves it in the field. Without the filter the lookup
// finds him, and the frame's own check refuses him and empties the code. The focus returns in both
// cases. Lower-case "s003" ends up as "S003", and an empty code can be left without a message.
void TestPickers::leavingTheSalesmanLookup_data()
{
    fixtures::BackendRows rows;
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("withFilter");
    QTest::addColumn<QString>("code"); // in the lookup afterwards
    QTest::addColumn<QString>("name"); // in the name label afterwards
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("focusBack");
    rows.newRow("active salesman") << "S002" << true << "S002"
                                   << "ธนากร" << QStringList {} << false;
    rows.newRow("suspended, frame filter: the lookup refuses it, the frame says nothing")
        << "S004" << true << "S004"
        << "" << QStringList {platform::ui::TKIdLookup::unknownCodeMessage("S004")} << true;
    rows.newRow("suspended, no filter: refused and emptied")
        << "S004" << false << ""
        << "" << QStringList {TFaGetSalesman::SuspendedMessage()} << true;
    rows.newRow("active, no filter") << "s003" << false << "S003"
                                     << "วิไลวรรณ" << QStringList {} << false;
    rows.newRow("empty code") << "" << true << ""
                              << "" << QStringList {} << false;
}

void TestPickers::leavingTheSalesmanLookup()
{
    FIXTURE_BACKEND();
    QFETCH(QString, typed);
    QFETCH(bool, withFilter);
    QFETCH(QString, code);
    QFETCH(QString, name);
    QFETCH(QStringList, shown);
    QFETCH(bool, focusBack);
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    TFaGetSalesman &frame = *host.FaGetSalesman1;
    if (!withFilter)
        frame.Salesman->setFilter(QString());
    frame.Salesman->setFocus();
    typeText(frame.Salesman, typed);
    host.Next->setFocus();
    QCOMPARE(frame.Salesman->text(), code);
    QCOMPARE(frame.SalesmanName->text(), name);
    QCOMPARE(run.dialogs.texts(), shown);
    QCOMPARE(QApplication::focusWidget(),
             focusBack ? static_cast<QWidget *>(frame.Salesman) : host.Next);
    // The button is enabled only while the focus is in its frame, so its state has to match
    // focusBack.
    QCOMPARE(frame.BtSearchSalesman->isEnabled(), focusBack);
}

void TestPickers::searchButtonWorksWhileTheLookupHasTheFocus()
{
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    // The list type is spelled out because the two pointers have different types and none could be
    // deduced. The lookup and the button are found by class, as their member names differ between
    // the frames.
    for (CodePickerFrame *frame :
         std::initializer_list<CodePickerFrame *> {host.FaGetSalesman1, host.FaGetProvince1}) {
        auto *lookup = frame->findChild<platform::ui::TKIdLookup *>();
        auto *button = frame->findChild<platform::ui::SpeedButton *>();
        QVERIFY(button->isEnabled()); // as created
        lookup->setFocus();
        QVERIFY(button->isEnabled());
        host.Next->setFocus();
        QVERIFY(!button->isEnabled());
        lookup->setFocus();
        QVERIFY(button->isEnabled());
        // If a click moved the focus to the button, the lookup would lose it, and leaving the
        // lookup is what disables the button.
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        host.Next->setFocus();
    }
}

void TestPickers::f5PicksASalesmanAndKeepsTheSearch()
{
    DemoRun run;
    Host host(*run.dm);
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    TFaGetSalesman &frame = *host.FaGetSalesman1;
    frame.Salesman->setFocus();
    // Registered before F5 because the key press opens the dialog and returns only when it is
    // closed. The handler's cast is unchecked, so the next dialog to open must be the salesman
    // search.
    onNextDialog([](QDialog &d) {
        auto &search = static_cast<TF_SearchSalesman &>(d);
        search.SCode->setText("S005");
        search.BSearchClick();
        search.accept();
    });
    QTest::keyClick(frame.Salesman, Qt::Key_F5);
    QCOMPARE(ModalRunner::ran(), QStringList {"F_SearchSalesman"});
    QCOMPARE(frame.Salesman->text(), QStringLiteral("S005"));
    QCOMPARE(frame.SalesmanName->text(), QStringLiteral("ปิยะพงษ์"));
    // The focus may come back only after further events are handled, so it is polled instead of
    // checked once.
    QTRY_COMPARE(QApplication::focusWidget(), frame.Salesman);
    TF_SearchSalesman *kept = F_SearchSalesman;
    QVERIFY(kept);
    // Cancelled the second time: the code stays; the same dialog served.
    onNextDialog([](QDialog &d) { d.reject(); });
    frame.BtSearchSalesman->click();
    QCOMPARE(F_SearchSalesman, kept);
    QCOMPARE(frame.Salesman->text(), QStringLiteral("S005"));
}

void TestPickers::displayOnlyPickersFillCodeNameAndId()
{
    FIXTURE_BACKEND();
    DemoRun run;
    F_SearchMisc = new TF_SearchMisc(*run.dm); // another opener's kept instance
    TF_SearchMisc *kept = F_SearchMisc;
    Host host(*run.dm);
    host.displayOnly();
    QVERIFY(QTest::qWaitForWindowActive(&host.widget));
    QVERIFY(host.FaGetSalesman1->SalesmanName->text().isEmpty());
    QVERIFY(host.FaGetProvince1->ProvinceName->text().isEmpty());
    // The focus is parked on Next so that the later checks can tell whether a search moved it.
    host.Next->setFocus();

    QString caption;
    onNextDialog([&](QDialog &d) {
        auto &search = static_cast<TF_SearchMisc &>(d);
        caption = search.windowTitle();
        search.EnterString->setText("50");
        search.MiscSearchRun();
        search.accept();
    });
    host.FaGetProvince1->BtSearchShipProvince->click();
    QCOMPARE(caption, TFaGetProvince::SearchCaption());
    QCOMPARE(host.FaGetProvince1->Province->text(), QStringLiteral("50"));
    QCOMPARE(host.FaGetProvince1->ProvinceName->text(), QStringLiteral("เชียงใหม่"));
    // The id is read from Misc, not written as a number, because code "50" and the row's Id are
    // separate values. GroupCode limits the query to provinces, as the lookup's filter does.
    QCOMPARE(
        host.QNull.asInteger("ProvinceId"),
        run.businessValue("SELECT Id FROM Misc WHERE GroupCode = 'CITY' AND Code = '50'").toInt());
    QTRY_COMPARE(QApplication::focusWidget(), host.Next); // the disabled lookup does not take it
    QCOMPARE(F_SearchMisc, kept); // the province search was its own

    // Searches by name, so the code that appears in the lookup must have come from the row that
    // was found, not from the text typed.
    auto pickSalesman = [&](const QString &name) {
        onNextDialog([name](QDialog &d) {
            auto &search = static_cast<TF_SearchSalesman &>(d);
            search.SName->setText(name);
            search.BSearchClick();
            search.accept();
        });
        host.FaGetSalesman1->BtSearchSalesman->click();
    };
    pickSalesman("วิไลวรรณ");
    QCOMPARE(host.FaGetSalesman1->Salesman->text(), QStringLiteral("S003"));
    QCOMPARE(host.FaGetSalesman1->SalesmanName->text(), QStringLiteral("วิไลวรรณ"));
    QCOMPARE(host.QNull.asInteger("SalesId"), 3);
    QTRY_COMPARE(QApplication::focusWidget(), host.Next);
    // A suspended salesman can be picked in the search: his code stays for the host to search
    // by, while the lookup's filter keeps him out of the id and the name.
    pickSalesman("อนุชา");
    QCOMPARE(host.FaGetSalesman1->Salesman->text(), QStringLiteral("S004"));
    QVERIFY(host.QNull.isNull("SalesId"));
    QVERIFY(host.FaGetSalesman1->SalesmanName->text().isEmpty());
    QVERIFY(run.dialogs.texts().isEmpty());
    // In typed use a button goes dead when the focus leaves its frame. Here the focus is on Next
    // and both must still work, since the disabled lookups cannot take the focus to enable them.
    QVERIFY(host.FaGetSalesman1->BtSearchSalesman->isEnabled());
    QVERIFY(host.FaGetProvince1->BtSearchShipProvince->isEnabled());
    // cleanup() deletes only the salesman search, so this instance is removed by the test that
    // made it.
    delete F_SearchMisc;
}

// Accepting a search that found nothing clears the code, the name and the id, whereas cancelling a
// search leaves the code as it was.
void TestPickers::emptyProvinceListClearsTheCode()
{
    DemoRun run;
    Host host(*run.dm);
    host.displayOnly();
    // Gives the picker a code to lose; otherwise the empty fields at the end would prove nothing.
    host.FaGetProvince1->Province->setCode("10");
    QVERIFY(!host.QNull.isNull("ProvinceId"));
    onNextDialog([](QDialog &d) {
        auto &search = static_cast<TF_SearchMisc &>(d);
        typeText(search.EnterString, "ไม่มีจังหวัดนี้");
        search.MiscSearchRun();
        // A failure here returns from the handler only, before accept(), and the test goes on
        // after the click.
        QVERIFY(search.QSearch.isEmpty());
        search.accept();
    });
    host.FaGetProvince1->BtSearchShipProvince->click();
    QVERIFY(host.FaGetProvince1->Province->text().isEmpty());
    QVERIFY(host.FaGetProvince1->ProvinceName->text().isEmpty());
    QVERIFY(host.QNull.isNull("ProvinceId"));
}

// Pins the settings the other tests rely on, such as the salesman filter that makes S004 unknown.
// The name labels start as "-" here, while displayOnly() leaves them empty. Only the province may
// be null.
void TestPickers::captions()
{
    DemoRun run;
    Host host(*run.dm);
    TFaGetSalesman &s = *host.FaGetSalesman1;
    TFaGetProvince &p = *host.FaGetProvince1;
    QCOMPARE(s.Label21->text(), QStringLiteral("รหัสพนักงานขาย"));
    QCOMPARE(s.Label11->text(), QStringLiteral("*"));
    QCOMPARE(s.Label11->palette().color(QPalette::WindowText), QColor(Qt::red));
    QCOMPARE(s.BtSearchSalesman->toolTip(), QStringLiteral("ค้นหารหัสพนักงานขาย"));
    QCOMPARE(s.SalesmanName->text(), QStringLiteral("-"));
    QCOMPARE(s.Salesman->width(), 120);
    QCOMPARE(s.Salesman->filter(), QStringLiteral("Status='Y'"));
    QVERIFY(!s.Salesman->allowNull());
    QCOMPARE(p.Label2->text(), QStringLiteral("จังหวัด"));
    QCOMPARE(p.BtSearchShipProvince->toolTip(), QStringLiteral("ค้นหารหัสจังหวัด"));
    QCOMPARE(p.ProvinceName->text(), QStringLiteral("-"));
    QCOMPARE(p.Province->width(), 100);
    QCOMPARE(p.Province->filter(), QStringLiteral("GroupCode='CITY'"));
    QVERIFY(p.Province->allowNull());
    // Both take upper-case input.
    p.Province->setText("ab");
    QCOMPARE(p.Province->text(), QStringLiteral("AB"));
}

QTEST_MAIN(TestPickers)
#include "tst_pickers.moc"
