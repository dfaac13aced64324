/*
 * Checks the `mdlLoad` loaders by writing small text files into a temporary program folder,
 * loading them and comparing the resulting tables. The loaders return nothing that is used here:
 * they fill the shared object behind `programTables()`, which the checks then read. `init()` gives
 * each test a new folder and default tables, so the tests do not depend on their order. After a
 * load, slot 0 of a table is a reserved entry and file entries start at 1, so an expected size is
 * one more than the number of accepted lines.
 */
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/SimpleTables.h"

#include "TempProgramFolder.h"

#include <QTest>

#include <memory>

namespace {

// Flattens a table to "source => target" strings so one comparison covers both content and order.
// Slot 0 is skipped, so a table holding only the reserved entry gives an empty list.
QStringList Pairs(const QVector<ServerMapping> &table)
{
    QStringList pairs;
    for (qsizetype i = 1; i < table.size(); ++i)
        pairs << table.at(i).source + QLatin1String(" => ") + table.at(i).target;
    return pairs;
}

} // namespace

class TestSimpleTables : public QObject
{
    Q_OBJECT

private:
    // Owns the folder of the current test; `write()` dereferences it, so `init()` must have run
    // first.
    std::unique_ptr<TempProgramFolder> m_folder;

    const ProgramPaths &paths() const { return programPaths(); }
    void write(const QString &path, const QString &text) const
    {
        // The paths from `paths()` include the folder's own path, which is cut out here because
        // `writeAnsi` receives the name without it.
        m_folder->writeAnsi(QString(path).remove(m_folder->path()), text);
    }

private slots:
    // Qt Test runs this slot before every test function. The tables are global, so without the
    // reset entries from one test would still be there in the next.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        QVERIFY(m_folder->isValid());
        programTables() = ProgramTables{};
    }

    void viewHttpFillsThreeTablesBySection()
    {
        // Each line probes one rule. A pair before any section is dropped, and a line splits at
        // its first bar, so the later bar in "|x" stays in the target. One tab before ";" still
        // makes a comment, but two tabs make an ordinary entry. "[]" does not end the current
        // section, so "%v|%p" lands in the first table, unexpanded. Section names are case
        // sensitive: the pair under "[In_Path]" reaches none of the tables.
        write(paths().file_viewhttp,
              QStringLiteral("before|section\r\n"
                             "[path_to_url]\r\n"
                             "C:\\site\\ | http://localhost/ |x\r\n"
                             "\t;a|commented\r\n"
                             "\t\t;b|kept\r\n"
                             "no bar here\r\n"
                             "[]\r\n"
                             "%v|%p\r\n"
                             "[In_Path]\r\n"
                             "ignored|case differs\r\n"
                             "[in_path]\r\n"
                             "a|b\r\n"
                             "[in_url]\r\n"
                             "http://localhost|http://example.org\r\n"));
        mdlLoad::LoadViewHttp(paths().file_viewhttp);
        const ProgramTables &t = programTables();
        QCOMPARE(Pairs(t.ServerPathToUrl),
                 (QStringList{"C:\\site\\ => http://localhost/ |x", "\t\t;b => kept", "%v => %p"}));
        QCOMPARE(Pairs(t.ServerInPath), QStringList{"a => b"});
        QCOMPARE(Pairs(t.ServerInUrl), QStringList{"http://localhost => http://example.org"});
    }

    void missingFileResetsTables()
    {
        write(paths().file_viewhttp, QStringLiteral("[in_url]\r\na|b\r\n"));
        mdlLoad::LoadViewHttp(paths().file_viewhttp);
        // Two means the reserved slot plus the single pair; once the file is gone, the reload must
        // drop back to the reserved slot alone.
        QCOMPARE(programTables().ServerInUrl.size(), 2);
        QFile::remove(paths().file_viewhttp);
        mdlLoad::LoadViewHttp(paths().file_viewhttp);
        QCOMPARE(programTables().ServerInUrl.size(), 1);

        programTables().FileFilters.append(FileFilterEntry{});
        mdlLoad::LoadFiltersFiles(paths().file_filtersfiles);
        QCOMPARE(programTables().FileFilters.size(), 1);
    }

    void advicesJoinTextLinesUnderTitles()
    {
        // A leading tab marks text and any other non-blank line starts a new title. Only one tab
        // is removed, so "\t\tline two" keeps its second, and the blank line adds nothing to the
        // text.
        write(paths().file_advices,
              QStringLiteral("\tbefore any title\r\n"
                             " First tip \r\n"
                             "\tline <b>one</b>|x\r\n"
                             "   \r\n"
                             "\t\tline two\r\n"
                             "Second\r\n"));
        mdlLoad::LoadAdvices(paths().file_advices);
        const QVector<AdviceEntry> &advices = programTables().Advices;
        // A failed `QCOMPARE` leaves the test function, so checking the size first keeps the
        // indexing below within bounds.
        QCOMPARE(advices.size(), 3);
        // Text found before the first title goes into the reserved slot, which keeps an empty
        // title.
        QCOMPARE(advices[0].text, QStringLiteral("before any title"));
        QCOMPARE(advices[0].title, QString());
        QCOMPARE(advices[1].title, QStringLiteral(" First tip "));
        QCOMPARE(advices[1].text, QStringLiteral("line <b>one</b>|x\r\n\tline two"));
        QCOMPARE(advices[2].title, QStringLiteral("Second"));
        QCOMPARE(advices[2].text, QString());
    }

    void filtersFilesReadsTypes()
    {
        // Five lines give three entries: an empty second field or a missing fourth one rejects the
        // line, while an empty fourth field is accepted.
        write(paths().file_filtersfiles,
              QStringLiteral("HTML %v документы | html | HTML | htm  Html\r\n"
                             "Empty second||HTML|htm\r\n"
                             "Two fields|txt|Text\r\n"
                             "Все файлы|txt|Text|\r\n"
                             "Tabs|c| C |\tc  h\t \r\n"));
        mdlLoad::LoadFiltersFiles(paths().file_filtersfiles);
        const QVector<FileFilterEntry> &filters = programTables().FileFilters;
        QCOMPARE(filters.size(), 4);
        QCOMPARE(filters[1].name, QStringLiteral("HTML | документы"));
        QCOMPARE(filters[1].default_ext, QStringLiteral("html"));
        QCOMPARE(filters[1].syntax, QStringLiteral("HTML"));
        // The list starts with an empty extension. The double space adds no empty item, and "htm"
        // and "Html" keep their case.
        QCOMPARE(filters[1].extensions, (QStringList{"", "htm", "Html"}));
        QCOMPARE(filters[2].name, QStringLiteral("Все файлы"));
        QCOMPARE(filters[2].extensions, QStringList{""});
        QCOMPARE(filters[3].syntax, QStringLiteral("C"));
        // Only spaces separate extensions, so tabs remain part of them.
        QCOMPARE(filters[3].extensions, (QStringList{"", "\tc", "h\t"}));
    }

    void helpLinksFollowBuiltInsWithSeparators()
    {
        write(paths().file_help,
              QStringLiteral("\r\n"
                             "\tignored|tab line\r\n"
                             "books/html.chm | HTML %v reference\r\n"
                             "\r\n"
                             "plain text line\r\n"
                             "http://example.org|Site\r\n"));
        mdlLoad::LoadHelp(paths().file_help);
        const QVector<HelpLink> &links = programTables().HelpLinks;
        // Eight is the reserved slot, four built-in links, the book, one separator and the site.
        // The leading empty line and the tab line add nothing.
        QCOMPARE(links.size(), 8);
        QCOMPARE(links[1].caption, QStringLiteral("Справка по программе"));
        QCOMPARE(links[1].target, QStringLiteral("quillet.chm"));
        QCOMPARE(links[2].caption, QStringLiteral("Написать письмо автору"));
        QVERIFY(links[2].target.startsWith(QLatin1String("mailto:")));
        QVERIFY(links[2].target.endsWith(QLatin1String("?subject=Quillet_Tarnwick_1_0")));
        QCOMPARE(links[3].caption, QStringLiteral("Сайт программы"));
        QVERIFY(links[3].target.endsWith(QLatin1String("/quillet/")));
        QCOMPARE(links[4].caption, QStringLiteral("Гостевая книга программы"));
        QVERIFY(links[4].target.endsWith(QLatin1String("/quillet/guestbook.php")));
        QCOMPARE(links[5].target, QStringLiteral("books/html.chm"));
        // Unlike in filter names, "%v" stays as written in a help caption.
        QCOMPARE(links[5].caption, QStringLiteral("HTML %v reference"));
        QCOMPARE(links[6].caption, QStringLiteral("-"));
        QCOMPARE(links[6].target, QString());
        QCOMPARE(links[7].caption, QStringLiteral("Site"));

        QFile::remove(paths().file_help);
        mdlLoad::LoadHelp(paths().file_help);
        // The built-in links do not depend on the file, so they survive its removal and are not
        // doubled by the second load.
        QCOMPARE(programTables().HelpLinks.size(), 5);
    }

    void newFilesReadsKinds()
    {
        // The title is everything after the third bar, so it may contain bars itself. An empty
        // title is accepted, but an empty second field or only three fields rejects the line.
        write(paths().file_newfiles,
              QStringLiteral("html.png | HTML | index.html | Страница | HTML %v\r\n"
                             "txt.png|Text|notes.tar.gz|\r\n"
                             "txt.png||a.txt|skipped\r\n"
                             "txt.png|Text|a.txt\r\n"));
        mdlLoad::LoadNewFiles(paths().file_newfiles);
        const QVector<NewFileKind> &kinds = programTables().NewFileKinds;
        QCOMPARE(kinds.size(), 3);
        QCOMPARE(kinds[1].icon_file, QStringLiteral("html.png"));
        QCOMPARE(kinds[1].syntax, QStringLiteral("HTML"));
        QCOMPARE(kinds[1].new_name, QStringLiteral("index"));
        QCOMPARE(kinds[1].new_ext, QStringLiteral("html"));
        QCOMPARE(kinds[1].title, QStringLiteral("Страница | HTML %v"));
        QCOMPARE(kinds[1].icon_index, 0);
        // The file name splits at its last dot: "notes.tar.gz" becomes "notes.tar" and "gz".
        QCOMPARE(kinds[2].new_name, QStringLiteral("notes.tar"));
        QCOMPARE(kinds[2].new_ext, QStringLiteral("gz"));
        QCOMPARE(kinds[2].title, QString());
    }

    void templatesReadsEntries()
    {
        // Here the title is required and the template file may be empty, but its bar must be
        // present, so the last two lines are rejected.
        write(paths().file_templates,
              QStringLiteral("t.png|HTML|page.htm| Шаблон %v 100%p | page.html \r\n"
                             "t.png|HTML|page.htm|No template|\r\n"
                             "t.png|HTML|page.htm||x.html\r\n"
                             "t.png|HTML|page.htm|Four fields\r\n"));
        mdlLoad::LoadTemplates(paths().file_templates);
        const QVector<TemplateEntry> &templates = programTables().Templates;
        QCOMPARE(templates.size(), 3);
        QCOMPARE(templates[1].icon_file, QStringLiteral("t.png"));
        QCOMPARE(templates[1].syntax, QStringLiteral("HTML"));
        QCOMPARE(templates[1].new_name, QStringLiteral("page"));
        QCOMPARE(templates[1].new_ext, QStringLiteral("htm"));
        // In template titles "%v" becomes a bar and "%p" a percent sign, so "100%p" reads "100%".
        QCOMPARE(templates[1].title, QStringLiteral("Шаблон | 100%"));
        QCOMPARE(templates[1].template_file, QStringLiteral("page.html"));
        QCOMPARE(templates[2].template_file, QString());
    }

    void reloadReplacesTable()
    {
        write(paths().file_newfiles, QStringLiteral("a|b|c.d|one\r\na|b|c.d|two\r\n"));
        mdlLoad::LoadNewFiles(paths().file_newfiles);
        write(paths().file_newfiles, QStringLiteral("a|b|c.d|three\r\n"));
        mdlLoad::LoadNewFiles(paths().file_newfiles);
        // Appending would give four entries here: the reserved slot, "one", "two" and "three".
        QCOMPARE(programTables().NewFileKinds.size(), 2);
        QCOMPARE(programTables().NewFileKinds[1].title, QStringLiteral("three"));
    }
};

// The guiless main creates a `QCoreApplication`, so no display is needed. The moc include below is
// required because the `Q_OBJECT` class is defined in a source file.
QTEST_GUILESS_MAIN(TestSimpleTables)
#include "tst_simpletables.moc"
