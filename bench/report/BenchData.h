#pragma once

#include "platform/report/DataProvider.h"

#include <QString>

#include <random>

// The rows of the benchmark report: regions, customers, documents and their lines, sorted as
// the report groups them. The same seed gives the same rows on every machine. Made one at a
// time, so that a run of a million rows holds none but the report's own.
class BenchRows
{
public:
    explicit BenchRows(int rows);
    static QStringList fields();
    // The next row; false after the last.
    bool next(QVector<QVariant> &row);

private:
    int m_rows;
    int m_i = 0;
    int m_doc = 0;
    std::mt19937 m_rnd;
};

// The rows of a data set, made afresh for each read.
class BenchProvider final : public platform::report::DataProvider
{
public:
    explicit BenchProvider(int rows)
        : m_rows(rows)
    {
    }
    void read(const platform::report::DataSetDef &, const platform::report::ParameterValue &,
              platform::report::RowSink &sink) override;

private:
    int m_rows;
};

// Writes the rows to a SQLite database (table BenchLines) so other report engines can be
// given the same data. Returns false with `error` set on failure.
bool writeBenchDatabase(int rows, const QString &path, QString *error);
