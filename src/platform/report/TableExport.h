#pragma once

#include "PreparedReport.h"

#include <QVector>

namespace platform::report {

// The report as one continuous table, for the CSV and XLSX exports: a row for each line of
// text objects of a band, columns at the distinct left edges of the text objects of the data
// bands (of all bands when there is none); the text of other bands goes to the column its left
// edge, or for right-aligned text its right edge, falls in. Page headers
// and column headers appear as on the first page, column and page footers as on the last,
// repeated group headers not at all, and the parts of a band broken across pages are joined.
struct ExportTable
{
    struct Cell
    {
        const PreparedItem *item = nullptr;
        QString text;
    };
    QVector<double> columnLeft; // mm
    QVector<double> columnWidth;
    QVector<QVector<Cell>> rows; // each as wide as the columns; empty cells have no item

    static ExportTable from(const PreparedReport &report);
};

} // namespace platform::report
