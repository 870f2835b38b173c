/*
 * Keeps a table of rows in memory with a current row and cached edits. m_rows holds the cached
 * rows, including those marked Deleted, and m_visible maps the row numbers callers see to
 * positions in m_rows, so the two must be brought back in step after each structural change.
 * Moving the current row or starting an insert first posts an open edit. Changes only mark a row's
 * state until commitUpdates() accepts them or cancelUpdates() drops them. While m_disabled is
 * above zero the row and reset signals are held back, and the last enableControls() sends one
 * reset in their place.
 */
#include "DataSet.h"

#include "Dialect.h"

#include "platform/core/Error.h"

namespace platform::db {

DataSet::DataSet(QObject *parent)
    : QObject(parent)
{}

DataSet::~DataSet() = default;

// A linear scan from the front, so of two fields whose names differ only in letter case the first
// one wins.
int DataSet::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Takes the result of fieldIndex(), so a caller looks the name up once and then goes on with the
// index. The name is needed only for the message.
void DataSet::requireField(int index, const QString &name) const
{
    if (index < 0)
        throw Error(QStringLiteral("Field '%1' not found").arg(name));
}

void DataSet::addField(const QString &name)
{
    if (hasField(name))
        return;
    m_fields.append(name);
    // Each row must stay as long as m_fields, so existing rows get an invalid value at the end. An
    // empty original marks a row that was never read from the source and has to stay empty.
    for (Row &r : m_rows) {
        r.values.append(QVariant());
        if (!r.original.isEmpty())
            r.original.append(QVariant());
    }
}

// Replaces the whole content, whatever state the set was in: an open edit and unsaved changes are
// dropped without a post.
void DataSet::openWith(const QStringList &fields, QVector<QVector<QVariant>> rows,
                       std::unique_ptr<RowSource> more)
{
    m_fields = fields;
    m_rows.clear();
    m_rows.reserve(rows.size());
    for (auto &values : rows) {
        // Short rows are filled up with invalid values and surplus cells are cut off. With three
        // fields, a row of five cells loses its last two.
        values.resize(m_fields.size());
        Row r;
        // The copy has to come before the move, which takes the cells out of the incoming list.
        r.original = values;
        r.values = std::move(values);
        m_rows.append(std::move(r));
    }
    m_source = std::move(more);
    rebuildVisible();
    m_state = State::Browse;
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty() && !m_source;
    // With a source but no first rows, nobody knows yet whether the result is empty. One row is
    // fetched to find out, so eof() is already right when opened() is emitted.
    if (m_visible.isEmpty() && m_source) {
        fetchMore(1);
        m_eof = m_visible.isEmpty();
        m_current = m_eof ? -1 : 0;
    }
    notifyReset();
    emit opened();
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

// Field names and formats stay in place; rows, the source and any unposted edit go. A second close
// returns at once, so closed() is not emitted twice.
void DataSet::close()
{
    if (m_state == State::Inactive)
        return;
    m_rows.clear();
    m_visible.clear();
    m_source.reset();
    m_current = -1;
    m_eof = m_bof = true;
    m_state = State::Inactive;
    notifyReset();
    emit closed();
    emit stateChanged(m_state);
}

void DataSet::notifyReset()
{
    if (m_disabled > 0) {
        m_pendingReset = true;
        return;
    }
    emit aboutToReset();
    emit reset();
}

// m_visible stores positions, so it has to be rebuilt whenever a row is inserted into or taken out
// of the middle of m_rows, or changes to or from Deleted.
void DataSet::rebuildVisible()
{
    m_visible.clear();
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).state != RowState::Deleted)
            m_visible.append(i);
    }
}

int DataSet::fetchMore(int max)
{
    if (!m_source || max <= 0)
        return 0;
    QVector<QVector<QVariant>> rows;
    const bool more = m_source->fetch(max, rows);
    // Dropping the source at its end makes canFetchMore() false and stops the loop in fetchAll().
    // Rows delivered by that last fetch are still added below.
    if (!more)
        m_source.reset();
    if (rows.isEmpty())
        return 0;
    // Signals carry visible row numbers. With 10 visible rows and 3 new ones, first is 10 and last
    // is 12, even if m_rows also holds deleted rows.
    const int first = rowCount();
    const int last = first + int(rows.size()) - 1;
    if (m_disabled == 0)
        emit rowsAboutToBeInserted(first, last);
    for (auto &values : rows) {
        values.resize(m_fields.size());
        Row r;
        r.original = values;
        r.values = std::move(values);
        m_rows.append(std::move(r));
        m_visible.append(int(m_rows.size()) - 1);
    }
    if (m_disabled == 0)
        emit rowsInserted(first, last);
    else
        m_pendingReset = true;
    return int(rows.size());
}

