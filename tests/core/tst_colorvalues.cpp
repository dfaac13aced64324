/*
 * Checks the colour helpers of mdlLibrary: the test for a hex colour, the conversion between three
 * text forms, and the byte and hex digit functions. Form 1 is a decimal number, form 2 is
 * "#rrggbb" and form 3 is three decimal digits per channel. Most tests are table driven: QTest
 * runs the _data method first and then the method of the same name once for each row. The
 * functions get plain values, so no application object is needed.
 */
#include "core/ColorValues.h"

#include <QTest>

using namespace mdlLibrary;

class TestColorValues : public QObject
{
    Q_OBJECT

private slots:
    void isColorValue_data()
    {
        // QFETCH finds a column by its name and type, so a renamed or retyped column must be
        // changed in the test method too.
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("expected");
        QTest::newRow("upper case") << "#FFFFFF" << true;
        QTest::newRow("without #") << "ffffff" << true;
        QTest::newRow("blanks around") << "  #00ff7f  " << true;
        QTest::newRow("three digits") << "#fff" << false;
        QTest::newRow("not a hex digit") << "#12345g" << false;
        QTest::newRow("seven digits") << "#1234567" << false;
        QTest::newRow("colour name") << "white" << false;
        // One leading # is optional. Removing it here leaves "#12345", which has six characters
        // but not six hex digits.
        QTest::newRow("two #") << "##12345" << false;
        QTest::newRow("tab is not a blank") << "\t#ffffff" << false;
        QTest::newRow("empty") << "" << false;
    }
    void isColorValue()
    {
        QFETCH(QString, text);
        QFETCH(bool, expected);
        QCOMPARE(IsColorValue(text), expected);
    }

    void colorConvert_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("expected");
        // Red is the lowest byte of the number: 255 + 128 * 256 + 0 * 65536 = 33023.
        QTest::newRow("hex to number") << "#ff8000" << 2 << 1 << "33023";
        QTest::newRow("hex without # to number") << "FF8000" << 2 << 1 << "33023";
        QTest::newRow("number to hex") << "33023" << 1 << 2 << "#ff8000";
        QTest::newRow("hex to triplet") << "#ff8000" << 2 << 3 << "255128000";
        QTest::newRow("triplet to hex") << "255128000" << 3 << 2 << "#ff8000";
        QTest::newRow("zero to triplet") << "0" << 1 << 3 << "000000000";
        QTest::newRow("white number to hex") << "16777215" << 1 << 2 << "#ffffff";
        // Equal forms return the text as it is, with no check that it is a colour.
        QTest::newRow("same form unchanged") << "anything" << 2 << 2 << "anything";
        // From here on the input is refused, and the sign of that is an empty string. White,
        // 16777215, is the largest number accepted.
        QTest::newRow("negative number") << "-1" << 1 << 2 << "";
        QTest::newRow("number above white") << "16777216" << 1 << 2 << "";
        QTest::newRow("not a number") << "red" << 1 << 2 << "";
        QTest::newRow("triplet part above 255") << "999000000" << 3 << 2 << "";
        QTest::newRow("triplet too short") << "255128" << 3 << 2 << "";
        QTest::newRow("unknown target form") << "#ff8000" << 2 << 4 << "";
        QTest::newRow("unknown source form") << "#ff8000" << 0 << 1 << "";
    }
    void colorConvert()
    {
        QFETCH(QString, text);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, expected);
        QCOMPARE(ColorConvert(text, from, to), expected);
    }

    void hexDigits_data()
    {
        QTest::addColumn<int>("byte");
        QTest::addColumn<QString>("hex");
        QTest::newRow("0") << 0 << "00";
        QTest::newRow("15") << 15 << "0f";
        QTest::newRow("160") << 160 << "a0";
        QTest::newRow("255") << 255 << "ff";
    }
    void hexDigits()
    {
        QFETCH(int, byte);
        QFETCH(QString, hex);
        QCOMPARE(ByteToHex(byte), hex);
        QCOMPARE(HexToLong(hex), byte);
        QCOMPARE(HexToLong(hex.toUpper()), byte);
    }

    void hexEdges()
    {
        // Values outside 0 to 255 are clamped to the nearer end, not cut to their low byte.
        QCOMPARE(ByteToHex(300), QStringLiteral("ff"));
        QCOMPARE(ByteToHex(-5), QStringLiteral("00"));
        // HexToLong reports no error: a character that is no hex digit counts as 0. A single "f"
        // is the high digit, 15 * 16 = 240, and of "1f9" just "1f" is read, giving 31.
        QCOMPARE(HexToLong(QStringLiteral("g1")), 1);
        QCOMPARE(HexToLong(QStringLiteral("f")), 240);
        QCOMPARE(HexToLong(QStringLiteral("1f9")), 31);
        QCOMPARE(HexToLong(QString()), 0);
    }
};

QTEST_APPLESS_MAIN(TestColorValues)
#include "tst_colorvalues.moc"
