/*
 * Shows a prepared report in a window, one page at a time, with zooming, searching, printing,
 * saving and a fresh run after a changed page setup or template. Pages are kept packed in
 * m_packed, while m_prepared holds what they share, such as title and fonts, and no pages;
 * pageReport() unpacks the page asked for into a one-page cache that the view paints from. Changes
 * of page, zoom or page list end in updateState(), which brings the page box, status line and view
 * size back in step. showPreview() opens the window empty and feeds it pages while the report is
 * laid out, running the event loop in between, so the window can be closed and destroyed in the
 * middle of a run.
 */
#include "PreviewWindow.h"

#include "Printing.h"
#include "platform/report/Export.h"
#include "platform/report/PageArchive.h"
#include "platform/report/PagePainter.h"
#include "platform/report/Report.h"

#include "platform/core/Error.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QSettings>
#include <QSpinBox>
#include <QStatusBar>
#include <QToolBar>

#include <utility>

namespace platform::report {

namespace {

constexpr double minZoom = 0.25;
constexpr double maxZoom = 4.0;
constexpr int pageMargin = 12; // pixels of grey around the page

// Pixels per millimetre at zoom 1: a screen of 96 dpi gives 96 / 25.4 = 3.78.
double screenPixelsPerMm(const QWidget *w)
{
    return w->logicalDpiX() / 25.4;
}

} // namespace

// Paints the current page, with the found item marked.
class PageView : public QWidget
{
public:
    // Made without a parent because the scroll area takes ownership in setWidget().
    explicit PageView(PreviewWindow *window)
        : QWidget(nullptr)
        , m_window(window)
    {
        setObjectName(QStringLiteral("pageView"));
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, QColor(0x80, 0x80, 0x80));
        setPalette(pal);
    }

    double pixelsPerMm() const { return screenPixelsPerMm(this) * m_window->zoom(); }

    // Before the first page arrives the size comes from the page setup, so the window can already
    // show and fit an empty sheet.
    QSizeF pageSizeMm() const
    {
        if (m_window->pageCount() == 0)
            return m_window->pageReport(-1).page.pageSizeMm();
        // pageReport() returns a report holding just the page asked for, so that page is at index
        // 0 whatever its number in the whole report.
        return m_window->pageReport(m_window->currentPage()).pages.at(0).sizeMm;
    }

    // The scroll area does not resize its widget, so the size set here decides the scroll range.
    // A4 at 96 dpi and zoom 1 is 793 x 1122 pixels, which the margins on both sides make 817 x
    // 1146.
    void updateSize()
    {
        const QSizeF s = pageSizeMm() * pixelsPerMm();
        resize(int(s.width()) + 2 * pageMargin, int(s.height()) + 2 * pageMargin);
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        const QSizeF s = pageSizeMm() * pixelsPerMm();
        const QRectF page(pageMargin, pageMargin, s.width(), s.height());
        // The shadow goes first, three pixels down and right, so that the white sheet covers all
        // of it but two edges.
        p.fillRect(page.translated(3, 3), QColor(0x40, 0x40, 0x40));
        p.fillRect(page, Qt::white);
        if (m_window->pageCount() == 0)
            return;
        const PreparedReport &r = m_window->pageReport(m_window->currentPage());
        paintPage(p, r, 0, pixelsPerMm(), page.topLeft());
        const PreparedReport::Hit hit = m_window->currentHit();
        // The hit carries a page number of the whole report, while its item index counts within
        // that page. An empty hit has a negative page and marks nothing.
        if (hit.page == m_window->currentPage() && hit.page >= 0) {
            const QRectF mm = r.pages.at(0).items.at(hit.item).rect;
            const QRectF mark(page.left() + mm.left() * pixelsPerMm(),
                              page.top() + mm.top() * pixelsPerMm(), mm.width() * pixelsPerMm(),
                              mm.height() * pixelsPerMm());
            p.fillRect(mark, QColor(255, 200, 0, 90));
            p.setPen(QPen(QColor(230, 120, 0), 2));
            p.drawRect(mark);
        }
    }

private:
    PreviewWindow *m_window;
};

