/*
 * Checks the functions that read and rewrite one section of an INI file held as bytes, and the
 * variant that works on a file on disk. The write rows send content and entries through
 * writeSection, compare the result byte for byte, then feed it to readSection to see the entries
 * come back. One sample, shared, serves the write, read and file tests, so changing it affects the
 * expected values in all three. Its SearchProductType section is asked for in other letter cases,
 * which fixes that section lookup ignores case.
 */
#include "util/IniSection.h"

#include <QTemporaryDir>
#include <QtTest>

using inifile::Entries;

namespace {

// A file the business system shares: comments, a key with a space, Windows paths, Thai in the
// Windows Thai code page (0xA1 0xD2 0xC3 = "การ"), CRLF line ends.
const QByteArray shared = "; settings of the business system\r\n"
                          "[GENERAL]\r\n"
                          "Last User=somchai\r\n"
                          "DataPath=C:\\XQV\\Data\r\n"
                          "Company=\xA1\xD2\xC3\r\n"
                          "\r\n"
                          "[SearchProductType]\r\n"
                          "; kept by the product-type search\r\n"
                          "Width = 600\r\n"
                          "Height=287\r\n"
                          "\r\n"
                          "[PRINT]\r\n"
                          "Printer=\\\\server\\laser\r\n";

} // namespace

class tst_IniSection : public QObject
{
    Q_OBJECT

private slots:
    void write_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<Entries>("values");
        QTest::addColumn<QByteArray>("expected");

        // HEIGHT finds the existing Height line, whose spelling stays, and Width keeps the blanks
        // around its equals sign. Width_Code is new and goes after Height, the last key line, not
        // after the blank line that ends the section.
        QTest::newRow("shared file: values in place, a new key after the last key line")
            << shared << Entries {{"Width", "700"}, {"Width_Code", "120"}, {"HEIGHT", "300"}}
            << QByteArray("; settings of the business system\r\n"
                          "[GENERAL]\r\n"
                          "Last User=somchai\r\n"
                          "DataPath=C:\\XQV\\Data\r\n"
                          "Company=\xA1\xD2\xC3\r\n"
                          "\r\n"
                          "[SearchProductType]\r\n"
                          "; kept by the product-type search\r\n"
                          "Width = 700\r\n"
                          "Height=300\r\n"
                          "Width_Code=120\r\n"
                          "\r\n"
                          "[PRINT]\r\n"
                          "Printer=\\\\server\\laser\r\n");
        // The last line has no line end, so x=1 must be ended first; the added lines then use LF
        // like the rest.
        QTest::newRow("missing section appended with the file's line ends")
            << QByteArray("[A]\nx=1") << Entries {{"Left", "5"}}
            << QByteArray("[A]\nx=1\n[SEARCHPRODUCTTYPE]\nLeft=5\n");
        // With no line ends to copy, CRLF is expected, and the header takes the section name as
        // the caller spelt it.
        QTest::newRow("new file") << QByteArray() << Entries {{"Left", "5"}, {"Top", "6"}}
                                  << QByteArray("[SEARCHPRODUCTTYPE]\r\nLeft=5\r\nTop=6\r\n");
        QTest::newRow("section last, without a final line end")
            << QByteArray("[SEARCHPRODUCTTYPE]\r\nLeft=1") << Entries {{"Top", "2"}}
            << QByteArray("[SEARCHPRODUCTTYPE]\r\nLeft=1\r\nTop=2\r\n");
        // The target section has no keys, so Left must land directly under its header; the other
        // two Left lines keep 9 and 8.
        QTest::newRow("a key of the same name in another section stays")
            << QByteArray("[OTHER]\r\nLeft=9\r\n[SEARCHPRODUCTTYPE]\r\n[X]\r\nLeft=8\r\n")
            << Entries {{"Left", "1"}}
            << QByteArray(
                   "[OTHER]\r\nLeft=9\r\n[SEARCHPRODUCTTYPE]\r\nLeft=1\r\n[X]\r\nLeft=8\r\n");
        // A lower-case height with the value already present must not respell the key in the file.
        QTest::newRow("same values: file unchanged")
            << shared << Entries {{"Width", "600"}, {"height", "287"}} << shared;
    }

    void write()
    {
        QFETCH(QByteArray, content);
        QFETCH(Entries, values);
        QFETCH(QByteArray, expected);
        const QByteArray out = inifile::writeSection(content, "SEARCHPRODUCTTYPE", values);
        QCOMPARE(out, expected);
        // What was written reads back.
        const Entries back = inifile::readSection(out, "searchproducttype");
        // Keys are compared without regard to case because an existing key keeps the file's
        // spelling: HEIGHT is stored on the Height line and reads back as Height. Values must
        // match exactly.
        for (const auto &[key, value] : values) {
            bool found = false;
            for (const auto &[k, v] : back)
                found = found || (k.compare(key, Qt::CaseInsensitive) == 0 && v == value);
            QVERIFY2(found, key.constData());
        }
    }

    void read()
    {
        // The blanks around the equals sign in "Width = 600" are not part of key or value, and the
        // comment line yields no entry.
        QCOMPARE(inifile::readSection(shared, "SEARCHPRODUCTTYPE"),
                 (Entries {{"Width", "600"}, {"Height", "287"}}));
        QCOMPARE(inifile::readSection(shared, "GENERAL"),
                 (Entries {{"Last User", "somchai"},
                           {"DataPath", "C:\\XQV\\Data"},
                           {"Company", "\xA1\xD2\xC3"}}));
        QVERIFY(inifile::readSection(shared, "MISSING").isEmpty());
        // Of two lines with the same key, the first one counts.
        QCOMPARE(inifile::readSection("[S]\nk=1\nk=2\n", "S"), (Entries {{"k", "1"}}));
    }

    void fileRoundTrip()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("XQV.INI"));
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(shared);
        // Closing flushes the buffered bytes to disk, so writeSectionFile sees the whole content.
        f.close();
        QVERIFY(inifile::writeSectionFile(path, "SEARCHPRODUCTTYPE", {{"Height", "400"}}));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), QByteArray(shared).replace("Height=287", "Height=400"));
        f.close();
        // A folder that cannot take the file: false, nothing written.
        QVERIFY(!inifile::writeSectionFile(dir.filePath(QStringLiteral("no/such/XQV.INI")),
                                           "SEARCHPRODUCTTYPE", {{"Height", "1"}}));
    }
};

QTEST_APPLESS_MAIN(tst_IniSection)
#include "tst_inisection.moc"
