// The project file: what is written, what is read back, and that bad files
// and failed writes leave everything as it was.

#include "FileOpenings.h"
#include "ProjectTestView.h"

#include "projects/ElementEditing.h"
#include "projects/FolderParser.h"
#include "projects/ProjectFile.h"
#include "platform/FileNode.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <csignal>
#include <sys/resource.h>
#include <unistd.h>

using namespace quProjectFun;

namespace {

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

QDomElement documentElementOf(const QString &path)
{
    QDomDocument document;
    document.setContent(readFile(path));
    return document.documentElement();
}

quProjectElement *addChild(quProjectElement *parent, int type, const QString &path,
                           const QString &title = QString())
{
    quProjectElement *child = parent->Children.Add();
    child->Parent = parent;
    child->Project = type == quProjectType::Project ? child : parent->Project;
    child->TypeEl = type;
    child->Path = path;
    child->Title = title;
    SetElementIcon(child);
    return child;
}

// One line per hand-made element, indented by depth: what the file keeps.
void describe(const quProjectElement *element, int depth, QStringList &lines)
{
    if (!element->IsHand)
        return;
    lines << QString(depth * 2, u' ')
                 + QStringList{QString::number(element->TypeEl), element->Path, element->Title,
                               element->Descr, element->ExtChoice ? "ext" : "-", element->Ext,
                               element->ParserFolder ? "pf" : "-",
                               element->ParserSubFolder ? "psf" : "-",
                               element->ExpandedLoad ? "exp" : "-"}
                       .join(u'|');
    for (const quProjectElement *child : element->Children)
        describe(child, depth + 1, lines);
}

// One line per element below the project, indented by depth: its path
// below `site` (its title in brackets when it has no path), and "*" when it
// is hand-made.
void listPaths(const quProjectElement *element, const QString &site, int depth, QStringList &lines)
{
    for (const quProjectElement *child : element->Children) {
        QString path = child->Path;
        path = path.isEmpty() ? u'[' + child->Title + u']' : path.remove(site);
        lines << QString(depth * 2, u' ') + path + (child->IsHand ? "*" : "");
        listPaths(child, site, depth + 1, lines);
    }
}

QStringList describe(const quProjectElement *element)
{
    QStringList lines;
    describe(element, 0, lines);
    return lines;
}

} // namespace

