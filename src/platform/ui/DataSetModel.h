#pragma once

#include "platform/db/DataSet.h"

#include <QAbstractTableModel>
#include <QColor>
#include <QPointer>
#include <QVector>

#include <functional>

namespace platform::ui {

// One column of a grid: the field it shows, its title and how it is laid out. A width in
// characters (as the forms size their columns) wins over one in pixels; 0 for both keeps the
// grid's default.
struct GridColumn
{
    QString field {};
    QString title {}; // empty: the field's name
    int width = 0;
    int widthChars = 0;
    Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
    Qt::Alignment titleAlignment = Qt::AlignLeft | Qt::AlignVCenter;
    bool readOnly = false;
    int maxLength = 0; // characters a cell of a text column takes; 0: no limit
};

// What a cell-parameters handler may change for one cell. Invalid colours keep the grid's own.
struct CellParams
{
    QColor background;
    QColor foreground;
};

// The table model over a data set: the visible rows of the set in their order, one column per
// GridColumn (every field of the set when no columns are given). It passes on every change the
// set announces (rows inserted and removed, a value changed, a reset), so a view never shows a
// stale row. Rows of a set that reads from a cursor arrive through fetchMore() in batches as a
// view asks for them, so a view shows its first screen without reading the whole result.
class DataSetModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit DataSetModel(QObject *parent = nullptr);

    void setDataSet(platform::db::DataSet *set);
    platform::db::DataSet *dataSet() const { return m_set; }
    void setColumns(const QVector<GridColumn> &columns);
    const QVector<GridColumn> &columns() const { return m_columns; }
    // The field of column `column` (the set's field when no columns are given); empty if none.
    QString fieldOf(int column) const;
    int columnOf(const QString &field) const; // -1 when no column shows it

    void setEditable(bool on) { m_editable = on; }
    bool editable() const { return m_editable; }
    void setFetchBatch(int rows) { m_batch = qMax(1, rows); }

    // Called for each cell painted: row, field, whether the row is the set's current row.
    std::function<void(int row, const QString &field, bool selected, CellParams &params)>
        cellParams;

    // How a value reads in a cell: numbers by the field's display format, date-times (also the
    // "yyyy-MM-dd HH:mm:ss" text that SQLite stores them as) as DD/MM/YYYY, with the time when
    // it is not midnight, null as nothing.
    QString displayText(int row, const QString &field) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    bool canFetchMore(const QModelIndex &parent) const override;
    void fetchMore(const QModelIndex &parent) override;

private:
    void connectSet();
    void currentMoved(int row);

    QPointer<platform::db::DataSet> m_set;
    QVector<GridColumn> m_columns;
    QList<QMetaObject::Connection> m_connections;
    bool m_editable = false;
    bool m_resetting = false;
    int m_batch = 100;
    int m_lastCurrent = -1;
};

} // namespace platform::ui
