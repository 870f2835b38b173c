#pragma once

#include "Template.h"

#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>
#include <unordered_map>

namespace platform::db {
class Connection;
class ReusedStatement;
}

namespace platform::report {

// The rows of one data set as read.
struct DataTable
{
    QStringList fields;
    QVector<QVector<QVariant>> rows;

    // Case-insensitive; -1 when there is no such field.
    int fieldIndex(const QString &name) const;
};

// The value of a ":Name" parameter of a data set's SQL; throws platform::Error for a name
// that nothing supplies.
using ParameterValue = std::function<QVariant(const QString &name)>;

// Where the rows of a data set go as they are read: the field names first, then every row
// in order. Nothing obliges the reader to hold more than one row at a time.
class RowSink
{
public:
    virtual ~RowSink() = default;
    virtual void setFields(const QStringList &fields) = 0;
    virtual void append(QVector<QVariant> &&row) = 0;
};

// Where the data sets of a template get their rows.
class DataProvider
{
public:
    virtual ~DataProvider() = default;
    // Runs the data set's SQL with every parameter bound (never spliced into the text) and
    // hands its rows to `sink` as they are read.
    virtual void read(const DataSetDef &dataSet, const ParameterValue &parameter,
                      RowSink &sink) = 0;
    // The rows of the data set as one table.
    DataTable open(const DataSetDef &dataSet, const ParameterValue &parameter);
};

// Data sets on a database connection, through the platform's parameter binding.
class SqlDataProvider final : public DataProvider
{
public:
    explicit SqlDataProvider(db::Connection &connection);
    ~SqlDataProvider() override;
    void read(const DataSetDef &dataSet, const ParameterValue &parameter,
              RowSink &sink) override;

private:
    db::Connection &m_connection;
    // By statement text; each lives as long as this provider.
    std::unordered_map<QString, std::unique_ptr<db::ReusedStatement>> m_statements;
};

// Data sets answered by a function (generated data, tests).
class FunctionDataProvider final : public DataProvider
{
public:
    using Function = std::function<DataTable(const DataSetDef &, const ParameterValue &)>;
    explicit FunctionDataProvider(Function f)
        : m_f(std::move(f))
    {
    }
    void read(const DataSetDef &dataSet, const ParameterValue &parameter,
              RowSink &sink) override;

private:
    Function m_f;
};

} // namespace platform::report