// The report may be null: the pages can then still be viewed, searched, printed and saved, but
// page setup and refresh stay disabled.
PreviewWindow::PreviewWindow(PreparedReport prepared, std::shared_ptr<Report> report,
                             QWidget *parent)
    : QMainWindow(parent, Qt::Window)
    , m_report(std::move(report))
{
    // The pages are taken out before the rest is moved, so m_prepared never holds them unpacked.
    // Other methods copy m_prepared as a page-less shell and append the pages they need.
    QVector<PreparedPage> pages = std::exchange(prepared.pages, {});
    m_prepared = std::move(prepared);
    packPages(std::move(pages));
    setObjectName(QStringLiteral("reportPreview"));
    // Closing destroys the window, so code that keeps a pointer to it across an event loop needs a
    // QPointer.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowModality(Qt::NonModal);
    setWindowTitle(m_prepared.title.isEmpty() ? QStringLiteral("Preview") : m_prepared.title);

    m_view = new PageView(this);
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setWidget(m_view);
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    setCentralWidget(m_scroll);

    QToolBar *bar = addToolBar(QStringLiteral("Preview"));
    bar->setObjectName(QStringLiteral("previewBar"));
    bar->setMovable(false);
    // Adds a button to the bar with its object name and optional shortcut. The name matters beyond
    // look-up: setLayingOut() decides by it which actions need a report.
    auto action = [&](const char *name, const QString &text, const QKeySequence &key,
                      std::function<void()> run) {
        QAction *a = bar->addAction(text);
        a->setObjectName(QLatin1String(name));
        if (!key.isEmpty())
            a->setShortcut(key);
        connect(a, &QAction::triggered, this, [run = std::move(run)]() { run(); });
        return a;
    };
    action("zoomIn", QStringLiteral("Zoom +"), QKeySequence::ZoomIn, [this]() { zoomIn(); });
    action("zoomOut", QStringLiteral("Zoom -"), QKeySequence::ZoomOut, [this]() { zoomOut(); });
    action("fitPage", QStringLiteral("Whole page"), QKeySequence(Qt::CTRL | Qt::Key_0),
           [this]() { fitPage(); })
        ->setToolTip(QStringLiteral("Whole page (Ctrl+0)"));
    action("fitWidth", QStringLiteral("Page width"), QKeySequence(Qt::CTRL | Qt::Key_2),
           [this]() { fitWidth(); })
        ->setToolTip(QStringLiteral("Page width (Ctrl+2)"));
    bar->addSeparator();
    action("firstPage", QStringLiteral("|<"), QKeySequence(Qt::CTRL | Qt::Key_Home),
           [this]() { goToPage(0); });
    action("priorPage", QStringLiteral("<"), QKeySequence(Qt::Key_PageUp),
           [this]() { goToPage(m_page - 1); });
    m_pageBox = new QSpinBox(this);
    m_pageBox->setObjectName(QStringLiteral("pageNumber"));
    // Without this, typing 12 would jump to page 1 at the first digit; now the value counts once
    // the entry is finished.
    m_pageBox->setKeyboardTracking(false);
    bar->addWidget(m_pageBox);
    m_pageTotal = new QLabel(this);
    m_pageTotal->setObjectName(QStringLiteral("pageTotal"));
    bar->addWidget(m_pageTotal);
    connect(m_pageBox, &QSpinBox::valueChanged, this, [this](int v) { goToPage(v - 1); });
    action("nextPage", QStringLiteral(">"), QKeySequence(Qt::Key_PageDown),
           [this]() { goToPage(m_page + 1); });
    action("lastPage", QStringLiteral(">|"), QKeySequence(Qt::CTRL | Qt::Key_End),
           [this]() { goToPage(pageCount() - 1); });
    bar->addSeparator();
    m_findEdit = new QLineEdit(this);
    m_findEdit->setObjectName(QStringLiteral("findText"));
    m_findEdit->setPlaceholderText(QStringLiteral("Find"));
    m_findEdit->setClearButtonEnabled(true);
    m_findEdit->setMaximumWidth(180);
    bar->addWidget(m_findEdit);
    QAction *find = action("findNext", QStringLiteral("Find"), QKeySequence::FindNext,
                           [this]() { findNext(m_findEdit->text()); });
    connect(m_findEdit, &QLineEdit::returnPressed, find, &QAction::trigger);
    // This action has no button. It is added to the window itself so that its shortcut works.
    QAction *focusFind = new QAction(this);
    focusFind->setShortcut(QKeySequence::Find);
    connect(focusFind, &QAction::triggered, this, [this]() {
        m_findEdit->setFocus();
        m_findEdit->selectAll();
    });
    addAction(focusFind);
    // A changed text drops the last hit, so the next search starts at the top of the current page
    // instead of after the old find.
    connect(m_findEdit, &QLineEdit::textChanged, this, [this]() { m_hit = {}; });
    bar->addSeparator();
    // The actions collected in this list are disabled while pages are still arriving, since they
    // work on the complete report.
    m_wholeReportActions << action("print", QStringLiteral("Print"), QKeySequence::Print,
                                   [this]() { print(); });
    m_wholeReportActions << action("export", QStringLiteral("Save"), QKeySequence::Save, [this]() {
        QString suggested
            = m_prepared.title.isEmpty() ? QStringLiteral("report") : m_prepared.title;
        const QString path = askExportFileName(suggested + QStringLiteral(".pdf"));
        // A cancelled file dialog returns an empty name, and then nothing is written.
        if (!path.isEmpty())
            exportTo(path);
    });
    QAction *setup
        = action("pageSetup", QStringLiteral("Page setup"), {}, [this]() { pageSetup(); });
    // The conditions here and for the refresh action below are repeated in setLayingOut(), which
    // enables the actions again after a run; a change to one belongs in both.
    setup->setEnabled(bool(m_report));
    m_wholeReportActions << setup;
    QAction *reload = action("refreshTemplate", QStringLiteral("Refresh"), QKeySequence(Qt::Key_F5),
                             [this]() { reloadTemplate(); });
    reload->setEnabled(m_report && !m_report->templatePath().isEmpty());
    m_wholeReportActions << reload;
    bar->addSeparator();
    action("closePreview", QStringLiteral("Close"), QKeySequence(Qt::Key_Escape),
           [this]() { close(); });

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("previewStatus"));
    statusBar()->addWidget(m_status);

    // The file, print and page setup dialogs are reached through function members, so the methods
    // that use them depend only on the returned name or the accepted flag.
    askExportFileName = [this](const QString &suggested) {
        return QFileDialog::getSaveFileName(
            this, QStringLiteral("Save report"), suggested,
            QStringLiteral("PDF (*.pdf);;Excel (*.xlsx);;RTF (*.rtf);;CSV (*.csv)"));
    };
    askPrint = [this](QPrinter &printer, int pages) {
        QPrintDialog dialog(&printer, this);
        // The upper limit is kept at 1 or more, so the range stays valid for a report without
        // pages.
        dialog.setMinMax(1, qMax(1, pages));
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
        return dialog.exec() == QDialog::Accepted;
    };
    askPageSetup = [this](PageSetup &page) {
        // This printer only carries the layout into the dialog and back; nothing is printed with
        // it. The caller's page setup is written only after the dialog was accepted.
        QPrinter printer;
        printer.setPageLayout(QPageLayout(QPageSize(page.paperMm, QPageSize::Millimeter),
                                          page.orientation, page.marginsMm,
                                          QPageLayout::Millimeter));
        QPageSetupDialog dialog(&printer, this);
        if (dialog.exec() != QDialog::Accepted)
            return false;
        const QPageLayout l = printer.pageLayout();
        page.paperMm = l.pageSize().size(QPageSize::Millimeter);
        page.paperName = l.pageSize().name();
        page.orientation = l.orientation();
        page.marginsMm = l.margins(QPageLayout::Millimeter);
        return true;
    };

    placeOnScreen();
    updateState();
}

