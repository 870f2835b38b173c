/*
 * Runs the report preview window in real widgets and checks what it shows, prints, exports and
 * remembers. Small templates are laid out over generated rows. The pages then reach a
 * PreviewWindow either ready-made through its constructor or through showPreview, which fills the
 * window while the layout is still going on. Tests drive the window by its named actions, by key
 * presses and by hooks that stand in for the file, print and page set-up dialogs. The settings
 * file, the report printer and the packed-page budget are shared by the whole process, so tests
 * that change them mostly put them back.
 */
#include "LayoutFixture.h"

#include "platform/report/PagePainter.h"
#include "platform/reportui/PreviewWindow.h"
#include "platform/reportui/Printing.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPrinter>
#include <QPointer>
#include <QProcess>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace reporttest;

namespace {

// Rows "Row 1" .. "Row 20" over four pages of the 100 mm test page; the last row reads
// "Needle".
std::shared_ptr<Report> fourPageReport()
{
    // The body of the 100 mm page runs from 20 (under the header) to 90, 70 mm. Five 12 mm rows
    // take 60 and a sixth would need 72, so 20 rows make four pages. Items on a page come in
    // template order: header text first, then a text and a box for each row. Tests below index
    // items by that order.
    const QString bands = QStringLiteral(
        "<band type=\"pageHeader\" name=\"PH\" height=\"10\">"
        "<text name=\"H\" x=\"0\" y=\"0\" width=\"60\" height=\"6\">Header page "
        "[PAGE#]</text></band>"
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"12\">"
        "<text name=\"R\" x=\"0\" y=\"0\" width=\"60\" height=\"6\">[IF([Q.N] = 20, 'Needle', 'Row "
        "' + [Q.N])]</text>"
        "<rectangle name=\"Box\" x=\"62\" y=\"0\" width=\"10\" height=\"6\"/></band>");
    auto r = std::make_shared<Report>();
    r->setTemplate(templateOf(bands));
    r->setDataProvider(rowsOf(groupsOf("A20")));
    return r;
}

// Looks through all descendants of the window by object name and returns null when none matches.
// Callers use the result at once, so renaming an action in the window makes these tests crash
// instead of failing with a message.
QAction *actionNamed(QWidget *w, const char *name)
{
    return w->findChild<QAction *>(QLatin1String(name));
}

} // namespace

// Qt Test runs the private slots in the order they are declared, all on one object. What one test
// leaves in m_dir or in the process-wide settings is therefore still there for the next.
class TestPreview : public QObject
{
    Q_OBJECT

private slots:
    void previewIsNotModal();
    void firstPagesShowWhileTheRestIsLaidOut();
    void navigation();
    void zoomAndFit();
    void opensAtPageWidth_data();
    void opensAtPageWidth();
    void opensOnTheScreenAndRemembersSizeAndZoom();
    void findText();
    void exportsAndHasNoOpenButton();
    void printsThroughTheDialogHook();
    void pageSetupLaysTheReportOutAgain();
    void f5ReloadsTheTemplateFromItsFile();
    void directPrintAllPages();
    void cancelledRunShowsNothing();
    void paintsTheLayout();
    void pagesKeptInAFileShowAsInMemory();

private:
    // Shared by the tests that write files and removed with the test object. Each test uses file
    // names of its own, so none reads what another left behind.
    QTemporaryDir m_dir;
};

void TestPreview::previewIsNotModal()
{
    QWidget host;
    host.show();
    // The window is on the heap and deletes itself on close, so no test may touch the pointer
    // after that unless it goes through a QPointer.
    PreviewWindow *w = showPreview(fourPageReport(), &host);
    // showPreview returned: the run did not wait for the window.
    QVERIFY(w->isVisible());
    QVERIFY(!w->isModal());
    QCOMPARE(w->windowModality(), Qt::NonModal);
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QVERIFY(w->testAttribute(Qt::WA_DeleteOnClose));
    QCOMPARE(w->pageCount(), 4);
    // The host stays usable and a second preview opens beside the first.
    PreviewWindow *second = showPreview(fourPageReport(), &host);
    QVERIFY(second != w && second->isVisible() && w->isVisible());
    QPointer<PreviewWindow> gone(w);
    w->close();
    // Deletion on close is deferred to the event loop. QTRY_VERIFY keeps processing events until
    // the QPointer turns null, where a plain QVERIFY straight after close() would look too early.
    QTRY_VERIFY(gone.isNull());
}

