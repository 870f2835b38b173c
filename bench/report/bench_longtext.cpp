// Times the layout of one long text in one text object (a band that grows with it and breaks
// across pages), at a quarter, half and all of the length, so that linear growth shows as an
// even time per 1000 characters. Two texts: a word without any break opportunity (a code run
// together) and Thai words with spaces.
//
//   bench_longtext [characters]        default 100,000

#include "platform/report/Report.h"
#include "platform/report/TemplateReader.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextStream>

using namespace platform::report;

namespace {

double layoutSeconds(const QString &text)
{
    const QString xml = QStringLiteral(
        "<report version=\"1\" name=\"Long\"><bands><band type=\"reportTitle\" name=\"T\" "
        "height=\"10\" stretch=\"true\"><text name=\"L\" x=\"0\" y=\"0\" width=\"180\" "
        "height=\"10\" autoHeight=\"true\">%1</text></band></bands></report>")
                            .arg(text.toHtmlEscaped());
    Report r;
    r.setTemplate(parseTemplate(xml.toUtf8(), QStringLiteral("RP_Long.frf")));
    QElapsedTimer t;
    t.start();
    const PreparedReport p = r.prepare();
    return t.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM",
            qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QGuiApplication app(argc, argv);
    const int n = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 100000;
    const QString thai = QStringLiteral("บริษัทขนส่งสินค้าน้ำหนักรวม ");
    QTextStream out(stdout);
    out << "text              chars   layout_s  ms/1000 chars\n";
    layoutSeconds(QStringLiteral("warm up the fonts"));
    for (const auto &[name, unit] : {std::pair{QStringLiteral("one word"), QStringLiteral("x")},
                                     std::pair{QStringLiteral("Thai words"), thai}}) {
        double first = 0;
        double last = 0;
        for (const int chars : {n / 4, n / 2, n}) {
            const QString text = unit.repeated(chars / unit.size() + 1).left(chars);
            const double s = layoutSeconds(text);
            const double per = s * 1e6 / chars;
            if (first == 0)
                first = per;
            last = per;
            out << QStringLiteral("%1 %2 %3 %4\n")
                       .arg(name, -12)
                       .arg(chars, 10)
                       .arg(s, 10, 'f', 3)
                       .arg(per, 14, 'f', 2);
        }
        out << QStringLiteral("%1 time per character at %2 over at %3: %4\n")
                   .arg(name)
                   .arg(n)
                   .arg(n / 4)
                   .arg(last / first, 0, 'f', 2);
        out.flush();
    }
    return 0;
}
