/*
 * Drives the product-range frame on demo data and checks its captions, its condition texts and the
 * search dialog behind its button. A test puts ProductKind in place before it calls
 * SetStartMulProdFrame, since that call turns the kind into captions, and then works the check box
 * and the edits as a user would. Dialogs that open on the way are answered by scripts queued in
 * ModalRunner, a process-wide state that init and cleanup switch on and off around the tests.
 */
#include "fixtures/QtWarnings.h"
#include "forms/reportbase/DemoRun.h"

#include "forms/frames/Fa_MulProductReport.h"
#include "forms/search/Fr_SearchProductService.h"
#include "platform/ui/Controls.h"
#include "platform/ui/DbEdit.h"
#include "platform/ui/ModalRunner.h"
#include "reportrules/ProductRangeRules.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>
#include <QtTest>

using fixtures::DemoRun;
using platform::ui::ModalRunner;

// QtTest finds the private slots through the meta-object and pairs a test with its data function
// by name, so kinds needs kinds_data; a slot renamed alone loses its rows.
class TestProductRange : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        fixtures::failOnQtWarnings();
        ModalRunner::setScripted(true);
    }
    // Runs after a failed check too, which leaves the test early, so scripted mode is undone here
    // and not at the end of a test.
    void cleanup()
    {
        ModalRunner::setScripted(false);
        ModalRunner::reset();
    }

    // The kinds: captions after start, conditions of the all state and of an open range, and
    // the kind the product search receives.
    void kinds_data()
    {
        fixtures::BackendRows rows;
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QStringList>("thaiCaptions"); // group box, all-box
        QTest::addColumn<QString>("englishGroup");
        QTest::addColumn<QString>("thaiAll");
        QTest::addColumn<QString>("englishAll");
        QTest::addColumn<QString>("englishOpenRange"); // begin A, no end
        QTest::addColumn<QString>("searchKind");
        rows.newRow("empty works as products")
            << "" << QStringList {"ช่วงรหัสสินค้า", "เลือกทุกรหัสสินค้า"} << "Scope Product Code"
            << "รหัสสินค้า : ทุกรหัสสินค้า" << "Product Code : All Product"
            << "Product Code : A To Last Data" << " ";
        // The kind counts without its spaces and case: " f " must give the finished-goods
        // captions, yet the search gets P and not F.
        rows.newRow("lower-case f with spaces works as finished goods")
            << " f " << QStringList {"ช่วงรหัสสินค้าสำเร็จรูป", "เลือกทุกรหัสสินค้าสำเร็จรูป"}
            << "Scope Finish Good Code" << "รหัสสินค้าสำเร็จรูป : ทุกรหัสสินค้าสำเร็จรูป"
            << "Finish Good Code : All Finish Good" << "Finish Good Code : A To Last Data" << "P";
        rows.newRow("raw materials in plain English")
            << "R" << QStringList {"ช่วงรหัสวัตถุดิบ", "เลือกทุกรหัสวัตถุดิบ"}
            << "Scope Raw Material Code" << "รหัสวัตถุดิบ : ทุกรหัสวัตถุดิบ"
            << "Raw Material Code : All Raw Material" << "Raw Material Code : A To Last Data"
            << "R";
        rows.newRow("services") << "s" << QStringList {"ช่วงรหัสบริการ", "เลือกทุกรหัสบริการ"}
                                << "Scope Service Code" << "รหัสบริการ : ทุกรหัสบริการ"
                                << "Service Code : All Service" << "Service Code : A To Last Data"
                                << "S";
        // The texts match those of the empty kind, but the search kind does not: empty becomes a
        // blank, which leaves the kind open in the search, while X becomes P.
        rows.newRow("an unknown kind works as products")
            << "X" << QStringList {"ช่วงรหัสสินค้า", "เลือกทุกรหัสสินค้า"} << "Scope Product Code"
            << "รหัสสินค้า : ทุกรหัสสินค้า" << "Product Code : All Product"
            << "Product Code : A To Last Data" << "P";
    }
    void kinds()
    {
        FIXTURE_BACKEND();
        QFETCH(QString, kind);
        QFETCH(QStringList, thaiCaptions);
        QFETCH(QString, englishGroup);
        QFETCH(QString, thaiAll);
        QFETCH(QString, englishAll);
        QFETCH(QString, englishOpenRange);
        QFETCH(QString, searchKind);
        // Declared before the frame, which is built on its data module and config, so that it is
        // destroyed after it.
        DemoRun run;
        TFaMulProductReport f(*run.dm, *run.config);
        QCOMPARE(f.ChkAllProduct->text(), QStringLiteral("เลือกทุกรหัสสินค้า  ")); // as designed
        f.ProductKind = kind;
        f.SetStartMulProdFrame();
        // The extra parentheses keep the commas inside the braces from splitting the macro's
        // arguments.
        QCOMPARE((QStringList {f.GbMulProduct->title(), f.ChkAllProduct->text()}), thaiCaptions);
        QVERIFY(f.ChkAllProduct->isChecked() && !f.ProductBegin->isEnabled());
        QString begin, end, text;
        f.ConditionMulProdFrame(begin, end, text);
        QCOMPARE(text, thaiAll);
        QVERIFY(begin.isEmpty());
        QCOMPARE(end, rangeframe::openUpperBound());
        // The same three strings go in again; this variant puts quotes around the text, and begin
        // changes from empty to two quote characters.
        f.ConditionMulProdFRF(begin, end, text);
        QCOMPARE(text, QLatin1Char('\'') + thaiAll + QLatin1Char('\''));
        QCOMPARE(begin, QStringLiteral("''"));

        f.SetStartMulProdFrameEng();
        QCOMPARE(f.GbMulProduct->title(), englishGroup);
        f.ConditionMulProdFrameEng(begin, end, text);
        QCOMPARE(text, englishAll);
        f.ChkAllProduct->setChecked(false);
        // A lower-case a must come back as A in both begin and text; ProductEnd stays empty, which
        // leaves the upper end open.
        f.ProductBegin->setText(QStringLiteral("a"));
        f.ConditionMulProdFrameEng(begin, end, text);
        QCOMPARE(text, englishOpenRange);
        QCOMPARE(begin, QStringLiteral("A"));
        QCOMPARE(end, rangeframe::openUpperBound());
        QCOMPARE(rangeframe::productSearchKind(kind), searchKind);
    }

    // An English user entering the frame sees the product words whatever the kind; the group
    // box keeps the kind's caption.
    void enteringAsEnglishUser_data() { fixtures::addBackendRows(); }
    void enteringAsEnglishUser()
    {
        FIXTURE_BACKEND();
        DemoRun run(11, 35, 1);
        TFaMulProductReport f(*run.dm, *run.config);
        f.ProductKind = QStringLiteral("F");
        f.SetStartMulProdFrame();
        f.FrameEnter();
        QCOMPARE((QStringList {f.ChkAllProduct->text(), f.LbProductBegin->text(),
                               f.LbProductEnd->text(), f.GbMulProduct->title()}),
                 (QStringList {"All Product", "From Code", "To Code", "ช่วงรหัสสินค้าสำเร็จรูป"}));
    }

    // The search button: a finished-goods range lists goods only, the chosen code lands in the
    // edit, and the same dialog serves the next click.
    void searchButton_data() { fixtures::addBackendRows(); }
    void searchButton()
    {
        FIXTURE_BACKEND();
        DemoRun run;
        QWidget window;
        // The window owns the frame and deletes it at the end of the scope, before run goes.
        auto *f = new TFaMulProductReport(*run.dm, *run.config, &window);
        (new QVBoxLayout(&window))->addWidget(f);
        window.show();
        f->ProductKind = QStringLiteral("f");
        f->SetStartMulProdFrame();
        f->ChkAllProduct->setChecked(false);
        // Queued before the click, because the dialog opens and closes within it; the script may
        // therefore capture locals by reference.
        ModalRunner::push([&](QDialog &d) {
            auto &s = static_cast<TFrSearchProductService &>(d);
            QCOMPARE(s.ProductKind, QStringLiteral("P"));
            QCOMPARE(int(s.selectedKind()), 0);
            QVERIFY(!s.SelectProductType->isEnabled());
            s.BtSearchClick();
            QStringList codes;
            for (int r = 0; r < s.QSearch.rowCount(); ++r)
                codes << s.QSearch.value(r, QStringLiteral("Code")).toString();
            QVERIFY(!codes.contains(QStringLiteral("SVTRN01")));
            QVERIFY(!codes.contains(QStringLiteral("PKBAG25")));
            // The current row decides which code the edit receives, so it is set before the dialog
            // is accepted.
            s.QSearch.setCurrentRow(int(codes.indexOf(QStringLiteral("MBK2001"))));
            s.done(QDialog::Accepted);
        });
        f->BtProductBegin->click();
        QCOMPARE(f->ProductBegin->text(), QStringLiteral("MBK2001"));
        TFrSearchProductService *first = f->searchDialog();
        QVERIFY(first);
        // The second showing needs a script of its own; F5 in the end edit opens the search as the
        // button does.
        ModalRunner::push([](QDialog &d) { d.reject(); });
        QTest::keyClick(f->ProductEnd, Qt::Key_F5);
        QCOMPARE(f->searchDialog(), first);
        QVERIFY(f->ProductEnd->text().isEmpty()); // a cancelled search changes nothing
    }
};

QTEST_MAIN(TestProductRange)
#include "tst_productrange.moc"
