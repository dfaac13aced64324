/*
 * Checks the small parsing functions that mdlLoad offers for data files. ReadDataFileLines turns a
 * file into lines; the others work on a single line or field: trimming, unescaping, splitting at
 * bars or blanks, spotting section lines and reading a number. The tests call each function on its
 * own, so the rules are checked apart from the loaders. In these rules a blank is the space
 * character alone; a tab is ordinary text.
 */
#include "core/DataFileLines.h"

#include "TempProgramFolder.h"

#include <QTest>

class TestDataFileLines : public QObject
{
    Q_OBJECT

private slots:
    void readsLinesWithAnyLineEnd_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("CR LF") << QStringLiteral("a\r\nb\r\n") << QStringList{"a", "b"};
        QTest::newRow("LF, no end after last") << QStringLiteral("a\nb") << QStringList{"a", "b"};
        QTest::newRow("CR") << QStringLiteral("a\rb\r") << QStringList{"a", "b"};
        // CR LF counts as one line end. Here the first pair ends "a", the second ends an empty
        // line, the single LF ends another, and the final CR ends "b" without adding a line.
        QTest::newRow("mixed, empty lines kept")
            << QStringLiteral("a\r\n\r\n\nb\r") << QStringList{"a", "", "", "b"};
        // A lone line end makes one empty line, while an empty file has none.
        QTest::newRow("only a line end") << QStringLiteral("\r\n") << QStringList{""};
        QTest::newRow("empty file") << QString() << QStringList{};
        QTest::newRow("cyrillic") << QStringLiteral("Тег|б") << QStringList{"Тег|б"};
        // QStringLiteral keeps the embedded NULs, which a plain C string would cut at. A NUL alone
        // between two line ends leaves an empty line, and one after the last line end adds no
        // line. Form feed does not break a line, and 0x1a does not end the file.
        QTest::newRow("NUL dropped, other control characters kept")
            << QStringLiteral("\ta\0b|c\x01\x1b\x7f\td\x0c\r\n\0\r\n[codes\x1a]\r\n\0")
            << QStringList{"\tab|c\x01\x1b\x7f\td\x0c", "", "[codes\x1a]"};
    }
    void readsLinesWithAnyLineEnd()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, lines);
        TempProgramFolder folder(false);
        folder.writeAnsi(QStringLiteral("data.txt"), text);
        const std::optional<QStringList> read =
            mdlLoad::ReadDataFileLines(folder.filePath(QStringLiteral("data.txt")));
        // An empty file must also pass this: it has a value, a list of no lines, which keeps it
        // apart from a file that could not be read.
        QVERIFY(read.has_value());
        QCOMPARE(*read, lines);
    }

    void unreadableFileGivesNoLines()
    {
        TempProgramFolder folder(false);
        QVERIFY(!mdlLoad::ReadDataFileLines(folder.filePath(QStringLiteral("missing.txt"))));
        // A folder exists as a path but cannot be read as a file, so it gives no value either.
        QVERIFY(!mdlLoad::ReadDataFileLines(folder.path()));
    }

    void trimsBlanksOnly()
    {
        QCOMPARE(mdlLoad::TrimBlanks(QStringLiteral("  a b  ")), QStringLiteral("a b"));
        QCOMPARE(mdlLoad::TrimBlanks(QStringLiteral("\t a \t")), QStringLiteral("\t a \t"));
        QCOMPARE(mdlLoad::TrimBlanks(QStringLiteral("   ")), QString());
    }

    void unescapes_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("result");
        QTest::newRow("bar") << QStringLiteral("a%vb") << QStringLiteral("a|b");
        QTest::newRow("capital V") << QStringLiteral("%V") << QStringLiteral("|");
        QTest::newRow("percent, either case") << QStringLiteral("5%p %P") << QStringLiteral("5% %");
        // Text produced by one replacement must not be read again. If %p were replaced before %v,
        // "%pv" would become "%v" and then a bar.
        QTest::newRow("%p then v gives %v") << QStringLiteral("%pv") << QStringLiteral("%v");
        QTest::newRow("other escapes stay") << QStringLiteral("%l%s") << QStringLiteral("%l%s");
    }
    void unescapes()
    {
        QFETCH(QString, text);
        QFETCH(QString, result);
        QCOMPARE(mdlLoad::UnescapeField(text), result);
    }

    void splitsRequiredFields_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("separators");
        QTest::addColumn<QStringList>("fields"); // empty: the line is refused
        // Two separators give three fields. The split stops after the second bar, so the rest,
        // "c|d", stays whole; blanks are not trimmed.
        QTest::newRow("last field keeps bars")
            << QStringLiteral("a | b|c|d") << 2 << QStringList{"a ", " b", "c|d"};
        // Just the last field may be empty. The rows with an empty first or middle field are
        // refused, while a field holding one blank is accepted.
        QTest::newRow("empty last field") << QStringLiteral("a|b|") << 2 << QStringList{"a", "b", ""};
        QTest::newRow("blank field is not empty")
            << QStringLiteral("a| |c") << 2 << QStringList{"a", " ", "c"};
        QTest::newRow("too few bars") << QStringLiteral("a|b") << 2 << QStringList{};
        QTest::newRow("bars side by side") << QStringLiteral("a||c") << 2 << QStringList{};
        QTest::newRow("bar first") << QStringLiteral("|b|c") << 2 << QStringList{};
    }
    void splitsRequiredFields()
    {
        QFETCH(QString, line);
        QFETCH(int, separators);
        QFETCH(QStringList, fields);
        const std::optional<QStringList> split = mdlLoad::SplitRequiredFields(line, separators);
        // A refused line has no value and is compared as an empty list. An accepted line cannot be
        // mistaken for it, since it has one field more than separators.
        QCOMPARE(split.value_or(QStringList()), fields);
    }

    void recognisesSectionLines_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        using K = mdlLoad::SectionLineKind;
        QTest::newRow("named") << QStringLiteral("[in_url]") << int(K::Named) << QStringLiteral("in_url");
        QTest::newRow("name kept as written")
            << QStringLiteral("[ Codes ]") << int(K::Named) << QStringLiteral(" Codes ");
        // Empty brackets have a kind of their own, so a caller can treat them differently from
        // both a new section and plain text.
        QTest::newRow("empty brackets") << QStringLiteral("[]") << int(K::Empty) << QString();
        QTest::newRow("leading blank") << QStringLiteral(" [codes]") << int(K::NotSection) << QString();
        QTest::newRow("one bracket") << QStringLiteral("[") << int(K::NotSection) << QString();
        QTest::newRow("no closing") << QStringLiteral("[codes") << int(K::NotSection) << QString();
    }
    void recognisesSectionLines()
    {
        QFETCH(QString, line);
        QFETCH(int, kind);
        QFETCH(QString, name);
        // Starts empty, and must still be empty afterwards unless the line is a named section.
        QString found;
        QCOMPARE(int(mdlLoad::SectionLine(line, &found)), kind);
        QCOMPARE(found, name);
    }

    void readsLeadingNumbers_data()
    {
        QTest::addColumn<QString>("word");
        QTest::addColumn<int>("number");
        QTest::newRow("plain") << QStringLiteral("105") << 105;
        QTest::newRow("trailing letters") << QStringLiteral("12ab") << 12;
        QTest::newRow("no number") << QStringLiteral("abc") << 0;
        // The number is rounded, not cut, so 7.6 gives 8.
        QTest::newRow("fraction rounds") << QStringLiteral("7.6") << 8;
        QTest::newRow("negative") << QStringLiteral("-3") << -3;
        QTest::newRow("sign only") << QStringLiteral("-") << 0;
        // A number too large for the result gives 0, not the largest int, so it looks the same as
        // no number.
        QTest::newRow("beyond 32 bits") << QStringLiteral("99999999999") << 0;
    }
    void readsLeadingNumbers()
    {
        QFETCH(QString, word);
        QFETCH(int, number);
        QCOMPARE(mdlLoad::LeadingNumber(word), number);
    }

    void splitsBlankSeparatedWords()
    {
        // Runs of blanks give no empty words, and the tab stays at the front of "x" because it
        // does not separate.
        QCOMPARE(mdlLoad::BlankSeparatedWords(QStringLiteral("  htm  html \tx ")),
                 (QStringList{"htm", "html", "\tx"}));
        QCOMPARE(mdlLoad::BlankSeparatedWords(QStringLiteral("   ")), QStringList());
    }
};

QTEST_GUILESS_MAIN(TestDataFileLines)
#include "tst_datafilelines.moc"