namespace {

// One path for all preview windows of the program. While it is empty, no size or zoom is read or
// saved.
QString &settingsPath()
{
    static QString path;
    return path;
}

const char *const kSizeKey = "preview/size";
const char *const kFitKey = "preview/fit";
const char *const kZoomKey = "preview/zoom";

} // namespace

void PreviewWindow::setSettingsFile(const QString &path)
{
    settingsPath() = path;
}

QString PreviewWindow::settingsFile()
{
    return settingsPath();
}

// Sets size, position and the remembered zoom mode before the window is shown. With a work area of
// 1920 x 1040 and nothing remembered, the room is 1904 x 992, the window becomes 1000 x 992 and
// its left edge lies (1920 - 1000) / 2 = 460 pixels into the area.
void PreviewWindow::placeOnScreen()
{
    const QScreen *screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
    // The window frame's title bar and borders lie outside the size given; a margin keeps them
    // inside the area too.
    const QSize room = area.size() - QSize(16, 48);
    QSize size(qMin(1000, room.width()), room.height());
    if (!settingsFile().isEmpty()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        const QSize remembered = settings.value(QLatin1String(kSizeKey)).toSize();
        // A missing or unreadable entry gives an invalid size, which leaves the default in place.
        if (remembered.isValid())
            size = remembered;
        // Any other value, "width" and a missing entry included, leaves m_fit as it was
        // initialised.
        const QString fit = settings.value(QLatin1String(kFitKey)).toString();
        if (fit == QLatin1String("page"))
            m_fit = Fit::Page;
        else if (fit == QLatin1String("zoom")) {
            m_fit = Fit::None;
            // The file can be edited by hand, so the zoom read from it gets the same limits as in
            // setZoom().
            m_zoom = qBound(minZoom, settings.value(QLatin1String(kZoomKey), 1.0).toDouble(),
                            maxZoom);
        }
    }
    // A size remembered from a larger screen is cut to the room there is. The minimum is applied
    // last and so wins when the room is smaller than 320 x 240.
    size = size.boundedTo(room).expandedTo(QSize(320, 240));
    resize(size);
    move(area.topLeft() + QPoint((area.width() - size.width()) / 2, 8));
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    if (!settingsFile().isEmpty()) {
        QSettings settings(settingsFile(), QSettings::IniFormat);
        settings.setValue(QLatin1String(kSizeKey), size());
        settings.setValue(QLatin1String(kFitKey),
                          m_fit == Fit::Page    ? QStringLiteral("page")
                              : m_fit == Fit::Width ? QStringLiteral("width")
                                                    : QStringLiteral("zoom"));
        settings.setValue(QLatin1String(kZoomKey), m_zoom);
    }
    QMainWindow::closeEvent(event);
}

