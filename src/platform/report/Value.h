#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <variant>

namespace platform::report {

// A value of the report expression language: null, Boolean, number, text or date-time.
// Conversions that cannot be made throw platform::Error naming the value and the wanted type.
class Value
{
public:
    enum class Type { Null, Boolean, Number, Text, DateTime };

    Value() = default;
    Value(bool b)
        : m_v(b)
    {
    }
    Value(double d)
        : m_v(d)
    {
    }
    Value(int i)
        : m_v(double(i))
    {
    }
    Value(qint64 i)
        : m_v(double(i))
    {
    }
    Value(QString s)
        : m_v(std::move(s))
    {
    }
    Value(const char *s)
        : m_v(QString::fromUtf8(s))
    {
    }
    Value(QDateTime d)
        : m_v(std::move(d))
    {
    }

    // Maps Qt values: bool, the integer and floating types, strings and byte arrays as text
    // (UTF-8), QDate/QDateTime as date-times; a null or invalid variant is null.
    static Value fromVariant(const QVariant &v);
    QVariant toVariant() const;

    Type type() const { return Type(m_v.index()); }
    bool isNull() const { return type() == Type::Null; }
    bool isNumber() const { return type() == Type::Number; }
    bool isText() const { return type() == Type::Text; }
    bool isDateTime() const { return type() == Type::DateTime; }
    bool isBoolean() const { return type() == Type::Boolean; }

    // Null reads as 0; text is parsed ("12.5", "-3", a leading "+"), true is 1, a date-time is
    // its number of days since 30/12/1899 with the time as fraction.
    double toNumber() const;
    // Null reads as ""; numbers in their shortest general form ("12.5", "3"); date-times as
    // dd/MM/yyyy, with hh:mm:ss when the time is not midnight; Booleans as "True"/"False".
    QString toText() const;
    // Null and 0 and "" read as false; texts "true"/"false" (any case) as written.
    bool toBool() const;
    // Null reads as an invalid date-time; text is parsed (yyyy-MM-dd[ hh:mm[:ss]], dd/MM/yyyy
    // [hh:mm[:ss]]); a number counts days since 30/12/1899.
    QDateTime toDateTime() const;

    // Three-way comparison used by =, <>, <, ... and MIN/MAX: numbers and date-times by value,
    // texts by code points, Booleans false < true; null equals null and sorts first. Texts
    // compared with numbers are compared as numbers when they parse, otherwise as texts.
    static int compare(const Value &a, const Value &b);
    bool operator==(const Value &other) const { return compare(*this, other) == 0; }

    static QString typeName(Type t);

private:
    std::variant<std::monostate, bool, double, QString, QDateTime> m_v;
};

// The text of a value as a string literal of the expression language: enclosed in single
// quotes with every single quote inside doubled.
QString quotedLiteral(const QString &text);

// The number of a date-time counted in days since 30/12/1899 (the time as fraction), and back.
double dateTimeToDays(const QDateTime &dt);
// daysToDateTime throws platform::Error "date out of range" outside the years 1 to 9999.
QDateTime daysToDateTime(double days);

} // namespace platform::report
