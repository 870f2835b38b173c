/*
 * Lets callers take a data set either row by row through a sink or as one whole table, by
 * collecting a read into a table or by feeding a function's table to a sink.
 */
#include "DataProvider.h"

namespace platform::report {

int DataTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < fields.size(); ++i) {
        // If several fields differ only in case, the first one wins.
        if (fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

DataTable DataProvider::open(const DataSetDef &dataSet, const ParameterValue &parameter)
{
    class ToTable final : public RowSink
    {
    public:
        DataTable table;
        void setFields(const QStringList &fields) override { table.fields = fields; }
        void append(QVector<QVariant> &&row) override { table.rows.append(std::move(row)); }
    } sink;
    read(dataSet, parameter, sink);
    return std::move(sink.table);
}

void FunctionDataProvider::read(const DataSetDef &dataSet, const ParameterValue &parameter,
                                RowSink &sink)
{
    // The function's whole table exists before the first row reaches the sink.
    DataTable t = m_f(dataSet, parameter);
    sink.setFields(t.fields);
    for (QVector<QVariant> &row : t.rows)
        sink.append(std::move(row));
}

} // namespace platform::report
