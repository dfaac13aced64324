/*
 * Checks how a recent journal grows, reorders and is cut by laying out entries, calling the
 * mdlFile functions and comparing the paths that are left. Entries count from record 1, because
 * record 0 is a blank one that has to survive adding and trimming. The adding and trimming tables
 * go through JournalKind, so one data row tests both journals. The journals and their length
 * settings are global state, which init() puts back to defaults before a kind is tried.
 */
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "documents/RecentFiles.h"

#include <QTest>

#include <functional>

// Every behaviour runs on both journals: files with max_magazine and projects
// with max_magazinepr.
struct JournalKind
{
    // Gives a reference fetched at the time of the call, so fill() and the checks work on the live
    // journal and not on a copy.
    std::function<QVector<RecentEntry> &()> journal;
    // Also a reference, so a test sets the limit by assigning to the call, as in kind.length() =
    // length.
    std::function<int &()> length;
    std::function<void(const QString &)> add;
    std::function<void()> trim;
};

static QVector<JournalKind> journalKinds()
{
    return {
        {[]() -> QVector<RecentEntry> & { return recentJournals().RecentFiles; },
         []() -> int & { return programSettings().max_magazine; }, mdlFile::AddRecentFile,
         mdlFile::TrimRecentFiles},
        {[]() -> QVector<RecentEntry> & { return recentJournals().RecentProjects; },
         []() -> int & { return programSettings().max_magazinepr; }, mdlFile::AddRecentProject,
         mdlFile::TrimRecentProjects},
    };
}

// The journal's paths, oldest first.
static QStringList paths(const QVector<RecentEntry> &journal)
{
    QStringList result;
    // Starting at 1 leaves out the blank record 0; a journal with just that record gives an empty
    // list.
    for (qsizetype i = 1; i < journal.size(); ++i)
        result << journal[i].path();
    return result;
}

// Lays a journal out as the settings file would: entries in the given order.
static void fill(QVector<RecentEntry> &journal, const QStringList &entries)
{
    // Clearing keeps record 0, so the first path appended below becomes record 1.
    ClearRecentJournal(journal);
    for (const QString &path : entries) {
        // The slash stays with the folder: "/site/page1.htm" has its last one at 5, so the cut is
        // at 6 and gives "/site/" and "page1.htm". Without a slash, -1 + 1 = 0 puts the whole path
        // into the name.
        const qsizetype slash = path.lastIndexOf(QLatin1Char('/')) + 1;
        journal.append(RecentEntry{path.mid(slash), path.left(slash)});
    }
}

// Both ends are included: numbered(2, 10) gives nine paths, page2 to page10.
static QStringList numbered(int from, int to)
{
    QStringList result;
    for (int i = from; i <= to; ++i)
        result << QStringLiteral("/site/page%1.htm").arg(i);
    return result;
}

class TestRecentFiles : public QObject
{
    Q_OBJECT

private slots:
    // QTest runs this before each data row, but a row tries two kinds, so the loops below call it
    // again for each of them.
    void init()
    {
        recentJournals() = RecentJournals{};
        programSettings() = ProgramSettings{};
    }

    void adding_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("added");
        QTest::addColumn<QStringList>("after");

