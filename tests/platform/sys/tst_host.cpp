/*
 * Tests the questions asked of the machine: computer name, login name and IPv4 addresses of a
 * host. The answers are compared with what Qt or the system itself says, so no machine's name is
 * written here.
 */
#include "platform/sys/Host.h"

#include <QtTest>

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

class TestHost : public QObject
{
    Q_OBJECT

private slots:
    void computerName();
    void loginName();
    void addresses_data();
    void addresses();
};

void TestHost::computerName()
{
#ifdef Q_OS_WIN
    // Windows' computer name is the NetBIOS one: the host name in capitals, 15 characters at most.
    QCOMPARE(platform::sys::computerName(), QSysInfo::machineHostName().toUpper().left(15));
#else
    QCOMPARE(platform::sys::computerName(), QSysInfo::machineHostName());
#endif
    QVERIFY(!platform::sys::resolverHostName().isEmpty());
}

void TestHost::loginName()
{
    const QString name = platform::sys::loginName();
    QVERIFY(!name.isEmpty());
#ifdef Q_OS_UNIX
    // The user database gives the name to compare with. getpwuid returns null when the user has no
    // entry, so the pointer is checked before use.
    const passwd *entry = ::getpwuid(::getuid());
    QVERIFY(entry);
    QCOMPARE(name, QString::fromLocal8Bit(entry->pw_name));
#endif
}

void TestHost::addresses_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<QString>("contains"); // empty: no address at all
    QTest::newRow("localhost") << "localhost"
                               << "127.0.0.1";
    QTest::newRow("a dotted address is itself") << "10.20.30.40"
                                                << "10.20.30.40";
    // The .invalid ending is reserved and never resolves, so an empty list is expected.
    QTest::newRow("unknown name") << "no-such-host.rpqlx.invalid"
                                  << "";
}

void TestHost::addresses()
{
    QFETCH(QString, host);
    QFETCH(QString, contains);
    const QStringList found = platform::sys::hostIPv4Addresses(host);
    if (contains.isEmpty())
        QVERIFY2(found.isEmpty(), qPrintable(found.join(',')));
    else
        QVERIFY2(found.contains(contains), qPrintable(found.join(',')));
}

// No application object is made, so the functions must work without one.
QTEST_APPLESS_MAIN(TestHost)
#include "tst_host.moc"
