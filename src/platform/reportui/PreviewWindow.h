#pragma once

#include "platform/report/PreparedReport.h"
#include "platform/report/Spool.h"

#include <QMainWindow>

#include <functional>
#include <memory>

class QLabel;
class QLineEdit;
class QPrinter;
class QScrollArea;
class QSpinBox;

namespace platform::report {

class Report;
struct Progress;
class PageView;

// The preview of a prepared report: a window of its own, never modal, deleted when closed. It
// holds its pages packed (PageArchive), so a long report fits.
// It opens inside the available area of its screen at the page's width, or at the size and zoom
// the user chose last (see setSettingsFile). Zoom in and out, fit the page (Ctrl+0) or its width
// (Ctrl+2), page through, reload the template from its file (F5), find text, print, export and
// page set-up; there is no way to open a saved report in it. While the page or its width is
// fitted, resizing the window fits it again.
class PreviewWindow : public QMainWindow
{
    Q_OBJECT

public:
    // With `report` given, page set-up lays the report out again on the new page.
    explicit PreviewWindow(PreparedReport prepared, std::shared_ptr<Report> report = {},
                           QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // The whole report, unpacked from the pages the window holds (for tests and small uses).
    PreparedReport preparedReport() const;
    // The report with page `index` (from 0) as its only page: title, page set-up and fonts.
    const PreparedReport &pageReport(int index) const;
    int pageCount() const { return m_packed.size(); }
    // How many bytes of packed pages the windows made from now on keep in memory before all
    // their pages go to a temporary file (16 MB unless set).
    static qint64 packedPagesInMemory();
    static void setPackedPagesInMemory(qint64 bytes);
    int currentPage() const { return m_page; } // 0-based
    double zoom() const { return m_zoom; } // 1.0: the page at its real size

    void goToPage(int index);
    void setZoom(double zoom);
    void zoomIn();
    void zoomOut();
    void fitPage();
    void fitWidth();
    // How the zoom follows the window: fitted to the page, to its width, or a fixed zoom.
    enum class Fit { Page, Width, None };
    Fit fit() const { return m_fit; }

    // The file (an ini file) where every preview remembers, when it closes, its window size and
    // how it was zoomed, and from which the next preview starts. Empty (the default): nothing
    // is remembered and a preview opens at the page's width. The program names a file of the
    // user's own; the size read back is kept inside the screen's available area.
    static void setSettingsFile(const QString &path);
    static QString settingsFile();
    // Finds the next text item containing `text` after the current find position, wrapping
    // round once; shows its page and marks it. Returns false when the report has none.
    bool findNext(const QString &text);
    PreparedReport::Hit currentHit() const { return m_hit; }
    // The export chosen by the file's suffix; errors propagate to the caller.
    void exportTo(const QString &path);
    void print();
    void pageSetup();
    // Reads the template from its file again and lays the report out anew with the same
    // variables (F5), so that someone editing a template sees the change at once. Errors
    // propagate; the preview keeps the pages it had.
    void reloadTemplate();

    // What the window asks of the user; replaceable by the host (and by tests). Empty results
    // and false mean "cancelled".
    std::function<QString(const QString &suggestedName)> askExportFileName;
    std::function<bool(QPrinter &printer, int pageCount)> askPrint;
    std::function<bool(PageSetup &page)> askPageSetup;

    // While the report is laid out the pages come one by one: paging and find work on the
    // pages so far, the page count grows, and what would lay the report out again, print or
    // export it waits until the last page is in.
    void setLayingOut(bool layingOut);
    bool isLayingOut() const { return m_layingOut; }
    void appendPage(PreparedPage &&page, const PreparedReport &report);
    void clearPages();

signals:
    void pageChanged(int index);

protected:
    // The first show fits the page's width to the window, so a landscape page opens whole.
    void showEvent(QShowEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    void updateState();
    void applyFit();
    void placeOnScreen();
    void replace(PreparedReport prepared);

    void packPages(QVector<PreparedPage> &&pages);

    PreparedReport m_prepared; // title, page set-up and fonts; the pages are in m_packed
    // Every page packed (a small fraction of its size), and the one last unpacked. Beyond a
    // few megabytes the packed pages go to a temporary file, removed with the window, so that
    // a report of thousands of pages does not fill the memory.
    BlockSpool m_packed {packedPagesInMemory()};
    mutable int m_unpackedIndex = -1;
    mutable PreparedReport m_unpacked;
    std::shared_ptr<Report> m_report;
    int m_page = 0;
    double m_zoom = 1.0;
    Fit m_fit = Fit::Width;
    bool m_fitting = false;
    bool m_shownOnce = false;
    bool m_layingOut = false;
    QList<QAction *> m_wholeReportActions; // off while laying out
    PreparedReport::Hit m_hit;
    PageView *m_view = nullptr;
    QScrollArea *m_scroll = nullptr;
    QSpinBox *m_pageBox = nullptr;
    QLabel *m_pageTotal = nullptr;
    QLineEdit *m_findEdit = nullptr;
    QLabel *m_status = nullptr;
};

// A progress handler for Report::setProgressHandler that shows a progress dialog with a
// Cancel button once a run takes longer than a moment.
std::function<bool(const Progress &)> progressDialogHandler(QWidget *parent);

// Shows `report` in a new preview window from its first page on, while the rest is laid out
// (events are processed meanwhile; closing the window cancels the run). Returns the window
// once the report is complete, nullptr when the window was closed first. Errors of the run
// propagate and take the window away.
PreviewWindow *showPreview(const std::shared_ptr<Report> &report, QWidget *parent = nullptr);

} // namespace platform::report