        const QStringList five = numbered(1, 5);
        QTest::newRow("into an empty journal") << QStringList() << 10 << "/site/a.htm"
                                               << QStringList{"/site/a.htm"};
        QTest::newRow("empty path is ignored") << five << 10 << "" << five;
        QTest::newRow("path of 3 characters is ignored") << five << 10 << "/ab" << five;
        // With the row above, this pins the shortest accepted path at 4 characters.
        QTest::newRow("path of 4 characters counts")
            << QStringList() << 10 << "/abc" << QStringList{"/abc"};
        QTest::newRow("newest entry stays where it is") << five << 10 << five[4] << five;
        // five[1] is entry 2, as the list counts from 0 and the journal's entries from 1.
        QTest::newRow("entry 2 of 5 moves to the newest place")
            << five << 10 << five[1] << QStringList{five[0], five[2], five[3], five[4], five[1]};
        QTest::newRow("other letter case is another file")
            << QStringList{"/site/Index.htm"} << 10 << "/site/index.htm"
            << QStringList{"/site/Index.htm", "/site/index.htm"};
        // 10 entries and the new one make 11, one over the length, so page1 goes.
        QTest::newRow("full journal drops its oldest entry")
            << numbered(1, 10) << 10 << "/site/new.htm" << (numbered(2, 10) << "/site/new.htm");
        QTest::newRow("length 0 keeps the journal empty")
            << QStringList() << 0 << "/site/a.htm" << QStringList();
        // The cut goes down to the length and does not stop at one entry: of 11 entries the newest
        // 3 stay.
        QTest::newRow("a journal longer than its length is cut by a new path")
            << numbered(1, 10) << 3 << "/site/new.htm"
            << QStringList{"/site/page9.htm", "/site/page10.htm", "/site/new.htm"};
        // A path already in the journal adds no entry, so all 10 stay although the length is 3.
        QTest::newRow("moving an entry does not cut")
            << numbered(1, 10) << 3 << "/site/page2.htm"
            << (QStringList{"/site/page1.htm"} << numbered(3, 10) << "/site/page2.htm");
        // Entries 1 and 3 are equal; entry 3 goes to the end and entry 1 keeps its place, so the
        // duplicate is not merged away.
        QTest::newRow("of two equal entries the later one moves")
            << QStringList{"/x/a.htm", "/x/b.htm", "/x/a.htm", "/x/c.htm"} << 10 << "/x/a.htm"
            << QStringList{"/x/a.htm", "/x/b.htm", "/x/c.htm", "/x/a.htm"};
    }
    void adding()
    {
        QFETCH(QStringList, before);
        QFETCH(int, length);
        QFETCH(QString, added);
        QFETCH(QStringList, after);
        for (const JournalKind &kind : journalKinds()) {
            init();
            fill(kind.journal(), before);
            kind.length() = length;
            kind.add(added);
            QCOMPARE(paths(kind.journal()), after);
            // Moving and cutting must leave the blank record in front, or the numbers of all
            // entries would shift by one.
            QVERIFY(kind.journal().at(0).path().isEmpty());
        }
    }

    void journalsAreSeparate()
    {
        mdlFile::AddRecentFile(QStringLiteral("/site/index.htm"));
        mdlFile::AddRecentProject(QStringLiteral("/site/project.xml"));
        QCOMPARE(paths(recentJournals().RecentFiles), QStringList{"/site/index.htm"});
        QCOMPARE(paths(recentJournals().RecentProjects), QStringList{"/site/project.xml"});
    }

    void newEntryIsSplitIntoFolderAndName_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("file in a folder") << "/home/user/site/index.html" << "/home/user/site/"
                                          << "index.html";
        QTest::newRow("name with blanks") << "/tmp/My Pages/a b.htm" << "/tmp/My Pages/"
                                          << "a b.htm";
        // A path without a slash has an empty folder, and the name alone must still match when it
        // is added again.
        QTest::newRow("bare name") << "index.html" << "" << "index.html";
    }
    void newEntryIsSplitIntoFolderAndName()
    {
        QFETCH(QString, path);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        mdlFile::AddRecentFile(path);
        // Adding it again finds the entry: its parts give the path back.
        mdlFile::AddRecentFile(path);
        const QVector<RecentEntry> &journal = recentJournals().RecentFiles;
        // A count of 1 shows both that the second call made no duplicate and that record 0 is not
        // counted.
        QCOMPARE(RecentJournalCount(journal), 1);
        QCOMPARE(journal[1].Folder, folder);
        QCOMPARE(journal[1].Name, name);
    }

    void trimming_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<int>("length");
        QTest::addColumn<QStringList>("after");
        // 7 entries with length 5 lose the 2 oldest, which leaves page3 to page7.
        QTest::newRow("longer journal keeps its newest")
            << numbered(1, 7) << 5 << numbered(3, 7);
        QTest::newRow("journal of exactly the length") << numbered(1, 5) << 5 << numbered(1, 5);
        QTest::newRow("shorter journal") << numbered(1, 2) << 5 << numbered(1, 2);
        QTest::newRow("length 0 empties it") << numbered(1, 3) << 0 << QStringList();
        // A negative length acts like 0 and does not mean "no limit".
        QTest::newRow("negative length empties it") << numbered(1, 3) << -4 << QStringList();
        QTest::newRow("empty journal") << QStringList() << 5 << QStringList();
    }
    void trimming()
    {
        QFETCH(QStringList, before);
        QFETCH(int, length);
        QFETCH(QStringList, after);
        for (const JournalKind &kind : journalKinds()) {
            init();
            fill(kind.journal(), before);
            kind.length() = length;
            kind.trim();
            QCOMPARE(paths(kind.journal()), after);
            // paths() skips record 0, so the size is checked too: an emptied journal still has
            // size 1.
            QCOMPARE(kind.journal().size(), after.size() + 1);
        }
    }
};

// The journals need no window, so the tests run without a GUI application.
QTEST_GUILESS_MAIN(TestRecentFiles)
#include "tst_recentfiles.moc"
