/*
 * Keeps the rows of a report's data sets as compact byte blocks and decodes them again on demand.
 * SpooledTable collects rows and hands them over 256 at a time, RowSpool turns such a batch into
 * bytes, and BlockSpool holds the bytes in memory or, past the budget, in a temporary file.
 * Reading goes the other way: from a row number to a block, then to decoded rows in an eight-slot
 * cache. Tables built on the same RowSpool share its budget, file and cache, so reading one can
 * push out rows of another.
 */
#include "Spool.h"

#include "platform/core/Error.h"

#include <QDataStream>
#include <QDateTime>
#include <QHash>
#include <QDir>
#include <QTemporaryFile>

namespace platform::report {

// --- BlockSpool -------------------------------------------------------------------------------

BlockSpool::BlockSpool(qint64 memoryBudget)
    : m_budget(memoryBudget)
{
}

// Defined here because the header only declares QTemporaryFile, and unique_ptr needs the full type
// to delete it.
BlockSpool::~BlockSpool() = default;

// The budget may be filled exactly: with a budget of 100 and 90 bytes held, a block of 10 stays in
// memory, while one of 11 first moves the held blocks to the file and then follows them. Later
// blocks go straight to the file until clear().
int BlockSpool::append(const QByteArray &bytes)
{
    Block b;
    b.size = bytes.size();
    if (!m_file && m_memory + b.size > m_budget)
        moveToFile();
    if (m_file) {
        write(b, bytes);
    } else {
        // A copy of exactly its size: a block made by a stream or by qCompress() keeps room for
        // much more than it holds (qCompress() the whole uncompressed size).
        b.bytes = QByteArray(bytes.constData(), bytes.size());
        m_memory += b.size;
    }
    m_blocks.append(std::move(b));
    return int(m_blocks.size() - 1);
}

QByteArray BlockSpool::at(int index) const
{
    const Block &b = m_blocks.at(index);
    if (b.offset < 0)
        return b.bytes;
    QByteArray bytes;
    if (m_file->seek(b.offset))
        bytes = m_file->read(b.size);
    if (bytes.size() != b.size)
        throw Error(QStringLiteral("The temporary file %1 could not be read: %2")
                        .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString()));
    return bytes;
}

void BlockSpool::clear()
{
    m_blocks.clear();
    m_memory = 0;
    m_end = 0;
    m_file.reset();
}

QString BlockSpool::filePath() const
{
    return m_file ? m_file->fileName() : QString();
}

void BlockSpool::moveToFile()
{
    auto file = std::make_unique<QTemporaryFile>(QDir(QDir::tempPath())
                                                     .filePath(QStringLiteral("rpqlx-XXXXXX.tmp")));
    if (!file->open())
        throw Error(QStringLiteral("A temporary file could not be made in %1: %2")
                        .arg(QDir::toNativeSeparators(QDir::tempPath()), file->errorString()));
    // Set only after open() succeeded, so that a failure there leaves the blocks readable in
    // memory.
    m_file = std::move(file);
    for (Block &b : m_blocks) {
        if (b.offset < 0) {
            const QByteArray bytes = std::exchange(b.bytes, {});
            write(b, bytes);
        }
    }
    m_memory = 0;
}

void BlockSpool::write(Block &b, const QByteArray &bytes)
{
    // at() moves the file position, so a write first seeks to the end of the blocks. m_end grows
    // only once the whole block was taken, so the next one starts right behind it.
    if (!m_file->seek(m_end) || m_file->write(bytes) != bytes.size())
        throw Error(QStringLiteral("The temporary file %1 could not be written: %2")
                        .arg(QDir::toNativeSeparators(m_file->fileName()), m_file->errorString()));
    b.offset = m_end;
    m_end += bytes.size();
}

// --- RowSpool ---------------------------------------------------------------------------------

RowSpool::RowSpool(qint64 memoryBudget)
    : m_blocks(memoryBudget)
{
}