namespace {

// Looks at the preview while the report is laid out: called once per row.
class Watcher final : public HostFunctions
{
public:
    // Row at which the visible preview is closed. Rows are counted from 1, so -1 never matches and
    // the run goes to its end.
    int closeAtRow = -1;
    Report *report = nullptr; // run again at row 50
    QString secondRun;
    int rows = 0;
    int pagesSeen = 0;
    bool sawLayingOut = false;
    // Overwritten at each look that finds pages during the layout, so it ends with the state seen
    // last. Both actions must be disabled for it to be true.
    bool exportOffMeanwhile = false;
    std::optional<Value> call(const QString &name, const FunctionArguments &) override
    {
        // nullopt tells the engine that this host does not know the name; only WATCH is answered,
        // in any letter case.
        if (name.compare(QLatin1String("WATCH"), Qt::CaseInsensitive) != 0)
            return std::nullopt;
        ++rows;
        // Starts the same report from inside its own run. The error is caught here and kept as
        // text, so the outer run goes on and the test can compare the message afterwards.
        if (report && rows == 50) {
            try {
                report->prepare();
            } catch (const platform::Error &e) {
                secondRun = e.message();
            }
        }
        // The test has no pointer to the window yet, because showPreview returns only when the run
        // is over. The window is therefore looked up among the application's top-level widgets.
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *p = qobject_cast<PreviewWindow *>(w);
            if (!p || !p->isVisible())
                continue;
            if (p->isLayingOut() && p->pageCount() > 0) {
                sawLayingOut = true;
                pagesSeen = qMax(pagesSeen, p->pageCount());
                exportOffMeanwhile = !actionNamed(p, "export")->isEnabled()
                    && !actionNamed(p, "pageSetup")->isEnabled();
            }
            if (rows == closeAtRow)
                p->close();
        }
        // An empty text adds nothing to the row, so watching does not change what is printed.
        return Value(QString());
    }
};

// The report gets only the address of the caller's watcher, so the watcher has to outlive every
// run. With no page header the body is 80 mm, which holds six 12 mm rows (72 mm).
std::shared_ptr<Report> watchedReport(Watcher &watcher, int rows)
{
    const QString bands = QStringLiteral(
        "<band type=\"masterData\" name=\"MD\" dataSet=\"Q\" height=\"12\">"
        "<text name=\"R\" x=\"0\" y=\"0\" width=\"60\" height=\"6\">Row [Q.N][WATCH]</text>"
        "</band>");
    auto r = std::make_shared<Report>();
    r->setTemplate(templateOf(bands));
    r->setDataProvider(rowsOf(QStringList(rows, QStringLiteral("A"))));
    r->setHostFunctions(&watcher);
    return r;
}

} // namespace

void TestPreview::firstPagesShowWhileTheRestIsLaidOut()
{
    QWidget host;
    {
        Watcher watcher;
        auto r = watchedReport(watcher, 600); // six rows a page: 100 pages
        watcher.report = r.get();
        PreviewWindow *w = showPreview(r, &host);
        QVERIFY(w);
        QCOMPARE(w->pageCount(), 100);
        QVERIFY(watcher.sawLayingOut);
        // More than one page seen proves that pages arrive during the run; fewer than 100 proves
        // that they were not all there before the window came up.
        QVERIFY2(watcher.pagesSeen > 1 && watcher.pagesSeen < 100,
                 qPrintable(QString::number(watcher.pagesSeen)));
        QVERIFY(watcher.exportOffMeanwhile);
        QVERIFY(!w->isLayingOut());
        QVERIFY(actionNamed(w, "export")->isEnabled());
        // A second run of the same report while one is under way is refused.
        QCOMPARE(watcher.secondRun, QStringLiteral("The report is still being prepared."));
        w->close();
    }
    {
        // Closing the window while the report is laid out stops the run.
        Watcher watcher;
        watcher.closeAtRow = 200;
        auto r = watchedReport(watcher, 600);
        // A null result is how the caller learns that the user closed the window during the
        // layout; there is no window left to use. The row count then shows that the engine really
        // stopped, and isRunning() that the report did not stay locked.
        QCOMPARE(showPreview(r, &host), nullptr);
        QVERIFY2(watcher.rows < 600, qPrintable(QString::number(watcher.rows)));
        QVERIFY(!r->isRunning());
    }
}

