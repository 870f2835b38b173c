#pragma once

#include <QDateTime>
#include <QObject>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

namespace platform::db {

// Where a data set gets its rows from: a live cursor that hands out rows on demand, so a grid
// can show the first screen of a large result at once and fetch more as the user scrolls.
class RowSource
{
public:
    virtual ~RowSource() = default;
    // Appends up to `max` further rows to `out`; returns false once the source is exhausted.
    virtual bool fetch(int max, QVector<QVector<QVariant>> &out) = 0;
};

// A set of rows with named fields, a current row and cached updates: edits, inserts and deletes
// stay in the set, each row remembering its state and its original values, until the owner
// writes them (UpdateSql) and then calls commitUpdates(). A failed write leaves the set as it
// was, so the user's work stays on screen and can be written again.
class DataSet : public QObject
{
    Q_OBJECT

public:
    enum class RowState { Unchanged, Modified, Inserted, Deleted };
    enum class State { Inactive, Browse, Edit, Insert };

    explicit DataSet(QObject *parent = nullptr);
    ~DataSet() override;

    // --- shape -------------------------------------------------------------------------------
    bool isActive() const { return m_state != State::Inactive; }
    State state() const { return m_state; }
    int fieldCount() const { return int(m_fields.size()); }
    QString fieldName(int i) const { return m_fields.value(i); }
    QStringList fieldNames() const { return m_fields; }
    // Case-insensitive; -1 when the set has no such field.
    int fieldIndex(const QString &name) const;
    bool hasField(const QString &name) const { return fieldIndex(name) >= 0; }
    // Adds a calculated or display-only field (kept in the cache, never written by UpdateSql
    // unless its statements name it). Only while the set is inactive or before rows exist.
    void addField(const QString &name);

    // Opens the set on given field names and rows (all rows Unchanged), or on a row source.
    void openWith(const QStringList &fields, QVector<QVector<QVariant>> rows,
                  std::unique_ptr<RowSource> more = nullptr);
    virtual void close();

    // --- rows ----------------------------------------------------------------------------------
    // Rows visible to the user: every cached row except deleted ones, in order.
    int rowCount() const { return int(m_visible.size()); }
    bool isEmpty() const { return m_visible.isEmpty(); }
    bool canFetchMore() const { return bool(m_source); }
    // Reads up to `max` further rows from the source; returns how many arrived.
    int fetchMore(int max);
    void fetchAll();

    int currentRow() const { return m_current; }
    void setCurrentRow(int row);
    void first();
    void next(); // fetches from the source when it passes the last cached row
    void prior();
    void last(); // fetches everything first
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }

    // --- values ------------------------------------------------------------------------------
    QVariant value(int row, int field) const;
    QVariant value(int row, const QString &field) const;
    QVariant value(const QString &field) const; // current row; invalid QVariant on an empty set
    bool isNull(const QString &field) const;
    // Readers of the current row: null reads as "", 0, 0.0, an invalid date-time.
    QString asString(const QString &field) const;
    int asInteger(const QString &field) const;
    double asFloat(const QString &field) const;
    QDateTime asDateTime(const QString &field) const;
    QVariant oldValue(int row, const QString &field) const;
    RowState rowState(int row) const;

    // Sets a field of the current row; puts the set into Edit state first when it is browsing.
    void setValue(const QString &field, const QVariant &value);
    void setValue(int row, int field, const QVariant &value);
    void clearValue(const QString &field) { setValue(field, QVariant()); }

    // --- editing -----------------------------------------------------------------------------
    void edit();   // Browse -> Edit on the current row; an empty set gets a new row instead
    void insert(); // new row before the current one
    void append(); // new row at the end
    void post();   // ends Edit/Insert; the row keeps its cached state
    void cancel(); // undoes the edits of the current row since edit()/insert()
    void remove(); // deletes the current row (cached)

    // --- cached updates ----------------------------------------------------------------------
    bool hasUpdates() const;
    // Every cached row including deleted ones, for UpdateSql.
    int cachedRowCount() const { return int(m_rows.size()); }
    RowState cachedRowState(int cachedRow) const { return m_rows.at(cachedRow).state; }
    QVariant cachedValue(int cachedRow, int field) const;
    QVariant cachedOldValue(int cachedRow, int field) const;
    // Accepts the cache as written: deleted rows go, every other row becomes Unchanged with its
    // current values as originals.
    void commitUpdates();
    // Throws the cached changes away: back to the rows as read.
    void cancelUpdates();

    // Suspends change notifications around bulk work (a walk over all rows); the grid is told
    // about everything once at the end.
    void disableControls();
    void enableControls();
    bool controlsDisabled() const { return m_disabled > 0; }

    // Display and edit formats per field, read by the data-aware editors and grids.
    void setDisplayFormat(const QString &field, const QString &format);
    void setEditFormat(const QString &field, const QString &format);
    QString displayFormat(const QString &field) const;
    QString editFormat(const QString &field) const;

    // Called for a row just created by insert()/append(), to give fields their defaults.
    std::function<void(DataSet &)> onNewRecord;

signals:
    void opened();
    void closed();
    void aboutToReset();
    void reset();
    void rowsAboutToBeInserted(int first, int last);
    void rowsInserted(int first, int last);
    void rowsAboutToBeRemoved(int first, int last);
    void rowsRemoved(int first, int last);
    void rowChanged(int row, int field); // field -1: the whole row
    void currentRowChanged(int row);
    void stateChanged(platform::db::DataSet::State state);

private:
    struct Row
    {
        QVector<QVariant> values;
        QVector<QVariant> original; // as read (empty for inserted rows)
        RowState state = RowState::Unchanged;
    };
    int cachedIndex(int visibleRow) const { return m_visible.at(visibleRow); }
    void rebuildVisible();
    void insertRowAt(int visiblePos);
    void requireField(int index, const QString &name) const;
    void notifyReset();

    QStringList m_fields;
    QVector<Row> m_rows;
    QVector<int> m_visible; // visible row -> index in m_rows
    std::unique_ptr<RowSource> m_source;
    int m_current = -1;
    bool m_eof = true;
    bool m_bof = true;
    State m_state = State::Inactive;
    Row m_editBackup;
    bool m_editWasNew = false;
    int m_disabled = 0;
    bool m_pendingReset = false;
    QHash<QString, QString> m_displayFormats;
    QHash<QString, QString> m_editFormats;
};

} // namespace platform::db
