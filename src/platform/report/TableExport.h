#pragma once

#include "PreparedReport.h"

#include <QSet>
#include <QVector>

#include <functional>

namespace platform::report {

// The report as one continuous table, for the CSV and XLSX exports: a row for each line of
// text objects of a band, columns at the distinct left edges of the text objects of the data
// bands (of all bands when there is none); the text of other bands goes to the column its left
// edge, or for right-aligned text its right edge, falls in. Page headers and column headers
// appear as on the first page, column and page footers as on the last, repeated group headers
// not at all, and the parts of a band broken across pages are joined.
struct ExportColumns
{
    QVector<double> left; // mm
    QVector<double> width;
    bool anchored = false; // taken from the data bands: other text is anchored into them

    static ExportColumns of(const PreparedReport &report);
    // The same columns from the template, before any page is laid out (for a table written as
    // the report runs).
    static ExportColumns of(const Template &t);
    // The column of a text item.
    int columnOf(const PreparedItem &item) const;
};

struct ExportCell
{
    bool used = false;
    PreparedItem item; // a copy without lines: the page it came from may be gone
    QString text;
};
using ExportRow = QVector<ExportCell>;

// Builds the table page by page. Rows are handed to `deliver` in order once they are final: a
// page's rows when the next page has come (a band broken across the pages is joined first),
// the last page's rows, its footers included, at finish(). At most a page of rows is held.
class ExportTableBuilder
{
public:
    ExportTableBuilder(ExportColumns columns, std::function<void(ExportRow &&)> deliver);
    void addPage(const PreparedPage &page);
    void finish();
    const ExportColumns &columns() const { return m_columns; }

private:
    struct Held
    {
        ExportRow row;
        bool footer = false; // dropped unless its page is the last
    };
    void flushHeld(bool last);

    ExportColumns m_columns;
    std::function<void(ExportRow &&)> m_emit;
    QVector<Held> m_held; // the rows of the previous page
    QSet<int> m_seenOnce; // header kinds already shown
};

// The whole table of a held report.
struct ExportTable
{
    ExportColumns columns;
    QVector<ExportRow> rows; // each as wide as the columns

    static ExportTable from(const PreparedReport &report);
};

} // namespace platform::report
