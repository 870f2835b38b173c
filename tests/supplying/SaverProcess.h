#pragma once

// One supplying_saver program on the databases of a test workspace, driven line by line through
// its standard input and output (see supplying_saver.cpp for its commands and answers). The
// including target defines SUPPLYING_SAVER as the program's path.

#include "fixtures/Workspace.h"

#include "data/Settings.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QProcessEnvironment>

namespace fixture {

// A saving program of its own (supplying_saver), on the workspace's databases.
class Saver
{
public:
    explicit Saver(const fixtures::Workspace &ws)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        fixtures::Workspace::putSettings(env);
        m_process.setProcessEnvironment(env);
        m_process.setWorkingDirectory(ws.path());
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral(SUPPLYING_SAVER), QStringList());
    }
    ~Saver()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.write("quit\n");
            m_process.closeWriteChannel();
            if (!m_process.waitForFinished(10000))
                m_process.kill();
        }
    }
    bool started() { return m_process.waitForStarted(10000); }
    void send(const QString &command) { m_process.write((command + QLatin1Char('\n')).toUtf8()); }
    void finishInput() { m_process.closeWriteChannel(); }
    // The next answer line; empty when none came in time.
    QString answer(int ms = 60000)
    {
        QElapsedTimer t;
        t.start();
        while (!m_process.canReadLine()) {
            if (t.elapsed() > ms || !m_process.waitForReadyRead(int(qMax<qint64>(1, ms - t.elapsed()))))
                return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed()
                                               : QString();
        }
        return QString::fromUtf8(m_process.readLine()).trimmed();
    }

private:
    QProcess m_process;
};

} // namespace fixture
