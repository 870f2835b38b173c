#include "fixtures/Workspace.h"

#include "app/Launch.h"
#include "platform/report/TextMeasurer.h"

#include <QApplication>
#include <QFile>
#include <QTest>
#include <QWidget>

namespace {

// The report engine's libraries mapped into this process (read from /proc/self/maps).
QStringList mappedReportLibraries()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {QStringLiteral("<cannot read /proc/self/maps>")};
    QStringList found;
    const QStringList names {"/libcairo.so", "/libpango-1.0.so", "/libpangocairo-1.0.so",
                             "/libgobject-2.0.so"};
    for (const QByteArray &line : maps.readAll().split('\n')) {
        for (const QString &name : names) {
            if (line.contains(name.toUtf8()) && !found.contains(name))
                found.append(name);
        }
    }
    return found;
}

} // namespace

// A program that shows a form and prints nothing runs without Cairo and Pango: the report engine
// loads them at its first text measured (or layout, preview, export).
class TestFormLibraries : public QObject
{
    Q_OBJECT

private slots:
    void formRunsWithoutTheReportEngineLibraries()
    {
#ifndef Q_OS_LINUX
        QSKIP("reads the process's mapped files from /proc");
#endif
        fixtures::Workspace ws;
        ws.createMinimalCompany(2026);
        QDir::setCurrent(ws.path());
        fixtures::RecordingDialogs dialogs;
        app::Startup s;
        QCOMPARE(s.prepare({"12", "34", "QLX", "0", "2"}), -1);
        QVERIFY(s.mainForm());
        s.mainForm()->show();
        QVERIFY(!s.mainForm()->grab().isNull()); // painted
        QCOMPARE(mappedReportLibraries(), QStringList());

        platform::report::PangoMeasurer measurer;
        QVERIFY(measurer.width(QStringLiteral("ทดสอบ"), {}) > 0);
        QCOMPARE(mappedReportLibraries().size(), 4);
    }
};

QTEST_MAIN(TestFormLibraries)
#include "tst_form_libraries.moc"
