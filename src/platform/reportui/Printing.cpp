/*
 * Prints prepared reports through one shared QPrinter. The set-up dialog edits that printer, and
 * the direct print resets its copies, collation and range before handing it to the page loop. The
 * loop also accepts a caller's own printer, takes its page range from its arguments alone, and
 * gives each sheet its page's size before painting it.
 */
#include "Printing.h"

#include "platform/report/PagePainter.h"

#include "platform/core/Error.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace platform::report {

QPrinter &reportPrinter()
{
    // Built on the first call and kept until the program ends, so dialog choices carry over to
    // later prints.
    static std::unique_ptr<QPrinter> printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *printer;
}

bool runPrinterSetup(QWidget *parent)
{
    QPrintDialog dialog(&reportPrinter(), parent);
    dialog.setWindowTitle(QStringLiteral("Printer Setup"));
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    return dialog.exec() == QDialog::Accepted;
}

void printReport(const PreparedReport &report, QPrinter &printer, int fromPage, int toPage)
{
    if (report.pages.isEmpty())
        return;
    // Out-of-range requests are clamped: with 10 pages, 12 to 15 prints page 10, and 8 to 3 prints
    // page 8 only.
    const int first = fromPage <= 0 ? 1 : qMin(fromPage, int(report.pages.size()));
    const int last
        = toPage <= 0 ? int(report.pages.size()) : qBound(first, toPage, int(report.pages.size()));
    auto layoutOf = [](const QSizeF &sizeMm) {
        // The page's own sheet, printed from its corner: the report's margins are in the
        // layout already.
        const bool landscape = sizeMm.width() > sizeMm.height();
        // QPageLayout turns the sheet itself for Landscape, so a 297 x 210 page is passed as 210 x
        // 297 plus the orientation.
        const QSizeF portrait = landscape ? sizeMm.transposed() : sizeMm;
        return QPageLayout(QPageSize(portrait, QPageSize::Millimeter),
                           landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                           QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    };
    printer.setFullPage(true);
    printer.setPageLayout(layoutOf(report.pages.at(first - 1).sizeMm));
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(
            QStringLiteral("The printer \"%1\" cannot be started.").arg(printer.printerName()));
    for (int p = first; p <= last; ++p) {
        if (p > first) {
            // The layout must be set before newPage(), since it applies to the sheet that starts
            // there.
            printer.setPageLayout(layoutOf(report.pages.at(p - 1).sizeMm));
            printer.newPage();
        }
        const double pixelsPerMm = printer.resolution() / 25.4;
        // Full-page mode counts from the paper's corner.
        const QRectF paper = printer.paperRect(QPrinter::DevicePixel);
        const QRectF pageRect = printer.pageRect(QPrinter::DevicePixel);
        paintPage(painter, report, p - 1, pixelsPerMm, paper.topLeft() - pageRect.topLeft());
    }
    painter.end();
}

void printDirect(const PreparedReport &report)
{
    QPrinter &printer = reportPrinter();
    printer.setCopyCount(1);
    printer.setCollateCopies(true);
    printer.setPrintRange(QPrinter::AllPages);
    printReport(report, printer);
}

} // namespace platform::report