void DataSet::fetchAll()
{
    while (m_source)
        fetchMore(1000);
}

// An open edit is posted even when the requested row turns out to be out of range and the current
// row stays where it was.
void DataSet::setCurrentRow(int row)
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (row < 0 || row >= rowCount())
        return;
    m_current = row;
    m_bof = m_eof = false;
    emit currentRowChanged(m_current);
}

void DataSet::first()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    m_bof = true;
    if (isEmpty()) {
        m_current = -1;
        m_eof = true;
    } else {
        m_current = 0;
        m_eof = false;
    }
    emit currentRowChanged(m_current);
}

// At the last cached row up to 100 more are fetched before the end is declared. At the real end
// the current row does not move and only m_eof is set: with three rows, next() on row 2 leaves
// m_current at 2, so a loop that runs until eof() sees each row once.
void DataSet::next()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (m_current + 1 >= rowCount() && canFetchMore())
        fetchMore(100);
    if (m_current + 1 < rowCount()) {
        ++m_current;
        m_bof = false;
        m_eof = false;
        emit currentRowChanged(m_current);
    } else {
        m_eof = true;
    }
}

// On row 0 the position stays and only m_bof is set, the mirror image of next().
void DataSet::prior()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    if (m_current > 0) {
        --m_current;
        m_eof = false;
        emit currentRowChanged(m_current);
    } else {
        m_bof = true;
    }
}

// Everything is fetched first because rowCount() counts only cached rows. An empty set ends with
// m_current at -1.
void DataSet::last()
{
    fetchAll();
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    m_current = rowCount() - 1;
    m_eof = isEmpty();
    m_bof = isEmpty();
    emit currentRowChanged(m_current);
}

// Out-of-range positions give an invalid value instead of failing. The readers by field name
// depend on this when m_current is -1.
QVariant DataSet::value(int row, int field) const
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_fields.size())
        return {};
    return m_rows.at(cachedIndex(row)).values.value(field);
}

QVariant DataSet::value(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    requireField(f, field);
    return value(row, f);
}

QVariant DataSet::value(const QString &field) const
{
    const int f = fieldIndex(field);
    requireField(f, field);
    return value(m_current, f);
}

bool DataSet::isNull(const QString &field) const
{
    const QVariant v = value(field);
    return !v.isValid() || v.isNull();
}

// Dates lose their time of day: 5 March 2024 14:30 reads as 05/03/2024. A date that the driver
// delivers as text is returned as that text, not reformatted.
QString DataSet::asString(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate)
        return dateTimeFromDb(v).toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

// Going through double lets decimal text count as a number, and the cast cuts toward zero: "12.7"
// gives 12 and -2.5 gives -2. Text that is no number gives 0.
int DataSet::asInteger(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return 0;
    bool ok = false;
    const double d = v.toDouble(&ok);
    return ok ? int(d) : v.toInt();
}

double DataSet::asFloat(const QString &field) const
{
    const QVariant v = value(field);
    if (!v.isValid() || v.isNull())
        return 0.0;
    return v.toDouble();
}

QDateTime DataSet::asDateTime(const QString &field) const
{
    return dateTimeFromDb(value(field));
}

// For an inserted row the list of originals is empty, so the result is an invalid value.
QVariant DataSet::oldValue(int row, const QString &field) const
{
    const int f = fieldIndex(field);
    requireField(f, field);
    if (row < 0 || row >= rowCount())
        return {};
    return m_rows.at(cachedIndex(row)).original.value(f);
}

DataSet::RowState DataSet::rowState(int row) const
{
    if (row < 0 || row >= rowCount())
        return RowState::Unchanged;
    return m_rows.at(cachedIndex(row)).state;
}

