// The element model and the operations on it: keys, defaults, look-ups,
// names and pictures, adding elements for paths, and the nodes of the tree.

#include "ProjectTestView.h"

#include "projects/FolderParser.h"
#include "projects/ProjectFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

#include <unistd.h>

using namespace quProjectFun;

namespace {

// Makes the missing parent folders first, so a test can name a nested path at once. An existing
// file is truncated. When the file can't be opened the result is an empty string instead of the
// path.
QString writeFile(const QString &path, const QByteArray &bytes = "x")
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(bytes);
    return path;
}

// A project element under the root, with its Folder, not read from a file.
quProjectElement *addProject(const QString &path)
{
    // Add() gives the element its key and its place in the list; the links to parent and project
    // are set here by hand. SetElementIcon comes last because it works out Name, Folder, Title and
    // pictures from the type and the path.
    quProjectElement *project = RootElement()->Children.Add();
    project->Parent = RootElement();
    project->Project = project;
    project->TypeEl = quProjectType::Project;
    project->Path = path;
    SetElementIcon(project);
    return project;
}

// Unlike addProject this does not call SetElementIcon, so Name, Folder, Title and pictures stay
// unset until the test asks for them. A project is its own Project; anything else takes over that
// of its parent, which below the root is the root itself.
quProjectElement *addChild(quProjectElement *parent, int type, const QString &path)
{
    quProjectElement *child = parent->Children.Add();
    child->Parent = parent;
    child->Project = type == quProjectType::Project ? child : parent->Project;
    child->TypeEl = type;
    child->Path = path;
    return child;
}

// A tree view that keeps only the keys of its nodes, so that it follows a
// tree of any depth quickly.
class KeysView : public ProjectTestView
{
public:
    // Held in lower case. Each method lowers the key it is given before it touches the set, so
    // letter case makes no difference.
    QSet<QString> keys;

    bool HasNode(const QString &key) const override { return keys.contains(key.toLower()); }
    // The key is the second argument; parent, text, pictures and expansion are dropped. The set
    // therefore knows which nodes exist but not how they are nested.
    void AddNode(const QString &, const QString &key, const QString &, int, int, bool) override
    {
        keys.insert(key.toLower());
    }
    void RemoveNode(const QString &key) override { keys.remove(key.toLower()); }
};

} // namespace

// Checks the element model against a real temporary folder. The tree is reached through
// RootElement() and not held here, so a test that builds one creates a ProjectFixture first. The
// folder on disk, by contrast, is shared by all tests.
class TestProjectModel : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object: files written by one test or data row are still there for
    // the next. Tests write the files they need themselves, and names meant to be missing, such as
    // none.htm, must not be written anywhere.
    QTemporaryDir m_dir;
    QString m_base; // ends in "/"

