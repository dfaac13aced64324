/*
 * Checks how mdlLoad::LoadCodes turns a sectioned text file into programTables().CodePages. Each
 * test writes its own codes.txt through load(), which runs the loader and hands back the shared
 * table. Entry 0 has no name and holds the character numbers of the accepted rows; the entries
 * after it are the code pages with their bytes. Position i in each of these lists belongs to the
 * same row, and position 0 is a filler 0.
 */
#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"

#include "TempProgramFolder.h"

#include <QTest>

#include <memory>

class TestCodePages : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // The result refers to the shared table itself, not to a copy, so a later load or a reset of
    // programTables() changes what the caller sees through it.
    const QVector<CodePageEntry> &load(const QString &text)
    {
        m_folder->writeAnsi(QStringLiteral("services/codes.txt"), text);
        mdlLoad::LoadCodes(programPaths().file_codes);
        return programTables().CodePages;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // The table outlives a single test, so it is emptied here; otherwise pages loaded by the
        // previous test could satisfy the next one.
        programTables() = ProgramTables{};
    }

    void readsCodePagesAndRows()
    {
        // The line without a bar is dropped, the blanks around "win" and its name are trimmed, and
        // %v and %p in a name become a bar and a percent sign.
        const QVector<CodePageEntry> &pages =
            load(QStringLiteral("[codes]\r\n"
                                " win | Windows%v1251 \r\n"
                                "no bar line\r\n"
                                "koi|KOI8-R 100%p\r\n"
                                "[symbols]\r\n"
                                "0410|c0|e1\r\n"
                                "0411|C1|\r\n"
                                "0412|5|Zz\r\n"));
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].name, QString());
        // The four digits are read as two hex pairs and joined as first * 100 + second: 0410 gives
        // 4 * 100 + 16 = 416, and 0412 gives 418.
        QCOMPARE(pages[0].bytes, (QVector<int>{0, 416, 417, 418}));
        QCOMPARE(pages[1].short_name, QStringLiteral("win"));
        QCOMPARE(pages[1].name, QStringLiteral("Windows|1251"));
        // A lone digit counts as the high half of the byte, so "5" gives 0x50. For the second page
        // the empty field and "Zz" both give 0, yet the row keeps its place.
        QCOMPARE(pages[1].bytes, (QVector<int>{0, 0xc0, 0xc1, 0x50}));
        QCOMPARE(pages[2].name, QStringLiteral("KOI8-R 100%"));
        QCOMPARE(pages[2].bytes, (QVector<int>{0, 0xe1, 0, 0}));
    }

    void skipsRowsThatDoNotFit()
    {
        // With two code pages a row needs exactly two bytes after a four-digit code, so the first
        // three rows are refused whole. The empty brackets do not end [symbols], and the last row
        // is still read, with its blanks trimmed.
        const QVector<CodePageEntry> &pages =
            load(QStringLiteral("[codes]\r\n"
                                "a|A\r\n"
                                "b|B\r\n"
                                "[symbols]\r\n"
                                "0410|01\r\n"
                                "0411|01|02|03\r\n"
                                "041|01|02\r\n"
                                "[]\r\n"
                                " 0412 |0a|0B\r\n"));
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].bytes, (QVector<int>{0, 418}));
        QCOMPARE(pages[1].bytes, (QVector<int>{0, 10}));
        QCOMPARE(pages[2].bytes, (QVector<int>{0, 11}));
    }

    void codePageAddedLateHasNoEarlierBytes()
    {
        // Page b does not exist yet when row 0001 is read, so its list gets a 0 there; 0x30 then
        // lands at position 2, level with character 2.
        const QVector<CodePageEntry> &pages = load(QStringLiteral("[codes]\r\n"
                                                                  "a|A\r\n"
                                                                  "[symbols]\r\n"
                                                                  "0001|10\r\n"
                                                                  "[codes]\r\n"
                                                                  "b|B\r\n"
                                                                  "[symbols]\r\n"
                                                                  "0002|20|30\r\n"));
        QCOMPARE(pages.size(), 3);
        QCOMPARE(pages[0].bytes, (QVector<int>{0, 1, 2}));
        QCOMPARE(pages[1].bytes, (QVector<int>{0, 0x10, 0x20}));
        QCOMPARE(pages[2].bytes, (QVector<int>{0, 0, 0x30}));
    }

    void rowsBeforeCodesOrUnderOtherSectionsAreIgnored()
    {
        // Section names are case-sensitive, so x under [Codes] adds no page. The 0410 rows come
        // before the first code page and leave even entry 0 at {0}.
        const QVector<CodePageEntry> &pages = load(QStringLiteral("0410|c0\r\n"
                                                                  "[symbols]\r\n"
                                                                  "0410|c0\r\n"
                                                                  "[Codes]\r\n"
                                                                  "x|X\r\n"
                                                                  "[codes]\r\n"
                                                                  "a|A\r\n"));
        QCOMPARE(pages.size(), 2);
        QCOMPARE(pages[1].short_name, QStringLiteral("a"));
        QCOMPARE(pages[0].bytes, QVector<int>{0});
        QCOMPARE(pages[1].bytes, QVector<int>{0});
    }

    void missingFileLeavesEntryZero()
    {
        // A successful load comes first, so that the second call has a filled table to drop: a
        // file that cannot be read leaves just entry 0, not the old pages.
        load(QStringLiteral("[codes]\r\na|A\r\n"));
        QFile::remove(programPaths().file_codes);
        mdlLoad::LoadCodes(programPaths().file_codes);
        QCOMPARE(programTables().CodePages.size(), 1);
        QCOMPARE(programTables().CodePages[0].bytes, QVector<int>{0});
    }
};

QTEST_GUILESS_MAIN(TestCodePages)
#include "tst_codepages.moc"
