#pragma once

#include "platform/report/DataProvider.h"

#include <QString>

// The rows of the benchmark report: regions, customers, documents and their lines, sorted as
// the report groups them. The same seed gives the same rows on every machine.
platform::report::DataTable benchRows(int rows);

// Writes the rows to a SQLite database (table BenchLines) so other report engines can be
// given the same data. Returns false with `error` set on failure.
bool writeBenchDatabase(const platform::report::DataTable &table, const QString &path,
                        QString *error);