// edit() must run before m_current is read: on an empty set it appends a row, and m_current then
// points to that new row.
void DataSet::setValue(const QString &field, const QVariant &value)
{
    const int f = fieldIndex(field);
    requireField(f, field);
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Cannot modify a closed dataset"));
    if (m_state == State::Browse)
        edit();
    setValue(m_current, f, value);
}

// Works on any visible row and leaves m_state alone. An Inserted row stays Inserted, and a
// Modified row stays Modified even when its first value is put back.
void DataSet::setValue(int row, int field, const QVariant &value)
{
    if (row < 0 || row >= rowCount() || field < 0 || field >= m_fields.size())
        return;
    Row &r = m_rows[cachedIndex(row)];
    // A null string and an empty one compare equal, so nullness is compared as well; otherwise
    // clearing an empty text field would be lost.
    if (r.values.at(field) == value && r.values.at(field).isNull() == value.isNull())
        return;
    r.values[field] = value;
    if (r.state == RowState::Unchanged)
        r.state = RowState::Modified;
    if (m_disabled == 0)
        emit rowChanged(row, field);
}

void DataSet::edit()
{
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Cannot modify a closed dataset"));
    if (m_state == State::Edit || m_state == State::Insert)
        return;
    if (isEmpty()) {
        append();
        return;
    }
    // The backup includes the row's state, so cancel() also turns a row that was Unchanged back to
    // Unchanged.
    m_editBackup = m_rows.at(cachedIndex(m_current));
    m_editWasNew = false;
    m_state = State::Edit;
    emit stateChanged(m_state);
}

