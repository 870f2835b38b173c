#pragma once

#include <QString>

#include <exception>

namespace platform {

// The one exception type of the program. It carries the original message text untouched, so the
// program-wide handler can log it as it was raised and translate it for the user.
class Error : public std::exception
{
public:
    explicit Error(QString message)
        : m_message(std::move(message))
        , m_utf8(m_message.toUtf8())
    {}
    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace platform