namespace {

// How a value is kept in a block: a tag, then the value. The common types of data sets are
// written by hand (a QDateTime through QDataStream goes through the time-zone rules, twice per
// value, on every read); anything else is streamed as a QVariant.
enum Tag : quint8 {
    Invalid,
    Null, // + the type id
    Text,
    Int,
    LongLong,
    Double,
    Bool,
    DateTime, // + Julian day, milliseconds of the day, 0 local time or 1 UTC
    Date,
    Bytes,
    Other,
};

void writeValue(QDataStream &out, const QVariant &v)
{
    // An invalid variant also answers true to isNull(), so it has to be tested first to get its
    // own tag.
    if (!v.isValid()) {
        out << quint8(Invalid);
        return;
    }
    if (v.isNull()) {
        out << quint8(Null) << qint32(v.typeId());
        return;
    }
    switch (v.typeId()) {
    case QMetaType::QString:
        out << quint8(Text) << *static_cast<const QString *>(v.constData());
        return;
    case QMetaType::Int:
        out << quint8(Int) << qint32(v.toInt());
        return;
    case QMetaType::LongLong:
        out << quint8(LongLong) << qint64(v.toLongLong());
        return;
    case QMetaType::Double:
        out << quint8(Double) << v.toDouble();
        return;
    case QMetaType::Bool:
        out << quint8(Bool) << v.toBool();
        return;
    case QMetaType::QDate:
        out << quint8(Date) << qint64(v.toDate().toJulianDay());
        return;
    case QMetaType::QByteArray:
        out << quint8(Bytes) << *static_cast<const QByteArray *>(v.constData());
        return;
    case QMetaType::QDateTime: {
        const QDateTime &dt = *static_cast<const QDateTime *>(v.constData());
        // The compact form has room only for local time or UTC. Date-times with an offset or a
        // named zone, and invalid ones, are streamed whole below. 01:00 UTC becomes its day
        // number, 3600000 and 1.
        if (dt.isValid() && (dt.timeSpec() == Qt::LocalTime || dt.timeSpec() == Qt::UTC)) {
            out << quint8(DateTime) << qint64(dt.date().toJulianDay())
                << qint32(dt.time().msecsSinceStartOfDay())
                << quint8(dt.timeSpec() == Qt::UTC ? 1 : 0);
            return;
        }
        break;
    }
    default:
        break;
    }
    out << quint8(Other) << v;
}

// The date-times of one block, made once each: a data set repeats few of them.
using DateTimes = QHash<QPair<qint64, qint32>, QDateTime>;

// Must consume exactly what writeValue() wrote for one value, or the values after it would be read
// from the wrong place. The caller checks the stream's status, since a short read is not reported
// here.
QVariant readValue(QDataStream &in, DateTimes &localTimes, DateTimes &utcTimes)
{
    quint8 tag = Invalid;
    in >> tag;
    switch (tag) {
    case Invalid:
        return {};
    case Null: {
        qint32 type = 0;
        in >> type;
        return QVariant(QMetaType(type));
    }
    case Text: {
        QString s;
        in >> s;
        return s;
    }
    case Int: {
        qint32 i = 0;
        in >> i;
        return int(i);
    }
    case LongLong: {
        qint64 i = 0;
        in >> i;
        return qlonglong(i);
    }
    case Double: {
        double d = 0;
        in >> d;
        return d;
    }
    case Bool: {
        bool b = false;
        in >> b;
        return b;
    }
    case Date: {
        qint64 jd = 0;
        in >> jd;
        return QDate::fromJulianDay(jd);
    }
    case Bytes: {
        QByteArray b;
        in >> b;
        return b;
    }
    case DateTime: {
        qint64 jd = 0;
        qint32 ms = 0;
        quint8 utc = 0;
        in >> jd >> ms >> utc;
        // Local and UTC times need separate tables, as the same day and milliseconds can occur in
        // both.
        DateTimes &made = utc ? utcTimes : localTimes;
        auto it = made.constFind({jd, ms});
        if (it == made.constEnd())
            it = made.insert({jd, ms},
                             QDateTime(QDate::fromJulianDay(jd), QTime::fromMSecsSinceStartOfDay(ms),
                                       utc ? Qt::UTC : Qt::LocalTime));
        return *it;
    }
    case Other: {
        QVariant v;
        in >> v;
        return v;
    }
    default:
        in.setStatus(QDataStream::ReadCorruptData);
        return {};
    }
}

} // namespace

