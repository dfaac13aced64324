// The folder parser: what it takes from disk, in what order, what it removes,
// and that it stops where a folder leads back into itself.

#include "FileOpenings.h"
#include "ProjectTestView.h"

#include "projects/FolderParser.h"
#include "projects/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quProjectFun;

namespace {

void touch(const QString &path, const QByteArray &bytes = {})
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QStringList childNames(const quProjectElement *element)
{
    QStringList names;
    for (const quProjectElement *child : element->Children)
        names << child->Name + (child->IsHand ? "*" : "");
    return names;
}

} // namespace

class TestFolderParser : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_site;

    quProjectElement *m_project = nullptr;

    quProjectElement *addFolder(quProjectElement *parent, const QString &path)
    {
        quProjectElement *folder = parent->Children.Add();
        folder->Parent = parent;
        folder->Project = m_project;
        folder->TypeEl = quProjectType::Folder;
        folder->Path = path;
        SetElementIcon(folder);
        ElementAddNode(folder);
        return folder;
    }

    // A project element under the root; the fixture must already exist.
    void makeProject()
    {
        m_project = RootElement()->Children.Add();
        m_project->Parent = RootElement();
        m_project->Project = m_project;
        m_project->TypeEl = quProjectType::Project;
        m_project->Path = m_site + QStringLiteral("p.xml");
        SetElementIcon(m_project);
        ElementAddNode(m_project);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_site = m_dir.path() + QStringLiteral("/site/");
        for (const char *name : {"b.htm", "A.html", "c.css", "zz/x.txt", "sub/deep/y.htm", "sub/s.htm"})
            touch(m_site + QLatin1String(name));
    }
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void folderFiles_data()
    {
        QTest::addColumn<QString>("extensions");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("all") << "*" << QStringList{"", "A.html", "b.htm", "c.css"};
        QTest::newRow("htm;html") << "htm;html" << QStringList{"", "A.html", "b.htm"};
        QTest::newRow("no match") << "php" << QStringList{""};
    }
    void folderFiles()
    {
        QFETCH(QString, extensions);
        QFETCH(QStringList, files);
        QStringList foundFiles;
        QStringList folders;
        GetFolderFiles(m_site, extensions, foundFiles, folders);
        QCOMPARE(foundFiles, files);
        QCOMPARE(folders, QStringList({"", "1sub", "0zz"}));
        GetFolderFiles(m_site + QStringLiteral("none/"), extensions, foundFiles, folders);
        QCOMPARE(foundFiles, QStringList{""});
        QCOMPARE(folders, QStringList{""});
    }

    void foldersFirstThenFilesAsParserMade()
    {
        ProjectFixture fixture;
        makeProject();
        quProjectElement *folder = addFolder(m_project, m_site);
        folder->ExtChoice = true;
        folder->Ext = QStringLiteral("htm;html");
        ElementParse(folder);
        QCOMPARE(childNames(folder), QStringList({"sub", "zz", "A.html", "b.htm"}));
        QCOMPARE(fixture.view.childTexts(folder->Key), QStringList({"sub", "zz", "A.html", "b.htm"}));
        // Subfolders are not parsed unless the folder asks for it.
        QCOMPARE(folder->Children.Item(1)->Children.Count(), 0);
        QVERIFY(!m_project->Changed);
        QVERIFY(!folder->Parsed);

        // A second run adds nothing; a new file is appended at the end.
        ElementParse(folder);
        QCOMPARE(folder->Children.Count(), 4);
        touch(m_site + QStringLiteral("0new.htm"));
        ElementParse(folder);
        QCOMPARE(childNames(folder), QStringList({"sub", "zz", "A.html", "b.htm", "0new.htm"}));

        // Parser-made elements are not written to the project file.
        QVERIFY(ProjectSave(m_project->Path, m_project));
        QFile written(m_project->Path);
        QVERIFY(written.open(QIODevice::ReadOnly));
        QVERIFY(!written.readAll().contains("b.htm"));
    }

    void subfoldersTakeTheirOwnOptions()
    {
        ProjectFixture fixture;
        makeProject();
        quProjectElement *folder = addFolder(m_project, m_site);
        folder->ExtChoice = true;
        folder->Ext = QStringLiteral("css");
        folder->ParserSubFolder = true;
        ElementParse(folder);
        quProjectElement *sub = folder->Children.Item(1);
        QCOMPARE(sub->Name, QStringLiteral("sub"));
        // All of its own files, and its subfolder, which it does not parse.
        QCOMPARE(childNames(sub), QStringList({"deep", "s.htm"}));
        QCOMPARE(sub->Children.Item(1)->Children.Count(), 0);
        QCOMPARE(childNames(folder).last(), QStringLiteral("c.css"));

        // ElementParseAll goes down everywhere.
        ElementParseAll(folder);
        QCOMPARE(childNames(sub->Children.Item(1)), QStringList{"y.htm"});
    }

    void vanishedParserMadeElementsLeave()
    {
        ProjectFixture fixture;
        makeProject();
        quProjectElement *folder = addFolder(m_project, m_site);
        folder->ExtChoice = true;
        folder->Ext = QStringLiteral("htm");
        quProjectElement *hand = ElementAdd(m_site + QStringLiteral("c.css"), 5, folder);
        ElementAddNode(hand);
        ElementParse(folder);
        QCOMPARE(childNames(folder), QStringList({"c.css*", "sub", "zz", "b.htm"}));
        QVERIFY(!m_project->Changed);

        QVERIFY(QFile::remove(m_site + QStringLiteral("b.htm")));
        QVERIFY(QFile::remove(hand->Path));
        QVERIFY(QDir(m_site + QStringLiteral("zz")).removeRecursively());
        // Also when the folder adds nothing itself.
        folder->ParserFolder = false;
        ElementParse(folder);
        QCOMPARE(childNames(folder), QStringList({"c.css*", "sub"}));
        QCOMPARE(fixture.view.childTexts(folder->Key), QStringList({"c.css", "sub"}));
        QVERIFY(m_project->Changed);
    }

    // A page's picture goes by the kind its name gives: parsing a folder of
    // pages opens none of them, whatever they hold.
    void pagesAreNotOpenedForTheirPictures()
    {
        ProjectFixture fixture;
        makeProject();
        touch(m_site + QStringLiteral("x.htm"),
              "<?xml version=\"1.0\"?>\n<html xmlns=\"http://www.w3.org/1999/xhtml\"/>\n");
        FileOpenings openings(m_site);
        QVERIFY(openings.isValid());
        quProjectElement *folder = addFolder(m_project, m_site);
        ElementParse(folder);
        QCOMPARE(childNames(folder),
                 QStringList({"sub", "zz", "A.html", "b.htm", "c.css", "x.htm"}));
        for (const quProjectElement *page : folder->Children)
            QVERIFY(page->Icon > 2);
        QCOMPARE(openings.takeNames(), QStringList());
    }

    void existingChildrenAreNotAddedOrParsedAgain()
    {
        ProjectFixture fixture;
        makeProject();
        quProjectElement *folder = addFolder(m_project, m_site);
        folder->ParserSubFolder = true;
        quProjectElement *sub = addFolder(folder, m_site + QStringLiteral("sub/"));
        ElementParse(folder);
        QCOMPARE(folder->Children.Item(1), sub);
        QCOMPARE(sub->Children.Count(), 0);
        QCOMPARE(folder->Children.Count(), 5); // sub, zz, three files
    }

    // A link back to a folder above would make the tree endless.
    void folderLeadingBackIntoItselfStops()
    {
        ProjectFixture fixture;
        makeProject();
        QVERIFY(QFile::link(m_site, m_site + QStringLiteral("sub/loop")));
        quProjectElement *folder = addFolder(m_project, m_site);
        folder->ParserSubFolder = true;
        programSettings().parsersubfolder = true;
        ElementParseAll(folder);
        const quProjectElement *sub = folder->Children.Item(1);
        QCOMPARE(childNames(sub), QStringList({"deep", "loop", "s.htm"}));
        QCOMPARE(sub->Children.Item(2)->Children.Count(), 0);
    }

    // A hand-made element of the file stands once, in place of the element
    // that the parser found for the same path.
    void handMadeElementReplacesTheParserTwin()
    {
        ProjectFixture fixture;
        QFile file(m_site + QStringLiteral("p.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<project><folder path=\"" + m_site.toUtf8()
                   + "\"><file path=\"b.htm\" title=\"Бэ\"/></folder></project>");
        file.close();
        quProjectElement *project = ProjectOpenFile(file.fileName(), nullptr);
        QVERIFY(project);
        quProjectElement *folder = project->Children.Item(1);
        QCOMPARE(childNames(folder), QStringList({"sub", "zz", "A.html", "c.css", "p.xml", "b.htm*"}));
        QCOMPARE(folder->Children.Item(6)->Title, QStringLiteral("Бэ"));
        QCOMPARE(fixture.view.childTexts(folder->Key),
                 QStringList({"sub", "zz", "A.html", "c.css", "p.xml", "Бэ"}));
        QVERIFY(!project->Changed);
    }

    void projectElementReadsItsFileOnce()
    {
        ProjectFixture fixture;
        makeProject();
        QFile file(m_site + QStringLiteral("q.xml"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("<project><file path=\"b.htm\"/></project>");
        file.close();
        quProjectElement *nested = m_project->Children.Add();
        nested->Parent = m_project;
        nested->Project = nested;
        nested->TypeEl = quProjectType::Project;
        nested->Path = file.fileName();
        ElementParse(nested);
        QVERIFY(nested->Parsed);
        QCOMPARE(childNames(nested), QStringList{"b.htm*"});
        ElementParse(nested);
        QCOMPARE(nested->Children.Count(), 1);
    }
};

QTEST_MAIN(TestFolderParser)
#include "tst_folderparser.moc"