void PreviewWindow::resizeEvent(QResizeEvent *event)
{
    // The base class handles the resize first, since the fit measures the scroll area's viewport.
    // Before the first show the viewport has no final size, so fitting is left to showEvent().
    QMainWindow::resizeEvent(event);
    if (m_shownOnce)
        applyFit();
}

void PreviewWindow::applyFit()
{
    // Activating the layout makes pending geometry changes take effect now; otherwise the fit
    // could measure the viewport's old size.
    if (QLayout *l = layout())
        l->activate();
    if (m_fit == Fit::Width)
        fitWidth();
    else if (m_fit == Fit::Page)
        fitPage();
    else
        updateState();
}

PreviewWindow::~PreviewWindow() = default;

// Only the first show fits the page. A later hide and show leaves the zoom as it is.
void PreviewWindow::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (m_shownOnce)
        return;
    m_shownOnce = true;
    // The scroll area lays its viewport out as the window is shown: fit once that is done.
    applyFit();
}

// Brings every display of page, count and zoom in line with the members. It is also where m_page
// is corrected after the page list shrank: index 7 becomes 4 when five pages are left, and 0 when
// none are.
void PreviewWindow::updateState()
{
    const int pages = pageCount();
    m_page = qBound(0, m_page, qMax(0, pages - 1));
    {
        // Changing the range or value would emit valueChanged, which leads to goToPage() and from
        // there back into this method.
        const QSignalBlocker block(m_pageBox);
        m_pageBox->setRange(pages ? 1 : 0, pages);
        m_pageBox->setValue(pages ? m_page + 1 : 0);
    }
    m_pageTotal->setText(m_layingOut ? QStringLiteral(" / %1 ... ").arg(pages)
                                     : QStringLiteral(" / %1 ").arg(pages));
    // Each arg() fills the lowest marker still open, so the last one lands right after the page
    // count although %4 stands before %3: "Page 3 of 12 so far, laying out   100%". The final
    // percent sign is plain text.
    m_status->setText(QStringLiteral("Page %1 of %2%4   %3%")
                          .arg(pages ? m_page + 1 : 0)
                          .arg(pages)
                          .arg(qRound(m_zoom * 100))
                          .arg(m_layingOut ? QStringLiteral(" so far, laying out") : QString()));
    m_view->updateSize();
}

