/*
 * Runs the language list and definition loader against throw-away program folders and checks what
 * it leaves in the global language tables. A test writes a list file and some definition files,
 * calls InitLanguages with the current program paths and then compares table records, where record
 * 0 holds built-in defaults and listed languages start at 1. Because the tables and the program
 * settings are global, both are reset before every test and data row. The parsing tests feed small
 * hand-written texts through one shared helper, while the last test loads the full folder and also
 * measures whether its colours are readable.
 */
#include "TempProgramFolder.h"

#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"

#include <QFileInfo>
#include <QTest>

#include <algorithm>
#include <climits>
#include <cmath>

namespace {

// WCAG contrast ratio of two colour numbers (red + 256 * green + 65536 * blue).
double Luminance(int color)
{
    // The weights follow the byte order of the colour number, lowest byte first: red, green, blue.
    // They add up to 1, so white gives 1 and black gives 0.
    double sum = 0;
    const double weights[3] = {0.2126, 0.7152, 0.0722};
    for (int part = 0; part < 3; ++part) {
        // Part 0 takes the lowest byte, so the number 255, pure red, gives c = 1 for red and 0 for
        // the other two, and a sum of 0.2126.
        const double c = ((color >> (8 * part)) & 0xFF) / 255.0;
        // Turns the gamma-coded sRGB value into linear light before weighting; dark values use the
        // straight part of the curve. A channel of 128 is about 0.502 coded but only about 0.216
        // linear.
        sum += weights[part] * (c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4));
    }
    return sum;
}

// The order of the two colours does not matter, since the lighter one always goes on top. The
// added 0.05 keeps the divisor above zero for black: black on white gives 1.05 / 0.05 = 21, and
// equal colours give 1.
double Contrast(int a, int b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

} // namespace

// Qt Test calls each private slot as a test, except init() and the slots ending in _data, which
// supply the rows for the test of the same name. A test with rows runs once per row.
class TestLanguageFiles : public QObject
{
    Q_OBJECT

private:
    // Bound once to the global tables. This stays valid between tests because init() assigns new
    // contents to the same object instead of replacing it.
    LanguageTables &t = languageTables();

    // Lays out a program folder whose list names one language, lang.ini with
    // `definition`, and runs the loader. True when language 1 exists.
    static bool loadOne(const QString &definition)
    {
        // The folder lives only until this helper returns, so callers can check the tables
        // afterwards but not the files.
        TempProgramFolder folder(false);
        if (!folder.isValid())
            return false;
        // The blanks around the bar are trimmed by the loader, so this names the file lang.ini
        // written next. Both files must be in place before InitLanguages runs.
        folder.writeAnsi(QStringLiteral("superstructures/syntaxes.txt"),
                         QStringLiteral("Lang | lang.ini\r\n"));
        folder.writeAnsi(QStringLiteral("syntaxes/lang.ini"), definition);
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        // The count comes from the list alone: a language whose definition cannot be read still
        // counts. Callers therefore have to compare fields to learn what became of the definition.
        return mdlLanguage::LanguageCount() == 1;
    }

    // Expects record n to hold the values present before any ini file is applied. Tests whose rows
    // expect a refused value rely on these same numbers, such as 4 for TabSize and "nothing" for
    // SyntaxName. A failed QCOMPARE returns from this helper only, and the calling test goes on,
    // already marked as failed.
    static void verifyBuiltInDefaults(int n)
    {
        const LanguageTables &t = languageTables();
        QCOMPARE(t.language_common[n].SyntaxName, QStringLiteral("nothing"));
        QCOMPARE(t.language_common[n].ColorSyntax, false);
        QCOMPARE(t.language_common[n].SelBounds, true);
        QCOMPARE(t.language_lines[n].LineNumberStart, 1);
        QCOMPARE(t.language_font[n].FontName, QStringLiteral("Courier New"));
        QCOMPARE(t.language_font[n].FontSize, 10.0);
        QCOMPARE(t.language_font[n].FontCharset, 204.0);
        QCOMPARE(t.language_font[n].TabSize, 4);
        QCOMPARE(t.language_definition[n].Keywords, QString());
        QCOMPARE(t.language_colors[n].Text, 0);
        QCOMPARE(t.language_colors[n].TextBk, 0xFFFFFF);
        QCOMPARE(t.language_colors[n].Window, 0xFFFFFF);
    }

private slots:
    // Qt Test runs this before every test function and every data row. Without it a value stored
    // by one row could pass for a default in the next, and a setting switched off by one test
    // would stay off.
    void init()
    {
        languageTables() = LanguageTables{};
        programSettings() = ProgramSettings{};
    }