void TestPreview::navigation()
{
    auto r = fourPageReport();
    PreviewWindow w(r->prepare(), r);
    // The window lives on the stack here, so deletion on close has to be off: Qt would otherwise
    // delete an object it did not allocate.
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QSignalSpy changed(&w, &PreviewWindow::pageChanged);
    QCOMPARE(w.currentPage(), 0);
    actionNamed(&w, "nextPage")->trigger();
    QCOMPARE(w.currentPage(), 1);
    actionNamed(&w, "lastPage")->trigger();
    QCOMPARE(w.currentPage(), 3);
    actionNamed(&w, "nextPage")->trigger(); // stays on the last page
    QCOMPARE(w.currentPage(), 3);
    actionNamed(&w, "priorPage")->trigger();
    QCOMPARE(w.currentPage(), 2);
    actionNamed(&w, "firstPage")->trigger();
    QCOMPARE(w.currentPage(), 0);
    // The box counts pages from 1 while currentPage() counts from 0, so 3 in the box is page index
    // 2.
    auto *box = w.findChild<QSpinBox *>(QStringLiteral("pageNumber"));
    box->setValue(3);
    QCOMPARE(w.currentPage(), 2);
    // Six moves were asked for, but the second "nextPage" stayed on the last page and must not
    // signal. The five real changes went to 1, 3, 2, 0 and 2.
    QCOMPARE(changed.size(), 5);
    QCOMPARE(box->maximum(), 4);
}

void TestPreview::zoomAndFit()
{
    auto r = fourPageReport();
    PreviewWindow w(r->prepare(), r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // Wider than tall, so the height is what limits a square page in the fit below.
    w.resize(800, 600);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    const double start = w.zoom();
    actionNamed(&w, "zoomIn")->trigger();
    QVERIFY(w.zoom() > start);
    actionNamed(&w, "zoomOut")->trigger();
    QCOMPARE(w.zoom(), start);
    auto *view = w.findChild<QWidget *>(QStringLiteral("pageView"));
    auto *scroll = w.findChild<QWidget *>(QStringLiteral("pageScroll"));
    actionNamed(&w, "fitPage")->trigger();
    // The square 100 mm page fits the viewport's height (the smaller side) exactly.
    const QWidget *viewport = view->parentWidget();
    // The fit may be off by a pixel or two from rounding, but the view must not outgrow the
    // viewport by more than one.
    QVERIFY(view->height() <= viewport->height() + 1);
    QVERIFY(view->height() >= viewport->height() - 2);
    actionNamed(&w, "fitWidth")->trigger();
    QVERIFY(view->width() <= viewport->width() + 1);
    QVERIFY(view->width() >= viewport->width() - 40);
    QVERIFY(scroll);
    // Far more steps than are needed to reach the upper limit, so the result is the limit itself
    // and not some step on the way to it.
    for (int i = 0; i < 30; ++i)
        w.zoomIn();
    QCOMPARE(w.zoom(), 4.0); // bounded
}

void TestPreview::opensAtPageWidth_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<bool>("pagesAfterShow");
    QTest::newRow("A4 landscape") << "<page paper=\"A4\" orientation=\"landscape\"/>" << false;
    QTest::newRow("A4 portrait") << "<page paper=\"A4\"/>" << false;
    QTest::newRow("small square page") << page100() << false;
    // As the program shows a report: the window first, its pages as they are laid out.
    QTest::newRow("A4 landscape, pages after the show")
        << "<page paper=\"A4\" orientation=\"landscape\"/>" << true;
}

