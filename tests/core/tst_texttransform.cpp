#include "core/TextTransform.h"

#include <QTest>

#include <climits>

using namespace mdlLibrary;

class TestTextTransform : public QObject
{
    Q_OBJECT

private slots:
    void trimSpaceTab_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("expected");
        QTest::newRow("blanks around") << "\t  x\t" << "x";
        QTest::newRow("inner blanks kept") << " \ta \t b\t " << "a \t b";
        QTest::newRow("lone tab stays") << "\t" << "\t";
        QTest::newRow("tab between spaces") << "  \t  " << "\t";
        QTest::newRow("spaces only") << "   " << "";
    }
    void trimSpaceTab()
    {
        QFETCH(QString, text);
        QFETCH(QString, expected);
        QCOMPARE(TrimSpaceTab(text), expected);
    }

    void spaceDel_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("1 runs and leading spaces") << "  a   b " << 1 << "a b ";
        QTest::newRow("1 tabs untouched") << "\t  a\t\tb" << 1 << "\t a\t\tb";
        QTest::newRow("1 across lines") << "a  \r\n  b" << 1 << "a \r\n b";
        QTest::newRow("2 line starts") << "  a\r\n  b\r\n \tc" << 2 << "  a\r\nb\r\n\tc";
        QTest::newRow("2 LF line ends") << "a\n  b\r  c" << 2 << "a\nb\rc";
        QTest::newRow("3 line ends") << "a  \r\nb  " << 3 << "a\r\nb  ";
        QTest::newRow("3 LF line ends") << "a \nb \rc" << 3 << "a\nb\rc";
        // The first line end must survive whole.
        QTest::newRow("3 blank first line") << "  \r\nb" << 3 << "\r\nb";
        QTest::newRow("3 text starts with a line end") << "\r\nb" << 3 << "\r\nb";
        QTest::newRow("other mode") << "  a  " << 4 << "  a  ";
        QTest::newRow("empty") << "" << 1 << "";
    }
    void spaceDel()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(SpaceDel(text, mode), expected);
    }

    void textIndentBlock_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("expected");
        QTest::newRow("tab before spaces") << "\t    x" << 4 << "    x";
        QTest::newRow("too few spaces") << "   x" << 4 << "   x";
        QTest::newRow("every line") << "    a\r\n\tb\r\n  c\r\n" << 4 << "a\r\nb\r\n  c\r\n";
        QTest::newRow("line ends kept") << "\ta\n\tb\r\tc" << 4 << "a\nb\rc";
        QTest::newRow("count 0 removes tabs only") << "\ta\r\n b" << 0 << "a\r\n b";
        QTest::newRow("negative count") << "  a" << -2 << "  a";
        QTest::newRow("count of a broken language file") << "\ta\r\n    b" << INT_MAX
                                                         << "a\r\n    b";
    }
    void textIndentBlock()
    {
        QFETCH(QString, text);
        QFETCH(int, count);
        QFETCH(QString, expected);
        QCOMPARE(TextIndentBlock(text, count), expected);
    }

    void textTabLines_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("remove");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty gains a tab") << "" << false << "\t";
        QTest::newRow("every line gains one") << "a\r\nb\nc\r" << false << "\ta\r\n\tb\n\tc\r\t";
        QTest::newRow("one tab removed") << "\t\ta\r\nb\r\n\tc" << true << "\ta\r\nb\r\nc";
    }
    void textTabLines()
    {
        QFETCH(QString, text);
        QFETCH(bool, remove);
        QFETCH(QString, expected);
        QCOMPARE(TextTabLines(text, remove), expected);
    }

    void changeLineBreaks_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("lineBreak");
        QTest::addColumn<QString>("expected");
        QTest::newRow("mixed to LF") << "a\r\nb\rc\nd" << "\n" << "a\nb\nc\nd";
        QTest::newRow("LF to CR LF") << "a\n\nb\n" << "\r\n" << "a\r\n\r\nb\r\n";
        QTest::newRow("LF CR is two breaks") << "a\n\rb" << "\r\n" << "a\r\n\r\nb";
        QTest::newRow("no break") << "abc" << "\r" << "abc";
    }
    void changeLineBreaks()
    {
        QFETCH(QString, text);
        QFETCH(QString, lineBreak);
        QFETCH(QString, expected);
        QCOMPARE(ChangeLineBreaks(text, lineBreak), expected);
    }

    void translit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("expected");
        QTest::newRow("layout to Russian") << "ghbdtn" << 1 << "привет";
        QTest::newRow("layout to English") << "привет" << 1 << "ghbdtn";
        QTest::newRow("layout shared keys") << ";,.\"?" << 1 << "жбюЭ,";
        QTest::newRow("layout shifted digits") << "@#$^&" << 1 << "\"№;:?";
        QTest::newRow("layout yo key") << "`~ёЁ" << 1 << "ёЁ`~";
        QTest::newRow("layout keeps others") << "1 2\t=" << 1 << "1 2\t=";

        QTest::newRow("sentence case") << "ПРИВЕТ. как дела.ok" << 2 << "привет. Как дела.Ok";
        QTest::newRow("mode 0 is sentence case") << "A. b" << 0 << "a. B";
        QTest::newRow("sentence: dot at the end") << "Ab." << 2 << "ab.";
        QTest::newRow("sentence: two spaces") << "a.  b" << 2 << "a.  b";

        QTest::newRow("upper") << "привет, ёж! hello" << 3 << "ПРИВЕТ, ЁЖ! HELLO";
        QTest::newRow("upper keeps to the code page") << "µ" << 3 << "µ";
        QTest::newRow("lower") << "ПРИВЕТ, ЁЖ! HELLO" << 4 << "привет, ёж! hello";
        QTest::newRow("title") << "hELLO wORLD\tfoo-bar\r\nёж" << 5 << "Hello World\tFoo-bar\r\nЁж";

        QTest::newRow("toggle") << "AbcПрИвЕт 1!" << 6 << "aBCпРиВеТ 1!";
        QTest::newRow("toggle yo") << "Ёжик ёлка" << 6 << "ёЖИК ЁЛКА";

        QTest::newRow("translit sh then ch") << "shchuka" << 7 << "шчука";
        QTest::newRow("translit Sch") << "Schuka" << 7 << "Щука";
        QTest::newRow("translit SCH") << "SCH sCh" << 7 << "Щ щ";
        QTest::newRow("translit Yozh") << "Yozh" << 7 << "Ёж";
        QTest::newRow("translit yo back") << "ёж" << 7 << "yozh";
        QTest::newRow("translit hard sign") << "съел" << 7 << "s'el";
        QTest::newRow("translit h and x") << "Хх hx" << 7 << "Xx хх";
        QTest::newRow("translit q and w") << "qwe" << 7 << "эwе";
        QTest::newRow("translit e apostrophe") << "e'E'" << 7 << "эЭ";
        QTest::newRow("translit j vowels") << "ja jo ju JA Ju" << 7 << "я ё ю Я Ю";
        QTest::newRow("translit capitals out") << "ЁЖЧШЩЭЮЯЪЬ" << 7 << "YOZHCHSHSCHE'YUYA''";
        QTest::newRow("translit full alphabet")
            << "абвгдеёжзийклмнопрстуфхцчшщъыьэюя" << 7
            << "abvgdeyozhzijklmnoprstufxcchshsch'y'e'yuya";
        QTest::newRow("translit pair at the end") << "sh" << 7 << "ш";
        QTest::newRow("translit keeps others") << "12, w!" << 7 << "12, w!";

        QTest::newRow("unknown mode") << "Abc" << 8 << "Abc";
    }
    void translit()
    {
        QFETCH(QString, text);
        QFETCH(int, mode);
        QFETCH(QString, expected);
        QCOMPARE(Translit(text, mode), expected);
    }

    void emptyTextForEveryMode()
    {
        for (int mode = 0; mode <= 7; ++mode)
            QCOMPARE(Translit(QString(), mode), QString());
    }

    void layoutSwapTwiceRestoresLetters()
    {
        const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ"
                                               "абвгдеёжзийклмнопрстуфхцчшщъыьэюя"
                                               "АБВГДЕЁЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ");
        QCOMPARE(Translit(Translit(letters, 1), 1), letters);
    }
};

QTEST_APPLESS_MAIN(TestTextTransform)
#include "tst_texttransform.moc"