private slots:
    // Qt Test runs this before each test function and before each row of a data-driven one.
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_base = m_dir.path() + u'/';
    }

    // The two lists share one counter: k1 goes to the first, k2 to the second. Removing k1 does
    // not free its number, so the next element added gets k3.
    void keysComeFromOneCounterAndAreNeverReused()
    {
        ProjectFixture fixture;
        quProjectElements first;
        quProjectElements second;
        QCOMPARE(first.Add()->Key, QStringLiteral("k1"));
        QCOMPARE(second.Add()->Key, QStringLiteral("k2"));
        first.Remove(QStringLiteral("k1"));
        // An element made outside a list may bring a key of its own. Add() takes ownership and
        // replaces "x" with the next key from the counter.
        auto own = std::make_unique<quProjectElement>();
        own->Key = QStringLiteral("x");
        // Taken before the move, since the unique_ptr is empty afterwards.
        quProjectElement *given = own.get();
        QCOMPARE(first.Add(std::move(own)), given);
        QCOMPARE(given->Key, QStringLiteral("k3"));
        QCOMPARE(first.Item(QStringLiteral("k3")), given);
        // Positions count from 1, and removing k1 has left this element as the only one in the
        // list.
        QCOMPARE(first.Item(1), given);
        // A new root starts the count again.
        CreateRootElement();
        QCOMPARE(ElementKeyCounter(), 0);
    }

    // Positions run from 1 to Count(), so with three elements both 0 and 4 give null. Removing a
    // position or key that isn't there changes nothing.
    void missingItemsAndClear()
    {
        ProjectFixture fixture;
        quProjectElements list;
        // Clearing a list that never held anything must work too.
        list.Clear();
        QCOMPARE(list.Count(), 0);
        for (int i = 0; i < 3; ++i)
            list.Add();
        QCOMPARE(list.Item(0), nullptr);
        QCOMPARE(list.Item(4), nullptr);
        QCOMPARE(list.Item(QStringLiteral("k9")), nullptr);
        list.Remove(7);
        list.Remove(QStringLiteral("k9"));
        QCOMPARE(list.Count(), 3);
        // Takes k2 out of k1, k2, k3; the later elements move up, so position 2 now holds k3.
        list.Remove(2);
        QCOMPARE(list.Item(2)->Key, QStringLiteral("k3"));
        list.Clear();
        QCOMPARE(list.Count(), 0);
    }

    void newElementTakesTheSettingsOfItsMoment()
    {
        ProjectFixture fixture;
        programSettings().parserfolder = false;
        programSettings().parsersubfolder = true;
        programSettings().expandedload = false;
        quProjectElement element;
        // Reset between construction and the checks: an element that read the settings only when
        // asked would now show the defaults instead of the values it was made with. It also keeps
        // the changed values from reaching later tests.
        programSettings() = ProgramSettings{};
        QVERIFY(!element.ParserFolder);
        QVERIFY(element.ParserSubFolder);
        QVERIFY(!element.ExpandedLoad);
        QVERIFY(element.IsHand);
        QVERIFY(!element.Changed);
        QCOMPARE(element.TypeEl, 0);
        QCOMPARE(element.Children.Count(), 0);
    }

    // The root is its own Parent and Project, so a walk upwards must stop by comparing with the
    // root; it never meets a null parent. The look-up by key finds only elements below the root,
    // hence null for k0.
    void rootRefersToItself()
    {
        ProjectFixture fixture;
        quProjectElement *root = RootElement();
        QCOMPARE(root->Key, QStringLiteral("k0"));
        QCOMPARE(root->TypeEl, quProjectType::Root);
        QCOMPARE(root->Project, root);
        QCOMPARE(root->Parent, root);
        QCOMPARE(GetElementByKey(QStringLiteral("k0")), nullptr);
    }

    void lookUpsWalkTheWholeTreeInOrder()
    {
        ProjectFixture fixture;
        quProjectElement *first = addProject(m_base + QStringLiteral("one.xml"));
        quProjectElement *folder = addChild(first, quProjectType::Folder, m_base + QStringLiteral("f/"));
        quProjectElement *inFolder = addChild(folder, quProjectType::File, m_base + QStringLiteral("a.htm"));
        quProjectElement *second = addProject(m_base + QStringLiteral("two.xml"));
        // Has the same path as the first project on purpose, so that the look-up by project path
        // further down has two matches at different depths.
        quProjectElement *nested = addChild(second, quProjectType::Project, m_base + QStringLiteral("one.xml"));
        quProjectElement *deep = addChild(nested, quProjectType::File, m_base + QStringLiteral("a.htm"));

        QCOMPARE(GetElementByKey(deep->Key), deep);
        QCOMPARE(GetElementByKey(QStringLiteral("k99")), nullptr);
        // The second argument limits the search to the elements below it. This key exists, but
        // under the first project.
        QCOMPARE(GetElementByKey(inFolder->Key, second), nullptr);

        QVector<quProjectElement *> found;
        // Entry 0 of the result is always a null placeholder and matches start at index 1, so the
        // vector is one longer than the count returned.
        QCOMPARE(FindElementsByPath(m_base + QStringLiteral("a.htm"), found, nullptr, true), 2);
        QCOMPARE(found, (QVector<quProjectElement *>{nullptr, inFolder, deep}));
        // Without the last flag only direct children of the start element are compared. The folder
        // holds one match; the root, which a null start stands for, has only projects as children
        // and gives 0.
        QCOMPARE(FindElementsByPath(m_base + QStringLiteral("a.htm"), found, folder, false), 1);
        QCOMPARE(FindElementsByPath(m_base + QStringLiteral("a.htm"), found, nullptr, false), 0);
        // An empty path matches nothing. The vector is still reset, so its size of 1 is the
        // placeholder alone and not a leftover from the call before.
        QCOMPARE(FindElementsByPath(QString(), found, nullptr, true), 0);
        QCOMPARE(found.size(), 1);

        QCOMPARE(ProjectIsOpen(m_base + QStringLiteral("one.xml"), found), 2);
        QCOMPARE(found, (QVector<quProjectElement *>{nullptr, first, nested}));

        // CollectProjects appends to what it is given, so the caller puts in the null entry that
        // keeps the projects counting from 1.
        QVector<quProjectElement *> projects{nullptr};
        QVERIFY(CollectProjects(RootElement(), projects));
        QCOMPARE(projects, (QVector<quProjectElement *>{nullptr, first, second, nested}));
        QVERIFY(!CollectProjects(nullptr, projects));
    }

    // A tree deeper than the stack could follow, as no file gives but a
    // tree built by hand could be: the routines walk it level by level, a
    // save refuses to write what could not be read back, and it ends.
    void treeDeeperThanTheStackIsWalkedAndRefused()
    {
        ProjectFixture fixture;
        KeysView view;
        // Replaces the view of the fixture for this test, which would otherwise have to keep full
        // nodes for the whole chain.
        SetProjectView(&view);
        constexpr int levels = 100000;
        quProjectElement *project = addProject(m_base + QStringLiteral("deep.xml"));
        quProjectElement *bottom = project;
        for (int i = 0; i < levels; ++i)
            bottom = addChild(bottom, quProjectType::VirtualFolder, QString());
        quProjectElement *nested = addChild(bottom, quProjectType::Project, m_base + QStringLiteral("n.xml"));
        // The project has depth 1, the virtual folders 2 to 100001, and the nested project below
        // them 100002, which is levels + 2.
        QCOMPARE(ElementDepth(nested), levels + 2);

        QCOMPARE(GetElementByKey(nested->Key), nested);
        QVector<quProjectElement *> found;
        QCOMPARE(ProjectIsOpen(nested->Path, found), 1);
        QVector<quProjectElement *> projects{nullptr};
        QVERIFY(CollectProjects(RootElement(), projects));
        QCOMPARE(projects, (QVector<quProjectElement *>{nullptr, project, nested}));
        ElementParseAll(project);
        ElementAddNode(project);
        // One node each for the outer project, the 100000 folders and the nested project.
        QCOMPARE(view.keys.size(), levels + 2);

        // Set by hand so that the check after the save means something: a refused save must leave
        // no file behind and must not mark the project as saved.
        project->Changed = true;
        QVERIFY(!ProjectSave(project->Path, project));
        QVERIFY(!QFile::exists(project->Path));
        QVERIFY(project->Changed);

        // Deletion has to cope with the depth as well. Children destroyed from inside the
        // destructor of their parent would need stack for each of the levels.
        ElementDelete(project);
        QCOMPARE(RootElement()->Children.Count(), 0);
        // The local view is destroyed before the fixture, as it was declared later. Without this
        // line the program would be left with a pointer to a dead view.
        SetProjectView(&fixture.view);
    }

    // The types are given as numbers: 3 is a folder, 4 a virtual folder and 5 a file. Folder paths
    // end in "/", and the name is the part before that separator.
    void namesAndFoldersFromThePath_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder") << 3 << "/site/pages/" << "pages" << "/site/";
        QTest::newRow("file") << 5 << "/site/a.htm" << "a.htm" << "/site/";
        // The root folder has no last part to take a name from, so the separator itself serves as
        // the name, and the folder around it is "/" again.
        QTest::newRow("root folder") << 3 << "/" << "/" << "/";
        // Resolved against the Folder of the project, /site/, which gives /site/pages/b.htm. The
        // element's Path is rewritten to that absolute form.
        QTest::newRow("relative to the project") << 5 << "pages/b.htm" << "b.htm" << "/site/pages/";
        // A backslash is an ordinary character in a file name here and must not be taken for a
        // separator.
        QTest::newRow("file name holding a backslash") << 5 << "/site/back\\slash.htm"
                                                       << "back\\slash.htm" << "/site/";
        QTest::newRow("folder name holding a backslash") << 3 << "/site/back\\d/" << "back\\d"
                                                         << "/site/";
        QTest::newRow("virtual folder") << 4 << "" << "" << "";
    }
    void namesAndFoldersFromThePath()
    {
        QFETCH(int, type);
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(QString, folder);
        ProjectFixture fixture;
        // SetElementIcon runs inside addProject, so the project's Folder is known before the
        // element with the relative path needs it.
        quProjectElement *project = addProject(QStringLiteral("/site/p.xml"));
        quProjectElement *element = addChild(project, type, path);
        SetElementIcon(element);
        QCOMPARE(element->Name, name);
        QCOMPARE(element->Folder, folder);
        QCOMPARE(element->Title, name);
        QVERIFY(QDir::isAbsolutePath(element->Path) || path.isEmpty());
    }

    // SetElementIcon fills in a Title only where there is none: the file keeps the one it was
    // given, while the project, added without one, gets its file name.
    void ownTitleStays()
    {
        ProjectFixture fixture;
        quProjectElement *project = addProject(QStringLiteral("/site/p.xml"));
        quProjectElement *file = addChild(project, quProjectType::File, QStringLiteral("/site/a.htm"));
        file->Title = QStringLiteral("Главная");
        SetElementIcon(file);
        QCOMPARE(file->Title, QStringLiteral("Главная"));
        QCOMPARE(project->Title, QStringLiteral("p.xml"));
    }

    // Pictures 1 and 2 are fixed: a project, and an element whose path is missing. Numbers from 3
    // on come from the view in the order they are asked for, so the exact values below depend on
    // the order of the steps.
    void pictures()
    {
        ProjectFixture fixture;
        const QString file = writeFile(m_base + QStringLiteral("site/a.htm"));
        const QString projectFile = writeFile(m_base + QStringLiteral("site/p.xml"),
                                              "<project version=\"1.9\"/>");
        quProjectElement *project = addProject(projectFile);
        QCOMPARE(project->Icon, 1);
        QCOMPARE(project->IconExpand, 1);

        // A folder asks for two pictures, closed and expanded. The second is told apart by
        // ":expand" after the path, so here they become 3 and 4.
        quProjectElement *folder = addChild(project, quProjectType::Folder, m_base + QStringLiteral("site/"));
        SetElementIcon(folder);
        QCOMPARE(fixture.view.pictureKeys,
                 QStringList({folder->Path, folder->Path + QStringLiteral(":expand")}));
        QCOMPARE(folder->Icon, 3);
        QCOMPARE(folder->IconExpand, 4);

        quProjectElement *element = addChild(project, quProjectType::File, file);
        SetElementIcon(element);
        QCOMPARE(element->Icon, 5);
        // A file has no expanded state, so it asks for one picture and leaves this at 0.
        QCOMPARE(element->IconExpand, 0);
        // Once it has its own pictures it keeps them ...
        SetElementIcon(element);
        QCOMPARE(element->Icon, 5);
        // ... until its file is gone.
        QVERIFY(QFile::remove(file));
        SetElementIcon(element);
        QCOMPARE(element->Icon, 2);
        QCOMPARE(element->IconExpand, 2);

        quProjectElement *missing = addChild(project, quProjectType::Project, m_base + QStringLiteral("none.xml"));
        SetElementIcon(missing);
        QCOMPARE(missing->Icon, 2);
    }

    void pathFitsItsType_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("invalid");
        QTest::newRow("project file") << 2 << "p.xml" << false;
        // XML names are case-sensitive, so a root tag "Project" does not make a project file.
        QTest::newRow("project file of other letter case") << 2 << "upper.xml" << true;
        QTest::newRow("XML that is no project") << 2 << "folder.xml" << true;
        QTest::newRow("malformed XML") << 2 << "broken.xml" << true;
        QTest::newRow("missing project file") << 2 << "none.xml" << true;
        QTest::newRow("folder") << 3 << "sub/" << false;
        // The path exists only as a file; the separator at its end doesn't make it a folder.
        QTest::newRow("file as folder") << 3 << "p.xml/" << true;
        QTest::newRow("missing file") << 5 << "none.htm" << true;
        // The same p.xml is valid both as a project and as a plain file: for type 5 the file need
        // only exist.
        QTest::newRow("file") << 5 << "p.xml" << false;
        // A virtual folder stands for nothing on disk, so whatever path it has is accepted.
        QTest::newRow("virtual folder") << 4 << "anything" << false;
    }
    void pathFitsItsType()
    {
        QFETCH(int, type);
        QFETCH(QString, name);
        QFETCH(bool, invalid);
        writeFile(m_base + QStringLiteral("p.xml"), "<project version=\"1.9\"><file path=\"a\"/></project>");
        writeFile(m_base + QStringLiteral("upper.xml"), "<Project/>");
        writeFile(m_base + QStringLiteral("folder.xml"), "<folder/>");
        // Well-formed up to the closing tag, which ends "project" while "file" is still open.
        writeFile(m_base + QStringLiteral("broken.xml"), "<project><file></project>");
        QDir().mkpath(m_base + QStringLiteral("sub"));
        QCOMPARE(ElementPathInvalid(type, m_base + name), invalid);
    }

    void elementAddRefusesMissingPathsAndTwins()
    {
        ProjectFixture fixture;
        const QString file = writeFile(m_base + QStringLiteral("site/a.htm"));
        QDir().mkpath(m_base + QStringLiteral("site/sub"));
        quProjectElement *project = addProject(m_base + QStringLiteral("site/p.xml"));
        quProjectElement *folder = addChild(project, quProjectType::Folder, m_base + QStringLiteral("site/sub/"));

        QCOMPARE(ElementAdd(m_base + QStringLiteral("site/none.htm"), 5, project), nullptr);
        quProjectElement *added = ElementAdd(file, 5, project);
        QVERIFY(added);
        QCOMPARE(added->Parent, project);
        QCOMPARE(added->Project, project);
        QCOMPARE(added->Name, QStringLiteral("a.htm"));
        // The folder and the new file. The refused none.htm has left no half-made element in the
        // list.
        QCOMPARE(project->Children.Count(), 2);
        // Not twice below the same parent, but below another one.
        QCOMPARE(ElementAdd(file, 5, project), nullptr);
        // Twins are looked for among the children of the given parent only, so the same file may
        // stand once in the project and once in the folder.
        QVERIFY(ElementAdd(file, 5, folder));
        // The caller adds the node of what is not a project.
        QVERIFY(fixture.view.nodes.isEmpty());
        QVERIFY(!project->Changed);
    }

    // Every spelling of a path is cleaned where it is added: it is stored
    // once, as the plain path, and a second spelling of a path that stands
    // below the parent is refused. A ".." after a linked folder goes up from
    // the link's target.
    void elementAddCleansThePath_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("spelling"); // below the temporary folder
        QTest::addColumn<QString>("stored");
        QTest::newRow("folder//name") << 5 << "site//a.htm" << "site/a.htm";
        QTest::newRow("./name") << 5 << "site/./a.htm" << "site/a.htm";
        QTest::newRow("sub/../name") << 5 << "site/sub/../a.htm" << "site/a.htm";
        // "link" points to site/sub, so going up from its target leads to site. Cutting "link/.."
        // out of the text would give a.htm directly below the temporary folder, which is another
        // path.
        QTest::newRow(".. after a linked folder") << 5 << "link/../a.htm" << "site/a.htm";
        QTest::newRow("folder keeps its separator") << 3 << "site//sub/./" << "site/sub/";
    }
    void elementAddCleansThePath()
    {
        QFETCH(int, type);
        QFETCH(QString, spelling);
        QFETCH(QString, stored);
        ProjectFixture fixture;
        writeFile(m_base + QStringLiteral("site/a.htm"));
        QDir().mkpath(m_base + QStringLiteral("site/sub/deep"));
        // Only the first row creates the link. QFile::link does not replace an existing entry, so
        // the later rows use the one already there.
        QFile::link(m_base + QStringLiteral("site/sub"), m_base + QStringLiteral("link"));
        quProjectElement *project = addProject(m_base + QStringLiteral("site/p.xml"));

        quProjectElement *added = ElementAdd(m_base + spelling, type, project);
        QVERIFY(added);
        QCOMPARE(added->Path, m_base + stored);
        // Both forms must be refused: the plain path equals what is stored, and the spelling is
        // cleaned before it is compared.
        QCOMPARE(ElementAdd(m_base + stored, type, project), nullptr);
        QCOMPARE(ElementAdd(m_base + spelling, type, project), nullptr);
    }

    // A project file is open where a copy read it, under whatever name: a
    // link, a hard link, another spelling. The copy keeps the file it read:
    // a file written over its name afterwards is another file.
    void projectIsOpenAnswersByTheFile()
    {
        ProjectFixture fixture;
        const QString n = writeFile(m_base + QStringLiteral("n.xml"), "<project version=\"1.9\"/>");
        const QString h = m_base + QStringLiteral("h.xml");
        // A hard link: h.xml and n.xml are two names of one file, with neither pointing to the
        // other. QFile::link below makes a symbolic link instead, so both kinds are covered.
        QCOMPARE(::link(QFile::encodeName(n).constData(), QFile::encodeName(h).constData()), 0);
        QVERIFY(QFile::link(n, m_base + QStringLiteral("l.xml")));
        // Must exist for "sub/../n.xml" to lead anywhere.
        QDir().mkpath(m_base + QStringLiteral("sub"));
        writeFile(m_base + QStringLiteral("other.xml"), "<project version=\"1.9\"/>");
        quProjectElement *open = ProjectOpenFile(n, nullptr);
        QVERIFY(open);
        // Opening the same file under its second name is refused, as a project that is already
        // open.
        QVERIFY(!ProjectOpenFile(h, nullptr));

        QVector<quProjectElement *> found;
        for (const char *name : {"n.xml", "h.xml", "l.xml", "sub/../n.xml"}) {
            QCOMPARE(ProjectIsOpen(m_base + QLatin1String(name), found), 1);
            QCOMPARE(found[1], open);
        }
        // Same bytes as n.xml but a separate file: the content plays no part in the answer.
        QCOMPARE(ProjectIsOpen(m_base + QStringLiteral("other.xml"), found), 0);

        // QSaveFile writes a temporary file and renames it over the target on commit. From then on
        // n.xml names a new file, while h.xml still names the one the open copy has read, so the
        // answers for the two names differ.
        QSaveFile replaced(n);
        QVERIFY(replaced.open(QIODevice::WriteOnly));
        replaced.write("<project version=\"1.9\"/>");
        QVERIFY(replaced.commit());
        QCOMPARE(ProjectIsOpen(n, found), 0);
        QCOMPARE(ProjectIsOpen(h, found), 1);
    }

    void nodesFollowTheElements()
    {
        ProjectFixture fixture;
        ProjectTestView &view = fixture.view;
        quProjectElement *project = addProject(QStringLiteral("/site/p.xml"));
        quProjectElement *folder = addChild(project, quProjectType::Folder, QStringLiteral("/site/f/"));
        folder->Title = QStringLiteral("f");
        folder->ExpandedLoad = false;
        quProjectElement *file = addChild(folder, quProjectType::File, QStringLiteral("/site/f/a.htm"));
        file->Title = QStringLiteral("a.htm");
        // A folder directly below the root belongs to no project, and ElementAddNode gives it no
        // node.
        quProjectElement *stray = addChild(RootElement(), quProjectType::Folder, QStringLiteral("/x/"));

        ElementAddNode(stray);
        QVERIFY(view.nodes.isEmpty());
        // One call adds the nodes of the whole branch. Their texts come from Title, which is why
        // the children had theirs set by hand above.
        ElementAddNode(project);
        QCOMPARE(view.childTexts(QString()), QStringList{QStringLiteral("p.xml")});
        QCOMPARE(view.childTexts(project->Key), QStringList{QStringLiteral("f")});
        QCOMPARE(view.childTexts(folder->Key), QStringList{QStringLiteral("a.htm")});
        QVERIFY(view.node(project->Key)->expanded);
        // Follows ExpandedLoad, which was switched off for this folder.
        QVERIFY(!view.node(folder->Key)->expanded);
        QCOMPARE(view.node(project->Key)->image, 2); // no such file
        QCOMPARE(view.node(folder->Key)->text, QStringLiteral("f"));

        // A node that exists keeps its children from being looked at.
        quProjectElement *later = addChild(folder, quProjectType::File, QStringLiteral("/site/f/b.htm"));
        ElementAddNode(folder);
        QVERIFY(!view.HasNode(later->Key));

        // This element never got a node, and deleting it must work all the same. ElementDelete
        // also sets the caller's pointer to null and marks the owning project as changed.
        ElementDelete(later);
        QCOMPARE(later, nullptr);
        QVERIFY(project->Changed);
        // Cleared so that the last check shows the effect of the second deletion and not that of
        // the first.
        project->Changed = false;
        ElementDelete(folder);
        QCOMPARE(project->Children.Count(), 0);
        // Of the three nodes those of the folder and of the file in it are gone; the project's
        // remains.
        QCOMPARE(view.nodes.size(), 1);
        QVERIFY(project->Changed);
    }

    // With nothing selected, or with a key that no element has, there is no element and the path
    // is empty. For the file the function gives its Name, index.html, not its full path.
    void selectionGivesTheElementAndItsName()
    {
        ProjectFixture fixture;
        quProjectElement *project = addProject(QStringLiteral("/site/p.xml"));
        quProjectElement *file = addChild(project, quProjectType::File, QStringLiteral("/site/index.html"));
        SetElementIcon(file);
        QCOMPARE(GetCurrentProject(), nullptr);
        QCOMPARE(GetSelectedElementPath(), QString());
        fixture.view.selected = file->Key;
        QCOMPARE(GetCurrentProject(), file);
        QCOMPARE(GetSelectedElementPath(), QStringLiteral("index.html"));
        fixture.view.selected = QStringLiteral("k77");
        QCOMPARE(GetSelectedElementPath(), QString());
    }
};

// The .moc file has to be included after this because the class with Q_OBJECT is declared in a
// .cpp file and not in a header.
QTEST_MAIN(TestProjectModel)
#include "tst_projectmodel.moc"