// Layout of a block: the row count, then for each row its field count and its tagged values.
// rows() must set the same stream version and byte order.
int RowSpool::store(const QVector<QVector<QVariant>> &rows)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out.setByteOrder(QDataStream::LittleEndian);
        out << qint32(rows.size());
        for (const QVector<QVariant> &row : rows) {
            out << qint32(row.size());
            for (const QVariant &v : row)
                writeValue(out, v);
        }
    }
    return m_blocks.append(bytes);
}

const QVector<QVector<QVariant>> &RowSpool::rows(int block) const
{
    // The block read last is the one asked for again and again while a row is laid out.
    if (block == m_lastBlock)
        return *m_last;
    // Slots not yet filled have a use count of 0 and so are taken first; after that the slot with
    // the lowest clock value is replaced.
    Cached *oldest = &m_cache[0];
    for (Cached &c : m_cache) {
        if (c.block == block) {
            c.used = ++m_clock;
            m_lastBlock = block;
            m_last = &c.rows;
            return c.rows;
        }
        if (c.used < oldest->used)
            oldest = &c;
    }
    const QByteArray bytes = m_blocks.at(block);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    in.setByteOrder(QDataStream::LittleEndian);
    qint32 count = 0;
    in >> count;
    // Decoded into a local first, so that an exception leaves the cache and m_last as they were.
    QVector<QVector<QVariant>> rows;
    rows.reserve(qMax(0, count));
    DateTimes localTimes;
    DateTimes utcTimes;
    for (qint32 r = 0; r < count && in.status() == QDataStream::Ok; ++r) {
        qint32 fields = 0;
        in >> fields;
        QVector<QVariant> row(qMax(0, fields));
        for (QVariant &v : row)
            v = readValue(in, localTimes, utcTimes);
        rows.append(std::move(row));
    }
    // A negative count skips the loop and is caught here, as it cannot equal the size of the empty
    // list.
    if (in.status() != QDataStream::Ok || rows.size() != count)
        throw Error(QStringLiteral("The rows kept for the report could not be read back."));
    oldest->block = block;
    oldest->used = ++m_clock;
    oldest->rows = std::move(rows);
    m_lastBlock = block;
    m_last = &oldest->rows;
    return oldest->rows;
}

// --- SpooledTable -----------------------------------------------------------------------------

void SpooledTable::append(QVector<QVariant> &&row)
{
    m_pending.append(std::move(row));
    ++m_rows;
    if (m_pending.size() == RowSpool::rowsPerBlock) {
        m_blocks.append(m_spool.store(m_pending));
        m_pending.clear();
    }
}

// Only this last block may hold fewer than 256 rows. Rows appended after a short block would be
// looked up in the wrong place, because value() finds a row by division.
void SpooledTable::finish()
{
    if (!m_pending.isEmpty()) {
        m_blocks.append(m_spool.store(m_pending));
        m_pending.clear();
    }
    m_pending.squeeze();
}

// With duplicate names the first wins. A result of -1 can go straight into value(), which answers
// it with an invalid variant.
int SpooledTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

const QVariant &SpooledTable::value(int row, int field) const
{
    static const QVariant none;
    if (row < 0 || row >= m_rows || field < 0)
        return none;
    // Row 599 of 600 is in block 599 / 256 = 2 at place 599 % 256 = 87. Before finish() only two
    // blocks are stored, so it is found in m_pending at 599 - 2 * 256 = 87.
    const int block = row / RowSpool::rowsPerBlock;
    const QVector<QVariant> *r = nullptr;
    if (block < m_blocks.size())
        r = &m_spool.rows(m_blocks.at(block)).at(row % RowSpool::rowsPerBlock);
    else
        r = &m_pending.at(row - int(m_blocks.size()) * RowSpool::rowsPerBlock);
    return field < r->size() ? r->at(field) : none;
}

} // namespace platform::report
