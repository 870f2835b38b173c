/*
 * Checks the conversion between Thai code page bytes and Unicode text in both directions, and the
 * reader that works out the encoding of a text by itself. Fixed tables cover known characters and
 * the replacement rules, and a loop over all 256 byte values confirms that decoding and encoding
 * agree with each other.
 */
#include "platform/core/CodePage.h"

#include <QTest>

using namespace platform;

class TestCodePage : public QObject
{
    Q_OBJECT

private slots:
    void decode_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii") << QByteArray("SRV01 = x") << "SRV01 = x";
        QTest::newRow("first and last Thai letter") << QByteArray("\xa1\xce") << "กฮ";
        QTest::newRow("vowels and tone marks")
            << QByteArray("\xb9\xe9\xd3\xcb\xb9\xd1\xa1") << "น้ำหนัก";
        QTest::newRow("baht sign and Thai digits") << QByteArray("\xdf\xf0\xf9") << "฿๐๙";
        QTest::newRow("last code, khomut") << QByteArray("\xfb") << "๛";
        QTest::newRow("euro, dashes, quotes, no-break space")
            << QByteArray("\x80\x96\x97\x93\x94\xa0") << "€–—“”\u00a0";
        // Each undefined byte gives one U+FFFD, so the text keeps one character per byte.
        QTest::newRow("undefined bytes") << QByteArray("\x81\xdb\xde\xfc\xff")
                                         << "\ufffd\ufffd\ufffd\ufffd\ufffd";
    }
    void decode()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(fromThaiCodePage(bytes), text);
    }

    void encode_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("lossless");
        QTest::newRow("Thai and ascii") << "ลูกค้า A1" << QByteArray("\xc5\xd9\xa1\xa4\xe9\xd2 A1")
                                        << true;
        QTest::newRow("euro and bullet") << "€•" << QByteArray("\x80\x95") << true;
        QTest::newRow("letters outside the code page")
            << "é字" << QByteArray("??") << false;
        // Both lie within the Thai Unicode block but have no byte in the code page, so each
        // becomes a question mark and the result counts as lossy.
        QTest::newRow("unassigned Thai code points") << "\u0e3b\u0e5c" << QByteArray("??")
                                                     << false;
    }
    void encode()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, lossless);
        // Starts as the opposite of the expected answer, so the test fails if the call leaves the
        // flag unset.
        bool exact = !lossless;
        QCOMPARE(toThaiCodePage(text, &exact), bytes);
        QCOMPARE(exact, lossless);
    }

    // Every defined byte reads as one character and writes back as the same byte.
    void everyDefinedByteRoundTrips()
    {
        for (int b = 0; b < 256; ++b) {
            const QByteArray byte(1, char(b));
            const QString text = fromThaiCodePage(byte);
            QCOMPARE(text.size(), 1);
            // Undefined bytes have no way back, since they all decode to the same U+FFFD.
            if (text.at(0) == QChar(0xFFFD))
                continue;
            bool exact = false;
            QCOMPARE(toThaiCodePage(text, &exact), byte);
            QVERIFY2(exact, qPrintable(QString::number(b, 16)));
        }
    }

    void windowsText_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("text");
        QTest::newRow("ascii with CR LF") << QByteArray("A\r\nB\r\n") << "A\r\nB\r\n";
        QTest::newRow("Thai code page") << QByteArray("\xca\xd2\xa2\xd2\r\n") << "สาขา\r\n";
        // The same word as the row above in other bytes: with no mark to go by, the reader must
        // tell the two encodings apart from the content.
        QTest::newRow("UTF-8 without a mark")
            << QByteArray("\xe0\xb8\xaa\xe0\xb8\xb2\xe0\xb8\x82\xe0\xb8\xb2") << "สาขา";
        // The literal is split because A and B are hex digits and would otherwise be read as part
        // of the \xbf escape.
        QTest::newRow("UTF-8 with a mark") << QByteArray("\xef\xbb\xbf" "AB") << "AB";
        // The leading mark sets the byte order and is not part of the text: 2A 0E here and 0E 2A
        // below are both U+0E2A.
        QTest::newRow("UTF-16 little-endian") << QByteArray("\xff\xfe\x2a\x0e\x32\x0e", 6)
                                              << "สา";
        QTest::newRow("UTF-16 big-endian") << QByteArray("\xfe\xff\x0e\x2a\x0e\x32", 6) << "สา";
        QTest::newRow("empty") << QByteArray() << "";
    }
    void windowsText()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, text);
        QCOMPARE(decodeWindowsText(bytes), text);
    }
};

// No application object is created; these conversions work on plain bytes and strings.
QTEST_APPLESS_MAIN(TestCodePage)
#include "tst_codepage.moc"