void TestPreview::opensAtPageWidth()
{
    QFETCH(QString, page);
    QFETCH(bool, pagesAfterShow);
    const QString bands = QStringLiteral(
        "<band type=\"reportTitle\" name=\"T\" height=\"10\">"
        "<text name=\"H\" x=\"0\" y=\"0\" width=\"60\" height=\"6\">Title</text></band>");
    auto r = std::make_shared<Report>();
    r->setTemplate(templateOf(bands, {}, page));
    PreparedReport prepared = r->prepare();
    // An empty report stands for a window opened before any page exists. The fit to the width
    // cannot be worked out at that moment and has to be applied once the first page arrives.
    PreviewWindow w(pagesAfterShow ? PreparedReport {} : prepared, r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    if (pagesAfterShow)
        w.setLayingOut(true);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    if (pagesAfterShow) {
        // Pages are moved out of the prepared report one by one, in order, and the report itself
        // goes along with each call. Its pages are spent after this loop.
        for (PreparedPage &p : prepared.pages)
            w.appendPage(std::move(p), prepared);
        w.setLayingOut(false);
    }
    // The whole width of the page is in view, and it fills the width.
    auto *view = w.findChild<QWidget *>(QStringLiteral("pageView"));
    const QWidget *viewport = view->parentWidget();
    QVERIFY2(view->width() <= viewport->width() + 1,
             qPrintable(QStringLiteral("%1 > %2").arg(view->width()).arg(viewport->width())));
    QVERIFY2(view->width() >= viewport->width() - 40,
             qPrintable(QStringLiteral("%1 << %2").arg(view->width()).arg(viewport->width())));
}

void TestPreview::opensOnTheScreenAndRemembersSizeAndZoom()
{
    QTemporaryDir dir;
    PreviewWindow::setSettingsFile(dir.filePath("preview.ini"));
    // Restores the default settings file on every way out, including the early return of a failed
    // QVERIFY. It is declared after the directory, so it runs before the directory is removed.
    struct Back
    {
        ~Back() { PreviewWindow::setSettingsFile(QString()); }
    } back;
    const QString bands = QStringLiteral(
        "<band type=\"reportTitle\" name=\"T\" height=\"10\">"
        "<text name=\"H\" x=\"0\" y=\"0\" width=\"60\" height=\"6\">Title</text></band>");
    auto r = std::make_shared<Report>();
    r->setTemplate(templateOf(bands, {}, "<page paper=\"A4\" orientation=\"landscape\"/>"));
    const auto open = [&] {
        auto *w = new PreviewWindow(r->prepare(), r);
        w->show();
        // Qt matches window shortcuts only in the active window, and the keys sent below depend on
        // that. A platform that never activates the window gets a warning here, which helps to
        // explain a later failure.
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            qWarning("the preview did not become active");
        return w;
    };
    const auto viewWidth = [](PreviewWindow *w) {
        return w->findChild<QWidget *>(QStringLiteral("pageView"))->width();
    };
    const auto viewportWidth = [](PreviewWindow *w) {
        return w->findChild<QWidget *>(QStringLiteral("pageView"))->parentWidget()->width();
    };

    // First: inside the screen's available area, at the page's width.
    QPointer<PreviewWindow> w = open();
    // Kept as a value, since the window it is read from is gone by the time the last check needs
    // it.
    const QRect area = w->screen()->availableGeometry();
    QVERIFY2(area.contains(w->geometry()),
             qPrintable(QStringLiteral("%1,%2 %3x%4")
                            .arg(w->x())
                            .arg(w->y())
                            .arg(w->width())
                            .arg(w->height())));
    QCOMPARE(w->fit(), PreviewWindow::Fit::Width);
    QVERIFY(viewWidth(w) <= viewportWidth(w) + 1);
    QVERIFY(viewWidth(w) >= viewportWidth(w) - 40);
    // The whole page by its key; it stays whole when the window is made smaller.
    QTest::keyClick(w, Qt::Key_0, Qt::ControlModifier);
    QCOMPARE(w->fit(), PreviewWindow::Fit::Page);
    w->resize(600, 420);
    auto *view = w->findChild<QWidget *>(QStringLiteral("pageView"));
    QVERIFY(view->height() <= view->parentWidget()->height() + 1);
    QVERIFY(view->width() <= view->parentWidget()->width() + 1);
    w->close();
    QTRY_VERIFY(w.isNull());

    // The next opens as it was left.
    w = open();
    QCOMPARE(w->size(), QSize(600, 420));
    QCOMPARE(w->fit(), PreviewWindow::Fit::Page);
    QTest::keyClick(w, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(w->fit(), PreviewWindow::Fit::Width);
    QVERIFY(viewWidth(w) >= viewportWidth(w) - 40);
    // A manual step leaves the automatic fit. From then on the number itself has to be remembered,
    // not just the kind of fit.
    w->zoomIn();
    const double zoom = w->zoom();
    QCOMPARE(w->fit(), PreviewWindow::Fit::None);
    w->close();
    QTRY_VERIFY(w.isNull());
    w = open();
    QCOMPARE(w->fit(), PreviewWindow::Fit::None);
    QCOMPARE(w->zoom(), zoom);
    w->close();

    // A remembered size larger than the screen is brought back inside it.
    {
        // The inner block matters: QSettings writes its changes to the file at the latest when it
        // is destroyed, so the size is on disk before the next window reads it.
        QSettings settings(dir.filePath("preview.ini"), QSettings::IniFormat);
        settings.setValue("preview/size", QSize(5000, 5000));
    }
    w = open();
    QVERIFY(area.contains(w->geometry()));
    w->close();
}

void TestPreview::findText()
{
    auto r = fourPageReport();
    PreviewWindow w(r->prepare(), r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    auto *edit = w.findChild<QLineEdit *>(QStringLiteral("findText"));
    edit->setText(QStringLiteral("needle"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The needle is on the last page; find is case-insensitive.
    QCOMPARE(w.currentPage(), 3);
    // A hit names a page and an item on that page, both from 0, and so leads straight to the text
    // that was found.
    const PreparedReport::Hit hit = w.currentHit();
    QCOMPARE(w.preparedReport().pages.at(hit.page).items.at(hit.item).text,
             QStringLiteral("Needle"));
    // "Header page" is on every page: find goes on from the hit and wraps round.
    QVERIFY(w.findNext(QStringLiteral("Header page")));
    QCOMPARE(w.currentPage(), 0);
    QVERIFY(w.findNext(QStringLiteral("Header page")));
    QCOMPARE(w.currentPage(), 1);
    QVERIFY(!w.findNext(QStringLiteral("nothing like this")));
    // A failed search also drops the old hit; page -1 means that there is none.
    QCOMPARE(w.currentHit().page, -1);
}

void TestPreview::exportsAndHasNoOpenButton()
{
    auto r = fourPageReport();
    PreviewWindow w(r->prepare(), r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    QString suggested;
    const QString target = m_dir.filePath(QStringLiteral("saved.csv"));
    // Takes the place of the file dialog: it records the name the window proposes and answers with
    // another one. The answer ends in .csv although a PDF was proposed, and the word can be read
    // as plain bytes in the written file.
    w.askExportFileName = [&](const QString &s) {
        suggested = s;
        return target;
    };
    actionNamed(&w, "export")->trigger();
    QCOMPARE(suggested, QStringLiteral("test.pdf"));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll().contains("Needle"));
    // Cancelling the file dialog writes nothing.
    w.askExportFileName = [](const QString &) { return QString(); };
    actionNamed(&w, "export")->trigger();
    for (QAction *a : w.findChildren<QAction *>()) {
        const QString n = a->objectName().toLower();
        QVERIFY2(!n.contains(QLatin1String("open")) && !n.contains(QLatin1String("load")),
                 qPrintable(n));
    }
}

void TestPreview::printsThroughTheDialogHook()
{
    auto r = fourPageReport();
    PreviewWindow w(r->prepare(), r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    const QString pdf = m_dir.filePath(QStringLiteral("printed.pdf"));
    int offered = 0;
    // Stands in for the print dialog. It is handed the printer and the number of pages, and true
    // means go ahead. The range 2 to 3 is inclusive, so the PDF must hold two sheets although four
    // were offered.
    w.askPrint = [&](QPrinter &printer, int pages) {
        offered = pages;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(pdf);
        printer.setPrintRange(QPrinter::PageRange);
        printer.setFromTo(2, 3);
        return true;
    };
    actionNamed(&w, "print")->trigger();
    QCOMPARE(offered, 4);
    const QString pdfinfo = QStandardPaths::findExecutable(QStringLiteral("pdfinfo"));
    if (pdfinfo.isEmpty())
        QSKIP("pdfinfo (poppler-utils) is not installed");
    QProcess p;
    p.start(pdfinfo, {pdf});
    QVERIFY(p.waitForFinished());
    const QString info = QString::fromUtf8(p.readAllStandardOutput());
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+2\\n"))), qPrintable(info));
    // Each sheet is the report's 100 mm page (283.46 pt; the printer rounds to whole points).
    QVERIFY2(info.contains(QRegularExpression(QStringLiteral("Page size:\\s+283(\\.\\d+)? x 283"))),
             qPrintable(info));
    reportPrinter().setOutputFileName(QString());
    reportPrinter().setPrintRange(QPrinter::AllPages);
}

void TestPreview::pageSetupLaysTheReportOutAgain()
{
    auto r = fourPageReport();
    PreviewWindow w(r->prepare(), r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    // A page twice as tall holds twice the rows.
    w.askPageSetup = [](PageSetup &page) {
        page.paperMm = QSizeF(100, 200);
        return true;
    };
    actionNamed(&w, "pageSetup")->trigger();
    QCOMPARE(w.pageCount(), 2);
    QCOMPARE(w.preparedReport().pages.at(0).sizeMm, QSizeF(100, 200));
    // Cancelling the dialog keeps the pages.
    w.askPageSetup = [](PageSetup &page) {
        // The hook changes the set-up and then refuses it, so the test also catches a window that
        // applies the edit without looking at the answer. A 50 mm page would need many more than
        // two pages.
        page.paperMm = QSizeF(50, 50);
        return false;
    };
    actionNamed(&w, "pageSetup")->trigger();
    QCOMPARE(w.pageCount(), 2);
    // Without the report to run again there is no page set-up.
    PreviewWindow alone(w.preparedReport());
    QVERIFY(!actionNamed(&alone, "pageSetup")->isEnabled());
}

void TestPreview::f5ReloadsTheTemplateFromItsFile()
{
    QVERIFY(m_dir.isValid());
    const QString path = m_dir.filePath(QStringLiteral("RP_Edit.frf"));
    // Writes a whole template around the given caption. The caption goes into the XML as it
    // stands, so it must hold no markup characters. The file is closed when the lambda returns,
    // before anyone loads it.
    auto write = [&](const QString &caption) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QStringLiteral(
                    "<report version=\"1\" name=\"Edit\"><variables>"
                    "<variable name=\"Who\">'default'</variable>"
                    "<variable name=\"Extra\">'new default'</variable></variables><bands>"
                    "<band type=\"reportTitle\" name=\"T\" height=\"10\">"
                    "<text name=\"H\" x=\"0\" y=\"0\" width=\"90\" height=\"6\">%1</text>"
                    "</band></bands></report>")
                    .arg(caption)
                    .toUtf8());
    };
    write(QStringLiteral("Before [Who]"));
    auto r = std::make_shared<Report>();
    r->loadFromFile(path);
    // The value is an expression, hence the inner quotes: 'the form' is a text. It takes
    // precedence over the default in the template, before and after the reload.
    r->setVariable(QStringLiteral("Who"), QStringLiteral("'the form'"));
    PreviewWindow w(r->prepare(), r);
    w.setAttribute(Qt::WA_DeleteOnClose, false);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    auto firstText = [&]() { return w.preparedReport().pages.at(0).items.at(0).text; };
    QCOMPARE(firstText(), QStringLiteral("Before the form"));

    // The author edits the file: F5 shows the edit, with the variable the form set.
    write(QStringLiteral("After [Who], [Extra]"));
    QTest::keyClick(&w, Qt::Key_F5);
    QCOMPARE(firstText(), QStringLiteral("After the form, new default"));

    // A broken edit is refused; the pages stay.
    write(QStringLiteral("[1 +]"));
    try {
        // Called directly and not by F5, because the exception has to reach this catch and Qt does
        // not support exceptions that pass through its event delivery.
        w.reloadTemplate();
        QFAIL("a broken template was taken");
    } catch (const platform::Error &e) {
        QVERIFY2(e.message().contains(QLatin1String("RP_Edit.frf")), qPrintable(e.message()));
    }
    QCOMPARE(firstText(), QStringLiteral("After the form, new default"));
}

void TestPreview::directPrintAllPages()
{
    const QString pdf = m_dir.filePath(QStringLiteral("direct.pdf"));
    // The same printer that printDirect uses, so whatever is set here is what it finds. Three
    // copies and the range 2 to 2 are there to be overruled, while the PDF output must survive.
    QPrinter &printer = reportPrinter();
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(pdf);
    printer.setCopyCount(3);
    printer.setPrintRange(QPrinter::PageRange);
    printer.setFromTo(2, 2);
    printDirect(fourPageReport()->prepare());
    // All pages, one copy, collated, whatever the printer was set to before.
    QCOMPARE(printer.copyCount(), 1);
    QVERIFY(printer.collateCopies());
    QCOMPARE(printer.printRange(), QPrinter::AllPages);
    const QString pdftotext = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
    if (pdftotext.isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");
    QProcess p;
    p.start(pdftotext, {"-raw", pdf, "-"});
    QVERIFY(p.waitForFinished());
    const QString text = QString::fromUtf8(p.readAllStandardOutput());
    // Every page has one header, so the count gives the pages printed: 4 is all of them once. The
    // range left in force would give 1, and three copies of everything 12.
    QCOMPARE(text.count(QLatin1String("Header page")), 4);
    QVERIFY(text.contains(QLatin1String("Needle")));
    printer.setOutputFileName(QString());
}

void TestPreview::cancelledRunShowsNothing()
{
    auto r = fourPageReport();
    int calls = 0;
    // The first call returns true (1 < 2) and the second false, which cancels the run. A count of
    // exactly 2 afterwards shows that the engine did not ask again after the refusal.
    r->setProgressHandler([&](const Progress &) { return ++calls < 2; });
    QVERIFY_THROWS_EXCEPTION(Cancelled, r->prepare());
    QCOMPARE(calls, 2);
    // No preview window comes up for a cancelled run.
    QWidget host;
    r->setProgressHandler({});
    const int before = int(QApplication::topLevelWidgets().size());
    QVERIFY_THROWS_EXCEPTION(Cancelled, [&] {
        r->setProgressHandler([](const Progress &) { return false; });
        r->prepare();
    }());
    QCOMPARE(int(QApplication::topLevelWidgets().size()), before);
}

void TestPreview::paintsTheLayout()
{
    // The painter puts ink where the layout put the objects and nowhere else.
    const PreparedReport p = fourPageReport()->prepare();
    const double s = 4; // pixels per mm
    // 100 mm at 4 pixels per mm: the image is exactly the page.
    QImage img(400, 400, QImage::Format_RGB32);
    img.fill(Qt::white);
    {
        // The painter has to be finished before the pixels are read, which the surrounding block
        // sees to.
        QPainter painter(&img);
        paintPage(painter, p, 0, s);
    }
    // Counts the dark pixels in an area given in mm. The area is widened to whole pixels and cut
    // to the image, so a strip at the edge never reads outside it. Grey values from 128 up count
    // as blank, which leaves out faint smoothing.
    auto inkIn = [&](const QRectF &mm) {
        int dark = 0;
        const QRect px = QRectF(mm.topLeft() * s, mm.size() * s).toAlignedRect() & img.rect();
        for (int y = px.top(); y <= px.bottom(); ++y)
            for (int x = px.left(); x <= px.right(); ++x)
                dark += qGray(img.pixel(x, y)) < 128;
        return dark;
    };
    const PreparedItem &header = p.pages.at(0).items.at(0);
    QVERIFY(inkIn(header.rect) > 20); // the header text
    QVERIFY(inkIn(QRectF(85, 10, 5, 80)) == 0); // right of every object: blank
    const PreparedItem &box = p.pages.at(0).items.at(2);
    QCOMPARE(box.kind, PreparedItem::Kind::Rectangle);
    // Only the outline is tested, by a strip 0.3 mm to either side of the box's left edge, because
    // the line may fall on pixels on both sides. The strip is 24 pixels tall, so more than 5 dark
    // ones cannot be a stray dot.
    QVERIFY(inkIn(QRectF(box.rect.left() - 0.3, box.rect.top(), 0.6, box.rect.height())) > 5);
}

void TestPreview::pagesKeptInAFileShowAsInMemory()
{
    // A window that keeps no page in memory (every page packed to its temporary file as it is
    // laid out, while the first is shown) beside one that keeps them all: the same pages, the
    // same find, the same export; the file goes with the window.
    TempFolder tmp;
    auto makeReport = [] {
        auto r = fourPageReport();
        r->setDataProvider(rowsOf(groupsOf("A150")));
        return r;
    };
    auto inMemory = makeReport();
    std::unique_ptr<PreviewWindow> held(showPreview(inMemory));
    // The window that holds its pages in memory must leave no file, so the one counted further
    // down belongs to the second window.
    QVERIFY(filesIn(tmp.path()).isEmpty());
    const qint64 budget = PreviewWindow::packedPagesInMemory();
    // The budget is static and applies to all windows, so it is set to nothing just for this
    // layout and restored right after.
    PreviewWindow::setPackedPagesInMemory(0);
    auto onDisk = makeReport();
    std::unique_ptr<PreviewWindow> filed(showPreview(onDisk));
    PreviewWindow::setPackedPagesInMemory(budget);
    // The unique_ptrs own both windows; deletion on close would free them a second time.
    held->setAttribute(Qt::WA_DeleteOnClose, false);
    filed->setAttribute(Qt::WA_DeleteOnClose, false);
    // 150 rows at five to a page.
    QCOMPARE(filed->pageCount(), 30);
    QCOMPARE(filed->pageCount(), held->pageCount());
    QCOMPARE(filesIn(tmp.path()).size(), 1);
    // Jumps back and forth and returns to the last page, so that pages are read from the file out
    // of order and more than once.
    for (int p : {29, 0, 17, 3, 29}) {
        filed->goToPage(p);
        filed->repaint();
        QStringList a;
        QStringList b;
        // pageReport(p) gives a report holding the page asked for, found at index 0 whatever p is.
        for (const PreparedItem &it : filed->pageReport(p).pages.at(0).items)
            a.append(it.text);
        for (const PreparedItem &it : held->pageReport(p).pages.at(0).items)
            b.append(it.text);
        QCOMPARE(a, b);
        QCOMPARE(a.first(), QStringLiteral("Header page %1").arg(p + 1));
    }
    QVERIFY(filed->findNext(QStringLiteral("Row 149")));
    QVERIFY(held->findNext(QStringLiteral("Row 149")));
    QCOMPARE(filed->currentHit().page, held->currentHit().page);
    // The last page holds rows 146 to 150, so row 149 is on page index 29.
    QCOMPARE(filed->currentHit().page, 29);
    const QString a = m_dir.filePath(QStringLiteral("filed.csv"));
    const QString b = m_dir.filePath(QStringLiteral("held.csv"));
    filed->exportTo(a);
    held->exportTo(b);
    QFile fa(a);
    QFile fb(b);
    QVERIFY(fa.open(QIODevice::ReadOnly) && fb.open(QIODevice::ReadOnly));
    const QByteArray csv = fa.readAll();
    QCOMPARE(csv, fb.readAll());
    // Comparing the two files would not notice if both exports stopped early; the last row shows
    // that they are complete.
    QVERIFY(csv.contains("Row 150"));
    // Destroys the window while the other stays alive, so the file must go with its own window and
    // not at the end of the program.
    filed.reset();
    QVERIFY2(filesIn(tmp.path()).isEmpty(), qPrintable(filesIn(tmp.path()).join(u' ')));
}

// Creates a full QApplication, which widgets cannot do without. The moc output is included after
// it because the Q_OBJECT class is defined in a source file, not in a header.
QTEST_MAIN(TestPreview)
#include "tst_preview.moc"
