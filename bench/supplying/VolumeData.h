#pragma once

#include <QString>
#include <QStringList>

namespace platform::db {
class Connection;
}

// The data of the delivery-loading benchmarks: the demo company's business database with
// generated picking lists and bills of kLinesPerInvoice lines each, up to the number of invoice
// lines asked for.
namespace bench {

constexpr int kRunYear = 2026;
constexpr int kLinesPerInvoice = 10;

// Makes <folder>/<name>.sqlite with at least `lines` invoice lines unless it exists with that
// many already. Returns true when it generated the database. Throws platform::Error.
bool ensureVolumeDatabase(const QString &folder, const QString &name, qint64 lines);

// Makes <folder>/<name>.sqlite with `documents` generated delivery-loading documents of
// kLinesPerInvoice lines each, every one loading an invoice of its own, dated over the run year
// kRunYear (so a month holds a twelfth of them), unless it exists with as many document lines
// already. Returns true when it generated the database. Throws platform::Error.
bool ensureShippingDatabase(const QString &folder, const QString &name, int documents);

// Builds the schema, the demo data and at least `lines` invoice lines in the empty database of
// `connection` (any backend), with fresh planner statistics where the server keeps them.
void fillVolumeDatabase(platform::db::Connection &connection, qint64 lines);

// Numbers of `count` live picking lists that no delivery-loading document holds, from the
// middle of the generated ones, read through `connection`.
QStringList freePickingLists(platform::db::Connection &connection, int count);

} // namespace bench
