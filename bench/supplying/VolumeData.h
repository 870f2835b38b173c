#pragma once

#include <QString>

// The data of the delivery-loading benchmarks: a business database on SQLite built from the
// schema script, with a few carriers, vehicle types, customers, products and lots, and picking
// lists of kLinesPerInvoice lines each up to the number of invoice lines asked for.
namespace bench {

constexpr int kRunYear = 2026;
constexpr int kLinesPerInvoice = 10;

// Number of the picking list `i` (1-based): "MB" and seven digits.
QString invoiceNo(int i);
qint64 invoiceCount(qint64 lines);

// Makes <folder>/<name>.sqlite with `lines` invoice lines unless it exists with at least that
// many already. Returns true when it generated the database. Throws platform::Error.
bool ensureVolumeDatabase(const QString &folder, const QString &name, qint64 lines);

} // namespace bench
