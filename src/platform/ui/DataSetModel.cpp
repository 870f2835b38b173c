/*
 * Adapts a data set to Qt's item-view interface by turning the set's signals into the begin/end
 * calls and dataChanged that views expect. setDataSet() swaps the source and connectSet() wires
 * it; from then on the set drives the model, and edits made through setData() go to the set, as no
 * cell values are kept here. Column numbers are positions in m_columns when that list is filled
 * and field numbers of the set otherwise, with fieldOf() and columnOf() converting between column
 * and field name.
 */
#include "DataSetModel.h"

#include "NumberFormat.h"

#include "platform/db/Dialect.h"

#include <QDateTime>
#include <QRegularExpression>

namespace platform::ui {

using platform::db::DataSet;

DataSetModel::DataSetModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void DataSetModel::setDataSet(DataSet *set)
{
    // The whole swap sits inside one model reset, so views drop their indexes before the old set
    // goes and read the new one only after it is wired.
    beginResetModel();
    for (const auto &c : std::as_const(m_connections))
        disconnect(c);
    m_connections.clear();
    // Must be assigned before connectSet(), which takes the set to connect from m_set.
    m_set = set;
    m_lastCurrent = set ? set->currentRow() : -1;
    connectSet();
    endResetModel();
}

void DataSetModel::connectSet()
{
    DataSet *set = m_set;
    if (!set)
        return;
    // The flag lets several aboutToReset signals in a row open just one model reset, since each
    // beginResetModel() needs exactly one endResetModel().
    m_connections << connect(set, &DataSet::aboutToReset, this, [this] {
        if (!m_resetting) {
            m_resetting = true;
            beginResetModel();
        }
    });
    m_connections << connect(set, &DataSet::reset, this, [this] {
        // A reset that was not announced beforehand still needs its opening call.
        if (!m_resetting)
            beginResetModel();
        m_resetting = false;
        m_lastCurrent = m_set ? m_set->currentRow() : -1;
        endResetModel();
    });
    // Row ranges are inclusive at both ends, as Qt's are: first 3, last 5 means three rows. The
    // matching rowsInserted or rowsRemoved closes the operation, so the set has to emit them in
    // pairs around the change.
    m_connections << connect(set, &DataSet::rowsAboutToBeInserted, this,
                             [this](int first, int last) { beginInsertRows({}, first, last); });
    m_connections << connect(set, &DataSet::rowsInserted, this, [this] { endInsertRows(); });
    m_connections << connect(set, &DataSet::rowsAboutToBeRemoved, this,
                             [this](int first, int last) { beginRemoveRows({}, first, last); });
    m_connections << connect(set, &DataSet::rowsRemoved, this, [this] { endRemoveRows(); });
    m_connections << connect(set, &DataSet::rowChanged, this, [this](int row, int field) {
        if (row < 0 || row >= rowCount())
            return;
        // The signal carries the set's field number, which need not be the grid's column, so it is
        // mapped by name. A negative number means the whole row: with 5 columns, columns 0 to 4
        // are reported. A field that no column shows is ignored.
        const int col = field < 0 ? -1 : columnOf(m_set->fieldName(field));
        if (field >= 0 && col < 0)
            return;
        emit dataChanged(index(row, col < 0 ? 0 : col),
                         index(row, col < 0 ? columnCount() - 1 : col));
    });
    m_connections << connect(set, &DataSet::currentRowChanged, this, &DataSetModel::currentMoved);
    // QObject clears guarded pointers before it emits destroyed, so m_set is already null here and
    // the reset leaves the views with no rows.
    m_connections << connect(set, &QObject::destroyed, this, [this] {
        beginResetModel();
        m_connections.clear();
        endResetModel();
    });
}

void DataSetModel::currentMoved(int row)
{
    // The current row may be painted differently (cell parameters get `selected`).
    const int last = columnCount() - 1;
    // Both the row left and the row entered are repainted. Either may be -1 or lie beyond the rows
    // now present, and is then skipped.
    for (int r : {m_lastCurrent, row}) {
        if (r >= 0 && r < rowCount() && last >= 0)
            emit dataChanged(index(r, 0), index(r, last));
    }
    m_lastCurrent = row;
}

void DataSetModel::setColumns(const QVector<GridColumn> &columns)
{
    // The number and meaning of the columns change together, which dataChanged cannot express, so
    // views are made to start over.
    beginResetModel();
    m_columns = columns;
    endResetModel();
}

QString DataSetModel::fieldOf(int column) const
{
    if (!m_columns.isEmpty())
        return column >= 0 && column < m_columns.size() ? m_columns.at(column).field : QString();
    return m_set ? m_set->fieldName(column) : QString();
}

int DataSetModel::columnOf(const QString &field) const
{
    // Field names match without regard to case, and the leftmost column wins when a field is shown
    // twice.
    for (int c = 0; c < columnCount(); ++c) {
        if (fieldOf(c).compare(field, Qt::CaseInsensitive) == 0)
            return c;
    }
    return -1;
}

int DataSetModel::rowCount(const QModelIndex &parent) const
{
    // A valid parent means a child level, which a table does not have. An inactive set counts as
    // empty even while it is still attached.
    if (parent.isValid() || !m_set || !m_set->isActive())
        return 0;
    return m_set->rowCount();
}

int DataSetModel::columnCount(const QModelIndex &parent) const
{
    if (parent.isValid())
        return 0;
    // Given columns count even without an active set, so a grid can show its titles before any
    // data is opened.
    if (!m_columns.isEmpty())
        return int(m_columns.size());
    return m_set && m_set->isActive() ? m_set->fieldCount() : 0;
}

QString DataSetModel::displayText(int row, const QString &field) const
{
    if (!m_set || !m_set->hasField(field))
        return {};
    const QVariant v = m_set->value(row, field);
    if (!v.isValid() || v.isNull())
        return {};
    switch (v.typeId()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const QString format = m_set->displayFormat(field);
        // A display format applies to integers and floating-point values alike. Without one,
        // integers use toString() and so do not pass through double, which cannot hold every
        // 64-bit value exactly.
        if (!format.isEmpty())
            return formatNumber(format, v.toDouble());
        return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float
            ? formatNumber(QString(), v.toDouble())
            : v.toString();
    }
    case QMetaType::QDate:
    case QMetaType::QDateTime: {
        const QDateTime dt = platform::db::dateTimeFromDb(v);
        return dt.time() == QTime(0, 0) ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                                        : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    default: {
        // SQLite hands date-times back as the text they are stored as.
        static const QRegularExpression storedDate(
            QStringLiteral("^\\d{4}-\\d{2}-\\d{2}( \\d{2}:\\d{2}:\\d{2}(\\.\\d+)?)?$"));
        const QString text = v.toString();
        if (v.typeId() == QMetaType::QString && storedDate.match(text).hasMatch()) {
            const QDateTime dt = platform::db::dateTimeFromDb(v);
            // The pattern checks digits, not the calendar, so text that does not convert to a
            // valid date is shown unchanged.
            if (dt.isValid())
                return dt.time() == QTime(0, 0)
                    ? dt.toString(QStringLiteral("dd/MM/yyyy"))
                    : dt.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        }
        return text;
    }
    }
}

QVariant DataSetModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !m_set || index.row() >= rowCount())
        return {};
    const QString field = fieldOf(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return displayText(index.row(), field);
    // Editors get the raw value rather than the formatted text that displayText() makes.
    case Qt::EditRole:
        return m_set->hasField(field) ? m_set->value(index.row(), field) : QVariant();
    case Qt::TextAlignmentRole:
        if (!m_columns.isEmpty())
            return QVariant::fromValue(m_columns.at(index.column()).alignment);
        return {};
    case Qt::BackgroundRole:
    case Qt::ForegroundRole: {
        if (!cellParams)
            return {};
        CellParams params;
        // The handler runs separately for each of the two colour roles, with fresh parameters each
        // time, so it should give the same answer when asked twice for one cell.
        cellParams(index.row(), field, index.row() == m_set->currentRow(), params);
        const QColor &c = role == Qt::BackgroundRole ? params.background : params.foreground;
        return c.isValid() ? QVariant(c) : QVariant();
    }
    default:
        return {};
    }
}