// Takes an index from 0 and clamps it, so the buttons can pass m_page - 1 or pageCount() - 1
// unchecked. Scrolling to the top and pageChanged happen only when the page really changes.
void PreviewWindow::goToPage(int index)
{
    const int target = qBound(0, index, qMax(0, pageCount() - 1));
    if (target == m_page) {
        updateState();
        return;
    }
    m_page = target;
    updateState();
    m_scroll->verticalScrollBar()->setValue(0);
    emit pageChanged(m_page);
}

void PreviewWindow::setZoom(double zoom)
{
    // A zoom chosen by the user stays as chosen; the fits below set theirs through here too.
    if (!m_fitting)
        m_fit = Fit::None;
    m_zoom = qBound(minZoom, zoom, maxZoom);
    updateState();
}

void PreviewWindow::zoomIn()
{
    setZoom(m_zoom * 1.25);
}

void PreviewWindow::zoomOut()
{
    setZoom(m_zoom / 1.25);
}

// Takes the smaller of the two ratios so that width and height both fit. For A4 at 96 dpi (793.7 x
// 1122.5 pixels) in a viewport of 1000 x 800 these are 976 / 793.7 = 1.23 and 776 / 1122.5 = 0.69,
// so the zoom is 69%.
void PreviewWindow::fitPage()
{
    const QSize area = m_scroll->viewport()->size() - QSize(2 * pageMargin, 2 * pageMargin);
    const QSizeF page = m_view->pageSizeMm() * screenPixelsPerMm(m_view);
    m_fit = Fit::Page;
    // While this flag is set, setZoom() leaves m_fit alone. Without it the fit would count as a
    // zoom chosen by the user, and the next resize would no longer follow the window.
    m_fitting = true;
    setZoom(qMin(area.width() / page.width(), area.height() / page.height()));
    m_fitting = false;
}

void PreviewWindow::fitWidth()
{
    // The scroll bar's width is always set aside, so a bar that appears because of the new zoom
    // does not cover the page. A viewport of 1000 pixels with a bar of 16 leaves 1000 - 24 - 16 =
    // 960 for the page.
    const int scrollBar = m_scroll->verticalScrollBar()->sizeHint().width();
    const double area = m_scroll->viewport()->width() - 2 * pageMargin - scrollBar;
    m_fit = Fit::Width;
    m_fitting = true;
    setZoom(area / (m_view->pageSizeMm().width() * screenPixelsPerMm(m_view)));
    m_fitting = false;
}

// Finds the next text item containing the text, ignoring case, and wraps past the last page. The
// step is one item, so several matches within one item count as one find. Without a match the hit
// is cleared, and the next search starts from the current page.
bool PreviewWindow::findNext(const QString &text)
{
    PreparedReport::Hit from = m_hit;
    if (from.page < 0)
        from = {m_page, 0};
    else
        from.item += 1;
    // Page by page from the find position, round to it once.
    PreparedReport::Hit hit;
    const int pages = pageCount();
    // The starting page is visited twice: from the start item to its end when n is 0, and up to
    // the start item when n equals pages. With three pages and the last hit at page 1, item 4, the
    // order is page 1 from item 5, page 2, page 0, then page 1 items 0 to 4, so a sole match is
    // found again.
    for (int n = 0; n <= pages && hit.page < 0 && pages > 0; ++n) {
        const int p = (from.page + n) % pages;
        const QVector<PreparedItem> &items = pageReport(p).pages.at(0).items;
        const int first = n == 0 ? from.item : 0;
        const int last = n == pages ? from.item : int(items.size());
        for (int i = qMax(0, first); i < qMin(last, int(items.size())); ++i) {
            if (items.at(i).kind == PreparedItem::Kind::Text
                && items.at(i).text.contains(text, Qt::CaseInsensitive)) {
                hit = {p, i};
                break;
            }
        }
    }
    m_hit = hit;
    if (hit.page < 0) {
        m_status->setText(QStringLiteral("\"%1\" not found").arg(text));
        m_view->update();
        return false;
    }
    goToPage(hit.page);
    // goToPage() may find the page already current; the repaint moves the mark to the new item.
    m_view->update();
    // Scroll the found item into view.
    const QRectF mm = pageReport(hit.page).pages.at(0).items.at(hit.item).rect;
    const double s = m_view->pixelsPerMm();
    m_scroll->ensureVisible(int(pageMargin + mm.center().x() * s),
                            int(pageMargin + mm.center().y() * s), 50, 50);
    return true;
}

