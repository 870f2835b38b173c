#pragma once

#include <QString>

namespace platform::db {
class Connection;
}

// The database of ten years of a large office, on any backend: the demo company with
// `documents` delivery-loading documents of ten lines each, 1.1 times as many picking lists and
// bills of ten lines each (so a tenth of them are free to load), dated over the ten years up to
// the end of kRunYear, and as many generated customers and products as documents, with Thai
// names (one customer or product in about eight carries "พลาสติก", one in about 2,000
// "เซรามิก"). At 100,000 documents: 1,000,000 document lines, 110,000 invoices with 1,100,000
// lines, 100,000 customers and 100,000 products.
namespace bench {

constexpr int kTenYearsRunYear = 2026;
constexpr int kTenYearsLinesPerDocument = 10;

// Builds the schema, the demo data and the volume in the empty database of `connection`, with
// fresh planner statistics where the server keeps them. Throws platform::Error.
void fillTenYears(platform::db::Connection &connection, int documents);

// Makes <folder>/<name>.sqlite holding fillTenYears(documents) unless it exists with that many
// document lines already. Returns true when it generated the database. Throws platform::Error.
bool ensureTenYearsSqlite(const QString &folder, const QString &name, int documents);

// How many delivery-loading documents the database holds.
int storedDocuments(platform::db::Connection &connection);

} // namespace bench
