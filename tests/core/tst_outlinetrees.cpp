/*
 * Reads indented outline files of phrases, colours and scripts into flat tables whose records
 * carry a level and a group flag, and checks the records. Each test writes a file into a temporary
 * program folder, hands its path from programPaths() to the loader, and compares the resulting
 * table. The folder has to be set up before that, which init() does along with emptying the
 * tables. Record 0 of a table is not an entry of the file, so a table holding nothing has size 1.
 */
#include "core/DataTables.h"
#include "core/OutlineTrees.h"
#include "core/ProgramPaths.h"

#include "TempProgramFolder.h"

#include <QTest>

#include <memory>

namespace {

// An item as "level node caption => value", for compact comparisons.
QStringList Describe(const QVector<TreeItem> &items)
{
    QStringList lines;
    // Starts at 1 to leave out record 0.
    for (qsizetype i = 1; i < items.size(); ++i) {
        const TreeItem &item = items.at(i);
        // Caption and value go into one arg() call and are filled in together. With separate calls
        // a "%4" inside a caption would be taken for the next placeholder.
        lines << QStringLiteral("%1 %2 %3 => %4")
                     .arg(item.level)
                     .arg(item.is_node ? QLatin1Char('+') : QLatin1Char('-'))
                     .arg(item.caption, item.value);
    }
    return lines;
}

} // namespace