class TestProjectFile : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_site; // the project's folder, ending in "/"

    QString projectPath() const { return m_site + QStringLiteral("p.xml"); }

    quProjectElement *newProject(const QString &title = QString())
    {
        quProjectElement *project = RootElement()->Children.Add();
        project->Parent = RootElement();
        project->Project = project;
        project->TypeEl = quProjectType::Project;
        project->Path = projectPath();
        project->Title = title;
        SetElementIcon(project);
        return project;
    }

    QStringList pathsBelowSite(const quProjectElement *project) const
    {
        QStringList lines;
        listPaths(project, m_site, 0, lines);
        return lines;
    }

    // Opens a project file whose document element holds `inner`.
    quProjectElement *openWith(const QByteArray &inner)
    {
        writeFile(projectPath(), "<project version=\"1.9\">" + inner + "</project>");
        return ProjectOpenFile(projectPath(), nullptr);
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_site = m_dir.path() + QStringLiteral("/site/");
        QVERIFY(QDir().mkpath(m_site));
    }
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
    }

    void typeNames()
    {
        QCOMPARE(ElementTypeFromName(QStringLiteral("VirtualFolder")), 4);
        QCOMPARE(ElementTypeFromName(QStringLiteral("FILE")), 5);
        QCOMPARE(ElementTypeFromName(QStringLiteral("page")), 0);
        const QStringList names{"unknown", "root", "project", "folder", "folder", "file", ""};
        for (int type = 0; type <= 6; ++type)
            QCOMPARE(ElementTypeName(type), names[type]);
        QCOMPARE(GetXmlAttribute(QDomElement(), QStringLiteral("path")), QString());
    }

    void handMadeElementsSurviveWriteAndRead()
    {
        ProjectFixture fixture;
        programSettings().parsersubfolder = false;
        quProjectElement *project = newProject(QStringLiteral("Сайт & <всё>"));
        project->Descr = QStringLiteral("Описание\nв две строки");
        project->ParserSubFolder = true;
        quProjectElement *pages = addChild(project, quProjectType::Folder, m_site + QStringLiteral("pages/"));
        pages->ExtChoice = true;
        pages->Ext = QStringLiteral("htm;html");
        pages->ParserFolder = false;
        addChild(pages, quProjectType::File, m_site + QStringLiteral("pages/x.htm"), QStringLiteral("Икс"));
        quProjectElement *group = addChild(project, quProjectType::VirtualFolder, QString(), QStringLiteral("Группа"));
        group->ExpandedLoad = false;
        addChild(group, quProjectType::File, m_dir.path() + QStringLiteral("/other/b.htm"));
        quProjectElement *parsed = addChild(project, quProjectType::Folder, m_site + QStringLiteral("parsed/"));
        parsed->IsHand = false;
        addChild(parsed, quProjectType::File, m_site + QStringLiteral("parsed/c.htm"));
        addChild(project, quProjectType::File, m_site + QStringLiteral("index.html"));
        project->Changed = true;
        const QStringList written = describe(project);

        QVERIFY(ProjectSave(projectPath(), project));
        QVERIFY(!project->Changed);
        ReleaseRootElement();
        CreateRootElement();
        fixture.view.nodes.clear();
        quProjectElement *read = ProjectOpenFile(projectPath(), nullptr);
        QVERIFY(read);
        QCOMPARE(describe(read), written);
        QVERIFY(read->Parsed);
        QVERIFY(!read->Changed);
        QCOMPARE(fixture.view.childTexts(QString()), QStringList{QStringLiteral("Сайт & <всё>")});
        QCOMPARE(fixture.view.childTexts(read->Key),
                 QStringList({"pages", "Группа", "index.html"}));
    }

    void writtenForm()
    {
        ProjectFixture fixture;
        programSettings().parserfolder = false;
        quProjectElement *project = newProject();
        addChild(project, quProjectType::Folder, m_site);                            // the project folder itself
        addChild(project, quProjectType::File, m_site + QStringLiteral("a.htm"));    // title = name
        addChild(project, quProjectType::File, m_site + QStringLiteral("b.htm"), QStringLiteral("B"));
        addChild(project, quProjectType::VirtualFolder, QString(), QStringLiteral("b.htm"));
        quProjectElement *parsing = addChild(project, quProjectType::Folder, m_site + QStringLiteral("p/"));
        parsing->ParserFolder = true;
        quProjectElement *upper = addChild(project, quProjectType::File, m_site.toUpper() + QStringLiteral("u.htm"));
        // Never a relative text from the root, should a path not be clean.
        addChild(project, quProjectType::File, m_site + QStringLiteral("/c.htm"));
        QVERIFY(ProjectSave(projectPath(), project));

        const QDomElement root = documentElementOf(projectPath());
        QCOMPARE(root.tagName(), QStringLiteral("project"));
        QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.9"));
        QVERIFY(!root.hasAttribute(QStringLiteral("path")));
        QVERIFY(!root.hasAttribute(QStringLiteral("title"))); // the file name
        QStringList children;
        for (QDomElement e = root.firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
            QStringList attributes;
            for (const QString name : {"path", "title", "folder"}) {
                if (e.hasAttribute(name))
                    attributes << name + u'=' + e.attribute(name);
            }
            children << e.tagName() + u' ' + attributes.join(u' ');
        }
        QCOMPARE(children, QStringList({
                               "folder path=" + m_site,
                               "file path=a.htm",
                               "file path=b.htm title=B",
                               "folder title=b.htm",
                               "folder path=p/ folder=parser",
                               "file path=" + upper->Path, // paths compare with letter case
                               "file path=" + m_site + "/c.htm",
                           }));
        // The attributes stand in a fixed order.
        QVERIFY(readFile(projectPath()).contains("<folder path=\"p/\" folder=\"parser\"/>"));
    }

    // A project that the parser put into the tree is still written whole to
    // its own file.
    void parserMadeProjectKeepsItsElements()
    {
        ProjectFixture fixture;
        quProjectElement *project = newProject();
        project->IsHand = false;
        addChild(project, quProjectType::File, m_site + QStringLiteral("a.htm"));
        QVERIFY(ProjectSave(projectPath(), project));
        QCOMPARE(documentElementOf(projectPath()).firstChildElement().attribute("path"),
                 QStringLiteral("a.htm"));
    }

    void readingRules_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QStringList>("read"); // type|path below the site folder|title|extchoice
        QTest::newRow("folder without path is virtual")
            << QByteArray("<folder title=\"G\"/>") << QStringList{"4||G|-"};
        QTest::newRow("folder path gets its separator")
            << QByteArray("<folder path=\"pages\"/>") << QStringList{"3|pages/|pages|-"};
        QTest::newRow("backslashes of other systems")
            << QByteArray("<file path=\"pages\\a.htm\"/>") << QStringList{"5|pages/a.htm|a.htm|-"};
        QTest::newRow("virtualfolder and capitals in names")
            << QByteArray("<VirtualFolder title=\"V\"/><FILE path=\"b.htm\"/>")
            << QStringList{"4||V|-", "5|b.htm|b.htm|-"};
        QTest::newRow("extchoice only as true")
            << QByteArray("<folder path=\"a/\" extchoice=\"TRUE\" ext=\"htm\"/>"
                          "<folder path=\"b/\" extchoice=\"true\" ext=\"htm\"/>")
            << QStringList{"3|a/|a|-", "3|b/|b|ext"};
        QTest::newRow("unknown elements skipped with their content")
            << QByteArray("<page path=\"x.htm\"><file path=\"y.htm\"/></page><file path=\"z.htm\"/>")
            << QStringList{"5|z.htm|z.htm|-"};
        QTest::newRow("root read no further")
            << QByteArray("<root path=\"x.htm\" title=\"R\"><file path=\"y.htm\"/></root>"
                          "<file path=\"z.htm\"/>")
            << QStringList{"1|||-", "5|z.htm|z.htm|-"};
    }
    void readingRules()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QStringList, read);
        ProjectFixture fixture;
        programSettings().parserfolder = false;
        quProjectElement *project = openWith(inner);
        QVERIFY(project);
        QStringList lines;
        for (const quProjectElement *child : project->Children) {
            QString path = child->Path;
            lines << QStringList{QString::number(child->TypeEl), path.remove(m_site), child->Title,
                                 child->ExtChoice ? "ext" : "-"}
                         .join(u'|');
        }
        QCOMPARE(lines, read);
    }

    // "\" is a legal character in a name here. A path that names something
    // on disk as written keeps it, also through a save; otherwise it is the
    // separator of another system. A parsed folder lists each name once.
    void backslashInAPath_data()
    {
        QTest::addColumn<QStringList>("onDisk"); // files below the site folder
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QStringList>("read"); // paths below the site folder, "*" for hand-made
        QTest::newRow("file name")
            << QStringList{"back\\slash.htm"} << QByteArray("<file path=\"back\\slash.htm\"/>")
            << QStringList{"back\\slash.htm*"};
        QTest::newRow("file name in a parsed folder")
            << QStringList{"d/back\\slash.htm"}
            << QByteArray("<folder path=\"d/\"><file path=\"d/back\\slash.htm\"/></folder>")
            << QStringList{"d/*", "  d/back\\slash.htm*"};
        QTest::newRow("folder name")
            << QStringList{"back\\d/a.htm"}
            << QByteArray("<folder path=\"back\\d\"><file path=\"back\\d/a.htm\"/></folder>")
            << QStringList{"back\\d/*", "  back\\d/a.htm*"};
        QTest::newRow("separators of another system")
            << QStringList{"d/a.htm"}
            << QByteArray("<folder path=\"d\\\"><file path=\"d\\a.htm\"/></folder>")
            << QStringList{"d/*", "  d/a.htm*"};
        // Only an element of the same kind keeps the name.
        QTest::newRow("folder element naming a file")
            << QStringList{"b\\c.htm"} << QByteArray("<folder path=\"b\\c.htm\"/>")
            << QStringList{"b/c.htm/*"};
        QTest::newRow("file element naming a folder")
            << QStringList{"e\\f/x.htm"} << QByteArray("<file path=\"e\\f\"/>")
            << QStringList{"e/f*"};
        QTest::newRow("folder name with its separator")
            << QStringList{"e\\f/x.htm"} << QByteArray("<folder path=\"e\\f/\"/>")
            << QStringList{"e\\f/*", "  e\\f/x.htm"};
    }
    void backslashInAPath()
    {
        QFETCH(QStringList, onDisk);
        QFETCH(QByteArray, inner);
        QFETCH(QStringList, read);
        ProjectFixture fixture;
        programSettings().parserfolder = true;
        for (const QString &file : onDisk)
            QVERIFY(writeFile(m_site + file, "x"));
        quProjectElement *project = openWith(inner);
        QVERIFY(project);
        QCOMPARE(pathsBelowSite(project), read);

        QVERIFY(ProjectSave(projectPath(), project));
        ElementDelete(project);
        project = ProjectOpenFile(projectPath(), nullptr);
        QVERIFY(project);
        QCOMPARE(pathsBelowSite(project), read);
    }

    // A path is cleaned as it is read, and so written back: no "//", "./" or
    // "x/..", a ".." after a linked folder taken from the link's target, and
    // the folder parser's twin found in any spelling.
    void spellingsAreReadAndWrittenBackCleaned_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QStringList>("read");    // paths below the site folder, "*" for hand-made
        QTest::addColumn<QStringList>("written"); // the path attributes of the file written back
        QTest::newRow("folder//name")
            << QByteArray("<file path=\"d//x.htm\"/>") << QStringList{"d/x.htm*"} << QStringList{"d/x.htm"};
        QTest::newRow("./name") << QByteArray("<file path=\"./a.htm\"/>") << QStringList{"a.htm*"}
                                << QStringList{"a.htm"};
        QTest::newRow("folder as d/../d//")
            << QByteArray("<file path=\"a.htm\"/><folder path=\"d/../d//\"/>")
            << QStringList{"a.htm*", "d/*"} << QStringList{"a.htm", "d/"};
        QTest::newRow(".. after a linked folder")
            << QByteArray("<file path=\"link/../a.htm\"/>") << QStringList{"d/a.htm*"}
            << QStringList{"d/a.htm"};
        QTest::newRow("parser-made twin in another spelling")
            << QByteArray("<folder path=\"d/\" folder=\"parser\"><file path=\"d/./x.htm\" title=\"X\"/></folder>")
            << QStringList{"d/*", "  d/deep/", "  d/a.htm", "  d/x.htm*"}
            << QStringList{"d/", "d/x.htm"};
    }
    void spellingsAreReadAndWrittenBackCleaned()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QStringList, read);
        QFETCH(QStringList, written);
        ProjectFixture fixture;
        programSettings().parserfolder = false;
        QVERIFY(writeFile(m_site + QStringLiteral("a.htm"), "x"));
        QVERIFY(writeFile(m_site + QStringLiteral("d/a.htm"), "x"));
        QVERIFY(writeFile(m_site + QStringLiteral("d/x.htm"), "x"));
        QVERIFY(QDir().mkpath(m_site + QStringLiteral("d/deep")));
        QVERIFY(QFile::link(m_site + QStringLiteral("d/deep"), m_site + QStringLiteral("link")));
        quProjectElement *project = openWith(inner);
        QVERIFY(project);
        QCOMPARE(pathsBelowSite(project), read);

        project->Changed = true;
        QVERIFY(ProjectSave(projectPath(), project));
        QStringList paths;
        QDomElement root = documentElementOf(projectPath());
        for (QDomElement e = root.firstChildElement(); !e.isNull();
             e = e.firstChildElement().isNull() ? e.nextSiblingElement() : e.firstChildElement())
            paths << e.attribute(QStringLiteral("path"));
        QCOMPARE(paths, written);
    }

    // A "root" in the file stays in the project without a node, also when
    // its parent is copied elsewhere, and is written back bare in its place.
    void rootElementIsKeptBare()
    {
        ProjectFixture fixture;
        QVERIFY(writeFile(m_site + QStringLiteral("z.htm"), "z"));
        quProjectElement *project = openWith("<folder title=\"G\"><root title=\"R\"><file path=\"y.htm\"/>"
                                             "</root><file path=\"z.htm\"/></folder>");
        QVERIFY(project);
        quProjectElement *group = project->Children.Item(1);
        const quProjectElement *root = group->Children.Item(1);
        QCOMPARE(root->TypeEl, quProjectType::Root);
        QVERIFY(!fixture.view.node(root->Key));
        QCOMPARE(fixture.view.childTexts(group->Key), QStringList{"z.htm"});
        ElementMove(group, project, true);
        QCOMPARE(fixture.view.childTexts(project->Children.Item(2)->Key), QStringList{"z.htm"});

        QVERIFY(ProjectSave(projectPath(), project));
        const QByteArray saved = readFile(projectPath());
        QCOMPARE(saved.count("<root/>"), 2);
        QVERIFY2(saved.contains("<root/>\n    <file path=\"z.htm\"/>"), saved.constData());
        QVERIFY(!saved.contains("y.htm"));
    }

    void optionsWithoutAnAttributeFollowTheSettings()
    {
        ProjectFixture fixture;
        programSettings().parserfolder = false;
        programSettings().expandedload = true;
        quProjectElement *project =
            openWith("<folder path=\"a/\"/><folder path=\"b/\" folder=\"xparserx\" load=\"none\"/>");
        QVERIFY(project);
        QVERIFY(!project->Children.Item(1)->ParserFolder);
        QVERIFY(project->Children.Item(1)->ExpandedLoad);
        QVERIFY(project->Children.Item(2)->ParserFolder);
        QVERIFY(!project->Children.Item(2)->ExpandedLoad);
    }

    void badFileAddsNothing_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("malformed") << QByteArray("<project version=\"1.9\"><file path=\"a.htm\"></project>");
        QTest::newRow("cut off") << QByteArray("<project version=\"1.9\"><folder path=\"p/\">");
        QTest::newRow("other document element") << QByteArray("<folder path=\"p/\"/>");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not XML") << QByteArray("\x01\x02 binary");
        QTest::newRow("nested beyond any site")
            << "<project>" + QByteArray("<folder>").repeated(100000)
                   + QByteArray("</folder>").repeated(100000) + "</project>";
    }
    void badFileAddsNothing()
    {
        QFETCH(QByteArray, content);
        ProjectFixture fixture;
        QVERIFY(writeFile(projectPath(), content));
        QCOMPARE(ProjectOpenFile(projectPath(), nullptr), nullptr);
        QCOMPARE(RootElement()->Children.Count(), 0);
        QVERIFY(fixture.view.nodes.isEmpty());
        QCOMPARE(ElementKeyCounter(), 0);
        // A file that is no project file is not opened as one either when it
        // stands inside a project.
        QDomDocument document;
        QVERIFY(!LoadProjectDocument(projectPath(), document));
        QVERIFY(document.isNull());
    }

    void failedSaveLeavesOldFileAndChanged()
    {
        ProjectFixture fixture;
        quProjectElement *project = newProject();
        QVERIFY(ProjectSave(projectPath(), project));
        const QByteArray old = readFile(projectPath());
        for (int i = 0; i < 50; ++i)
            addChild(project, quProjectType::File, m_site + QStringLiteral("file%1.htm").arg(i));
        project->Changed = true;

        rlimit usual{};
        QCOMPARE(getrlimit(RLIMIT_FSIZE, &usual), 0);
        rlimit tight = usual;
        tight.rlim_cur = 64;
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        QCOMPARE(setrlimit(RLIMIT_FSIZE, &tight), 0);
        const bool saved = ProjectSave(projectPath(), project);
        setrlimit(RLIMIT_FSIZE, &usual);
        std::signal(SIGXFSZ, oldHandler);

        QVERIFY(!saved);
        QVERIFY(project->Changed);
        QCOMPARE(readFile(projectPath()), old);
        QCOMPARE(QDir(m_site).entryList(QDir::Files | QDir::Hidden), QStringList{"p.xml"});

        QVERIFY(!ProjectSave(m_dir.path() + QStringLiteral("/missing/p.xml"), project));
        QVERIFY(!ProjectSave(m_site, project)); // a folder
        QVERIFY(project->Changed);
        project->TypeEl = quProjectType::Folder;
        QVERIFY(!ProjectSave(projectPath(), project));
    }

    // XML has no form for control characters, which Linux file names may
    // hold: such a save fails like any other and the old file stays whole.
    void nameThatXmlCannotHoldFailsTheSave_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("control character") << QStringLiteral("a\x01b.htm");
        QTest::newRow("escape") << QStringLiteral("\x1b[31m.htm");
        QTest::newRow("not a character") << QStringLiteral("a") + QChar(0xFFFF) + QStringLiteral(".htm");
    }
    void nameThatXmlCannotHoldFailsTheSave()
    {
        QFETCH(QString, name);
        ProjectFixture fixture;
        quProjectElement *project = newProject();
        addChild(project, quProjectType::File, m_site + QStringLiteral("index.htm"));
        QVERIFY(ProjectSave(projectPath(), project));
        const QByteArray old = readFile(projectPath());
        addChild(project, quProjectType::File, m_site + name);
        project->Changed = true;

        QVERIFY(!ProjectSave(projectPath(), project));
        QVERIFY(project->Changed);
        QCOMPARE(readFile(projectPath()), old);
        QCOMPARE(QDir(m_site).entryList(QDir::Files | QDir::Hidden), QStringList{"p.xml"});
    }

    void createWritesAnEmptyProject()
    {
        QVERIFY(ProjectCreateFile(projectPath(), QStringLiteral("Новый")));
        const QDomElement root = documentElementOf(projectPath());
        QCOMPARE(root.tagName(), QStringLiteral("project"));
        QCOMPARE(root.attribute(QStringLiteral("version")), QStringLiteral("1.9"));
        QCOMPARE(root.attribute(QStringLiteral("title")), QStringLiteral("Новый"));
        QVERIFY(root.firstChild().isNull());
        QVERIFY(!ProjectCreateFile(m_dir.path() + QStringLiteral("/missing/p.xml"), QString()));
    }

    // The elements of a nested project live in its own file: they are read
    // from there once, and the nested project's path is kept relative to the
    // enclosing project's folder.
    void nestedProjectIsReadFromItsOwnFile()
    {
        ProjectFixture fixture;
        QVERIFY(writeFile(m_site + QStringLiteral("sub/q.xml"),
                          "<project version=\"1.9\" title=\"Q\"><file path=\"own.htm\"/></project>"));
        quProjectElement *project = openWith(
            "<project path=\"sub/q.xml\" title=\"old\"><file path=\"stale.htm\"/></project>");
        QVERIFY(project);
        QCOMPARE(project->Children.Count(), 1);
        quProjectElement *nested = project->Children.Item(1);
        QCOMPARE(nested->Path, m_site + QStringLiteral("sub/q.xml"));
        QCOMPARE(nested->Project, nested);
        QCOMPARE(nested->Title, QStringLiteral("Q"));
        QCOMPARE(fixture.view.node(nested->Key)->text, QStringLiteral("Q"));
        QCOMPARE(nested->Children.Count(), 1);
        QCOMPARE(nested->Children.Item(1)->Path, m_site + QStringLiteral("sub/own.htm"));
        QCOMPARE(nested->Children.Item(1)->Project, nested);

        QVERIFY(ProjectSave(projectPath(), project));
        QCOMPARE(documentElementOf(projectPath()).firstChildElement().attribute("path"),
                 QStringLiteral("sub/q.xml"));
    }

    // Opening a project reads its file and the file of each project nested
    // in it once: what a project records of its file (its digest and its
    // device and inode) and its picture come from the read that its elements
    // come from. A nested project whose file is not read (no project file)
    // still shows whether its path is right.
    void projectFilesAreReadOnce()
    {
        ProjectFixture fixture;
        const QByteArray nestedBytes =
            "<project version=\"1.9\" title=\"Q\"><file path=\"a.htm\"/></project>";
        QVERIFY(writeFile(m_site + QStringLiteral("sub/q.xml"), nestedBytes));
        QVERIFY(writeFile(m_site + QStringLiteral("sub/a.htm"), "page"));
        QVERIFY(writeFile(m_site + QStringLiteral("sub/bad.xml"), "<folder/>"));
        const QByteArray bytes = "<project version=\"1.9\"><project path=\"sub/q.xml\"/>"
                                 "<project path=\"sub/bad.xml\"/></project>";
        QVERIFY(writeFile(projectPath(), bytes));
        FileOpenings siteOpenings(m_site);
        FileOpenings subOpenings(m_site + QStringLiteral("sub"));
        QVERIFY(siteOpenings.isValid() && subOpenings.isValid());

        quProjectElement *project = ProjectOpenFile(projectPath(), nullptr);
        QVERIFY(project);
        QCOMPARE(siteOpenings.takeNames(), QStringList{"p.xml"});
        QCOMPARE(subOpenings.takeNames().count("q.xml"), 1);

        quProjectElement *nested = project->Children.Item(1);
        const std::pair<const quProjectElement *, QByteArray> reads[] = {{project, bytes},
                                                                         {nested, nestedBytes}};
        for (const auto &[read, content] : reads) {
            QCOMPARE(read->OwnFileDigest,
                     QCryptographicHash::hash(content, QCryptographicHash::Sha256));
            QCOMPARE(read->OwnFileNode, FileNode::of(read->Path));
            QCOMPARE(read->Icon, 1);
            QCOMPARE(fixture.view.node(read->Key)->image, 1);
        }
        QCOMPARE(nested->Title, QStringLiteral("Q"));
        QCOMPARE(nested->Children.Count(), 1);
        const quProjectElement *bad = project->Children.Item(2);
        QVERIFY(!bad->Parsed);
        QCOMPARE(bad->Icon, 2);
        QCOMPARE(fixture.view.node(bad->Key)->image, 2);
    }

    // A change of an element's kind changes how the file that holds it
    // writes it: that file's project is marked, so the change is saved.
    void kindChangeMarksTheHoldingProject_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("written");
        QTest::newRow("file to project") << QByteArray("<file path=\"q.xml\"/>") << "project"
                                         << "<project path=\"q.xml\">";
        QTest::newRow("project to file") << QByteArray("<project path=\"q.xml\"/>") << "file"
                                         << "<file path=\"q.xml\"/>";
        QTest::newRow("project to virtual folder")
            << QByteArray("<project path=\"q.xml\"/>") << "virtual" << "<folder title=\"q.xml\">";
    }
    void kindChangeMarksTheHoldingProject()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QString, change);
        QFETCH(QString, written);
        ProjectFixture fixture;
        QVERIFY(writeFile(m_site + QStringLiteral("q.xml"),
                          "<project version=\"1.9\"><file path=\"own.htm\"/></project>"));
        quProjectElement *project = openWith(inner);
        QVERIFY(project);
        project->Changed = false;
        quProjectElement *element = project->Children.Item(1);
        if (change == QLatin1String("project"))
            ElementModifyToProject(element);
        else if (change == QLatin1String("file"))
            ElementModifyToFile(element);
        else
            ElementModifyToVirtualFolder(element);
        QVERIFY(project->Changed);
        QVERIFY(ProjectSave(projectPath(), project));
        const QByteArray saved = readFile(projectPath());
        QVERIFY2(saved.contains(written.toUtf8()), saved.constData());
    }

    // A file element whose file the reader takes as a project file, whatever
    // the letter case of its document element, reads it when it becomes a
    // project; the file is then the project's own, and a save writes it.
    void projectFileInAnyLetterCaseIsReadAndSaved()
    {
        ProjectFixture fixture;
        QVERIFY(writeFile(m_site + QStringLiteral("a.htm"), "a"));
        QVERIFY(writeFile(m_site + QStringLiteral("r.xml"),
                          "<PROJECT title=\"R\"><file path=\"a.htm\"/></PROJECT>"));
        quProjectElement *project = openWith("<file path=\"r.xml\"/>");
        QVERIFY(project);
        quProjectElement *element = project->Children.Item(1);
        ElementModifyToProject(element);
        QCOMPARE(element->Children.Count(), 1);
        QVERIFY(ProjectSave(element->Path, element));
        const QByteArray saved = readFile(element->Path);
        QVERIFY2(saved.contains("title=\"R\"") && saved.contains("<file path=\"a.htm\"/>"),
                 saved.constData());
    }

    // An element that already holds children reads its project file without
    // adding what stands there: the same kind with the same path, or the same
    // title where there is no path. What the file holds below such an element
    // is read into it, and what it held besides stays.
    void readingIntoHeldElementsAddsNothingTwice_data()
    {
        QTest::addColumn<QByteArray>("held");
        QTest::addColumn<QByteArray>("own");
        QTest::addColumn<QStringList>("read");
        const QByteArray folder = "<file path=\"a.htm\"/><folder path=\"d\"><file path=\"d/x.htm\"/></folder>";
        QTest::newRow("files and folders by path")
            << folder << folder << QStringList{"a.htm*", "d/*", "  d/x.htm*"};
        const QByteArray group = "<folder title=\"G\"><file path=\"g.htm\"/></folder>";
        QTest::newRow("virtual folders by title")
            << group << group + "<folder title=\"H\"/>"
            << QStringList{"[G]*", "  g.htm*", "[H]*"};
        QTest::newRow("projects by path, one without path by title")
            << QByteArray("<project path=\"n.xml\"/><project title=\"P\"/>")
            << QByteArray("<project title=\"P\"/><project path=\"n.xml\"/>")
            << QStringList{"n.xml*", "[P]*"};
        QTest::newRow("another kind is another element")
            << QByteArray("<file path=\"n.xml\"/>") << QByteArray("<project path=\"n.xml\"/>")
            << QStringList{"n.xml*", "n.xml*"};
        QTest::newRow("below a held element, what only the file has is added")
            << QByteArray("<folder path=\"d\"><file path=\"d/y.htm\"/></folder>") << folder
            << QStringList{"d/*", "  d/y.htm*", "  d/x.htm*", "a.htm*"};
        QTest::newRow("each held element stands for one of the file")
            << QByteArray("<file path=\"a.htm\"/>")
            << QByteArray("<file path=\"a.htm\"/><file path=\"a.htm\"/>")
            << QStringList{"a.htm*", "a.htm*"};
    }
    void readingIntoHeldElementsAddsNothingTwice()
    {
        QFETCH(QByteArray, held);
        QFETCH(QByteArray, own);
        QFETCH(QStringList, read);
        ProjectFixture fixture;
        programSettings().parserfolder = false;
        QVERIFY(writeFile(m_site + QStringLiteral("r.xml"), "<project version=\"1.9\">" + own + "</project>"));
        quProjectElement *project = openWith("<file path=\"r.xml\">" + held + "</file>");
        QVERIFY(project);
        quProjectElement *element = project->Children.Item(1);
        ElementModifyToProject(element);
        QCOMPARE(pathsBelowSite(element), read);
        QCOMPARE(fixture.view.childTexts(element->Key).size(), element->Children.Count());
    }

    // A nested project whose file was missing when it was read takes its
    // elements from the enclosing file. Once a save has written its file, an
    // expansion of its node reads nothing more: its elements stand once, and
    // a title changed since the save stays.
    void nestedProjectSavedToItsMissingFileIsNotReadAgain()
    {
        ProjectFixture fixture;
        quProjectElement *project =
            openWith("<project path=\"sub/n.xml\" title=\"N\"><file path=\"own.htm\"/></project>");
        QVERIFY(project);
        quProjectElement *nested = project->Children.Item(1);
        QCOMPARE(nested->Children.Count(), 1);
        QVERIFY(QDir().mkpath(m_site + QStringLiteral("sub")));
        QVERIFY(ProjectSaveAll().isEmpty());

        nested->Title = QStringLiteral("Новое");
        ElementUpdateNode(nested);
        QVERIFY(nested->Changed);
        ElementParse(nested); // what an expansion of its node does
        QCOMPARE(pathsBelowSite(nested), QStringList{"sub/own.htm*"});
        QCOMPARE(nested->Title, QStringLiteral("Новое"));
        QVERIFY(ProjectSave(nested->Path, nested));
        const QByteArray saved = readFile(nested->Path);
        QCOMPARE(saved.count("own.htm"), 1);
        QVERIFY2(saved.contains("title=\"Новое\""), saved.constData());
    }

    // A nested project that becomes a virtual folder hands its own elements
    // to the project that holds it, so that their later changes mark, and
    // are saved with, that project; a project nested below keeps its own.
    void virtualFolderHandsItsElementsToTheHoldingProject()
    {
        ProjectFixture fixture;
        QVERIFY(writeFile(m_site + QStringLiteral("r.xml"),
                          "<project version=\"1.9\"><file path=\"deep.htm\"/></project>"));
        QVERIFY(writeFile(m_site + QStringLiteral("q.xml"),
                          "<project version=\"1.9\"><folder title=\"G\"><file path=\"own.htm\"/>"
                          "</folder><project path=\"r.xml\"/></project>"));
        quProjectElement *project = openWith("<project path=\"q.xml\"/>");
        QVERIFY(project);
        quProjectElement *nested = project->Children.Item(1);
        quProjectElement *group = nested->Children.Item(1);
        quProjectElement *own = group->Children.Item(1);
        quProjectElement *inner = nested->Children.Item(2);
        ElementModifyToVirtualFolder(nested);
        QCOMPARE(group->Project, project);
        QCOMPARE(own->Project, project);
        QCOMPARE(inner->Project, inner);
        QCOMPARE(inner->Children.Item(1)->Project, inner);

        project->Changed = false;
        own->Title = QStringLiteral("Переименован");
        ElementUpdateNode(own);
        QVERIFY(project->Changed);
        QVERIFY(ProjectSave(projectPath(), project));
        const QByteArray saved = readFile(projectPath());
        QVERIFY2(saved.contains("<file path=\"own.htm\" title=\"Переименован\"/>"),
                 saved.constData());
        QVERIFY2(saved.contains("<project path=\"r.xml\">"), saved.constData());
    }

    // Relative paths below a nested project written without a path resolve
    // against the nearest enclosing project's folder, never against the
    // process's working folder.
    void nestedProjectWithoutPathTakesTheEnclosingFolder_data()
    {
        QTest::addColumn<QByteArray>("inner");
        QTest::addColumn<QString>("path");    // below the site folder
        QTest::addColumn<QString>("written"); // "" for the full path
        QTest::newRow("file") << QByteArray("<project><file path=\"a.htm\"/></project>")
                              << "a.htm" << "a.htm";
        QTest::newRow("two levels down")
            << QByteArray("<project><project><folder path=\"sub\"/></project></project>")
            << "sub/" << "sub/";
        // The project folder itself, read cleaned, is written in full.
        QTest::newRow("the current folder, parsed")
            << QByteArray("<project><folder path=\".\" subfolder=\"parser\"/></project>")
            << "" << "";
    }
    void nestedProjectWithoutPathTakesTheEnclosingFolder()
    {
        QFETCH(QByteArray, inner);
        QFETCH(QString, path);
        QFETCH(QString, written);
        ProjectFixture fixture;
        QVERIFY(writeFile(m_site + QStringLiteral("a.htm"), "a"));
        QVERIFY(QDir().mkpath(m_site + QStringLiteral("sub")));
        quProjectElement *project = openWith(inner);
        QVERIFY(project);
        const quProjectElement *element = project->Children.Item(1);
        while (element->TypeEl == quProjectType::Project)
            element = element->Children.Item(1);
        QCOMPARE(element->Path, m_site + path);
        // What the parser found lies inside the project's folder.
        for (const quProjectElement *found : element->Children)
            QVERIFY2(found->Path.startsWith(m_site), qPrintable(found->Path));

        QVERIFY(ProjectSave(projectPath(), project));
        const QByteArray saved = readFile(projectPath());
        const QString writtenPath = written.isEmpty() ? m_site : written;
        QVERIFY2(saved.contains("path=\"" + writtenPath.toUtf8() + "\""), saved.constData());
    }

    // The same file may be named in more than one way.
    void projectsThatHoldEachOtherStop_data()
    {
        QTest::addColumn<QByteArray>("self");
        QTest::newRow("plain name") << QByteArray("p.xml");
        QTest::newRow("through the current folder") << QByteArray("./p.xml");
        QTest::newRow("down and up again") << QByteArray("sub/../p.xml");
        QTest::newRow("separators of other systems") << QByteArray(".\\p.xml");
        QTest::newRow("link to the file") << QByteArray("link.xml");
        QTest::newRow("hard link to the file") << QByteArray("hard.xml");
    }
    void projectsThatHoldEachOtherStop()
    {
        QFETCH(QByteArray, self);
        ProjectFixture fixture;
        QVERIFY(QDir().mkpath(m_site + QStringLiteral("sub")));
        QFile::link(projectPath(), m_site + QStringLiteral("link.xml"));
        QVERIFY(writeFile(projectPath(), {}));
        QCOMPARE(::link(QFile::encodeName(projectPath()).constData(),
                        QFile::encodeName(m_site + QStringLiteral("hard.xml")).constData()),
                 0);
        QVERIFY(writeFile(m_site + QStringLiteral("q.xml"),
                          "<project><project path=\"" + self + "\"/></project>"));
        quProjectElement *project =
            openWith("<project path=\"" + self + "\"/><project path=\"q.xml\"/>");
        QVERIFY(project);
        QCOMPARE(project->Children.Count(), 2);
        QCOMPARE(project->Children.Item(1)->Children.Count(), 0);
        QVERIFY(!project->Children.Item(1)->Parsed);
        const quProjectElement *q = project->Children.Item(2);
        QVERIFY(q->Parsed);
        QCOMPARE(q->Children.Count(), 1);
        QCOMPARE(q->Children.Item(1)->Children.Count(), 0);
    }

    // A move or copy that would place an element deeper than a file can be
    // read back to is refused; one that just fits is done and saved.
    void moveBeyondTheDeepestLevelIsRefused()
    {
        ProjectFixture fixture;
        quProjectElement *project =
            openWith(QByteArray("<folder title=\"f\">").repeated(250)
                     + QByteArray("</folder>").repeated(250)
                     + QByteArray("<folder title=\"g\">").repeated(6)
                     + QByteArray("</folder>").repeated(6));
        QVERIFY(project);
        quProjectElement *deepest = project;
        for (int i = 0; i < 250; ++i)
            deepest = deepest->Children.Item(1);
        QCOMPARE(ElementDepth(deepest), 251);
        ElementMove(project->Children.Item(2), deepest, true);
        QCOMPARE(deepest->Children.Count(), 0);
        ElementMove(project->Children.Item(2), deepest->Parent, false);
        QCOMPARE(deepest->Parent->Children.Count(), 2);
        QCOMPARE(project->Children.Count(), 1);
        QVERIFY(ProjectSave(projectPath(), project));
        QDomDocument document;
        QVERIFY(LoadProjectDocument(projectPath(), document));
    }

    // A chain of project files, each nesting the next below its own folders:
    // a nested file that would stand deeper than the reader's limit is not
    // read, as a file too deep in itself is not, so that a save writes
    // nothing that cannot be opened again. A file that was not read is left
    // as it is, and no save reports it.
    void chainOfProjectFilesStaysReadable_data()
    {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("folders"); // in each file, one inside the other
        QTest::newRow("a chain of 200") << 200 << 3;
        QTest::newRow("two files of 250 levels") << 2 << 248;
    }
    void chainOfProjectFilesStaysReadable()
    {
        QFETCH(int, files);
        QFETCH(int, folders);
        ProjectFixture fixture;
        QStringList paths;
        for (int i = 0; i < files; ++i) {
            const QByteArray next = i + 1 < files
                                        ? "<project path=\"c" + QByteArray::number(i + 1) + ".xml\"/>"
                                        : QByteArray("<file path=\"end.htm\"/>");
            paths << m_site + QStringLiteral("c%1.xml").arg(i);
            QVERIFY(writeFile(paths.last(), "<project version=\"1.9\">"
                                                + QByteArray("<folder title=\"f\">").repeated(folders)
                                                + next + QByteArray("</folder>").repeated(folders)
                                                + "</project>"));
        }
        const auto deepest = [] {
            int depth = 0;
            WalkElements(RootElement(), [&depth](quProjectElement *element) {
                depth = std::max(depth, ElementDepth(element));
                return WalkStep::Descend;
            });
            return depth;
        };

        quProjectElement *project = ProjectOpenFile(paths[0], nullptr);
        QVERIFY(project);
        QVERIFY(deepest() <= MaxElementDepth);
        const QStringList opened = describe(project);
        QStringList unread;
        WalkElements(project, [&unread](const quProjectElement *element) {
            if (element->TypeEl == quProjectType::Project && !element->Parsed)
                unread << element->Path;
            return WalkStep::Descend;
        });
        QVERIFY(!unread.isEmpty());
        QMap<QString, QByteArray> before;
        for (const QString &path : unread)
            before[path] = readFile(path);

        QCOMPARE(ProjectSaveAll(), QStringList{});
        for (const QString &path : paths) {
            QDomDocument document;
            QVERIFY2(LoadProjectDocument(path, document), qPrintable(path));
        }
        for (const QString &path : unread)
            QCOMPARE(readFile(path), before[path]);

        ElementDelete(project);
        project = ProjectOpenFile(paths[0], nullptr);
        QVERIFY(project);
        QCOMPARE(describe(project), opened);
    }
};

QTEST_MAIN(TestProjectFile)
#include "tst_projectfile.moc"
