// The testers list: sections, group and person lines, the schemes of the
// addresses, and the list shipped with the program.

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/TesterTable.h"

#include "TempProgramFolder.h"

#include <QTest>

#include <memory>

namespace {

// "group key: name <email> web" for every person, in table order.
QStringList People()
{
    QStringList people;
    const QVector<TesterGroup> &groups = programTables().TesterGroups;
    // Entry 0 is a filler, in the group table as well as in each group's list of people, so both
    // loops start at 1.
    for (qsizetype g = 1; g < groups.size(); ++g) {
        for (qsizetype i = 1; i < groups.at(g).people.size(); ++i) {
            const TesterEntry &p = groups.at(g).people.at(i);
            people << groups.at(g).group_name + QLatin1String(": ") + p.person_name + QLatin1String(" <")
                          + p.email + QLatin1String("> ") + p.web;
        }
    }
    return people;
}

// "key=title" for every group in table order. A group with an empty key shows up as "=title".
QStringList Groups()
{
    QStringList groups;
    const QVector<TesterGroup> &table = programTables().TesterGroups;
    for (qsizetype g = 1; g < table.size(); ++g)
        groups << table.at(g).group_name + QLatin1Char('=') + table.at(g).group_title;
    return groups;
}

} // namespace

// Each test writes its own list, loads it, and compares the table as plain strings, so that one
// comparison covers both the order and the content.
class TestTesterTable : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;

    // The file is written to the place that programPaths() names for the current folder, so init
    // must have run before.
    void load(const QString &text)
    {
        m_folder->writeAnsi(QStringLiteral("services/testers.txt"), text);
        mdlLoad::LoadTesters(programPaths().file_testers);
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        // The table is global, so groups of an earlier test would otherwise still be in it.
        programTables() = ProgramTables{};
    }

    void sectionsGroupsAndPeopleInFileOrder()
    {
        // The lines end in all three ways: CR LF, LF alone and CR alone. "[]" does not end the
        // group section, so "three" is still a group. "[Man]" does end it but is not "[man]", so
        // the person below it is lost. "late" becomes a group only after its person was read, and
        // that person is dropped.
        load(QStringLiteral("a|before any section\r\n"
                            "[group]\r\n"
                            " one | Первая группа \r\n"
                            "no bar is no group\r\n"
                            "\r\n"
                            "two|Вторая | с чертой\r\n"
                            "|без ключа\r\n"
                            "one|Тот же ключ ещё раз\r\n"
                            "[]\r\n"
                            "three|still the group section\r\n"
                            "[Man]\r\n"
                            "one|Other section|x@example.org|w\r\n"
                            "[man]\r\n"
                            "two|Вера|v@example.org|example.org/v\n"
                            "one|Анна|a@example.org|example.org/a\r"
                            "one|Борис|b@example.org|example.org/b\r\n"
                            "two|Глеб|g@example.org|example.org/g\r\n"
                            "late|Дарья|d@example.org|example.org/d\r\n"
                            "[group]\r\n"
                            "late|Defined too late\r\n"));
        // Only the first bar divides a group line, so the second title keeps its own bar. An empty
        // or repeated key still makes a group.
        QCOMPARE(Groups(), (QStringList{"one=Первая группа", "two=Вторая | с чертой", "=без ключа",
                                        "one=Тот же ключ ещё раз", "three=still the group section",
                                        "late=Defined too late"}));
        // A repeated key: every person goes to the first group of that key.
        QCOMPARE(People(), (QStringList{"one: Анна <a@example.org> example.org/a",
                                        "one: Борис <b@example.org> example.org/b",
                                        "two: Вера <v@example.org> example.org/v",
                                        "two: Глеб <g@example.org> example.org/g"}));
        // The second "one" holds just its filler entry.
        QCOMPARE(programTables().TesterGroups.at(4).people.size(), 1);
    }

    void personLine_data()
    {
        QTest::addColumn<QString>("line");
        QTest::addColumn<QString>("person"); // empty: the line is dropped
        QTest::newRow("schemes removed") << "g|Анна|mailto:a@example.org|http://example.org/a/"
                                         << "g: Анна <a@example.org> example.org/a/";
        QTest::newRow("written without schemes") << "g|Анна|a@example.org|example.org"
                                                 << "g: Анна <a@example.org> example.org";
        QTest::newRow("schemes in capitals") << "g|Анна|MAILTO:a@example.org|HTTP://example.org"
                                             << "g: Анна <a@example.org> example.org";
        QTest::newRow("secure address keeps its scheme")
            << "g|Анна|a@example.org|https://example.org/a" << "g: Анна <a@example.org> https://example.org/a";
        // These begin with the letters of a scheme but lack its colon, so nothing may be cut off.
        QTest::newRow("only whole schemes go") << "g|Анна|mailtoast@example.org|httpbin.example.org"
                                               << "g: Анна <mailtoast@example.org> httpbin.example.org";
        QTest::newRow("fields trimmed") << "  g  |  Анна  |  a@example.org  |  example.org  "
                                        << "g: Анна <a@example.org> example.org";
        // The line is divided at the first three bars, and later ones belong to the web address.
        QTest::newRow("web is the rest of the line") << "g|Анна|a@example.org|example.org/?a|b"
                                                     << "g: Анна <a@example.org> example.org/?a|b";
        // The web address alone may be empty; an empty e-mail, name or key in the rows below drops
        // the person.
        QTest::newRow("empty web kept") << "g|Анна|a@example.org|" << "g: Анна <a@example.org> ";
        QTest::newRow("empty e-mail") << "g|Анна||example.org" << "";
        QTest::newRow("empty name") << "g||a@example.org|example.org" << "";
        QTest::newRow("empty key") << "|Анна|a@example.org|example.org" << "";
        QTest::newRow("two bars only") << "g|Анна|a@example.org" << "";
        // Group keys are compared with their letter case, so "G" does not find "g".
        QTest::newRow("unknown group") << "G|Анна|a@example.org|example.org" << "";
    }

    void personLine()
    {
        QFETCH(QString, line);
        QFETCH(QString, person);
        load(QStringLiteral("[group]\r\ng|Группа\r\n[man]\r\n") + line + QStringLiteral("\r\n"));
        // A dropped line has to leave no person at all, not one with empty fields.
        QCOMPARE(People(), person.isEmpty() ? QStringList{} : QStringList{person});
    }

    void findTesterGroupIsExact()
    {
        load(QStringLiteral("[group]\r\nweb|A\r\nWeb|B\r\nweb|C\r\n"));
        // Of the two groups with this key the first is returned, which is why people gather there.
        QCOMPARE(mdlLoad::FindTesterGroup(QStringLiteral("web")), 1);
        QCOMPARE(mdlLoad::FindTesterGroup(QStringLiteral("Web")), 2);
        // 0 means not found. It cannot be mistaken for a group, because entry 0 is the filler.
        QCOMPARE(mdlLoad::FindTesterGroup(QStringLiteral("WEB")), 0);
        QCOMPARE(mdlLoad::FindTesterGroup(QString()), 0);
    }

    void missingFileLeavesAnEmptyTable()
    {
        // The table is filled first, so that the load without a file has something to clear.
        load(QStringLiteral("[group]\r\ng|Группа\r\n"));
        QCOMPARE(programTables().TesterGroups.size(), 2);
        QVERIFY(QFile::remove(programPaths().file_testers));
        mdlLoad::LoadTesters(programPaths().file_testers);
        QCOMPARE(programTables().TesterGroups.size(), 1);
        // Entry 0 has the filler in its list of people too, so loops that start at 1 work on it as
        // well.
        QCOMPARE(programTables().TesterGroups.at(0).people.size(), 1);
    }

    // The list shipped with the program: every group has people, and every
    // address is an example one.
    void shippedList()
    {
        // Built without the false that init passes, this folder has the shipped list in it.
        // programPaths() must now follow this folder and no longer the one from init.
        TempProgramFolder shipped;
        mdlLoad::LoadTesters(programPaths().file_testers);
        const QVector<TesterGroup> &groups = programTables().TesterGroups;
        // Without this check an empty table would pass, as the loop below would have nothing to
        // look at.
        QVERIFY(groups.size() > 1);
        for (qsizetype g = 1; g < groups.size(); ++g) {
            // More than 1, because the filler counts as an entry; the failure message names the
            // group.
            QVERIFY2(groups.at(g).people.size() > 1, qPrintable(groups.at(g).group_name));
            for (qsizetype i = 1; i < groups.at(g).people.size(); ++i) {
                const TesterEntry &p = groups.at(g).people.at(i);
                QVERIFY(p.email.endsWith(QLatin1String("@example.org")));
                QVERIFY(p.web.isEmpty() || p.web.contains(QLatin1String("example.org")));
            }
        }
    }
};

// Just files and tables are used here, so a plain core application is enough and no display is
// needed.
QTEST_GUILESS_MAIN(TestTesterTable)
#include "tst_testertable.moc"
