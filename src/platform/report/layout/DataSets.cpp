/*
 * Reads data sets from the provider into spooled tables that share m_spool. Master data sets are
 * read by loadMasters() and detail data sets on demand by detailTable(), both through
 * openDataSet(). The tables are kept in maps, so later bands and passes find the rows already
 * read.
 */
#include "Layouter.h"

namespace platform::report::layout {

std::shared_ptr<SpooledTable> Layouter::openDataSet(const DataSetDef &d, const Cursor *master)
{
    if (!m_provider)
        throw Error(m_t.label()
                    + QStringLiteral(", data set \"%1\": no database to read "
                                     "from")
                          .arg(d.name));
    // A field of the master row wins over a variable of the same name. Variables are looked up in
    // upper case; a name found in neither place is an error.
    const ParameterValue parameter = [&](const QString &name) -> QVariant {
        if (master) {
            if (std::optional<Value> v = field(master, name))
                return v->toVariant();
        }
        auto it = m_variables.find(name.toUpper());
        if (it == m_variables.end())
            throw Error(QStringLiteral("parameter \":%1\" names no variable%2")
                            .arg(name,
                                 master ? QStringLiteral(" and no field of \"%1\"").arg(d.master)
                                        : QString()));
        return variableValue(*it).toVariant();
    };
    // A detail data set is read once per master row: its tables share one list of field names.
    class ToSpool final : public RowSink
    {
    public:
        ToSpool(SpooledTable &t, QStringList &shared)
            : m_t(t)
            , m_shared(shared)
        {
        }
        void setFields(const QStringList &fields) override
        {
            // The list is replaced only when the names differ, so each table of the data set is
            // given the same list, not an equal new one.
            if (fields != m_shared)
                m_shared = fields;
            m_t.setFields(m_shared);
        }
        void append(QVector<QVariant> &&row) override { m_t.append(std::move(row)); }

    private:
        SpooledTable &m_t;
        QStringList &m_shared;
    };
    auto table = std::make_shared<SpooledTable>(m_spool);
    ToSpool sink(*table, m_fieldNames[&d]);
    try {
        m_provider->read(d, parameter, sink);
        table->finish();
        return table;
    } catch (const Error &e) {
        throw Error(m_t.label() + QStringLiteral(", data set \"%1\": %2").arg(d.name, e.message()));
    }
}

void Layouter::loadMasters()
{
    for (const MasterRt &m : std::as_const(m_masters)) {
        const QString key = m.dataSet->name.toUpper();
        // run() comes here on each pass, but a table is read only once, even when two master bands
        // use the same data set. m_tables owns it; the cursor holds a plain pointer.
        if (!m_tables.contains(key))
            m_tables.insert(key, openDataSet(*m.dataSet, nullptr));
        m_cursors[key].table = m_tables.value(key).get();
    }
}

const SpooledTable &Layouter::detailTable(const Band *detail, const Cursor &master)
{
    const DataSetDef *d = m_t.dataSet(detail->dataSet);
    // Detail rows depend on the master row, so its number is part of the key. The returned
    // reference is to the table behind the shared pointer and stays valid when the map grows.
    const QPair<const DataSetDef *, int> key(d, master.row);
    auto it = m_detailTables.find(key);
    if (it == m_detailTables.end())
        it = m_detailTables.insert(key, openDataSet(*d, &master));
    return **it;
}

} // namespace platform::report::layout
