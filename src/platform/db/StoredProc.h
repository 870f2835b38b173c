#pragma once

#include <QString>
#include <QVariant>
#include <QVector>

namespace platform::db {

class Connection;

// A server procedure called by name with named input and output parameters ("@DocCode").
// SQL Server runs the real procedure; PostgreSQL a function of the same name; SQLite the C++
// implementation registered on the connection. The integer return value is never read.
class StoredProc
{
public:
    enum class Direction { In, Out, InOut };
    enum class Type { Integer, Float, Text, DateTime };

    StoredProc(Connection &connection, QString name);

    const QString &name() const { return m_name; }
    // Declares a parameter; the order is the procedure's own.
    void addParam(const QString &name, Direction direction, Type type);
    void setParam(const QString &name, const QVariant &value);
    QVariant param(const QString &name) const; // null for an unset or null output
    QString paramAsString(const QString &name) const { return param(name).toString(); }

    // Runs the procedure; output parameters are read back. Throws platform::Error on failure.
    void execProc();
    // Forgets the values of the last call (inputs keep their declarations).
    void close();

    // A declared parameter, as the backend adapters call the procedure with it.
    struct Param
    {
        QString name;
        Direction direction;
        Type type;
        QVariant value;
    };

private:
    Param *find(const QString &name);
    const Param *find(const QString &name) const;

    Connection *m_connection;
    QString m_name;
    QVector<Param> m_params;
};

} // namespace platform::db
