#pragma once

#include "PreparedReport.h"

#include <QString>

#include <memory>

namespace platform::report {

enum class ExportFormat { Pdf, Csv, Rtf, Xlsx };

// The format named by a file's suffix ("pdf", "csv", "rtf", "xlsx", any case); throws
// platform::Error for another suffix.
ExportFormat exportFormatOf(const QString &path);
QString exportFormatName(ExportFormat format);

// Each exporter writes the whole file or nothing: the output goes to a temporary file beside
// `path` that replaces `path` only when it is complete. Failures throw platform::Error naming
// the file and the cause.

// PDF through Cairo: vector text in embedded font subsets (bold and italic kept), Thai shaped,
// and a text layer that gives the text back as written (search and copy work).
void exportPdf(const PreparedReport &report, const QString &path);

// The same PDF written page by page while a report runs (Report::prepare(PageSink &)), so the
// report is never held whole:
//     PdfStream pdf(path);
//     report.prepare(pdf);
//     pdf.finish();
// The constructor throws platform::Error when `path` cannot be written. Nothing replaces `path`
// before finish() has written the whole document; a stream destroyed before then leaves it as
// it was. Pages are painted and written on a thread of the stream's, a few pages behind the
// caller: a page that cannot be written throws from a later page(), from restart() or from
// finish(), and so ends the run.
class PdfStream final : public PageSink
{
public:
    explicit PdfStream(const QString &path);
    ~PdfStream() override;
    PdfStream(const PdfStream &) = delete;
    PdfStream &operator=(const PdfStream &) = delete;

    void page(PreparedPage &&page, const PreparedReport &report) override;
    void restart() override;
    // Completes the file; throws platform::Error naming the file and the cause.
    void finish();

private:
    struct Private;
    std::unique_ptr<Private> d;
};

// CSV: one line per band, its text objects from left to right in columns shared by the whole
// report, delimiter ",", UTF-8 with a byte-order mark, CRLF line ends. No page breaks: page
// headers, page footers and repeated group headers appear once, as one continuous table.
// Frame lines are not drawn but their cells are kept.
void exportCsv(const PreparedReport &report, const QString &path);

// RTF: every page as a page of positioned text frames and shapes, Thai text as Unicode.
void exportRtf(const PreparedReport &report, const QString &path);

// XLSX: one worksheet laid out like the CSV export, numbers and dates as typed cells, bold and
// italic kept. A cell the sheet cannot hold (a text beyond 32,767 characters, a row beyond its
// last) fails the export.
void exportXlsx(const PreparedReport &report, const QString &path);

void exportReport(const PreparedReport &report, ExportFormat format, const QString &path);

// Any format written page by page while a report runs, as PdfStream writes a PDF: the CSV and
// XLSX rows of a page go out once the next page has come (at most a page of rows is held, its
// columns come from the template), the RTF pages go to a temporary file until the font and
// colour tables are known. Nothing replaces `path` before finish(). Throws platform::Error when
// `path` cannot be written. The XLSX rows are made and written on a thread of the stream's, a
// few pages behind, as PdfStream paints its pages: a failure there throws from a later page(),
// from restart() or from finish().
class ExportStream : public PageSink
{
public:
    virtual void finish() = 0;
};
std::unique_ptr<ExportStream> openExportStream(ExportFormat format, const QString &path,
                                               const Template &reportTemplate);

class Report;
// Runs `report` and writes it as `format` page by page as it is laid out (openExportStream),
// so a long report is never held whole. Throws what Report::prepare() and the exporters throw.
void exportReport(Report &report, ExportFormat format, const QString &path);

} // namespace platform::report