// The new row goes directly before its visible neighbour in the cache. With cached rows A, B
// (deleted) and C, inserting at visible row 1 uses cached position 2, between B and C.
void DataSet::insertRowAt(int visiblePos)
{
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Cannot modify a closed dataset"));
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    Row r;
    r.values = QVector<QVariant>(m_fields.size());
    r.state = RowState::Inserted;
    // The cached position follows the visible neighbour so the written order is the shown one.
    int cachedPos = visiblePos < rowCount() ? cachedIndex(visiblePos) : int(m_rows.size());
    if (m_disabled == 0)
        emit rowsAboutToBeInserted(visiblePos, visiblePos);
    if (cachedPos == m_rows.size() && visiblePos == rowCount()) {
        m_rows.append(r); // appending needs no rebuild of the visible index
        m_visible.append(int(m_rows.size()) - 1);
    } else {
        // Positions from cachedPos onward move up by one, which makes the old index entries wrong.
        m_rows.insert(cachedPos, r);
        rebuildVisible();
    }
    m_current = visiblePos;
    m_bof = m_eof = false;
    m_state = State::Insert;
    m_editWasNew = true;
    if (m_disabled == 0)
        emit rowsInserted(visiblePos, visiblePos);
    else
        m_pendingReset = true;
    // The handler runs in Insert state with the new row current, so setValue() by name fills that
    // row. m_disabled is restored afterwards, so unbalanced disable or enable calls in the handler
    // have no lasting effect.
    if (onNewRecord) {
        const int saved = m_disabled;
        onNewRecord(*this);
        m_disabled = saved;
    }
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

void DataSet::insert()
{
    insertRowAt(m_current < 0 ? 0 : m_current);
}

// The source is emptied first; rows fetched later would otherwise land behind the new one.
void DataSet::append()
{
    fetchAll();
    insertRowAt(rowCount());
}

// Values and row state were already stored by setValue(), so only the editing state ends here.
// Nothing is written to the database.
void DataSet::post()
{
    if (m_state != State::Edit && m_state != State::Insert)
        return;
    m_state = State::Browse;
    emit stateChanged(m_state);
}

void DataSet::cancel()
{
    if (m_state == State::Edit) {
        m_rows[cachedIndex(m_current)] = m_editBackup;
        m_state = State::Browse;
        if (m_disabled == 0)
            emit rowChanged(m_current, -1);
        emit stateChanged(m_state);
    } else if (m_state == State::Insert) {
        const int row = m_current;
        if (m_disabled == 0)
            emit rowsAboutToBeRemoved(row, row);
        m_rows.removeAt(cachedIndex(row));
        rebuildVisible();
        // The row that followed moves into the freed place. If the cancelled row was the last, the
        // one before it becomes current, and -1 results when none is left.
        m_current = qMin(row, rowCount() - 1);
        m_state = State::Browse;
        if (m_disabled == 0)
            emit rowsRemoved(row, row);
        else
            m_pendingReset = true;
        emit stateChanged(m_state);
        emit currentRowChanged(m_current);
    }
}

void DataSet::remove()
{
    if (m_state == State::Inactive)
        throw Error(QStringLiteral("Cannot modify a closed dataset"));
    if (m_current < 0 || m_current >= rowCount())
        return;
    // An open edit simply ends, without post(), because its row is about to go. Listeners hear of
    // the state once, at the end.
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
    const int row = m_current;
    const int cached = cachedIndex(row);
    if (m_disabled == 0)
        emit rowsAboutToBeRemoved(row, row);
    if (m_rows.at(cached).state == RowState::Inserted)
        m_rows.removeAt(cached); // never stored: nothing to delete on the server
    else
        m_rows[cached].state = RowState::Deleted;
    rebuildVisible();
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
    m_eof = isEmpty();
    if (m_disabled == 0)
        emit rowsRemoved(row, row);
    else
        m_pendingReset = true;
    emit stateChanged(m_state);
    emit currentRowChanged(m_current);
}

// A row that was inserted and removed again is no longer in m_rows and does not count.
bool DataSet::hasUpdates() const
{
    for (const Row &r : m_rows) {
        if (r.state != RowState::Unchanged)
            return true;
    }
    return false;
}

QVariant DataSet::cachedValue(int cachedRow, int field) const
{
    return m_rows.at(cachedRow).values.value(field);
}

QVariant DataSet::cachedOldValue(int cachedRow, int field) const
{
    return m_rows.at(cachedRow).original.value(field);
}

// Makes the current values the new baseline, so a later cancelUpdates() returns to them and not to
// the values first read.
void DataSet::commitUpdates()
{
    if (m_state == State::Edit || m_state == State::Insert)
        post();
    QVector<Row> kept;
    kept.reserve(m_rows.size());
    for (Row &r : m_rows) {
        if (r.state == RowState::Deleted)
            continue;
        r.original = r.values;
        r.state = RowState::Unchanged;
        kept.append(std::move(r));
    }
    m_rows = std::move(kept);
    rebuildVisible();
    if (m_current >= rowCount())
        m_current = rowCount() - 1;
    notifyReset();
}

// Deleted rows reappear in their old places, since remove() only marked them. Inserted rows have
// no originals to return to and are dropped.
void DataSet::cancelUpdates()
{
    if (m_state == State::Edit || m_state == State::Insert)
        m_state = State::Browse;
    QVector<Row> kept;
    for (Row &r : m_rows) {
        if (r.state == RowState::Inserted)
            continue;
        r.values = r.original;
        r.state = RowState::Unchanged;
        kept.append(std::move(r));
    }
    m_rows = std::move(kept);
    rebuildVisible();
    // After all rows were deleted m_current is -1; once they are back it becomes 0.
    m_current = isEmpty() ? -1 : qBound(0, m_current, rowCount() - 1);
    notifyReset();
    emit stateChanged(m_state);
}

// Calls nest: each one needs its own enableControls().
void DataSet::disableControls()
{
    ++m_disabled;
}

void DataSet::enableControls()
{
    // A surplus call is ignored, so the counter cannot go below zero.
    if (m_disabled == 0)
        return;
    if (--m_disabled == 0) {
        // Rows and values may have changed while the grid was not told: tell it all at once.
        m_pendingReset = false;
        emit aboutToReset();
        emit reset();
        emit currentRowChanged(m_current);
    }
}

// Stored under the upper-case name, which makes lookups ignore letter case. The field need not
// exist yet, so formats can be set before the set is opened.
void DataSet::setDisplayFormat(const QString &field, const QString &format)
{
    m_displayFormats.insert(field.toUpper(), format);
}

void DataSet::setEditFormat(const QString &field, const QString &format)
{
    m_editFormats.insert(field.toUpper(), format);
}

QString DataSet::displayFormat(const QString &field) const
{
    return m_displayFormats.value(field.toUpper());
}

QString DataSet::editFormat(const QString &field) const
{
    return m_editFormats.value(field.toUpper());
}

} // namespace platform::db
