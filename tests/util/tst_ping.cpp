/*
 * Tests Ping by its return value and, inside network namespaces, by the time it takes. The program
 * has two roles: started normally it runs the Qt tests, and started with the child variable set it
 * prepares the namespace, pings once and prints one line. inNamespace starts this second copy
 * through unshare, names the case in the environment and checks the printed line against the row's
 * limits. Where sockets or namespaces are refused, loopback and inNamespace skip instead of
 * failing.
 */
#include "util/Ping.h"

#include <QtTest>

#ifdef Q_OS_LINUX
#include <net/if.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#endif

// Echo requests go only to loopback or into network namespaces this test makes itself: a fresh
// namespace has nothing but its own loopback, so no packet can leave the machine.

namespace {

// Its presence selects the child role in main; its value names the case childMain sets up.
const char *const kChildVariable = "RPQLX_PING_CHILD";

#ifdef Q_OS_LINUX
bool loopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM, 0);
    if (fd < 0)
        return false;
    ifreq request {};
    // The request is zero-filled and the copy stops one byte short of the field, so the name stays
    // terminated.
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool ok = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags |= IFF_UP;
    ok = ok && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return ok;
}

// This kernel setting belongs to the current network namespace, so the change made in the child
// does not reach the host.
bool ignoreEchoes()
{
    FILE *f = std::fopen("/proc/sys/net/ipv4/icmp_echo_ignore_all", "w");
    if (!f)
        return false;
    const bool ok = std::fputs("1", f) >= 0;
    // The text is buffered, so a refused write may surface only at fclose. Calling it first also
    // closes the file when fputs has failed.
    return std::fclose(f) == 0 && ok;
}

// Runs inside the namespace: sets it up as the case asks, pings, prints "result elapsed-ms".
int childMain()
{
    const QByteArray mode = qgetenv(kChildVariable);
    if (!loopbackUp()) {
        // Set-up failures exit with 0 and a marker text, so the parent can tell them from a
        // failure of unshare itself.
        std::puts("setup-failed loopback");
        return 0;
    }
    QString host = QStringLiteral("127.0.0.1");
    quint16 timeout = 1000;
    if (mode == "silent") {
        if (!ignoreEchoes()) {
            std::puts("setup-failed sysctl");
            return 0;
        }
        timeout = 300;
    } else if (mode == "noroute") {
        // Only loopback exists here, so no route leads to this address.
        host = QStringLiteral("10.213.7.9");
        timeout = 300;
    } else if (mode == "empty") {
        host.clear();
        timeout = 300;
    }
    QElapsedTimer timer;
    timer.start();
    const int result = Ping(host, timeout);
    std::printf("%d %lld\n", result, static_cast<long long>(timer.elapsed()));
    return 0;
}
#endif

} // namespace

class TestPing : public QObject
{
    Q_OBJECT

private slots:
    void loopback();
    void unknownName();
    void inNamespace_data();
    void inNamespace();
};

void TestPing::loopback()
{
    const int result = Ping(QStringLiteral("127.0.0.1"), 1000);
    if (result == -2)
        QSKIP("no ICMP socket for this user (ping_group_range closed and no raw-socket right)");
    QVERIFY2(result >= 0, qPrintable(QString::number(result)));
}

void TestPing::unknownName()
{
    // ".invalid" never resolves; no echo is sent.
    QCOMPARE(Ping(QStringLiteral("no-such-host.rpqlx.invalid"), 1000), -1);
}

void TestPing::inNamespace_data()
{
    QTest::addColumn<QString>("mode");
    QTest::addColumn<int>("minResult");
    QTest::addColumn<int>("maxResult");
    QTest::addColumn<int>("minElapsed");
    QTest::newRow("loopback of the namespace answers") << "answer" << 0 << 1000 << 0;
    // 280 is 20 ms below the child's 300 ms timeout, which still tells a real wait from an
    // immediate failure.
    QTest::newRow("a host that ignores echoes times out") << "silent" << -1 << -1 << 280;
    QTest::newRow("no route to the host") << "noroute" << -1 << -1 << 0;
    QTest::newRow("empty host is the local machine") << "empty" << -1 << 1000 << 0;
}

void TestPing::inNamespace()
{
#ifndef Q_OS_LINUX
    QSKIP("network namespaces are a Linux facility");
#else
    QFETCH(QString, mode);
    QFETCH(int, minResult);
    QFETCH(int, maxResult);
    QFETCH(int, minElapsed);

    const QString unshare = QStandardPaths::findExecutable(QStringLiteral("unshare"));
    if (unshare.isEmpty())
        QSKIP("unshare(1) is not installed");
    QStringList arguments {QStringLiteral("--net")};
    // An ordinary user may not create a network namespace directly; becoming root inside a new
    // user namespace gives that right.
    if (::geteuid() != 0)
        arguments << QStringLiteral("--map-root-user");
    arguments << QCoreApplication::applicationFilePath();

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kChildVariable), mode);
    child.setProcessEnvironment(env);
    child.start(unshare, arguments);
    QVERIFY(child.waitForFinished(10000));
    const QString out = QString::fromLocal8Bit(child.readAllStandardOutput()).trimmed();
    if (child.exitCode() != 0 || out.isEmpty())
        QSKIP(qPrintable("cannot make a network namespace here: "
                         + QString::fromLocal8Bit(child.readAllStandardError()).trimmed()));
    if (out.startsWith(QLatin1String("setup-failed")))
        QSKIP(qPrintable("namespace set-up not permitted: " + out));

    const QStringList parts = out.split(QLatin1Char(' '));
    QCOMPARE(parts.size(), 2);
    const int result = parts.at(0).toInt();
    const int elapsed = parts.at(1).toInt();
    // For noroute a -2 is not skipped and fails the limits below, which allow only -1.
    if (result == -2 && mode != QLatin1String("noroute"))
        QSKIP("no ICMP socket inside the namespace for this user");
    QVERIFY2(result >= minResult && result <= maxResult, qPrintable(out));
    QVERIFY2(elapsed >= minElapsed, qPrintable(out));
#endif
}

int main(int argc, char **argv)
{
#ifdef Q_OS_LINUX
    // Decided before any test object exists, so the child's output holds nothing but its own line.
    if (qEnvironmentVariableIsSet(kChildVariable))
        return childMain();
#endif
    QCoreApplication app(argc, argv);
    TestPing test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_ping.moc"