// Errors from opening, writing or finishing reach the caller, after the wait cursor has been taken
// back.
void PreviewWindow::exportTo(const QString &path)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    try {
        // Page by page, as the report would go straight to the file: the pages are unpacked
        // one at a time. The table columns come from the template, or without one from the
        // whole report.
        const ExportFormat format = exportFormatOf(path);
        if (m_report) {
            const std::unique_ptr<ExportStream> out
                = openExportStream(format, path, m_report->reportTemplate());
            for (int p = 0; p < pageCount(); ++p)
                out->page(unpackPage(m_packed.at(p)), m_prepared);
            // Reached only when every page was written; an exception before it leaves the stream
            // unfinished.
            out->finish();
        } else {
            exportReport(preparedReport(), format, path);
        }
    } catch (...) {
        QApplication::restoreOverrideCursor();
        throw;
    }
    QApplication::restoreOverrideCursor();
    m_status->setText(QStringLiteral("Saved %1").arg(path));
}

// Page numbers in the dialog count from 1 and m_packed from 0: pages 3 to 5 are taken from indexes
// 2 to 4. A bound of 0 means no limit on that side, and an end past the last page is cut to it.
void PreviewWindow::print()
{
    QPrinter &printer = reportPrinter();
    if (!askPrint(printer, pageCount()))
        return;
    int from = 0;
    int to = 0;
    if (printer.printRange() == QPrinter::PageRange) {
        from = printer.fromPage();
        to = printer.toPage();
    } else if (printer.printRange() == QPrinter::CurrentPage) {
        from = to = m_page + 1;
    }
    // Only the pages printed are unpacked.
    PreparedReport range = m_prepared;
    const int first = from > 0 ? from : 1;
    const int last = to > 0 ? qMin(to, pageCount()) : pageCount();
    for (int p = first; p <= last; ++p)
        range.pages.append(unpackPage(m_packed.at(p - 1)));
    // The range was already applied while unpacking, so the dialog's page numbers are not passed
    // on; they would not match the shortened report.
    printReport(range, printer, 0, 0);
}

// Lays the whole report out again with the new paper and margins. The pages shown are replaced
// only after prepare() has succeeded.
void PreviewWindow::pageSetup()
{
    if (!m_report)
        return;
    PageSetup page = m_report->reportTemplate().page;
    if (!askPageSetup(page))
        return;
    const PageSetup old = m_report->reportTemplate().page;
    m_report->setPageSetup(page);
    try {
        m_report->setProgressHandler(progressDialogHandler(this));
        replace(m_report->prepare());
        m_report->setProgressHandler({});
    } catch (...) {
        // Clearing the handler releases the progress dialog it owns, so it is needed on the
        // failure path as well.
        m_report->setProgressHandler({});
        m_report->setPageSetup(old); // the preview keeps the pages it had
        throw;
    }
}

// The template is read before the progress handler is set, so an error in reading it leaves
// nothing to undo here. If prepare() throws, the window keeps its old pages.
void PreviewWindow::reloadTemplate()
{
    if (!m_report || m_report->templatePath().isEmpty())
        return;
    m_report->reloadTemplate();
    m_report->setProgressHandler(progressDialogHandler(this));
    try {
        replace(m_report->prepare());
    } catch (...) {
        m_report->setProgressHandler({});
        throw;
    }
    m_report->setProgressHandler({});
}

