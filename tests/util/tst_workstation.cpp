/*
 * Tests the user name, computer name and IPv4 address helpers, the last two against a host name
 * and hosts file set by the test. The parent writes the hosts file and starts this program again
 * under unshare, with the file's path in the environment. The child applies both settings inside
 * its own namespaces, asks the functions and prints the answers as one line, which the parent
 * splits and compares.
 */
#include "platform/sys/Host.h"
#include "util/U_Utility.h"

#include <QtTest>

#ifdef Q_OS_LINUX
#include <sys/mount.h>
#include <unistd.h>

#include <cstdio>
#endif

// The workstation questions against a machine this test defines: a private host name (UTS
// namespace) and a private hosts file (mount namespace) that gives the name two addresses.

namespace {

// Its presence selects the child role in main; its value is the path of the hosts file to mount.
const char *const kChildVariable = "RPQLX_WORKSTATION_HOSTS";
// At 34 characters the name is longer than the 19 that LocalComputerName returns, so the cut is
// exercised. It must stay an array: the child takes its length with sizeof.
const char kLongName[] = "rpqlx-workstation-with-a-long-name";

#ifdef Q_OS_LINUX
int childMain()
{
    const QByteArray hosts = qgetenv(kChildVariable);
    if (::sethostname(kLongName, sizeof kLongName - 1) != 0) {
        std::puts("setup-failed hostname");
        return 0;
    }
    // The bind mount lays the test's file over /etc/hosts for this mount namespace only; the
    // machine's own file is not modified.
    if (::mount(hosts.constData(), "/etc/hosts", nullptr, MS_BIND, nullptr) != 0) {
        std::puts("setup-failed mount");
        return 0;
    }
    // The bar separates the fields because the address list already uses commas.
    std::printf("%s|%s|%s\n", qPrintable(LocalComputerName()), qPrintable(LocalIPAddress()),
                qPrintable(platform::sys::hostIPv4Addresses(QString::fromLatin1(kLongName))
                               .join(QLatin1Char(','))));
    return 0;
}
#endif

} // namespace

class TestWorkstation : public QObject
{
    Q_OBJECT

private slots:
    void userName();
    void twoAddresses();
};

void TestWorkstation::userName()
{
    const QString user = platform::sys::loginName();
    QVERIFY(!user.isEmpty());
    QCOMPARE(LocalUserName(), user.toUpper());
}

void TestWorkstation::twoAddresses()
{
#ifndef Q_OS_LINUX
    QSKIP("needs Linux namespaces");
#else
    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare(1) is not installed");
    // Deletes the folder when it goes out of scope, so it has to outlive the child that reads the
    // hosts file.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    QFile hosts(dir.filePath("hosts"));
    QVERIFY(hosts.open(QIODevice::WriteOnly));
    hosts.write(QByteArray("127.0.0.1 localhost\n10.1.2.3 ") + kLongName + "\n10.1.2.4 " + kLongName
                + "\n");
    // Flushes the text to disk before the child mounts and reads the file.
    hosts.close();

    QStringList arguments {QStringLiteral("--mount"), QStringLiteral("--uts")};
    // Without root, the rights to mount and to set the host name come from a new user namespace.
    if (::geteuid() != 0)
        arguments << QStringLiteral("--map-root-user");
    arguments << QCoreApplication::applicationFilePath();
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), hosts.fileName());
    child.setProcessEnvironment(env);
    child.start(unshare, arguments);
    QVERIFY(child.waitForFinished(10000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    if (child.exitCode() != 0 || out.isEmpty())
        QSKIP(qPrintable("cannot make namespaces here: "
                         + QString::fromLocal8Bit(child.readAllStandardError()).trimmed()));
    if (out.startsWith(QLatin1String("setup-failed")))
        QSKIP(qPrintable("namespace set-up not permitted: " + out));

    const QStringList parts = out.split(QLatin1Char('|'));
    QCOMPARE(parts.size(), 3);
    QCOMPARE(parts.at(2), QString("10.1.2.3,10.1.2.4"));
    // The second of two addresses; the name as a 20-character buffer holds it.
    QCOMPARE(parts.at(1), QString("10.1.2.4"));
    // The lookup above used the full name; only the returned computer name is cut, here to
    // "rpqlx-workstation-w".
    QCOMPARE(parts.at(0), QString::fromLatin1(kLongName).left(19));
#endif
}

int main(int argc, char **argv)
{
#ifdef Q_OS_LINUX
    if (qEnvironmentVariableIsSet(kChildVariable))
        return childMain();
#endif
    QCoreApplication app(argc, argv);
    TestWorkstation test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_workstation.moc"
