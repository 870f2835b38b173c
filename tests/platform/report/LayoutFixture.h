#pragma once

#include "platform/report/Report.h"
#include "platform/report/TemplateReader.h"
#include "platform/report/TextMeasurer.h"

#include <QDir>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_LINUX
#include <unistd.h>
#endif

namespace reporttest {

using namespace platform::report;

// Lines 5 mm high, every character 2 mm wide, breaks at spaces (or inside a word too long for
// the box): layouts whose sizes can be worked out by hand.
class FixedMeasurer final : public TextMeasurer
{
public:
    static constexpr double line = 5;
    static constexpr double charWidth = 2;

    QVector<TextLine> breakLines(const QString &text, const FontSpec &, double widthMm,
                                 bool wrap) override
    {
        QVector<TextLine> out;
        const int perLine = qMax(1, int(widthMm / charWidth + 1e-9));
        for (const QString &para : text.split(u'\n')) {
            QString rest = para;
            do {
                QString part = rest;
                if (wrap && rest.size() > perLine) {
                    int cut = int(rest.lastIndexOf(u' ', perLine));
                    if (cut <= 0)
                        cut = perLine;
                    part = rest.left(cut);
                    rest = rest.mid(cut).trimmed();
                } else {
                    rest.clear();
                }
                out.append({part, out.size() * line, line, 4});
            } while (!rest.isEmpty());
        }
        return out;
    }
    double lineHeight(const FontSpec &) override { return line; }
    double ascent(const FontSpec &) override { return 4; }
    double width(const QString &text, const FontSpec &) override { return text.size() * charWidth; }
};

// A 100 x 100 mm page with 10 mm margins: the printable area runs from y 10 to y 90.
inline QString page100()
{
    return QStringLiteral("<page paper=\"custom\" width=\"100\" height=\"100\" marginLeft=\"10\" "
                          "marginTop=\"10\" marginRight=\"10\" marginBottom=\"10\"/>");
}

inline Template templateOf(const QString &bands, const QString &dataSets = QString(),
                           const QString &page = page100())
{
    const QString xml
        = QStringLiteral("<report version=\"1\" name=\"test\">%1"
                         "<dataSets>%2</dataSets><bands>%3</bands></report>")
              .arg(page,
                   dataSets.isEmpty() ? QStringLiteral("<dataSet name=\"Q\"><sql>SELECT * FROM "
                                                       "T</sql></dataSet>")
                                      : dataSets,
                   bands);
    return parseTemplate(xml.toUtf8(), QStringLiteral("RP_Test.frf"));
}

// Rows of data set Q: G1 from the list, G2 from the second list (or ""), N the row number,
// Amount the row number too.
inline std::shared_ptr<DataProvider> rowsOf(const QStringList &g1, const QStringList &g2 = {})
{
    return std::make_shared<FunctionDataProvider>([=](const DataSetDef &, const ParameterValue &) {
        DataTable t;
        t.fields = {QStringLiteral("G1"), QStringLiteral("G2"), QStringLiteral("N"),
                    QStringLiteral("Amount")};
        for (int i = 0; i < g1.size(); ++i)
            t.rows.append({g1.at(i), g2.value(i), i + 1, double(i + 1)});
        return t;
    });
}

inline QStringList groupsOf(const QString &runs)
{
    // "A3 B2" -> A, A, A, B, B
    QStringList out;
    for (const QString &part : runs.split(u' ', Qt::SkipEmptyParts)) {
        const int n = part.mid(1).toInt();
        for (int i = 0; i < n; ++i)
            out.append(part.left(1));
    }
    return out;
}

// "PH MDx6 PF | PH MDx4 PF": the bands of each page in order, runs of one band counted,
// "*" after a repeated group header, "+" after the continuation of a broken band.
inline QString describe(const PreparedReport &r)
{
    QStringList pages;
    for (const PreparedPage &p : r.pages) {
        QStringList names;
        QString last;
        int run = 0;
        auto flush = [&]() {
            if (run == 1)
                names.append(last);
            else if (run > 1)
                names.append(last + QStringLiteral("x") + QString::number(run));
        };
        for (const PreparedBand &b : p.bands) {
            QString n = b.name;
            if (b.repeated)
                n += u'*';
            if (b.continuation)
                n += u'+';
            if (n == last) {
                ++run;
                continue;
            }
            flush();
            last = n;
            run = 1;
        }
        flush();
        pages.append(names.join(u' '));
    }
    return pages.join(QStringLiteral(" | "));
}

// What holds for every layout: bands lie inside the printable area in page order without
// overlapping, and nothing reaches into the page footer.
inline void checkInvariants(const PreparedReport &r)
{
    const QRectF area = r.page.printableRectMm();
    for (int pi = 0; pi < r.pages.size(); ++pi) {
        const PreparedPage &p = r.pages.at(pi);
        double footerTop = area.bottom();
        for (const PreparedBand &b : p.bands) {
            if (b.kind == Band::Kind::PageFooter)
                footerTop = b.top;
        }
        double previousBottom = area.top();
        for (const PreparedBand &b : p.bands) {
            if (b.kind == Band::Kind::PageFooter)
                continue;
            QVERIFY2(b.top >= previousBottom - 1e-6,
                     qPrintable(QStringLiteral("page %1: band %2 at %3 overlaps the band above "
                                               "(ending at %4)")
                                    .arg(pi + 1)
                                    .arg(b.name)
                                    .arg(b.top)
                                    .arg(previousBottom)));
            QVERIFY2(b.top + b.height <= footerTop + 1e-6,
                     qPrintable(QStringLiteral("page %1: band %2 ends at %3, below %4")
                                    .arg(pi + 1)
                                    .arg(b.name)
                                    .arg(b.top + b.height)
                                    .arg(footerTop)));
            previousBottom = b.top + b.height;
        }
    }
}

inline PreparedReport run(const Template &t, std::shared_ptr<DataProvider> data,
                          HostFunctions *host = nullptr)
{
    Report r;
    r.setTemplate(t);
    r.setTextMeasurer(std::make_unique<FixedMeasurer>());
    r.setDataProvider(std::move(data));
    r.setHostFunctions(host);
    return r.prepare();
}

// The texts of the items of the band instances named `band`, page by page.
inline QStringList textsOf(const PreparedReport &r, const QString &band)
{
    QStringList out;
    for (const PreparedPage &p : r.pages) {
        for (const PreparedItem &it : p.items) {
            if (it.band >= 0 && p.bands.at(it.band).name == band
                && it.kind == PreparedItem::Kind::Text)
                out.append(it.text);
        }
    }
    return out;
}

// The files of the folder, and the files open in this process that lie in it: on Linux a
// temporary file has no name in its folder until something asks for its name (elsewhere it has
// its name from the start).
inline QStringList filesIn(const QString &dir)
{
    QStringList out = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::Hidden);
#ifdef Q_OS_LINUX
    const QString canonical = QFileInfo(dir).canonicalFilePath() + u'/';
    const QDir fds(QStringLiteral("/proc/self/fd"));
    for (const QString &fd : fds.entryList(QDir::System | QDir::Files | QDir::NoDotAndDotDot)) {
        char target[4096];
        const ssize_t n = ::readlink(qPrintable(fds.filePath(fd)), target, sizeof target - 1);
        if (n > 0 && QString::fromLocal8Bit(target, n).startsWith(canonical))
            out.append(QStringLiteral("open: ") + QString::fromLocal8Bit(target, n));
    }
#endif
    return out;
}

// Points the system's temporary folder at a folder of the test's own while it lives.
class TempFolder
{
public:
    TempFolder()
    {
        for (const char *name : variables) {
            m_old.append(qgetenv(name));
            qputenv(name, QDir::toNativeSeparators(m_dir.path()).toLocal8Bit());
        }
    }
    ~TempFolder()
    {
        for (qsizetype i = 0; i < m_old.size(); ++i) {
            if (m_old.at(i).isEmpty())
                qunsetenv(variables[i]);
            else
                qputenv(variables[i], m_old.at(i));
        }
    }
    QString path() const { return m_dir.path(); }

private:
    // What QDir::tempPath() reads: TMPDIR on Unix; on Windows TMP, then TEMP.
#ifdef Q_OS_WIN
    static constexpr const char *variables[] = {"TMP", "TEMP"};
#else
    static constexpr const char *variables[] = {"TMPDIR"};
#endif
    QList<QByteArray> m_old;
    QTemporaryDir m_dir;
};

} // namespace reporttest