// Switches between pages still arriving and a complete report. Switching back does not enable
// everything: page setup needs a report, and refresh also needs a template path.
void PreviewWindow::setLayingOut(bool layingOut)
{
    if (m_layingOut == layingOut)
        return;
    m_layingOut = layingOut;
    for (QAction *a : std::as_const(m_wholeReportActions)) {
        const bool needsReport = a->objectName() == QLatin1String("pageSetup")
            || a->objectName() == QLatin1String("refreshTemplate");
        const bool can = !needsReport
            || (m_report
                && (a->objectName() == QLatin1String("pageSetup")
                    || !m_report->templatePath().isEmpty()));
        a->setEnabled(!layingOut && can);
    }
    updateState();
}

// Takes one finished page during a run. Title, page setup and fonts are copied with each page,
// because the report passed in is still growing.
void PreviewWindow::appendPage(PreparedPage &&page, const PreparedReport &report)
{
    m_prepared.title = report.title;
    m_prepared.page = report.page;
    m_prepared.fonts = report.fonts;
    m_unpackedIndex = -1; // the fonts may have grown
    m_packed.append(packPage(page));
    updateState();
    if (m_packed.size() == 1) {
        setWindowTitle(m_prepared.title.isEmpty() ? QStringLiteral("Preview") : m_prepared.title);
        // The window was shown (and fitted) before the first page came and told the page's size
        // and orientation: fitted again to the real page, a landscape one is not cut off.
        if (m_shownOnce)
            applyFit();
    }
    if (m_packed.size() == 1 || m_page == m_packed.size() - 1)
        m_view->update();
}

// Called when a run starts over. The current page goes back to 0 through the clamp in
// updateState().
void PreviewWindow::clearPages()
{
    m_packed.clear();
    m_unpackedIndex = -1;
    m_hit = {};
    updateState();
}

// Swaps in a new run's pages but keeps the current page number where it still exists. The hit has
// to go, since its item index belongs to the old pages.
void PreviewWindow::replace(PreparedReport prepared)
{
    QVector<PreparedPage> pages = std::exchange(prepared.pages, {});
    m_prepared = std::move(prepared);
    packPages(std::move(pages));
    m_hit = {};
    updateState();
}

void PreviewWindow::packPages(QVector<PreparedPage> &&pages)
{
    m_packed.clear();
    for (PreparedPage &p : pages) {
        m_packed.append(packPage(p));
        p = PreparedPage(); // let each page go once packed
    }
    m_unpackedIndex = -1;
}

namespace {
// 16 * 1024 * 1024 = 16777216 bytes, one value for the whole program rather than per window.
qint64 packedPagesBudget = qint64(16) * 1024 * 1024;
}

qint64 PreviewWindow::packedPagesInMemory()
{
    return packedPagesBudget;
}

void PreviewWindow::setPackedPagesInMemory(qint64 bytes)
{
    packedPagesBudget = bytes;
}

// Unpacks all pages at once, so a long report takes its full memory here. Code that can work page
// by page uses pageReport() or unpackPage() instead.
PreparedReport PreviewWindow::preparedReport() const
{
    PreparedReport r = m_prepared;
    for (int p = 0; p < m_packed.size(); ++p)
        r.pages.append(unpackPage(m_packed.at(p)));
    return r;
}

// The reference points to a single cache that this const method overwrites: a call for another
// index replaces its content, so do not hold it across one. An index out of range, such as -1,
// gives the shared data without pages. Whoever changes m_packed or the fonts must set
// m_unpackedIndex to -1, or the old page would still be shown.
const PreparedReport &PreviewWindow::pageReport(int index) const
{
    if (index < 0 || index >= pageCount()) {
        m_unpacked = m_prepared;
        m_unpacked.pages.clear();
        m_unpackedIndex = -1;
        return m_unpacked;
    }
    if (m_unpackedIndex != index) {
        m_unpacked = m_prepared;
        m_unpacked.pages = {unpackPage(m_packed.at(index))};
        m_unpackedIndex = index;
    }
    return m_unpacked;
}

