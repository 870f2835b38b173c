#include "Spool.h"

#include "platform/core/Error.h"

#include <QDataStream>
#include <QDir>
#include <QTemporaryFile>

namespace platform::report {

// --- BlockSpool -------------------------------------------------------------------------------

BlockSpool::BlockSpool(qint64 memoryBudget)
    : m_budget(memoryBudget)
{
}

BlockSpool::~BlockSpool() = default;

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

int RowSpool::store(const QVector<QVector<QVariant>> &rows)
{
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << qint32(rows.size());
        for (const QVector<QVariant> &row : rows) {
            out << qint32(row.size());
            for (const QVariant &v : row)
                out << v;
        }
    }
    return m_blocks.append(bytes);
}

const QVector<QVector<QVariant>> &RowSpool::rows(int block) const
{
    Cached *oldest = &m_cache[0];
    for (Cached &c : m_cache) {
        if (c.block == block) {
            c.used = ++m_clock;
            return c.rows;
        }
        if (c.used < oldest->used)
            oldest = &c;
    }
    const QByteArray bytes = m_blocks.at(block);
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_0);
    qint32 count = 0;
    in >> count;
    QVector<QVector<QVariant>> rows;
    rows.reserve(qMax(0, count));
    for (qint32 r = 0; r < count && in.status() == QDataStream::Ok; ++r) {
        qint32 fields = 0;
        in >> fields;
        QVector<QVariant> row(qMax(0, fields));
        for (QVariant &v : row)
            in >> v;
        rows.append(std::move(row));
    }
    if (in.status() != QDataStream::Ok || rows.size() != count)
        throw Error(QStringLiteral("The rows kept for the report could not be read back."));
    oldest->block = block;
    oldest->used = ++m_clock;
    oldest->rows = std::move(rows);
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

void SpooledTable::finish()
{
    if (!m_pending.isEmpty()) {
        m_blocks.append(m_spool.store(m_pending));
        m_pending.clear();
    }
    m_pending.squeeze();
}

int SpooledTable::fieldIndex(const QString &name) const
{
    for (int i = 0; i < m_fields.size(); ++i) {
        if (m_fields.at(i).compare(name, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant SpooledTable::value(int row, int field) const
{
    if (row < 0 || row >= m_rows || field < 0)
        return {};
    const int block = row / RowSpool::rowsPerBlock;
    const QVector<QVariant> *r = nullptr;
    if (block < m_blocks.size())
        r = &m_spool.rows(m_blocks.at(block)).at(row % RowSpool::rowsPerBlock);
    else
        r = &m_pending.at(row - int(m_blocks.size()) * RowSpool::rowsPerBlock);
    return field < r->size() ? r->at(field) : QVariant();
}

} // namespace platform::report