    void missingListLeavesRecordZeroOnly()
    {
        TempProgramFolder folder(false);
        QVERIFY(folder.isValid());
        // A default.ini is present on purpose: its TabSize of 2 must not reach record 0, which has
        // to keep 4.
        folder.writeAnsi(QStringLiteral("syntaxes/default.ini"),
                         QStringLiteral("[font]\nTabSize = 2\n"));
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        QCOMPARE(mdlLanguage::LanguageCount(), 0);
        // With no list there are no languages, but the tables still hold one entry each for record
        // 0.
        for (qsizetype size : {t.language_definition.size(), t.language_lines.size(),
                               t.language_font.size(), t.language_style.size(),
                               t.language_colors.size()})
            QCOMPARE(size, 1);
        verifyBuiltInDefaults(0);
    }

    void listLines_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<QStringList>("captions");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("trimmed, CR LF")
            << QStringLiteral("  HTML  |  html.ini  \r\nCSS|css.ini\r\n")
            << QStringList{"HTML", "CSS"} << QStringList{"html.ini", "css.ini"};
        // In a caption %v stands for a bar and %p for a percent sign, in either letter case.
        // Decoding is a single pass: "c%pv" becomes "c%v", and the new %v is not turned into a
        // bar. The file name keeps its codes as written.
        QTest::newRow("%v and %p in the caption only")
            << QStringLiteral("a%vb %P c%pv | f%v%p.ini")
            << QStringList{"a|b % c%v"} << QStringList{"f%v%p.ini"};
        // Only the first bar splits the line, so "a | b | c" gives the caption "a" and the file "b
        // | c".
        QTest::newRow("second bar belongs to the file")
            << QStringLiteral("a | b | c") << QStringList{"a"} << QStringList{"b | c"};
        // A line without a bar still makes a language, with an empty caption.
        QTest::newRow("no bar: all file")
            << QStringLiteral(" lang.ini \n") << QStringList{""} << QStringList{"lang.ini"};
        // An empty line takes up a language number with empty caption and file, so C ends up as
        // language 5, not 3. A lone CR ends a line just as LF does, and the last line needs no
        // line end.
        QTest::newRow("empty lines count, LF and CR")
            << QStringLiteral("A|a.ini\n\nB|b.ini\r\rC|c.ini")
            << QStringList{"A", "", "B", "", "C"} << QStringList{"a.ini", "", "b.ini", "", "c.ini"};
        // The literal carries its NULs into the QString because its length is taken from the
        // array, not from the first NUL. The NUL after the final CR LF must not produce a second
        // language.
        QTest::newRow("NUL dropped, other control characters kept")
            << QStringLiteral("A\0B\x1b|a\0.ini\r\n\0") << QStringList{"AB\x1b"}
            << QStringList{"a.ini"};
        // A file without text gives no languages at all, unlike an empty line between others.
        QTest::newRow("empty file") << QString() << QStringList{} << QStringList{};
    }
    void listLines()
    {
        QFETCH(QString, list);
        QFETCH(QStringList, captions);
        QFETCH(QStringList, files);
        TempProgramFolder folder(false);
        QVERIFY(folder.isValid());
        folder.writeAnsi(QStringLiteral("superstructures/syntaxes.txt"), list);
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        QCOMPARE(mdlLanguage::LanguageCount(), captions.size());
        // One entry more than there are languages, because of record 0.
        QCOMPARE(t.language_colors.size(), captions.size() + 1);
        // Languages count from 1 while the expected lists count from 0, hence i - 1.
        for (int i = 1; i <= captions.size(); ++i) {
            QCOMPARE(t.language_common[i].list_name, captions[i - 1]);
            QCOMPARE(t.language_common[i].list_file, files[i - 1]);
        }
    }

    void definitionLines_data()
    {
        QTest::addColumn<QString>("definition");
        QTest::addColumn<QString>("syntaxName");
        // The built-in SyntaxName. A row expecting it says the line was ignored, whereas a row
        // expecting an empty string says an empty value was stored.
        const QString none = QStringLiteral("nothing");
        QTest::newRow("key before any section") << QStringLiteral("SyntaxName = A") << none;
        QTest::newRow("comment after blanks")
            << QStringLiteral("[common]\n \t;SyntaxName = A") << none;
        QTest::newRow("spaces around section")
            << QStringLiteral("  [common]  \nSyntaxName = A") << QStringLiteral("A");
        // Spaces may stand before a section line, but a tab may not. The [font] line is then no
        // section at all, [common] stays in force and the name is stored.
        QTest::newRow("tab before section line: no section")
            << QStringLiteral("[common]\n\t[font]\nSyntaxName = A") << QStringLiteral("A");
        // The text between the brackets is compared as it stands, blanks and letter case included.
        QTest::newRow("spaces inside brackets") << QStringLiteral("[ common ]\nSyntaxName = A")
                                                << none;
        QTest::newRow("section letter case") << QStringLiteral("[Common]\nSyntaxName = A") << none;
        // An unknown section still ends the one before it, so the key below no longer belongs to
        // [common].
        QTest::newRow("unknown section") << QStringLiteral("[common]\n[other]\nSyntaxName = A")
                                         << none;
        QTest::newRow("key letter case") << QStringLiteral("[common]\nsyntaxname = A") << none;
        QTest::newRow("key in another section") << QStringLiteral("[font]\nSyntaxName = A")
                                                << none;
        QTest::newRow("line starting with =") << QStringLiteral("[common]\n=SyntaxName = A")
                                              << none;
        QTest::newRow("last value wins")
            << QStringLiteral("[common]\nSyntaxName = A\nSyntaxName = B") << QStringLiteral("B");
        // Blanks and tabs go from both ends of the key and the value, but the two spaces inside "A
        // B" stay.
        QTest::newRow("blanks trimmed")
            << QStringLiteral("[common]\n\t SyntaxName\t=\t A  B \t") << QStringLiteral("A  B");
        QTest::newRow("only first = splits")
            << QStringLiteral("[common]\nSyntaxName = a=b") << QStringLiteral("a=b");
        // A pair of @ marks protects outer blanks from trimming: "@ A @" loses the marks and keeps
        // " A ".
        QTest::newRow("@ keeps spaces") << QStringLiteral("[common]\nSyntaxName = @ A @")
                                        << QStringLiteral(" A ");
        QTest::newRow("space between @") << QStringLiteral("[common]\nSyntaxName = @ @")
                                         << QStringLiteral(" ");
        // With nothing between the marks, or just one mark, the value is empty and replaces the
        // default "nothing".
        QTest::newRow("single @") << QStringLiteral("[common]\nSyntaxName = @") << QString();
        QTest::newRow("two @") << QStringLiteral("[common]\nSyntaxName = @@") << QString();
        QTest::newRow("CR line ends") << QStringLiteral("[font]\r[common]\rSyntaxName = A")
                                      << QStringLiteral("A");
    }
    void definitionLines()
    {
        QFETCH(QString, definition);
        QFETCH(QString, syntaxName);
        QVERIFY(loadOne(definition));
        QCOMPARE(t.language_common[1].SyntaxName, syntaxName);
    }

    void listFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("stored");
        // The value is trimmed first and then cut at every single space, with the words stored one
        // per line. The trailing blanks here therefore leave no empty word at the end.
        QTest::newRow("one word per line") << QStringLiteral("Keywords = if else  \t")
                                           << QStringLiteral("if\nelse");
        // Each space is a cut, so two in a row enclose an empty word: "a  b" is stored as a, an
        // empty line and b.
        QTest::newRow("two spaces: empty line") << QStringLiteral("Keywords = a  b")
                                                << QStringLiteral("a\n\nb");
        // The line splits at its first =, so the second one is the first word of the value.
        QTest::newRow("value beginning with =") << QStringLiteral("Keywords = = + -")
                                                << QStringLiteral("=\n+\n-");
        QTest::newRow("empty") << QStringLiteral("Keywords =") << QString();
    }
    void listFields()
    {
        QFETCH(QString, line);
        QFETCH(QString, stored);
        QVERIFY(loadOne(QStringLiteral("[language]\n") + line));
        QCOMPARE(t.language_definition[1].Keywords, stored);
    }

    // ColorSyntax defaults to False and SelBounds to True, so a refused value
    // shows as the two fields keeping different values.
    void booleans_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("colorSyntax");
        QTest::addColumn<bool>("selBounds");
        QTest::newRow("True") << QStringLiteral("True") << true << true;
        QTest::newRow("any case") << QStringLiteral("fAlSe") << false << false;
        QTest::newRow("zero") << QStringLiteral("0") << false << false;
        // Numbers are accepted as booleans, and anything other than zero is true.
        QTest::newRow("minus one") << QStringLiteral("-1") << true << true;
        // The comma is read as a decimal separator here, giving one half, which is not zero. For
        // the real number fields the same comma ends the number.
        QTest::newRow("fraction") << QStringLiteral("0,5") << true << true;
        QTest::newRow("word: kept") << QStringLiteral("yes") << false << true;
        QTest::newRow("empty: kept") << QString() << false << true;
    }
    void booleans()
    {
        QFETCH(QString, value);
        QFETCH(bool, colorSyntax);
        QFETCH(bool, selBounds);
        // arg() replaces both %1 markers, so a single value goes through two fields with opposite
        // defaults.
        QVERIFY(loadOne(
            QStringLiteral("[common]\nColorSyntax = %1\nSelBounds = %1").arg(value)));
        QCOMPARE(t.language_common[1].ColorSyntax, colorSyntax);
        QCOMPARE(t.language_common[1].SelBounds, selBounds);
    }

    void wholeNumbers_data()
    {
        // The same text is stored in two fields with different ranges. LineNumberStart takes any
        // 32-bit number, while TabSize takes only numbers above zero; a refused value leaves the
        // defaults 1 and 4.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("lineNumberStart");
        QTest::addColumn<int>("tabSize");
        QTest::newRow("number") << QStringLiteral("8") << 8 << 8;
        // A half goes to the even neighbour: 2.5 becomes 2 and 3.5 becomes 4. Ordinary rounding
        // would give 3 for the first.
        QTest::newRow("half to even down") << QStringLiteral("2.5") << 2 << 2;
        QTest::newRow("half to even up") << QStringLiteral("3.5") << 4 << 4;
        QTest::newRow("exponent") << QStringLiteral("1e2") << 100 << 100;
        QTest::newRow("zero: no tab size") << QStringLiteral("0") << 0 << 4;
        QTest::newRow("negative: no tab size") << QStringLiteral("-2") << -2 << 4;
        QTest::newRow("lowest 32-bit") << QStringLiteral("-2147483648") << INT_MIN << 4;
        // One more than the largest 32-bit integer, 2147483647, so neither field changes.
        QTest::newRow("beyond 32 bits: kept") << QStringLiteral("2147483648") << 1 << 4;
        QTest::newRow("letters: kept") << QStringLiteral("abc") << 1 << 4;
        // The whole text has to be a number here, while a real number field would read the leading
        // 12.
        QTest::newRow("digits then letters: kept") << QStringLiteral("12px") << 1 << 4;
    }
    void wholeNumbers()
    {
        QFETCH(QString, value);
        QFETCH(int, lineNumberStart);
        QFETCH(int, tabSize);
        QVERIFY(loadOne(
            QStringLiteral("[lines]\nLineNumberStart = %1\n[font]\nTabSize = %1").arg(value)));
        QCOMPARE(t.language_lines[1].LineNumberStart, lineNumberStart);
        QCOMPARE(t.language_font[1].TabSize, tabSize);
    }

    void realNumbers_data()
    {
        // Unlike whole numbers, a real number that cannot be used is stored as 0 and does not keep
        // the default of 10 or 204. Each field applies its own upper limit to the same text.
        QTest::addColumn<QString>("value");
        QTest::addColumn<double>("fontSize");
        QTest::addColumn<double>("fontCharset");
        QTest::newRow("number") << QStringLiteral("12") << 12.0 << 12.0;
        QTest::newRow("leading number") << QStringLiteral("12.5pt") << 12.5 << 12.5;
        QTest::newRow("comma ends the number") << QStringLiteral("9,5") << 9.0 << 9.0;
        QTest::newRow("zero") << QStringLiteral("0") << 0.0 << 0.0;
        QTest::newRow("letters give 0") << QStringLiteral("big") << 0.0 << 0.0;
        // Too large for a double, so it is handled like text without a number.
        QTest::newRow("overflow gives 0") << QStringLiteral("1e999") << 0.0 << 0.0;
        // A number outside what the field's use can take is no number.
        QTest::newRow("negative") << QStringLiteral("-3") << 0.0 << 0.0;
        QTest::newRow("largest charset") << QStringLiteral("255") << 255.0 << 255.0;
        // The two limits differ: 256 is still a font size but no longer a charset, so only the
        // charset becomes 0.
        QTest::newRow("past the largest charset") << QStringLiteral("256") << 256.0 << 0.0;
        QTest::newRow("largest font size") << QStringLiteral("1638") << 1638.0 << 0.0;
        // The limit is not rounded or clamped: half a point above 1638 already gives 0.
        QTest::newRow("past the largest font size") << QStringLiteral("1638.5") << 0.0 << 0.0;
        QTest::newRow("3e7") << QStringLiteral("3e7") << 0.0 << 0.0;
        // Beyond the 32-bit integer range too, whereas 3e7 is inside it; both must end as 0.
        QTest::newRow("3e9") << QStringLiteral("3e9") << 0.0 << 0.0;
        QTest::newRow("1e308") << QStringLiteral("1e308") << 0.0 << 0.0;
    }
    void realNumbers()
    {
        QFETCH(QString, value);
        QFETCH(double, fontSize);
        QFETCH(double, fontCharset);
        QVERIFY(loadOne(QStringLiteral("[font]\nFontSize = %1\nFontCharset = %1").arg(value)));
        QCOMPARE(t.language_font[1].FontSize, fontSize);
        QCOMPARE(t.language_font[1].FontCharset, fontCharset);
    }

    // Every value is converted; a missing or non-hexadecimal digit counts as 0.
    void colors_data()
    {
        // The text is in the order red, green, blue, while the stored number has red in its lowest
        // byte. So #ff8000 becomes 255 + 256 * 128 = 33023.
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("stored");
        QTest::newRow("red") << QStringLiteral("#FF0000") << 255;
        QTest::newRow("blue") << QStringLiteral("#0000ff") << 16711680;
        QTest::newRow("green without #") << QStringLiteral("00FF00") << 65280;
        QTest::newRow("mixed") << QStringLiteral("#ff8000") << 33023;
        QTest::newRow("black between @") << QStringLiteral("@ #000000 @") << 0;
        // An empty value is converted too and overwrites the white default; it does not count as
        // missing.
        QTest::newRow("empty is black") << QString() << 0;
        // Missing digits are filled on the right, not doubled as in CSS: "fff" reads as fff000, so
        // red is FF, green F0 and blue 00.
        QTest::newRow("three digits") << QStringLiteral("#fff") << 0x00F0FF;
        // Only the bad digit turns into 0, not its whole pair: "gf" reads as 0f, giving blue 0F.
        QTest::newRow("non-hexadecimal digit") << QStringLiteral("#ffffgf") << 0x0FFFFF;
        // The surplus 7 is dropped, leaving 12, 34 and 56, stored in reverse byte order.
        QTest::newRow("seven digits: the first six") << QStringLiteral("#1234567") << 0x563412;
    }
    void colors()
    {
        QFETCH(QString, value);
        QFETCH(int, stored);
        // CommentBk is white by default, so the rows expecting 0 prove that a conversion took
        // place.
        QVERIFY(loadOne(QStringLiteral("[colors]\nCommentBk = ") + value));
        QCOMPARE(t.language_colors[1].CommentBk, stored);
    }

    void keysStayInTheirSection()
    {
        // Comment exists in both sections and must land in two separate tables. CommentBk is a
        // colour key, so under [style] it has no effect and the colour stays white.
        QVERIFY(loadOne(QStringLiteral("[style]\nCommentBk = #000000\nComment = 3\n"
                                       "[colors]\nComment = 2\nKeyword = #102030\n")));
        QCOMPARE(t.language_style[1].Comment, 3);
        QCOMPARE(t.language_colors[1].CommentBk, 0xFFFFFF);
        QCOMPARE(t.language_colors[1].Comment, 0x20); // "2" reads as the digits 2 and 0
        // #102030 has red 10, green 20 and blue 30, so the stored bytes read 30, 20, 10 from the
        // top.
        QCOMPARE(t.language_colors[1].Keyword, 0x302010);
        QCOMPARE(t.language_style[1].Keyword, 0);
    }

    // default.ini goes under every language, never under record 0; a language
    // whose file cannot be read keeps the defaults and its place in the list.
    void defaultIniGoesUnderEveryLanguage()
    {
        TempProgramFolder folder(false);
        QVERIFY(folder.isValid());
        // No missing.ini is written below, which makes language 2 the one that cannot be read.
        folder.writeAnsi(QStringLiteral("superstructures/syntaxes.txt"),
                         QStringLiteral("One|one.ini\nMissing|missing.ini\nThree|three.ini\n"));
        folder.writeAnsi(QStringLiteral("syntaxes/default.ini"),
                         QStringLiteral("[common]\nColorSyntax = True\n[font]\nTabSize = 2\n"
                                        "[language]\nKeywords = x y\n"));
        folder.writeAnsi(QStringLiteral("syntaxes/one.ini"),
                         QStringLiteral("[common]\nSyntaxName = one\n[font]\nTabSize = 8\n"));
        folder.writeAnsi(QStringLiteral("syntaxes/three.ini"),
                         QStringLiteral("[common]\nSyntaxName = three\n[font]\nTabSize = abc\n"));
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);

        QCOMPARE(mdlLanguage::LanguageCount(), 3);
        QCOMPARE(t.language_default_file, programPaths().folder_syntaxes + "default.ini");
        // default.ini turned ColorSyntax on and set TabSize to 2, yet record 0 must show neither.
        verifyBuiltInDefaults(0);

        QCOMPARE(t.language_common[1].SyntaxName, QStringLiteral("one"));
        QCOMPARE(t.language_font[1].TabSize, 8);
        QCOMPARE(t.language_common[1].ColorSyntax, true);
        // one.ini has no [language] section, so its keywords come from default.ini, while its own
        // TabSize of 8 wins over the 2 given there.
        QCOMPARE(t.language_definition[1].Keywords, QStringLiteral("x\ny"));

        QCOMPARE(t.language_common[2].list_name, QStringLiteral("Missing"));
        QCOMPARE(t.language_common[2].SyntaxName, QStringLiteral("nothing"));
        QCOMPARE(t.language_common[2].ColorSyntax, true);
        QCOMPARE(t.language_font[2].TabSize, 2);

        QCOMPARE(t.language_common[3].SyntaxName, QStringLiteral("three"));
        // "abc" is refused, and what remains is the 2 from default.ini, not the built-in 4: each
        // file is applied on top of the previous values.
        QCOMPARE(t.language_font[3].TabSize, 2);
    }

    void defaultIniUnusedWhenSettingOff()
    {
        // Must be set before InitLanguages runs; init() puts the setting back for the next test.
        programSettings().use_default_lng = false;
        TempProgramFolder folder(false);
        QVERIFY(folder.isValid());
        folder.writeAnsi(QStringLiteral("superstructures/syntaxes.txt"),
                         QStringLiteral("Lang|lang.ini\n"));
        // The file does exist, so the built-in values found below come from the setting and not
        // from a missing file.
        folder.writeAnsi(QStringLiteral("syntaxes/default.ini"),
                         QStringLiteral("[common]\nColorSyntax = True\n[font]\nTabSize = 2\n"));
        folder.writeAnsi(QStringLiteral("syntaxes/lang.ini"),
                         QStringLiteral("[common]\nSyntaxName = lang\n"));
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);

        QCOMPARE(t.language_default_file, QString());
        QCOMPARE(t.language_common[1].SyntaxName, QStringLiteral("lang"));
        QCOMPARE(t.language_common[1].ColorSyntax, false);
        QCOMPARE(t.language_font[1].TabSize, 4);
    }

    void shippedLanguagesLoad()
    {
        // Created without the false argument used elsewhere: this test writes no files and relies
        // on the list and definitions the folder already holds.
        TempProgramFolder folder;
        QVERIFY(folder.isValid());
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);

        // In the order of the list file. These are the SyntaxName values from the definitions, not
        // the captions, which can differ: language 8 is "Text" here but has a Russian caption.
        const QStringList names{"HTML", "CSS", "JavaScript", "PHP", "XML", "SQL", "Perl", "Text"};
        QCOMPARE(mdlLanguage::LanguageCount(), names.size());
        verifyBuiltInDefaults(0);
        QCOMPARE(t.language_common[8].list_name, QStringLiteral("Обычный текст"));
        for (int i = 1; i <= names.size(); ++i) {
            const LanguageCommon &c = t.language_common[i];
            const LanguageDefinition &d = t.language_definition[i];
            const LanguageFont &f = t.language_font[i];
            const LanguageColors &k = t.language_colors[i];
            // A missing definition file would not lower the language count, so its presence is
            // checked separately.
            QVERIFY2(QFileInfo::exists(folder.filePath("syntaxes/" + c.list_file)),
                     qPrintable(c.list_file));
            QCOMPARE(c.SyntaxName, names[i - 1]);
            QVERIFY(!c.list_name.isEmpty());
            QCOMPARE(c.ColorSyntax, c.SyntaxName != QStringLiteral("Text"));
            QVERIFY(f.FontSize > 0 && f.TabSize > 0 && !f.FontName.isEmpty());
            QVERIFY(t.language_lines[i].LineNumbering);

            // Every list word is a word: no empty entries from doubled spaces.
            for (const QString &list :
                 {d.Keywords, d.MultiLineComments1, d.MultiLineComments2, d.Operators,
                  d.ScopeKeywords1, d.ScopeKeywords2, d.SingleLineComments, d.StringDelims,
                  d.TagAttributeNames, d.TagElementNames, d.TagEntities}) {
                // Splitting an empty string yields one empty entry, so an unused list would fail
                // the check without this condition.
                if (!list.isEmpty())
                    QVERIFY2(!list.split(u'\n').contains(QString()), qPrintable(list));
            }
            // The two lists belong together word by word, so they need the same length. Counting
            // line breaks cannot tell an empty list from a single word, as both have none, which
            // is why isEmpty() is compared as well.
            QCOMPARE(d.MultiLineComments1.count(u'\n'), d.MultiLineComments2.count(u'\n'));
            QCOMPARE(d.ScopeKeywords1.count(u'\n'), d.ScopeKeywords2.count(u'\n'));
            QCOMPARE(d.MultiLineComments1.isEmpty(), d.MultiLineComments2.isEmpty());
            QVERIFY(d.Style == 0 || d.Style == 1);

            // Readable on the background: every kind of text against its own
            // background and the editor's window.
            const QList<std::pair<int, int>> pairs{
                {k.Text, k.TextBk}, {k.Comment, k.CommentBk}, {k.Keyword, k.KeywordBk},
                {k.Number, k.NumberBk}, {k.Operator, k.OperatorBk},
                {k.ScopeKeyword, k.ScopeKeywordBk}, {k.String, k.StringBk},
                {k.TagAttributeName, k.TagAttributeNameBk},
                {k.TagElementName, k.TagElementNameBk}, {k.TagEntity, k.TagEntityBk},
                {k.TagText, k.TagTextBk}, {k.LineNumber, k.LineNumberBk}};
            // 4.5 is the WCAG AA minimum for normal text.
            for (const auto &[fore, back] : pairs) {
                QVERIFY2(Contrast(fore, back) >= 4.5, qPrintable(c.SyntaxName));
                // Line numbers are left out here and are held only to their own background.
                if (fore != k.LineNumber)
                    QVERIFY2(Contrast(fore, k.Window) >= 4.5, qPrintable(c.SyntaxName));
            }
        }
        QCOMPARE(t.language_definition[1].Style, 1); // HTML is markup
        // contains() looks for a whole list entry, so "div" is not satisfied by a longer word. The
        // HTML definition also has to carry script and style sheet words among its keywords, hence
        // "function" and "background-color".
        QVERIFY(t.language_definition[1].TagElementNames.split(u'\n').contains("div"));
        QVERIFY(t.language_definition[1].Keywords.split(u'\n').contains("function"));
        QVERIFY(t.language_definition[1].Keywords.split(u'\n').contains("background-color"));
    }
};

// Runs the tests under a QCoreApplication, so no display is needed. The moc include has to follow
// the class because Q_OBJECT is used inside a .cpp file.
QTEST_GUILESS_MAIN(TestLanguageFiles)
#include "tst_languagefiles.moc"