// Makes a progress handler with its own dialog. Copies of the handler share the dialog, which is
// deleted when the last copy goes, normally by setting an empty handler on the report.
std::function<bool(const Progress &)> progressDialogHandler(QWidget *parent)
{
    // Owned by the handler; parented only for placement, so it goes with whichever ends first.
    auto guard = std::shared_ptr<QPointer<QProgressDialog>>(
        new QPointer<QProgressDialog>(new QProgressDialog(parent)),
        [](QPointer<QProgressDialog> *p) {
            if (*p)
                (*p)->deleteLater();
            delete p;
        });
    QProgressDialog *dialog = *guard;
    dialog->setObjectName(QStringLiteral("reportProgress"));
    dialog->setWindowTitle(QStringLiteral("Report"));
    dialog->setLabelText(QStringLiteral("Preparing the report..."));
    dialog->setCancelButtonText(QStringLiteral("Cancel"));
    dialog->setMinimumDuration(500);
    // Left on, these two would make the dialog reset or close itself when the value reaches the
    // maximum; the handler hides it after the last row of the last pass.
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->setWindowModality(Qt::ApplicationModal);
    dialog->setValue(0);
    return [guard](const Progress &p) {
        QProgressDialog *dialog = *guard;
        // The dialog may have gone with its parent; the run then continues without one.
        if (!dialog)
            return true;
        // Progress counts rows over all passes: with 200 rows and 2 passes, row 50 of pass 2 is
        // 200 + 50 = 250 of 400. The lower limit of 1 avoids a maximum of 0, which a progress bar
        // shows as a busy indicator.
        const int total = qMax(1, p.totalRows) * qMax(1, p.passes);
        dialog->setMaximum(total);
        dialog->setValue(qMin(total, (p.pass - 1) * qMax(1, p.totalRows) + p.rows));
        dialog->setLabelText(QStringLiteral("Preparing the report... page %1").arg(p.pages));
        QCoreApplication::processEvents();
        if (p.pass == p.passes && p.rows >= p.totalRows)
            dialog->hide();
        return !dialog->wasCanceled();
    };
}

// Runs the report into a new window and returns that window, or null when the user closed it
// during the run. Other errors remove the half-filled window and go on to the caller.
PreviewWindow *showPreview(const std::shared_ptr<Report> &report, QWidget *parent)
{
    // The event loop runs during layout, so the user can start the same report again before the
    // first run has ended.
    if (report->isRunning())
        throw Error(QStringLiteral("The report is still being prepared."));
    QPointer<PreviewWindow> window = new PreviewWindow(PreparedReport(), report, parent);
    window->setLayingOut(true);
    window->show();

    // Pages go to the window as they are laid out; the window shows itself with the first.
    class ToWindow final : public PageSink
    {
    public:
        explicit ToWindow(QPointer<PreviewWindow> w)
            : m_w(std::move(w))
        {
        }
        void page(PreparedPage &&page, const PreparedReport &report) override
        {
            if (!m_w)
                return;
            // Asked before the page is added, as the count is no longer 0 afterwards. The window
            // is not touched after processEvents(), which may have closed it.
            const bool first = m_w->pageCount() == 0;
            m_w->appendPage(std::move(page), report);
            if (first)
                QCoreApplication::processEvents(); // the first page on screen at once
        }
        void restart() override
        {
            if (m_w)
                m_w->clearPages();
        }

    private:
        QPointer<PreviewWindow> m_w;
    } sink(window);
    report->setProgressHandler([window](const Progress &) {
        QCoreApplication::processEvents();
        return window && window->isVisible(); // closed: the run stops
    });
    try {
        report->prepare(sink);
    } catch (const Cancelled &) {
        report->setProgressHandler({});
        // A closed window deletes itself, so only one still visible, where the run was cancelled
        // for another reason, is deleted here.
        if (!window || !window->isVisible())
            return nullptr; // the window was closed (and goes with its close)
        delete window.data();
        throw;
    } catch (...) {
        report->setProgressHandler({});
        if (window)
            delete window.data();
        throw;
    }
    report->setProgressHandler({});
    if (!window)
        return nullptr;
    // Enables the actions that need the complete report and removes the "so far" note from the
    // status line.
    window->setLayingOut(false);
    return window;
}

} // namespace platform::report
