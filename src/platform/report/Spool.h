#pragma once

#include <QByteArray>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <memory>

class QTemporaryFile;

namespace platform::report {

// Blocks of bytes kept in memory up to a budget and, beyond it, in a temporary file in the
// system's temporary folder (every block then, so that the memory held stays within the
// budget). The file is removed with the spool, or by clear(). Throws platform::Error when the
// file cannot be made, written or read.
class BlockSpool
{
public:
    explicit BlockSpool(qint64 memoryBudget);
    ~BlockSpool();
    BlockSpool(const BlockSpool &) = delete;
    BlockSpool &operator=(const BlockSpool &) = delete;

    // Returns the block's index.
    int append(const QByteArray &bytes);
    QByteArray at(int index) const;
    int size() const { return int(m_blocks.size()); }
    // Forgets every block and removes the file.
    void clear();
    // The temporary file while there is one, else empty.
    QString filePath() const;
    // Bytes of blocks held in memory.
    qint64 memoryBytes() const { return m_memory; }

private:
    struct Block
    {
        qint64 offset = -1; // in the file; -1 while in memory
        qint64 size = 0;
        QByteArray bytes;
    };
    void moveToFile();
    void write(Block &b, const QByteArray &bytes);

    qint64 m_budget;
    qint64 m_memory = 0;
    qint64 m_end = 0;
    QVector<Block> m_blocks;
    std::unique_ptr<QTemporaryFile> m_file;
};

// The rows of the data sets of one report run, spooled: serialised a few hundred rows to a
// block, so that a data set of a million rows is not held whole in memory while two passes of
// the layout read it. A small decoded cache serves the rows near those read last.
class RowSpool
{
public:
    // Data sets of a run keep up to this much in memory before they go to a temporary file.
    static constexpr qint64 defaultMemoryBudget = qint64(8) * 1024 * 1024;
    static constexpr int rowsPerBlock = 256;

    explicit RowSpool(qint64 memoryBudget = defaultMemoryBudget);
    RowSpool(const RowSpool &) = delete;
    RowSpool &operator=(const RowSpool &) = delete;

    QString filePath() const { return m_blocks.filePath(); }

private:
    friend class SpooledTable;
    int store(const QVector<QVector<QVariant>> &rows);
    const QVector<QVector<QVariant>> &rows(int block) const;

    BlockSpool m_blocks;
    struct Cached
    {
        int block = -1;
        quint64 used = 0;
        QVector<QVector<QVariant>> rows;
    };
    // The slot used last is never the oldest, so m_last stays valid until the next read.
    mutable Cached m_cache[8];
    mutable quint64 m_clock = 0;
    mutable int m_lastBlock = -1;
    mutable const QVector<QVector<QVariant>> *m_last = nullptr;
};

// The rows of one data set as read, in a RowSpool: filled once in order (setFields, append,
// finish), then read by row and field as often as the layout needs.
class SpooledTable
{
public:
    explicit SpooledTable(RowSpool &spool)
        : m_spool(spool)
    {
    }
    void setFields(const QStringList &fields) { m_fields = fields; }
    void append(QVector<QVariant> &&row);
    // Stores the rows still pending; the table is complete.
    void finish();

    const QStringList &fields() const { return m_fields; }
    // Case-insensitive; -1 when there is no such field.
    int fieldIndex(const QString &name) const;
    int rowCount() const { return m_rows; }
    bool isEmpty() const { return m_rows == 0; }
    // The field of a row; a field or row out of range reads as an invalid variant. The
    // reference holds until the next read of any table of the spool.
    const QVariant &value(int row, int field) const;

private:
    RowSpool &m_spool;
    QStringList m_fields;
    QVector<int> m_blocks;
    QVector<QVector<QVariant>> m_pending;
    int m_rows = 0;
};

} // namespace platform::report