class TestOutlineTrees : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // Takes the bare file name; the outline files live in the superstructures folder.
    void write(const char *name, const QString &text) const
    {
        m_folder->writeAnsi(QLatin1String("superstructures/") + QLatin1String(name), text);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        // If this fails, Qt Test does not go on to the test function, so no loader runs without
        // its folder.
        QVERIFY(m_folder->isValid());
        programTables() = ProgramTables{};
    }

    void phrasesTakeTextLinesByLevel()
    {
        // Three blanks make one level, so "-Deep" after six blanks is level 3 and twelve blanks
        // give level 5. Four blanks fit no level and the line is ignored. At twelve blanks only
        // "-" is a marker, so the "+" line there makes no group.
        write("treeautotext.txt",
              QStringLiteral("\tintro\r\n"
                             "+Группа\r\n"
                             "   -Leaf one \r\n"
                             "\t<b>\r\n"
                             "\t</b>\r\n"
                             "   +Sub\r\n"
                             "      -Deep\r\n"
                             "\t\tline\r\n"
                             "\tXtwo\r\n"
                             "    -four blanks\r\n"
                             "            -Level five\r\n"
                             "            +not a marker\r\n"
                             "-Last"));
        mdlLoad::LoadTreeAutoText(programPaths().file_treeautotext);
        // Text lines must start with a tab. Under the level-3 item two characters are cut,
        // whatever the second one is: "\tXtwo" gives "two". A phrase without text lines takes its
        // caption as value, a group stays empty, and text before the first item goes to record 1
        // at level 0.
        QCOMPARE(Describe(programTables().PhraseItems),
                 (QStringList{"0 -  => intro",
                              "1 + Группа => ",
                              "2 - Leaf one => <b>\r\n</b>",
                              "2 + Sub => ",
                              "3 - Deep => line\r\ntwo",
                              "5 - Level five => Level five",
                              "1 - Last => Last"}));
    }

    void phraseGroupStaysGroupUntilNextItem()
    {
        // Tries the three kinds of line that can follow a group: a blank one, a tabbed one and one
        // that is neither a marker nor text.
        write("treeautotext.txt",
              QStringLiteral("+Blank after\r\n"
                             "\r\n"
                             "   -a\r\n"
                             "+Text after\r\n"
                             "\tnot a phrase\r\n"
                             "   -b\r\n"
                             "+Other line after\r\n"
                             "comment\r\n"));
        mdlLoad::LoadTreeAutoText(programPaths().file_treeautotext);
        // The group flag survives all three. The tabbed line does become the group's value, while
        // the blank line and "comment" leave no trace.
        QCOMPARE(Describe(programTables().PhraseItems),
                 (QStringList{"0 -  => ",
                              "1 + Blank after => ",
                              "2 - a => a",
                              "1 + Text after => not a phrase",
                              "2 - b => b",
                              "1 + Other line after => "}));
    }

    void phraseFileEdges()
    {
        // An empty file still gives the leading record at level 0, so the table has two records.
        write("treeautotext.txt", QString());
        mdlLoad::LoadTreeAutoText(programPaths().file_treeautotext);
        QCOMPARE(Describe(programTables().PhraseItems), QStringList{"0 -  => "});

        // The first text line is empty but counts as a line, so the second is joined to it with a
        // line break: "\r\nsecond".
        write("treeautotext.txt", QStringLiteral("\t\r\n\tsecond\r\n-Empty first line"));
        mdlLoad::LoadTreeAutoText(programPaths().file_treeautotext);
        QCOMPARE(Describe(programTables().PhraseItems),
                 (QStringList{"0 -  => \r\nsecond", "1 - Empty first line => Empty first line"}));

        QFile::remove(programPaths().file_treeautotext);
        mdlLoad::LoadTreeAutoText(programPaths().file_treeautotext);
        // A missing file leaves only record 0, one record fewer than an empty file.
        QCOMPARE(programTables().PhraseItems.size(), 1);
    }

    void colourLeavesNeedColourValues()
    {
        // A leaf needs six hex digits, with or without "#", then a bar and a caption. "red" and
        // "#fff" fail on the digits and "#123456" on the missing bar, so they give no record. A
        // tab is no indent here.
        write("treecolors.txt",
              QStringLiteral("+Основные\r\n"
                             "   -#FF0000 | Красный %v\r\n"
                             "   - 00ff7f|Spring\r\n"
                             "   -red|Red\r\n"
                             "   -#fff|Short\r\n"
                             "   -#123456\r\n"
                             "            -#000000|Level five\r\n"
                             "            +#000000|not a marker\r\n"
                             "\t-#ffffff|tab indent\r\n"
                             "+Node|no value\r\n"));
        mdlLoad::LoadTreeColors(programPaths().file_treecolors);
        // A group takes the whole rest of its line as caption, bar included, and "%v" stays as
        // written in colour captions.
        QCOMPARE(Describe(programTables().ColorItems),
                 (QStringList{"1 + Основные => ",
                              "2 - Красный %v => #FF0000",
                              "2 - Spring => 00ff7f",
                              "5 - Level five => #000000",
                              "1 + Node|no value => "}));

        QFile::remove(programPaths().file_treecolors);
        mdlLoad::LoadTreeColors(programPaths().file_treecolors);
        QCOMPARE(programTables().ColorItems.size(), 1);
    }

    void scriptsSplitCaptionFilesAndDescription()
    {
        // Fields are caption, files and description, split at the bars. As a bar cannot stand
        // inside a caption, "%v" is written for it.
        write("treescripts.txt",
              QStringLiteral("+Группа|sub\\dir\\|Описание%nгруппы\r\n"
                             "   -Item %v one | a.htm; (b.htm) = dir\\part.txt; | Line%Ntwo 50%p %v\r\n"
                             "   -No bars\r\n"
                             "+Node without bar\r\n"
                             "   -x|files/a.js\r\n"
                             "x|y\r\n"));
        mdlLoad::LoadTreeScripts(programPaths().file_treescripts);
        const QVector<ScriptItem> &items = programTables().ScriptItems;
        // Record 0 plus five entries; "x|y" has no marker and is dropped.
        QCOMPARE(items.size(), 6);
        QCOMPARE(items[1].caption, QStringLiteral("Группа"));
        QCOMPARE(items[1].files, QStringLiteral("sub/dir/"));
        QCOMPARE(items[1].description, QStringLiteral("Описание\r\nгруппы"));
        QCOMPARE(items[1].level, 1);
        QCOMPARE(items[1].is_node, true);
        QCOMPARE(items[2].caption, QStringLiteral("Item | one"));
        // Backslashes become slashes and the closing ";" goes, while the ";" between two files
        // stays.
        QCOMPARE(items[2].files, QStringLiteral("a.htm; (b.htm) = dir/part.txt"));
        // "%n" and "%N" both give a line break and "%p" a percent sign, but "%v" is replaced only
        // in the caption.
        QCOMPARE(items[2].description, QStringLiteral("Line\r\ntwo 50% %v"));
        QCOMPARE(items[2].level, 2);
        QCOMPARE(items[2].is_node, false);
        // A leaf without bars keeps its place and level as an empty record; a group without bars
        // keeps its caption, as record 4 shows.
        QCOMPARE(items[3].caption, QString());
        QCOMPARE(items[3].files, QString());
        QCOMPARE(items[3].level, 2);
        QCOMPARE(items[4].caption, QStringLiteral("Node without bar"));
        QCOMPARE(items[4].is_node, true);
        QCOMPARE(items[5].files, QStringLiteral("files/a.js"));
        QCOMPARE(items[5].description, QString());

        QFile::remove(programPaths().file_treescripts);
        mdlLoad::LoadTreeScripts(programPaths().file_treescripts);
        QCOMPARE(programTables().ScriptItems.size(), 1);
    }
};

// The loaders need no widgets, so a core application object is enough.
QTEST_GUILESS_MAIN(TestOutlineTrees)
#include "tst_outlinetrees.moc"
