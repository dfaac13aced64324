/*
 * Checks the conversion between ANSI bytes and Unicode text in both directions. The 256 byte
 * values must survive decoding and encoding, chosen characters must map to fixed code points, and
 * a character without a byte must become a question mark and clear the lossless flag. Slots ending
 * in _data supply the rows for the slot of the same name, and no application object is created.
 */
#include "platform/AnsiCodec.h"

#include <QTest>

class TestAnsiCodec : public QObject
{
    Q_OBJECT

private slots:
    void everyByteRoundTrips()
    {
        QByteArray all(256, Qt::Uninitialized);
        for (int b = 0; b < 256; ++b)
            all[b] = static_cast<char>(b);
        const QString text = AnsiCodec::decode(all);
        QCOMPARE(text.size(), 256);
        // Starts as the opposite of the expected value, so the check also proves that encode
        // writes the flag.
        bool lossless = false;
        QCOMPARE(AnsiCodec::encode(text, &lossless), all);
        QVERIFY(lossless);
    }

    void knownCharacters_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<int>("unicode");
        QTest::newRow("A") << 0x41 << 0x41;
        QTest::newRow("А cyrillic") << 0xC0 << 0x0410;
        QTest::newRow("я") << 0xFF << 0x044F;
        QTest::newRow("Ё") << 0xA8 << 0x0401;
        QTest::newRow("ё") << 0xB8 << 0x0451;
        QTest::newRow("№") << 0xB9 << 0x2116;
        QTest::newRow("euro") << 0x88 << 0x20AC;
        // A byte without a character maps to the control code of the same number; otherwise the
        // 256-byte round trip would lose it.
        QTest::newRow("undefined 0x98") << 0x98 << 0x0098;
    }
    void knownCharacters()
    {
        QFETCH(int, byte);
        QFETCH(int, unicode);
        QCOMPARE(AnsiCodec::toUnicode(static_cast<unsigned char>(byte)).unicode(), unicode);
        QCOMPARE(AnsiCodec::toAnsi(QChar(unicode)), byte);
    }

    void missingCharactersBecomeQuestionMarks()
    {
        // The escape takes four hex digits, so the b after 4E2D is a letter of its own: four
        // characters give four bytes, two of them question marks.
        const QString text = QStringLiteral("a\u4E2Db\u00E9");
        bool lossless = true;
        QCOMPARE(AnsiCodec::encode(text, &lossless), QByteArray("a?b?"));
        QVERIFY(!lossless);
        QCOMPARE(AnsiCodec::restrictToCodePage(text), QStringLiteral("a?b?"));
    }

    void canEncodeAll_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("all");
        QTest::newRow("empty") << QString() << true;
        QTest::newRow("plain ASCII") << QStringLiteral("<p>a\tb</p>\r\n") << true;
        QTest::newRow("Russian") << QStringLiteral("Съешь ещё №1") << true;
        QTest::newRow("undefined 0x98") << QStringLiteral("a\u0098") << true;
        QTest::newRow("last character lacking") << QStringLiteral("abc\u00E9") << false;
        QTest::newRow("ideograph") << QStringLiteral("\u4E2D") << false;
        QTest::newRow("surrogate pair") << QStringLiteral("a\U0001F600") << false;
        QTest::newRow("last code unit") << QStringLiteral("\uFFFF") << false;
    }
    void canEncodeAll()
    {
        QFETCH(QString, text);
        QFETCH(bool, all);
        QCOMPARE(AnsiCodec::canEncodeAll(text), all);
        // Again the opposite of the expected value: canEncodeAll and encode must agree on every
        // row.
        bool lossless = !all;
        AnsiCodec::encode(text, &lossless);
        QCOMPARE(lossless, all);
    }
};

QTEST_APPLESS_MAIN(TestAnsiCodec)
#include "tst_ansicodec.moc"