bool DataSetModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::EditRole || !index.isValid() || !m_set || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const QString field = fieldOf(index.column());
    if (!m_set->hasField(field))
        return false;
    QVariant v = value;
    if (v.typeId() == QMetaType::QString && v.toString().isEmpty())
        v = QVariant(); // an emptied cell is null, as a cleared field is
    // setValue() takes no row, so the edited row has to be made current first. No dataChanged is
    // emitted here: the repaint depends on the set announcing the change through rowChanged.
    m_set->setCurrentRow(index.row());
    m_set->setValue(field, v);
    return true;
}

Qt::ItemFlags DataSetModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    // A column can only narrow the permission: its readOnly flag blocks editing in an editable
    // model, but nothing in it opens a read-only one.
    const bool columnReadOnly = !m_columns.isEmpty() && m_columns.at(index.column()).readOnly;
    if (m_editable && !columnReadOnly)
        f |= Qt::ItemIsEditable;
    return f;
}

QVariant DataSetModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // Row headers are left to Qt, which numbers the rows from 1.
    if (orientation != Qt::Horizontal)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) {
        if (!m_columns.isEmpty() && section < m_columns.size()
            && !m_columns.at(section).title.isEmpty())
            return m_columns.at(section).title;
        return fieldOf(section);
    }
    if (role == Qt::TextAlignmentRole && !m_columns.isEmpty() && section < m_columns.size())
        return QVariant::fromValue(m_columns.at(section).titleAlignment);
    return {};
}

bool DataSetModel::canFetchMore(const QModelIndex &parent) const
{
    return !parent.isValid() && m_set && m_set->canFetchMore();
}

void DataSetModel::fetchMore(const QModelIndex &parent)
{
    // The check covers a missing set as well, so m_set can be used without a further test.
    if (canFetchMore(parent))
        m_set->fetchMore(m_batch); // the set announces the rows it adds
}

} // namespace platform::ui
