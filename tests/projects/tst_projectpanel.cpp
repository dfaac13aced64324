// The project panel: projects and their elements as nodes, renaming,
// deleting and saving through the panel's commands, drag and drop between the
// two trees, the collected-files tree's structures, the popup menu and the
// toolbar state.

#include "core/ExitSequence.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "controls/ControlGeometry.h"
#include "controls/SplitterBar.h"
#include "controls/ToolBar.h"
#include "platform/FileNode.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "projects/CollectedFiles.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectOperations.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"
#include "projects/quProjectElement.h"
#include "projects/quProjectTree.h"

#include <QAction>
#include <QApplication>
#include <functional>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMimeData>
#include <QRandomGenerator>
#include <QUrl>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <unistd.h>

using namespace quProjectFun;

namespace {

// In place of a key: the label edit is ended by a click outside the editor.
constexpr int kClickElsewhere = 0;

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// "text{children}" for each node, siblings separated by ",".
QString shape(const QTreeWidgetItem *node)
{
    QStringList children;
    for (int i = 0; i < node->childCount(); ++i)
        children << shape(node->child(i));
    return children.isEmpty() ? node->text(0)
                              : node->text(0) + u'{' + children.join(u',') + u'}';
}

QString shape(const QTreeWidget &tree)
{
    QStringList top;
    for (int i = 0; i < tree.topLevelItemCount(); ++i)
        top << shape(tree.topLevelItem(i));
    return top.join(u',');
}

bool enabled(const quProject &panel, const char *key)
{
    return panel.tlbControl->ButtonEnabled(panel.tlbControl->IndexOf(QLatin1String(key)));
}

// A panel tree's nodes kept the plain way: keys in the order they were added,
// each with its parent's key, and a node found by a linear search.
struct PlainNodeList
{
    QStringList keys;
    QStringList parents;

    // The number of the last node whose key equals `key`, 0 when none; an
    // empty key finds nothing.
    int index(const QString &key) const
    {
        if (key.isEmpty())
            return 0;
        for (qsizetype i = keys.size(); i > 0; --i) {
            if (keys[i - 1] == key)
                return static_cast<int>(i);
        }
        return 0;
    }
    int add(const QString &parentKey, const QString &key)
    {
        const int parent = index(parentKey);
        if ((!parentKey.isEmpty() && parent == 0) || index(key) > 0)
            return 0;
        keys << key;
        parents << (parent > 0 ? keys[parent - 1] : QString());
        return static_cast<int>(keys.size());
    }
    // Removes the node and those below it; a child always follows its parent.
    void remove(const QString &key)
    {
        const int found = index(key);
        if (found == 0)
            return;
        QStringList gone{keys.takeAt(found - 1)};
        parents.removeAt(found - 1);
        for (qsizetype i = found - 1; i < keys.size();) {
            if (!parents[i].isEmpty() && gone.contains(parents[i])) {
                gone << keys[i];
                keys.removeAt(i);
                parents.removeAt(i);
            } else {
                ++i;
            }
        }
    }
};

// Keys that differ only in letter case, outside ASCII too, which an exact
// comparison keeps apart: Cyrillic, Greek final sigma, dotted and dotless i,
// "ß" against "SS" and the capital sharp s, title-case digraphs, surrogate
// pairs of Deseret letters and a lone surrogate.
QStringList lookupKeyBases()
{
    QStringList bases;
    for (int n = 1; n <= 12; ++n)
        bases << QStringLiteral("k%1").arg(n);
    bases << QStringLiteral("/Site/Page.htm") << QStringLiteral("/site/sub/")
          << QStringLiteral("/Сайт/Файл.txt") << QStringLiteral("Σίσυφος") << QStringLiteral("σίσυφοσ")
          << QStringLiteral("straße") << QStringLiteral("STRASSE") << QStringLiteral("STRAẞE")
          << QStringLiteral("İx") << QStringLiteral("ıx") << QStringLiteral("Ix")
          << QStringLiteral("ǅa") << QStringLiteral("Ǆa") << QStringLiteral("𐐀d") << QStringLiteral("𐐨d")
          << QString(QChar(0xD801)) << QStringLiteral("a") + QChar(0xDC00);
    return bases;
}

QString flipSomeLetterCases(const QString &text, QRandomGenerator &random)
{
    QString flipped;
    for (const QChar c : text) {
        if (random.bounded(2) == 0)
            flipped += c;
        else
            flipped += c.isUpper() ? c.toLower() : c.toUpper();
    }
    return flipped;
}

} // namespace

class TestProjectPanel : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_base;
    std::unique_ptr<quProject> m_panel;

    QString projectFile(const QString &name, const QByteArray &inner = {})
    {
        const QString path = m_base + name;
        writeFile(path, "<project version=\"1.9\">" + inner + "</project>");
        return path;
    }
    quProjectElement *openProject(const QString &path)
    {
        return ProjectOpenFile(path, nullptr);
    }
    // Opens the project file in a new panel, as the next start of the program
    // reads it.
    quProjectElement *openProjectAgain(const QString &path)
    {
        m_panel.reset();
        m_panel = std::make_unique<quProject>();
        return openProject(path);
    }
    // Opens p.xml holding `inner`, with the file f.htm beside it.
    quProjectElement *openProjectBesideFile(const QByteArray &inner)
    {
        writeFile(m_base + "f.htm", "x");
        return openProject(projectFile(QStringLiteral("p.xml"), inner));
    }
    void select(const QString &key)
    {
        m_panel->trvPr_NodeClick(m_panel->trvPr->NodeByKey(key));
    }
    // Starts a drag from the element's node and drops it on `target`'s node
    // (nullptr: on the collected-files tree).
    void dragElement(const QString &key, const quProjectElement *target, int shift)
    {
        select(key);
        QString path;
        bool allowed = false;
        m_panel->trvPr_OLEStartDrag(path, allowed);
        QVERIFY(allowed);
        if (target)
            m_panel->trvPr_OLEDragDrop({path}, shift, m_panel->trvPr->NodeByKey(target->Key));
        else
            m_panel->trvRec_OLEDragDrop({path}, shift);
    }

    // The first element below `under` (the root when nullptr) whose path is
    // `path`, depth first.
    quProjectElement *elementAt(const QString &path, quProjectElement *under = nullptr)
    {
        QVector<quProjectElement *> found;
        FindElementsByPath(path, found, under, true);
        return found.size() > 1 ? found[1] : nullptr;
    }
    // The unsaved edit of a copy of n.xml: its a.txt renamed.
    void renameFileOf(quProjectElement *copy, const QString &title)
    {
        quProjectElement *file = elementAt(m_base + "a.txt", copy);
        QVERIFY(file);
        quProjectTree::ElementRenameEnd(file->Key, title);
    }
    // Runs `action` and answers the reports it shows; "Да" to each question
    // of the exit, which `questions` receives.
    QStringList reportsOf(const std::function<void()> &action, QStringList *questions = nullptr)
    {
        QStringList reports;
        MessageBox::installTestHook([&](const MessageBox::Request &request) {
            if (request.buttons == MessageBox::Buttons::YesNoCancel) {
                if (questions)
                    *questions << request.text.section(u'"', 3, 3);
                return MessageBox::Answer::Yes;
            }
            reports << request.text;
            return MessageBox::Answer::Ok;
        });
        action();
        MessageBox::removeTestHook();
        return reports;
    }
    bool exitProgram(QStringList *questions = nullptr, QStringList *reports = nullptr)
    {
        programSettings().typesave_close = QStringLiteral("confirm");
        bool ended = false;
        const QStringList shown = reportsOf([&ended] { ended = mdlExit::ConfirmSaveProjects(); }, questions);
        if (reports)
            *reports = shown;
        return ended;
    }
    void saveAll(QStringList *reports)
    {
        *reports = reportsOf([this] { m_panel->tlbControl_ButtonClick(QStringLiteral("saveall")); });
    }
    static QString notSaved(const QString &path)
    {
        return QStringLiteral("Невозможно записать файл проекта \"") + path + u'"';
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_base = m_dir.path() + u'/';
        programSettings() = ProgramSettings{};
        recentJournals() = RecentJournals{};
        RecStructure() = 2;
        m_panel = std::make_unique<quProject>();
        m_panel->resize(300, 500);
    }
    void cleanup()
    {
        m_panel.reset();
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
    }

    void panelStartsTheModelAndEndsIt()
    {
        QVERIFY(RootElement());
        QCOMPARE(RootElement()->Key, QStringLiteral("k0"));
        QCOMPARE(quProjectTree::Panel(), m_panel.get());
        m_panel.reset();
        QVERIFY(!RootElement());
        QVERIFY(!quProjectTree::Panel());
    }

    void toolbarFollowsTheTreeAndTheSelection()
    {
        for (const char *key : {"save", "saveas", "saveall", "property"})
            QVERIFY2(!enabled(*m_panel, key), key);
        QVERIFY(enabled(*m_panel, "create"));
        QVERIFY(enabled(*m_panel, "open"));

        quProjectElement *project = openProject(projectFile(QStringLiteral("p.xml")));
        QVERIFY(project);
        QVERIFY(enabled(*m_panel, "saveall"));
        QVERIFY(!enabled(*m_panel, "save"));
        QVERIFY(!m_panel->PreparePrMenu());

        select(project->Key);
        for (const char *key : {"save", "saveas", "saveall", "property"})
            QVERIFY2(enabled(*m_panel, key), key);

        m_panel->mnuElementPr_Del_Click();
        QCOMPARE(m_panel->trvPr->NodeCount(), 0);
        QVERIFY(!enabled(*m_panel, "saveall"));
    }

    void createdProjectTakesAFolderIsRenamedAndSaved()
    {
        writeFile(m_base + "site/index.htm", "x");
        writeFile(m_base + "site/sub/page.htm", "y");
        const QString path = m_base + "new.xml";
        SystemDialogs::installTestHook([path](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{true, {path}, 1};
        });
        m_panel->tlbControl_ButtonClick(QStringLiteral("create"));
        QCOMPARE(RootElement()->Children.Count(), 1);
        quProjectElement *project = RootElement()->Children.Item(1);
        QCOMPARE(project->Path, path);
        QVERIFY(m_panel->trvPr->NodeByKey(project->Key));

        // A folder named without its separator, dropped from outside, comes
        // in as a folder element with the parser's elements below it; dropped
        // again in another spelling, it is the same path.
        m_panel->trvPr_OLEDragDrop({m_base + "site"}, 0, m_panel->trvPr->NodeByKey(project->Key));
        m_panel->trvPr_OLEDragDrop({m_base + "site/sub/..//"}, 0, m_panel->trvPr->NodeByKey(project->Key));
        QCOMPARE(project->Children.Count(), 1);
        quProjectElement *folder = project->Children.Item(1);
        QCOMPARE(folder->TypeEl, quProjectType::Folder);
        QCOMPARE(folder->Path, m_base + "site/");
        QVERIFY(project->Changed);
        QTreeWidgetItem *folderNode = m_panel->trvPr->NodeByKey(folder->Key);
        QVERIFY(folderNode);
        QCOMPARE(folderNode->parent(), m_panel->trvPr->NodeByKey(project->Key));
        m_panel->trvPr_Expand(folderNode);
        QCOMPARE(m_panel->trvPr->SelectedNode(), folderNode);
        QStringList shown;
        for (int i = 0; i < folderNode->childCount(); ++i)
            shown << folderNode->child(i)->text(0);
        QVERIFY2(shown.contains(QStringLiteral("index.htm")), qPrintable(shown.join(u',')));
        for (const quProjectElement *child : folder->Children)
            QVERIFY(m_panel->trvPr->NodeByKey(child->Key));

        // Rename: an empty text keeps the node's text but clears the title.
        select(folder->Key);
        quProjectTree::RenameKey() = folder->Key;
        bool cancel = false;
        m_panel->trvPr_AfterLabelEdit(cancel, QStringLiteral("Сайт"));
        QVERIFY(!cancel);
        QCOMPARE(folder->Title, QStringLiteral("Сайт"));
        cancel = false;
        m_panel->trvPr_AfterLabelEdit(cancel, QString());
        QVERIFY(cancel);
        QVERIFY(folder->Title.isEmpty());
        m_panel->trvPr_AfterLabelEdit(cancel, QStringLiteral("Сайт"));

        select(project->Key);
        m_panel->mnuElementPr_SaveProject_Click();
        QVERIFY(!project->Changed);
        const QByteArray saved = readFile(path);
        QVERIFY2(saved.contains("site/"), saved.constData());

        // Delete removes the element and its nodes.
        const QString folderKey = folder->Key;
        select(folderKey);
        m_panel->mnuElementPr_Del_Click();
        QCOMPARE(project->Children.Count(), 0);
        QCOMPARE(m_panel->trvPr->NodeCount(), 1);
        QVERIFY(project->Changed);

        // Deleting the marked project node asks first; "Нет" closes it
        // without saving: the file still holds the renamed folder.
        select(project->Key);
        QStringList asked;
        MessageBox::installTestHook([&asked](const MessageBox::Request &request) {
            asked << request.title;
            return MessageBox::Answer::No;
        });
        m_panel->mnuElementPr_Del_Click();
        MessageBox::removeTestHook();
        QCOMPARE(asked, QStringList{QStringLiteral("Предупреждение")});
        QCOMPARE(RootElement()->Children.Count(), 0);
        project = openProject(path);
        QVERIFY(project);
        QCOMPARE(project->Children.Count(), 1);
        QCOMPARE(project->Children.Item(1)->Title, QStringLiteral("Сайт"));
    }

    // Ending a label edit renames the element, makes it hand-made and marks
    // its project modified, also when the text was left as it was; Escape
    // drops the edit.
    void labelEditEnds_data()
    {
        QTest::addColumn<QString>("typed"); // "" leaves the text as it was
        QTest::addColumn<int>("endKey");
        QTest::addColumn<bool>("renamed");
        QTest::newRow("Enter, text changed") << QStringLiteral("Site") << int(Qt::Key_Return) << true;
        QTest::newRow("Enter, text unchanged") << QString() << int(Qt::Key_Return) << true;
        QTest::newRow("Escape") << QStringLiteral("Site") << int(Qt::Key_Escape) << false;
        QTest::newRow("click elsewhere") << QStringLiteral("Site") << kClickElsewhere << true;
    }
    void labelEditEnds()
    {
        QFETCH(QString, typed);
        QFETCH(int, endKey);
        QFETCH(bool, renamed);
        quProjectElement *project = openProjectBesideFile("<file path=\"f.htm\"/>");
        QVERIFY(project);
        quProjectElement *file = project->Children.Item(1);
        file->IsHand = false;
        project->Changed = false;
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        select(file->Key);
        QTest::keyClick(m_panel->trvPr, Qt::Key_F6);
        auto *editor = m_panel->trvPr->viewport()->findChild<QLineEdit *>();
        QVERIFY(editor);
        if (!typed.isEmpty()) {
            editor->selectAll();
            QTest::keyClicks(editor, typed);
        }
        if (endKey == kClickElsewhere) {
            // On the project's node, which takes the focus from the editor.
            quPanelTree *tree = m_panel->trvPr;
            const QRect place = tree->visualItemRect(tree->NodeByKey(project->Key));
            QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, place.center());
            QTRY_VERIFY(!editor->hasFocus());
        } else {
            QTest::keyClick(editor, Qt::Key(endKey));
        }
        QCoreApplication::processEvents(); // the editor hands its text over later
        const QString text = renamed && !typed.isEmpty() ? typed : QStringLiteral("f.htm");
        QCOMPARE(m_panel->trvPr->NodeByKey(file->Key)->text(0), text);
        QCOMPARE(file->Title, text);
        QCOMPARE(file->IsHand, renamed);
        QCOMPARE(project->Changed, renamed);
    }

    void creatingInAFolderThatCannotBeWrittenIsReported()
    {
        const QString path = m_base + "missing/folder/p.xml";
        SystemDialogs::installTestHook([path](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{true, {path}, 1};
        });
        QList<MessageBox::Request> asked;
        MessageBox::installTestHook([&asked](const MessageBox::Request &request) {
            asked << request;
            return MessageBox::Answer::Ok;
        });
        m_panel->tlbControl_ButtonClick(QStringLiteral("create"));
        QCOMPARE(asked.size(), 1);
        QCOMPARE(asked[0].title, QStringLiteral("Создание проекта"));
        QCOMPARE(asked[0].text, QStringLiteral("Не удалось создать файл проекта:\r\n") + path);
        QCOMPARE(asked[0].icon, MessageBox::Icon::Critical);
        QCOMPARE(m_panel->trvPr->NodeCount(), 0);
        QVERIFY(recentJournals().RecentProjects.size() <= 1);
    }

    void openCommandOpensEachChosenFileOnce()
    {
        const QString a = projectFile(QStringLiteral("a.xml"));
        const QString b = projectFile(QStringLiteral("b.xml"));
        SystemDialogs::installTestHook([a, b](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{true, {a, b, a}, 1};
        });
        m_panel->tlbControl_ButtonClick(QStringLiteral("open"));
        QCOMPARE(shape(*m_panel->trvPr), QStringLiteral("a.xml,b.xml"));
        const QVector<RecentEntry> &journal = recentJournals().RecentProjects;
        QCOMPARE(journal.size(), 3);
        QCOMPARE(journal[1].path(), b);
        QCOMPARE(journal[2].path(), a);
    }

    void failedSavesAreReported_data()
    {
        QTest::addColumn<QString>("command"); // a toolbar key, or the menu's save
        QTest::addColumn<bool>("reported");
        QTest::newRow("save") << "save" << true;
        QTest::newRow("save all") << "saveall" << true;
        QTest::newRow("save as") << "saveas" << true;
        QTest::newRow("save project from the menu") << "menu" << true;
        QTest::newRow("save as cancelled") << "saveas cancelled" << false;
    }
    void failedSavesAreReported()
    {
        QFETCH(QString, command);
        QFETCH(bool, reported);
        quProjectElement *project = openProject(projectFile(QStringLiteral("p.xml")));
        QVERIFY(project);
        select(project->Key);
        const QString unwritable = m_base + "gone/p.xml";
        const bool saveAs = command.startsWith(QLatin1String("saveas"));
        const QString chosen = command == QLatin1String("saveas") ? unwritable : QString();
        SystemDialogs::installTestHook([chosen](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{!chosen.isEmpty(), {chosen}, 1};
        });
        if (!saveAs)
            project->Path = unwritable;
        project->Changed = true;
        QList<MessageBox::Request> asked;
        MessageBox::installTestHook([&asked](const MessageBox::Request &request) {
            asked << request;
            return MessageBox::Answer::Ok;
        });

        if (command == QLatin1String("menu"))
            m_panel->mnuElementPr_SaveProject_Click();
        else
            m_panel->tlbControl_ButtonClick(command.section(u' ', 0, 0));

        QCOMPARE(asked.size(), reported ? 1 : 0);
        if (reported) {
            QCOMPARE(asked[0].title, QStringLiteral("Ошибка записи"));
            QCOMPARE(asked[0].text, QStringLiteral("Невозможно записать файл проекта \"") + unwritable
                                        + u'"');
            QCOMPARE(asked[0].icon, MessageBox::Icon::Critical);
        }
        QVERIFY(project->Changed);
        QVERIFY(!QFile::exists(unwritable));
        if (saveAs)
            QCOMPARE(project->Path, m_base + "p.xml");
    }

    // "В проект" on an element whose file the project cannot read: a page,
    // or the project's own file that its parsed folder lists (a project
    // above reads it already). The new project is stored in the file that
    // holds it, which is marked and lists it: no way of saving writes the
    // new project over its file or reports it. A page stays as it was; the
    // holder's own file is written by the holder alone.
    void saveLeavesAFileTheProjectNeverRead_data()
    {
        QTest::addColumn<QString>("target"); // the element turned into a project
        QTest::addColumn<QString>("route");
        QTest::addColumn<bool>("holders"); // the file is the holder's own
        QTest::newRow("page, save all") << "page.htm" << "saveall" << false;
        QTest::newRow("page, save project") << "page.htm" << "menu" << false;
        QTest::newRow("page, exit") << "page.htm" << "exit" << false;
        QTest::newRow("own file listed by its folder, save all") << "q.xml" << "saveall" << true;
    }
    void saveLeavesAFileTheProjectNeverRead()
    {
        QFETCH(QString, target);
        QFETCH(QString, route);
        QFETCH(bool, holders);
        writeFile(m_base + "page.htm", "<html>страница</html>");
        quProjectElement *project = openProject(projectFile(
            QStringLiteral("q.xml"), "<file path=\"page.htm\"/><folder path=\".\" folder=\"parser\"/>"));
        QVERIFY(project);
        project->Title = QStringLiteral("Q");
        QVERIFY(ProjectSave(project->Path, project));
        quProjectElement *element = nullptr;
        if (target == QLatin1String("page.htm")) {
            element = project->Children.Item(1);
        } else {
            const quProjectElement *folder = project->Children.Item(2);
            for (quProjectElement *listed : folder->Children)
                element = listed->Name == target ? listed : element;
        }
        QVERIFY(element);
        const QByteArray before = readFile(element->Path);
        select(element->Key);
        m_panel->mnuElementPr_ModifyToProject_Click();
        QCOMPARE(element->TypeEl, quProjectType::Project);

        QStringList reported;
        MessageBox::installTestHook([&reported](const MessageBox::Request &request) {
            if (request.buttons == MessageBox::Buttons::YesNoCancel)
                return MessageBox::Answer::Yes;
            reported << request.text;
            return MessageBox::Answer::Ok;
        });
        if (route == QLatin1String("saveall")) {
            m_panel->tlbControl_ButtonClick(QStringLiteral("saveall"));
        } else if (route == QLatin1String("menu")) {
            m_panel->mnuElementPr_SaveProject_Click();
        } else {
            programSettings().typesave_close = QStringLiteral("confirm");
            QVERIFY(mdlExit::ConfirmSaveProjects());
        }

        const QByteArray after = readFile(element->Path);
        if (holders)
            QVERIFY2(after.contains("<project path=\"q.xml\"/>") && after.contains("title=\"Q\""),
                     after.constData());
        else
            QCOMPARE(after, before);
        QCOMPARE(reported, QStringList{});
        QVERIFY(!element->Changed);
        QVERIFY(!project->Changed);
    }

    // One project file open as two copies: a top-level project and a project
    // nested in a.xml (or b.xml). Save All writes the file once, from the copy
    // holding changes; no save writes a copy over a file that another copy or
    // another program has written since that copy read it.
    void oneFileOpenTwiceIsWrittenOnce_data()
    {
        QTest::addColumn<QStringList>("opened");  // in this order
        QTest::addColumn<QStringList>("edited");  // copies (their position) given an edit
        QTest::addColumn<bool>("rewritten");      // by another program before Save All
        QTest::addColumn<QString>("kept");        // the edit the file holds after it
        QTest::addColumn<QStringList>("marked");  // copies still marked, each reported
        QTest::newRow("edit in the top-level copy, nested copy later")
            << QStringList{"n.xml", "a.xml"} << QStringList{"1"} << false << "R1" << QStringList{};
        QTest::newRow("edit in the top-level copy, nested copy first")
            << QStringList{"a.xml", "n.xml"} << QStringList{"2"} << false << "R2" << QStringList{};
        QTest::newRow("edit in the nested copy, top-level copy later")
            << QStringList{"a.xml", "n.xml"} << QStringList{"1"} << false << "R1" << QStringList{};
        QTest::newRow("edits in both copies")
            << QStringList{"n.xml", "a.xml"} << QStringList{"1", "2"} << false << "R1"
            << QStringList{"2"};
        QTest::newRow("two holders of the file")
            << QStringList{"a.xml", "b.xml"} << QStringList{"1"} << false << "R1" << QStringList{};
        QTest::newRow("another program rewrote it, no edit")
            << QStringList{"n.xml", "a.xml"} << QStringList{} << true << "X" << QStringList{};
        QTest::newRow("another program rewrote it, an edit")
            << QStringList{"n.xml", "a.xml"} << QStringList{"1"} << true << "X" << QStringList{"1"};
    }
    void oneFileOpenTwiceIsWrittenOnce()
    {
        QFETCH(QStringList, opened);
        QFETCH(QStringList, edited);
        QFETCH(bool, rewritten);
        QFETCH(QString, kept);
        QFETCH(QStringList, marked);
        writeFile(m_base + "a.txt", "a");
        const QString n = projectFile(QStringLiteral("n.xml"), "<file path=\"a.txt\"/>");
        projectFile(QStringLiteral("a.xml"), "<project path=\"n.xml\"/>");
        projectFile(QStringLiteral("b.xml"), "<project path=\"n.xml\"/>");
        for (const QString &name : opened)
            QVERIFY(openProject(m_base + name));
        QVector<quProjectElement *> copies;
        QCOMPARE(ProjectIsOpen(n, copies), 2);
        for (const QString &position : edited)
            renameFileOf(copies[position.toInt()], u'R' + position);
        const QByteArray other = "<project version=\"1.9\" title=\"X\"/>";
        if (rewritten)
            writeFile(n, other);

        QStringList reports;
        saveAll(&reports);

        const QByteArray file = readFile(n);
        if (kept == QLatin1String("X"))
            QCOMPARE(file, other);
        else
            QVERIFY2(file.contains("title=\"" + kept.toUtf8() + '"'), file.constData());
        QStringList expectedReports;
        for (const QString &position : marked)
            expectedReports << notSaved(n);
        QCOMPARE(reports, expectedReports);
        for (int i = 1; i <= 2; ++i)
            QCOMPARE(copies[i]->Changed, marked.contains(QString::number(i)));
    }

    // n.xml and h.xml are one file (a hard link): a top-level copy read
    // through n.xml and a copy nested in c.xml read through h.xml. Save All
    // writes the file once. A save replaces the name it writes and so splits
    // the link; a changed copy read through the other name is then refused
    // like any outdated copy, and that name keeps what it held.
    void hardLinkedNamesAreOneFile_data()
    {
        QTest::addColumn<bool>("nestedEdited");
        QTest::addColumn<bool>("savedBetween"); // the top copy saved alone before the nested edit
        QTest::newRow("an edit through one name") << false << false;
        QTest::newRow("edits through both names") << true << false;
        QTest::newRow("an edit after the other name was saved") << true << true;
    }
    void hardLinkedNamesAreOneFile()
    {
        QFETCH(bool, nestedEdited);
        QFETCH(bool, savedBetween);
        writeFile(m_base + "a.txt", "a");
        const QString n = projectFile(QStringLiteral("n.xml"), "<file path=\"a.txt\"/>");
        const QString h = m_base + "h.xml";
        QCOMPARE(::link(QFile::encodeName(n).constData(), QFile::encodeName(h).constData()), 0);
        const QByteArray original = readFile(n);
        QVERIFY(openProject(n));
        QVERIFY(!openProject(h));
        QVERIFY(openProject(projectFile(QStringLiteral("c.xml"), "<project path=\"h.xml\"/>")));
        QVector<quProjectElement *> copies;
        QCOMPARE(ProjectIsOpen(h, copies), 2);
        QCOMPARE(copies[2]->Path, h);
        const QString hNode = FileNode::of(h);

        renameFileOf(copies[1], QStringLiteral("R1"));
        if (savedBetween)
            QVERIFY(ProjectSave(n, copies[1]));
        if (nestedEdited)
            renameFileOf(copies[2], QStringLiteral("R2"));
        QStringList reports;
        saveAll(&reports);

        QVERIFY(readFile(n).contains("title=\"R1\""));
        QCOMPARE(readFile(h), original);
        QCOMPARE(FileNode::of(h), hNode); // never written
        QCOMPARE(reports, nestedEdited ? QStringList{notSaved(h)} : QStringList());
        QVERIFY(!copies[1]->Changed);
        QCOMPARE(copies[2]->Changed, nestedEdited);
    }

    // A copy whose save wrote the very bytes the file held (a new inode, the
    // same content) leaves the other copy up to date: its edit is written.
    void secondCopySavesAfterTheFirstWroteTheSameBytes()
    {
        writeFile(m_base + "a.txt", "a");
        const QString n = projectFile(QStringLiteral("n.xml"), "<file path=\"a.txt\"/>");
        quProjectElement *top = openProject(n);
        QVERIFY(top && ProjectSave(n, top));
        quProjectElement *holder = openProject(projectFile(QStringLiteral("a.xml"), "<project path=\"n.xml\"/>"));
        QVERIFY(holder);
        quProjectElement *nested = holder->Children.Item(1);
        renameFileOf(top, QStringLiteral("a.txt"));
        renameFileOf(nested, QStringLiteral("R2"));
        QStringList reports;
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});
        QVERIFY(readFile(n).contains("title=\"R2\""));
        QVERIFY(!top->Changed);
        QVERIFY(!nested->Changed);
    }

    // P's unsaved edit, Ctrl-dragged onto T, stands in two copies of p.xml.
    // Once one of them is written, the other holds exactly what the file
    // holds: every route counts it as saved without a report, and it has then
    // read the file, so its next edit is written.
    void copyHoldingWhatItsFileHoldsCountsAsSaved_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Save All") << "saveall";
        QTest::newRow("the exit's Да") << "exit";
        QTest::newRow("Save of each copy") << "save";
        QTest::newRow("the removal's Да") << "remove";
    }
    void copyHoldingWhatItsFileHoldsCountsAsSaved()
    {
        QFETCH(QString, route);
        writeFile(m_base + "a.txt", "a");
        const QString p = projectFile(QStringLiteral("p.xml"), "<file path=\"a.txt\"/>");
        quProjectElement *source = openProject(p);
        quProjectElement *target = openProject(projectFile(QStringLiteral("t.xml")));
        QVERIFY(source && target);
        renameFileOf(source, QStringLiteral("R"));
        dragElement(source->Key, target, 2);
        quProjectElement *copy = elementAt(p, target);
        QVERIFY(copy && copy->Changed);
        auto save = [this](const quProjectElement *project) {
            select(project->Key);
            m_panel->tlbControl_ButtonClick(QStringLiteral("save"));
        };

        QStringList reports;
        bool ended = true;
        if (route == QLatin1String("saveall"))
            saveAll(&reports);
        else if (route == QLatin1String("exit"))
            ended = exitProgram(nullptr, &reports);
        else if (route == QLatin1String("save"))
            reports = reportsOf([&] { save(source); save(copy); });
        else
            reports = reportsOf([&] {
                save(source);
                select(target->Key);
                m_panel->mnuElementPr_Del_Click();
            });

        QVERIFY(ended);
        QCOMPARE(reports, QStringList{});
        QVERIFY(readFile(p).contains("title=\"R\""));
        QVERIFY(!source->Changed);
        if (route == QLatin1String("remove")) {
            QCOMPARE(RootElement()->Children.Count(), 1);
            return;
        }
        QVERIFY(!copy->Changed);
        QCOMPARE(copy->OwnFileNode, FileNode::of(p));
        renameFileOf(copy, QStringLiteral("S"));
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});
        QVERIFY(readFile(p).contains("title=\"S\""));
    }

    // "Already open" compares files, not spellings; a project opened by
    // another spelling takes the plain one.
    void openingBySecondSpelling()
    {
        const QString n = projectFile(QStringLiteral("n.xml"));
        QDir().mkpath(m_base + "sub");
        const QString other = m_base + "sub/../n.xml";
        quProjectElement *project = openProject(other);
        QVERIFY(project);
        QCOMPARE(project->Path, n);
        QVERIFY(!openProject(n));
        QVERIFY(!openProject(other));
        QCOMPARE(RootElement()->Children.Count(), 1);
    }

    // A project element moved by drag and drop, alone, below a moved project,
    // or inside a moved virtual folder, stays its own project with its file
    // and its unsaved edits; what is edited below it afterwards reaches its
    // file, and the exit's "Да" saves each project once.
    void movedProjectKeepsItsOwnFile_data()
    {
        QTest::addColumn<QString>("dragged"); // the file of the project dragged, or a folder title
        QTest::addColumn<bool>("copy");
        QTest::newRow("the project") << "p.xml" << false;
        QTest::newRow("a project holding it") << "h.xml" << false;
        QTest::newRow("a virtual folder holding it") << "G" << false;
        QTest::newRow("the project, with Ctrl") << "p.xml" << true;
    }
    void movedProjectKeepsItsOwnFile()
    {
        QFETCH(QString, dragged);
        QFETCH(bool, copy);
        writeFile(m_base + "a.txt", "a");
        writeFile(m_base + "b.txt", "b");
        const QString p = projectFile(QStringLiteral("p.xml"), "<file path=\"a.txt\"/><file path=\"b.txt\"/>");
        const QString h = projectFile(QStringLiteral("h.xml"), "<folder title=\"G\"><project path=\"p.xml\"/></folder>");
        const QString t = projectFile(QStringLiteral("t.xml"));
        quProjectElement *source = openProject(dragged == QLatin1String("p.xml") ? p : h);
        quProjectElement *target = openProject(t);
        QVERIFY(source && target);
        quProjectElement *element = dragged == QLatin1String("G") ? source->Children.Item(1) : source;
        // An edit made before the move travels with it; a Ctrl-copy of a
        // project with edits would be a second marked copy of its file.
        const QString before = copy ? QStringLiteral("a.txt") : QStringLiteral("before");
        quProjectTree::ElementRenameEnd(elementAt(m_base + "a.txt", source)->Key, before);
        for (quProjectElement *project : {source, target})
            project->Changed = !copy && dragged == QLatin1String("p.xml") && project == source;

        dragElement(element->Key, target, copy ? 2 : 0);

        quProjectElement *moved = elementAt(p, target);
        QVERIFY(moved);
        QCOMPARE(moved->TypeEl, quProjectType::Project);
        QCOMPARE(moved->Project, moved);
        quProjectElement *a = elementAt(m_base + "a.txt", moved);
        QCOMPARE(a->Title, before);
        QCOMPARE(a->Project, moved);
        QVERIFY(target->Changed);
        quProjectTree::ElementRenameEnd(elementAt(m_base + "b.txt", moved)->Key, QStringLiteral("after"));
        QVERIFY(moved->Changed);

        QStringList questions;
        QStringList reports;
        QVERIFY(exitProgram(&questions, &reports));
        QCOMPARE(reports, QStringList{});
        QCOMPARE(questions.count(p), 1);
        QVERIFY(questions.contains(t));
        QVERIFY(!moved->Changed && !target->Changed);
        const QByteArray written = readFile(p);
        // With Ctrl the source keeps a.txt as it was; the copy writes it so.
        const QByteArray aListed = copy ? "<file path=\"a.txt\"/>" : "title=\"before\"";
        QVERIFY2(written.contains("title=\"after\"") && written.contains(aListed), written.constData());
        QVERIFY(readFile(t).contains("path=\"p.xml\""));
    }

    // A move or a Ctrl-copy leaves the elements that stay stored in the same
    // file as they were: the folder parser's elements of a moved project, or
    // of a folder moved inside its project, stay the parser's, and no file
    // lists them. What changes file is written to the new one whole.
    void moveKeepsWhatStaysInItsFile_data()
    {
        QTest::addColumn<QString>("dragged"); // "P" or the folder "d"
        QTest::addColumn<QString>("target");  // "T" or P's virtual folder "V"
        QTest::addColumn<bool>("copy");
        QTest::addColumn<bool>("parserMade"); // x.htm after the move
        QTest::newRow("the project") << "P" << "T" << false << true;
        QTest::newRow("the project, with Ctrl") << "P" << "T" << true << true;
        QTest::newRow("its folder, inside the project") << "d" << "V" << false << true;
        QTest::newRow("its folder, into another project") << "d" << "T" << false << false;
    }
    void moveKeepsWhatStaysInItsFile()
    {
        QFETCH(QString, dragged);
        QFETCH(QString, target);
        QFETCH(bool, copy);
        QFETCH(bool, parserMade);
        writeFile(m_base + "d/x.htm", "x");
        writeFile(m_base + "d/y.htm", "y");
        const QString p = projectFile(QStringLiteral("p.xml"),
                                      "<folder path=\"d\" folder=\"parser\"/><folder title=\"V\"/>");
        const QString t = projectFile(QStringLiteral("t.xml"));
        quProjectElement *source = openProject(p);
        quProjectElement *other = openProject(t);
        QVERIFY(source && other);
        quProjectElement *folder = source->Children.Item(1);
        QVERIFY(!elementAt(m_base + "d/x.htm", folder)->IsHand);
        quProjectElement *element = dragged == QLatin1String("P") ? source : folder;
        quProjectElement *onto = target == QLatin1String("T") ? other : source->Children.Item(2);

        dragElement(element->Key, onto, copy ? 2 : 0);

        quProjectElement *x = elementAt(m_base + "d/x.htm", onto);
        QVERIFY(x);
        QCOMPARE(!x->IsHand, parserMade);
        QVERIFY(elementAt(m_base + "d/", onto)->IsHand);
        QStringList reports;
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});
        const QByteArray listing = readFile(p) + readFile(t);
        QCOMPARE(listing.contains("x.htm"), !parserMade);
        QVERIFY2(listing.contains("path=\"d/\"") || listing.contains("path=\"d\""), listing.constData());
    }

    // Removing a nested project changes what its holder's file lists: the
    // holder is marked, whatever the route. A top-level project closes
    // without a question.
    void removingANestedProjectMarksItsHolder_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Delete") << "delete";
        QTest::newRow("dragged to the collected files") << "collected";
        QTest::newRow("dragged out of its holder") << "out";
        QTest::newRow("a top-level project deleted") << "top";
    }
    void removingANestedProjectMarksItsHolder()
    {
        QFETCH(QString, route);
        projectFile(QStringLiteral("n.xml"));
        const QString a = projectFile(QStringLiteral("a.xml"), "<project path=\"n.xml\"/>");
        quProjectElement *holder = openProject(a);
        quProjectElement *other = openProject(projectFile(QStringLiteral("t.xml")));
        QVERIFY(holder && other);
        quProjectElement *nested = holder->Children.Item(1);
        for (quProjectElement *project : {holder, nested, other})
            project->Changed = false;

        if (route == QLatin1String("delete")) {
            select(nested->Key);
            m_panel->mnuElementPr_Del_Click();
        } else if (route == QLatin1String("collected")) {
            dragElement(nested->Key, nullptr, 0);
        } else if (route == QLatin1String("out")) {
            dragElement(nested->Key, other, 0);
        } else {
            select(holder->Key);
            m_panel->mnuElementPr_Del_Click();
        }

        QStringList questions;
        QVERIFY(exitProgram(&questions));
        if (route == QLatin1String("top")) {
            QCOMPARE(questions, QStringList{});
            return;
        }
        QVERIFY(questions.contains(a));
        QVERIFY(!readFile(a).contains("n.xml"));
    }

    // Every removal that drops a project whose own file has unsaved changes
    // asks first, as the exit asks: "Да" saves and removes (a failed save is
    // reported and the project stays), "Нет" removes without writing,
    // "Отмена" keeps the project. "В файл", which drops what the project
    // holds, asks the same question with its own reason.
    void removingAChangedProjectAsksFirst_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("answer"); // "Да", "Нет", "Отмена"
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("removed");
        QTest::newRow("\"Удалить из списка\", Да") << "menu" << "Да" << true << true;
        QTest::newRow("Delete key, Нет") << "key" << "Нет" << true << true;
        QTest::newRow("dragged to the collected files, Отмена") << "collected" << "Отмена" << true << false;
        QTest::newRow("an element holding it deleted, Да") << "holder" << "Да" << true << true;
        QTest::newRow("Да, the save fails") << "menu" << "Да" << false << false;
        QTest::newRow("\"В файл\", Да") << "to file" << "Да" << true << true;
        QTest::newRow("\"В файл\", Нет") << "to file" << "Нет" << true << true;
        QTest::newRow("\"В файл\", Отмена") << "to file" << "Отмена" << true << false;
        QTest::newRow("\"В файл\", Да, the save fails") << "to file" << "Да" << false << false;
    }
    void removingAChangedProjectAsksFirst()
    {
        QFETCH(QString, route);
        QFETCH(QString, answer);
        QFETCH(bool, writable);
        QFETCH(bool, removed);
        writeFile(m_base + "sub/a.txt", "a");
        const QString n = projectFile(QStringLiteral("sub/n.xml"), "<file path=\"a.txt\"/>");
        const QString h = projectFile(QStringLiteral("h.xml"), "<folder title=\"G\"><project path=\"sub/n.xml\"/></folder>");
        const bool toFile = route == QLatin1String("to file");
        quProjectElement *holder = route == QLatin1String("holder") || toFile ? openProject(h) : nullptr;
        quProjectElement *project = holder ? holder->Children.Item(1)->Children.Item(1) : openProject(n);
        QVERIFY(project);
        quProjectElement *removing = holder && !toFile ? holder->Children.Item(1) : project;
        quProjectTree::ElementRenameEnd(project->Children.Item(1)->Key, QStringLiteral("R"));
        QVERIFY(project->Changed);
        if (!writable)
            QVERIFY(QDir(m_base + "sub").removeRecursively());
        const QString removingKey = removing->Key;

        QList<MessageBox::Request> asked;
        MessageBox::installTestHook([&asked, answer](const MessageBox::Request &request) {
            asked << request;
            if (request.buttons != MessageBox::Buttons::YesNoCancel)
                return MessageBox::Answer::Ok;
            return answer == QStringLiteral("Да")    ? MessageBox::Answer::Yes
                   : answer == QStringLiteral("Нет") ? MessageBox::Answer::No
                                                    : MessageBox::Answer::Cancel;
        });
        if (route == QLatin1String("key")) {
            m_panel->show();
            QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        }
        select(removingKey);
        if (route == QLatin1String("key"))
            QTest::keyClick(m_panel->trvPr, Qt::Key_Delete);
        else if (route == QLatin1String("collected"))
            dragElement(removingKey, nullptr, 0);
        else if (toFile)
            m_panel->mnuElementPr_ModifyToFile_Click();
        else
            m_panel->mnuElementPr_Del_Click();
        MessageBox::removeTestHook();

        QVERIFY(!asked.isEmpty());
        QCOMPARE(asked[0].title, QStringLiteral("Предупреждение"));
        QCOMPARE(asked[0].buttons, MessageBox::Buttons::YesNoCancel);
        QCOMPARE(asked[0].defaultButton, MessageBox::Answer::Cancel);
        QCOMPARE(asked[0].icon, MessageBox::Icon::Question);
        const QString reason = toFile ? QStringLiteral("В случае преобразования в файл")
                                      : QStringLiteral("В случае удаления из списка");
        QCOMPARE(asked[0].text, QStringLiteral("Проект \"n.xml\" был изменен. \r\n") + reason
                                    + QStringLiteral(" все изменения\r\nв файле проекта \"") + n
                                    + QStringLiteral("\"\r\nбудут утеряны. Сохранить проект?"));
        QCOMPARE(asked.size(), writable ? 1 : 2);
        if (!writable)
            QCOMPARE(asked[1].text, notSaved(n));
        const quProjectElement *after = GetElementByKey(removingKey);
        QVERIFY(after || !toFile);
        QCOMPARE(toFile ? after->TypeEl == quProjectType::File : !after, removed);
        QCOMPARE(m_panel->trvRec->NodeCount(), route == QLatin1String("collected") && removed ? 1 : 0);
        if (writable)
            QCOMPARE(readFile(n).contains("title=\"R\""), answer == QStringLiteral("Да"));
        if (!removed) {
            QVERIFY(project->Changed);
            QCOMPARE(project->Children.Count(), 1);
        }
    }

    // A project that never read the file at its path (a project above reads
    // that file, or it stands deeper than a file can be read back to) is read
    // back from the file that holds it: that file is marked for its changes
    // and saved with them, and its own file is neither written nor reported.
    void projectThatNeverReadItsFileIsSavedWithItsHolder_data()
    {
        QTest::addColumn<QString>("opened");
        QTest::addColumn<QString>("unread"); // the file the copy never read
        QTest::addColumn<QString>("holder"); // the file that holds it
        QTest::newRow("listing its own file") << "p.xml" << "p.xml" << "p.xml";
        QTest::newRow("listing an ancestor's file") << "a.xml" << "a.xml" << "b.xml";
        QTest::newRow("past the depth limit") << "h.xml" << "n.xml" << "h.xml";
    }
    void projectThatNeverReadItsFileIsSavedWithItsHolder()
    {
        QFETCH(QString, opened);
        QFETCH(QString, unread);
        QFETCH(QString, holder);
        writeFile(m_base + "a.txt", "a");
        const QByteArray listingA = "<file path=\"a.txt\"/>";
        projectFile(QStringLiteral("p.xml"), "<project path=\"p.xml\">" + listingA + "</project>");
        projectFile(QStringLiteral("a.xml"), "<project path=\"b.xml\"/>");
        projectFile(QStringLiteral("b.xml"), "<project path=\"a.xml\">" + listingA + "</project>");
        const int levels = 12;
        projectFile(QStringLiteral("h.xml"), QByteArray("<folder title=\"v\">").repeated(levels)
                                                 + "<project path=\"n.xml\">" + listingA + "</project>"
                                                 + QByteArray("</folder>").repeated(levels));
        const int deep = MaxElementDepth - levels;
        projectFile(QStringLiteral("n.xml"), QByteArray("<folder title=\"v\">").repeated(deep)
                                                 + QByteArray("</folder>").repeated(deep));
        QVERIFY(openProject(m_base + opened));
        QVector<quProjectElement *> copies;
        ProjectIsOpen(m_base + unread, copies);
        quProjectElement *copy = nullptr;
        for (qsizetype i = 1; i < copies.size(); ++i)
            copy = copies[i]->OwnFile.isEmpty() ? copies[i] : copy;
        QVERIFY(copy);
        const QByteArray unreadBefore = readFile(m_base + unread);

        QStringList reports;
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});
        // A file that no other copy has read is left as it is.
        if (copies.size() == 2)
            QCOMPARE(readFile(m_base + unread), unreadBefore);

        renameFileOf(copy, QStringLiteral("R"));
        QVERIFY(!copy->Changed);
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});
        QVERIFY2(readFile(m_base + holder).contains("title=\"R\""), readFile(m_base + holder).constData());

        renameFileOf(copy, QStringLiteral("S"));
        QStringList questions;
        QVERIFY(exitProgram(&questions, &reports));
        QCOMPARE(reports, QStringList{});
        QCOMPARE(questions, QStringList{m_base + holder});
        QVERIFY(readFile(m_base + holder).contains("title=\"S\""));
    }

    // Save As of a nested project changes what its holder lists.
    void saveAsOfANestedProjectMarksItsHolder()
    {
        projectFile(QStringLiteral("n.xml"));
        const QString a = projectFile(QStringLiteral("a.xml"), "<project path=\"n.xml\"/>");
        quProjectElement *holder = openProject(a);
        QVERIFY(holder);
        holder->Changed = false;
        const QString chosen = m_base + "o.xml";
        SystemDialogs::installTestHook([chosen](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{true, {chosen}, 1};
        });
        select(holder->Children.Item(1)->Key);
        m_panel->tlbControl_ButtonClick(QStringLiteral("saveas"));
        QVERIFY(QFile::exists(chosen));
        QVERIFY(holder->Changed);
        QStringList reports;
        saveAll(&reports);
        QVERIFY(readFile(a).contains("path=\"o.xml\""));
    }

    // No route lists one path twice below one element. A refused "В файл"
    // asks nothing about the project's unsaved changes.
    void noRouteListsAPathTwice_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("Ctrl-copy onto its own parent") << "copy";
        QTest::newRow("Ctrl-copy of a parser-made element onto its own parent") << "copy parser-made";
        QTest::newRow("moved beside an element of that path") << "move";
        QTest::newRow("\"В файл\" beside a file of that path") << "to file";
        QTest::newRow("\"В файл\" beside a parser-made file of that path") << "to file, parser-made";
        QTest::newRow("\"В проект\" beside a project of that path") << "to project";
        QTest::newRow("\"В проект\" beside a parser-made project of that path")
            << "to project, parser-made";
    }
    void noRouteListsAPathTwice()
    {
        QFETCH(QString, route);
        writeFile(m_base + "f.htm", "x");
        projectFile(QStringLiteral("n.xml"));
        quProjectElement *project = openProject(projectFile(
            QStringLiteral("p.xml"), "<file path=\"f.htm\"/><file path=\"n.xml\"/><project path=\"n.xml\"/>"
                                     "<folder title=\"V\"><file path=\"f.htm\"/></folder>"));
        QVERIFY(project);
        quProjectElement *file = project->Children.Item(1);
        quProjectElement *nFile = project->Children.Item(2);
        quProjectElement *nested = project->Children.Item(3);
        const int count = project->Children.Count();
        if (route.startsWith(QLatin1String("copy"))) {
            file->IsHand = route == QLatin1String("copy");
            dragElement(file->Key, project, 2);
        } else if (route == QLatin1String("move")) {
            dragElement(project->Children.Item(4)->Children.Item(1)->Key, project, 0);
        } else if (route.startsWith(QLatin1String("to file"))) {
            nFile->IsHand = !route.endsWith(QLatin1String("parser-made"));
            quProjectTree::ElementRenameEnd(nested->Key, QStringLiteral("N"));
            QVERIFY(nested->Changed);
            select(nested->Key);
            QStringList questions;
            reportsOf([this] { m_panel->mnuElementPr_ModifyToFile_Click(); }, &questions);
            QCOMPARE(questions, QStringList{});
            QCOMPARE(nested->TypeEl, quProjectType::Project);
        } else {
            nested->IsHand = !route.endsWith(QLatin1String("parser-made"));
            select(nFile->Key);
            m_panel->mnuElementPr_ModifyToProject_Click();
            QCOMPARE(nFile->TypeEl, quProjectType::File);
        }
        QCOMPARE(project->Children.Count(), count);
    }

    // A change the user makes to an element that the folder parser made
    // makes it the user's: the file that stores it lists it in its place, with
    // the parser's folders above it, and gives it back when it is read again.
    // The elements of a folder turned virtual are no parser's any more.
    void userChangeToAParserMadeElementIsWritten_data()
    {
        QTest::addColumn<QString>("change"); // "project", "virtual" or "rename"
        QTest::addColumn<QString>("target"); // below sub/
        QTest::addColumn<QString>("place");  // the folder below sub/ that holds it
        QTest::addColumn<int>("type");       // read back there
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("children");
        QTest::newRow("\"В проект\" on a project file")
            << "project" << "s.xml" << "" << int(quProjectType::Project) << "S" << 1;
        QTest::newRow("\"В проект\" a parser's folder down")
            << "project" << "d/t.xml" << "d/" << int(quProjectType::Project) << "T" << 0;
        QTest::newRow("\"В виртуальный каталог\" on a folder")
            << "virtual" << "d/" << "" << int(quProjectType::VirtualFolder) << "d" << 2;
        QTest::newRow("renamed a parser's folder down")
            << "rename" << "d/y.htm" << "d/" << int(quProjectType::File) << "R" << 0;
    }
    void userChangeToAParserMadeElementIsWritten()
    {
        QFETCH(QString, change);
        QFETCH(QString, target);
        QFETCH(QString, place);
        QFETCH(int, type);
        QFETCH(QString, title);
        QFETCH(int, children);
        writeFile(m_base + "sub/s.htm", "s");
        writeFile(m_base + "sub/d/y.htm", "y");
        writeFile(m_base + "sub/s.xml", "<project version=\"1.9\" title=\"S\"><file path=\"s.htm\"/></project>");
        writeFile(m_base + "sub/d/t.xml", "<project version=\"1.9\" title=\"T\"/>");
        const QString p = projectFile(QStringLiteral("p.xml"), "<folder path=\"sub/\" subfolder=\"parser\"/>");
        quProjectElement *project = openProject(p);
        QVERIFY(project);
        quProjectElement *element = elementAt(m_base + "sub/" + target);
        QVERIFY(element && !element->IsHand);
        const QString key = element->Key;
        select(key);
        if (change == QLatin1String("project"))
            m_panel->mnuElementPr_ModifyToProject_Click();
        else if (change == QLatin1String("virtual"))
            m_panel->mnuElementPr_ModifyToVirtualFolder_Click();
        else
            quProjectTree::ElementRenameEnd(key, QStringLiteral("R"));
        QVERIFY(project->Changed);
        QStringList reports;
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});

        project = openProjectAgain(p);
        QVERIFY(project);
        QVector<const quProjectElement *> found;
        WalkElements(project, [&](quProjectElement *e) {
            if (e->Title == title && e->TypeEl == type)
                found << e;
            return WalkStep::Descend;
        });
        QVERIFY2(found.size() == 1, qPrintable(shape(*m_panel->trvPr)));
        QCOMPARE(found[0]->Parent->Path, m_base + "sub/" + place);
        QCOMPARE(found[0]->Children.Count(), children);
        if (change == QLatin1String("virtual"))
            QCOMPARE(found[0]->Children.Item(1)->Path, m_base + "sub/d/t.xml");
    }

    // What the user puts below a folder the parser made is the user's too: the
    // folder becomes hand-made, so that the file lists what was put there.
    void elementPutBelowAParserMadeFolderIsWritten_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("a path dropped from outside") << "dropped";
        QTest::newRow("a collected path dragged") << "collected";
        QTest::newRow("an element moved") << "moved";
    }
    void elementPutBelowAParserMadeFolderIsWritten()
    {
        QFETCH(QString, route);
        writeFile(m_base + "sub/d/y.htm", "y");
        writeFile(m_base + "x.htm", "x");
        const QByteArray inner = route == QLatin1String("moved")
                                     ? "<folder path=\"sub/\" subfolder=\"parser\"/><file path=\"x.htm\"/>"
                                     : "<folder path=\"sub/\" subfolder=\"parser\"/>";
        const QString p = projectFile(QStringLiteral("p.xml"), inner);
        quProjectElement *project = openProject(p);
        QVERIFY(project);
        quProjectElement *folder = elementAt(m_base + "sub/d/");
        QVERIFY(folder && !folder->IsHand);
        if (route == QLatin1String("dropped")) {
            m_panel->trvPr_OLEDragDrop({m_base + "x.htm"}, 0, m_panel->trvPr->NodeByKey(folder->Key));
        } else if (route == QLatin1String("collected")) {
            RecAddPath(m_base + "x.htm", -1);
            m_panel->trvRec->SetSelectedNode(m_panel->trvRec->NodeByKey(m_base + "x.htm"));
            QString path;
            bool allowed = false;
            m_panel->trvRec_OLEStartDrag(path, allowed);
            QVERIFY(allowed);
            m_panel->trvPr_OLEDragDrop({path}, 0, m_panel->trvPr->NodeByKey(folder->Key));
        } else {
            dragElement(elementAt(m_base + "x.htm")->Key, folder, 0);
        }
        QVERIFY(elementAt(m_base + "x.htm", folder));
        QVERIFY(project->Changed);
        QStringList reports;
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});

        project = openProjectAgain(p);
        QVERIFY(project);
        folder = elementAt(m_base + "sub/d/");
        QVERIFY(folder);
        QVERIFY2(elementAt(m_base + "x.htm", folder), qPrintable(shape(*m_panel->trvPr)));
    }

    void popupMenuFollowsTheElementType()
    {
        writeFile(m_base + "f.htm", "x");
        projectFile(QStringLiteral("inner.xml"));
        quProjectElement *project = openProject(projectFile(
            QStringLiteral("p.xml"),
            "<project path=\"inner.xml\"/><file path=\"f.htm\"/><folder title=\"v\"/>"
            "<project title=\"w\"/>"));
        QVERIFY(project);
        QCOMPARE(project->Children.Count(), 4);
        quProjectElement *nested = project->Children.Item(1);
        quProjectElement *file = project->Children.Item(2);
        quProjectElement *emptyFolder = project->Children.Item(3);
        quProjectElement *withoutPath = project->Children.Item(4);

        struct Expect
        {
            const quProjectElement *element;
            bool open, save, toFile, toProject, toVirtual, parser;
        };
        const Expect cases[] = {
            {project, true, true, false, false, false, false},
            {nested, true, true, true, false, true, false},
            {file, true, false, false, true, true, false},
            {emptyFolder, false, false, false, false, false, false},
            {withoutPath, true, true, false, false, true, false},
        };
        for (const Expect &c : cases) {
            select(c.element->Key);
            QVERIFY(m_panel->PreparePrMenu());
            QCOMPARE(m_panel->mnuElementPr_Open->isEnabled(), c.open);
            QCOMPARE(m_panel->mnuElementPr_SaveProject->isEnabled(), c.save);
            QCOMPARE(m_panel->mnuElementPr_ModifyToFile->isEnabled(), c.toFile);
            QCOMPARE(m_panel->mnuElementPr_ModifyToProject->isEnabled(), c.toProject);
            QVERIFY2(m_panel->mnuElementPr_ModifyToVirtualFolder->isEnabled() == c.toVirtual,
                     qPrintable(QString::number(c.element->TypeEl)));
            QCOMPARE(m_panel->mnuElementPr_Parser->isEnabled(), c.parser);
            QCOMPARE(m_panel->mnuElementPr_ParserEx->isEnabled(), c.parser);
        }
    }

    // A nested project without a path lives in the file that holds it and
    // names no file to become: "В файл" leaves it and its elements as they
    // are.
    void projectWithoutPathDoesNotBecomeAFile()
    {
        quProjectElement *project =
            openProjectBesideFile("<project title=\"w\"><file path=\"f.htm\"/></project>");
        QVERIFY(project);
        quProjectElement *nested = project->Children.Item(1);
        select(nested->Key);
        m_panel->mnuElementPr_ModifyToFile_Click();
        QCOMPARE(nested->TypeEl, quProjectType::Project);
        QCOMPARE(shape(*m_panel->trvPr), QStringLiteral("p.xml{w{f.htm}}"));
        QVERIFY(!project->Changed);
        QVERIFY(ProjectSave(project->Path, project));
        const QByteArray saved = readFile(project->Path);
        QVERIFY2(saved.contains("<project title=\"w\">") && saved.contains("<file path=\"f.htm\"/>")
                     && !saved.contains("<file/>"),
                 saved.constData());
    }

    void dragAndDropBetweenTheTrees()
    {
        quProjectElement *project =
            openProjectBesideFile("<folder title=\"v\"><file path=\"f.htm\"/></folder>");
        QVERIFY(project);
        quProjectElement *virtualFolder = project->Children.Item(1);
        project->Changed = false;

        // A project dropped into its own descendant stays where it is.
        dragElement(project->Key, virtualFolder, 0);
        QCOMPARE(virtualFolder->Children.Count(), 1);
        QVERIFY(!project->Changed);
        QCOMPARE(m_panel->DragNumber, 0);

        // A file element sent to the collected files with Ctrl stays; without
        // Ctrl it leaves its project.
        const QString fileKey = virtualFolder->Children.Item(1)->Key;
        dragElement(fileKey, nullptr, 2);
        QVERIFY(m_panel->trvRec->NodeByKey(m_base + "f.htm"));
        QCOMPARE(virtualFolder->Children.Count(), 1);
        dragElement(fileKey, nullptr, 0);
        QCOMPARE(virtualFolder->Children.Count(), 0);
        QVERIFY(!m_panel->trvPr->NodeByKey(fileKey));

        // A virtual folder has no path to collect.
        const int collected = m_panel->trvRec->NodeCount();
        dragElement(virtualFolder->Key, nullptr, 0);
        QCOMPARE(m_panel->trvRec->NodeCount(), collected);
        QCOMPARE(project->Children.Count(), 1);

        // The collected file dragged back into the project leaves the list.
        QTreeWidgetItem *fileNode = m_panel->trvRec->NodeByKey(m_base + "f.htm");
        m_panel->trvRec->SetSelectedNode(fileNode);
        QString path;
        bool allowed = false;
        m_panel->trvRec_OLEStartDrag(path, allowed);
        QVERIFY(allowed);
        m_panel->trvPr_OLEDragDrop({path}, 0, m_panel->trvPr->NodeByKey(virtualFolder->Key));
        QCOMPARE(virtualFolder->Children.Count(), 1);
        QCOMPARE(virtualFolder->Children.Item(1)->Path, m_base + "f.htm");
        QVERIFY(virtualFolder->Children.Item(1)->IsHand);
        QVERIFY(!m_panel->trvRec->NodeByKey(m_base + "f.htm"));

        // A drag from the collected files dropped on them again changes
        // nothing, and a later drop from outside is taken as such.
        fileNode = m_panel->trvRec->Node(1);
        m_panel->trvRec->SetSelectedNode(fileNode);
        m_panel->trvRec_OLEStartDrag(path, allowed);
        const int before = m_panel->trvRec->NodeCount();
        m_panel->trvRec_OLEDragDrop({path}, 0);
        QCOMPARE(m_panel->trvRec->NodeCount(), before);
        m_panel->trvRec_OLEDragDrop({QStringLiteral("/qz/outside.txt")}, 0);
        QVERIFY(m_panel->trvRec->NodeByKey(QStringLiteral("/qz/outside.txt")));
    }

    // A folder's node shows its open-folder picture while it is selected; a
    // file's node, which has none, keeps its picture.
    void selectedNodeShowsItsSelectedPicture()
    {
        for (quPanelTree *tree : {m_panel->trvPr, m_panel->trvRec}) {
            auto colour = [tree](const QString &key, QIcon::Mode mode) {
                return tree->NodeByKey(key)->icon(0).pixmap(16, mode).toImage().pixelColor(8, 8);
            };
            QPixmap closed(16, 16), open(16, 16);
            closed.fill(Qt::red);
            open.fill(Qt::blue);
            const int closedIndex = tree->AddPicture(QStringLiteral("closed"), closed);
            const int openIndex = tree->AddPicture(QStringLiteral("open"), open);
            tree->AddNode(QString(), QStringLiteral("/qz/d/"), QStringLiteral("d"), closedIndex,
                          openIndex, true);
            tree->AddNode(QString(), QStringLiteral("/qz/f.txt"), QStringLiteral("f.txt"),
                          closedIndex, 0, true);
            QCOMPARE(colour(QStringLiteral("/qz/d/"), QIcon::Normal), QColor(Qt::red));
            QCOMPARE(colour(QStringLiteral("/qz/d/"), QIcon::Selected), QColor(Qt::blue));
            QVERIFY(colour(QStringLiteral("/qz/f.txt"), QIcon::Selected) != QColor(Qt::blue));

            tree->SetNodeLook(QStringLiteral("/qz/d/"), QStringLiteral("d"), openIndex, closedIndex);
            QCOMPARE(colour(QStringLiteral("/qz/d/"), QIcon::Normal), QColor(Qt::blue));
            QCOMPARE(colour(QStringLiteral("/qz/d/"), QIcon::Selected), QColor(Qt::red));
        }
    }

    // A tree finds its nodes by key as an exact linear search over them
    // would, through a seeded run of adds and removals of keys that differ
    // in letter case: numbers, renumbering after a removal, parents.
    void nodeLookupsAnswerAsALinearSearch_data()
    {
        QTest::addColumn<quint32>("seed");
        for (const quint32 seed : {1u, 77u, 2024u})
            QTest::addRow("seed %u", seed) << seed;
    }
    void nodeLookupsAnswerAsALinearSearch()
    {
        QFETCH(quint32, seed);
        QRandomGenerator random(seed);
        const QStringList bases = lookupKeyBases();
        auto someKey = [&] {
            return flipSomeLetterCases(bases[random.bounded(int(bases.size()))], random);
        };
        quPanelTree tree;
        PlainNodeList plain;
        for (int step = 0; step < 400; ++step) {
            const QString key = random.bounded(30) == 0 ? QString() : someKey();
            if (random.bounded(3) == 0) {
                tree.RemoveNode(key);
                plain.remove(key);
            } else {
                const QString parent = random.bounded(3) == 0 ? QString() : someKey();
                QCOMPARE(tree.AddNode(parent, key, key, 0, 0, true), plain.add(parent, key));
            }
            QCOMPARE(tree.NodeCount(), int(plain.keys.size()));
            for (int i = 1; i <= tree.NodeCount(); ++i) {
                const QTreeWidgetItem *node = tree.Node(i);
                QCOMPARE(quPanelTree::NodeKey(node), plain.keys[i - 1]);
                QCOMPARE(quPanelTree::NodeKey(node->parent()), plain.parents[i - 1]);
                QCOMPARE(tree.NodeIndex(node), i);
            }
            for (int probe = 0; probe < 12; ++probe) {
                const QString sought = probe == 0 ? QString() : someKey();
                QCOMPARE(tree.NodeIndex(sought), plain.index(sought));
                QCOMPARE(tree.NodeByKey(sought), tree.Node(plain.index(sought)));
            }
        }
        QVERIFY(!tree.Node(0));
        QCOMPARE(tree.NodeIndex(static_cast<const QTreeWidgetItem *>(nullptr)), 0);
    }

    // A parse that finds many of a folder's files gone removes exactly their
    // elements and nodes: the others keep their order, their nodes their
    // numbers in the order of adding, and nodes added in the same parse
    // (which may take the place in memory of removed ones) follow them. The
    // folder's node shows its nodes as the setting says.
    void vanishedElementsLeaveAndTheOthersKeepTheirOrder_data()
    {
        QTest::addColumn<bool>("expandedLoad");
        QTest::newRow("shown expanded") << true;
        QTest::newRow("shown collapsed") << false;
    }
    void vanishedElementsLeaveAndTheOthersKeepTheirOrder()
    {
        QFETCH(bool, expandedLoad);
        programSettings().expandedload = expandedLoad;
        const QString site = m_base + "site/";
        auto name = [](int n) { return QStringLiteral("f%1.htm").arg(n, 3, 10, QLatin1Char('0')); };
        for (int n = 1; n <= 120; ++n)
            writeFile(site + name(n), "x");
        quProjectElement *project =
            openProject(projectFile(QStringLiteral("p.xml"), "<folder path=\"site/\"/>"));
        QVERIFY(project);
        quProjectElement *folder = project->Children.Item(1);
        QCOMPARE(folder->Children.Count(), 120);
        QVERIFY(!project->Changed);
        const QString firstKey = folder->Children.Item(1)->Key;

        QStringList kept;
        for (int n = 1; n <= 120; ++n) {
            if (n % 3 == 0)
                kept << name(n);
            else
                QVERIFY(QFile::remove(site + name(n)));
        }
        for (int n = 121; n <= 160; ++n)
            writeFile(site + name(n), "x");
        const QStringList added = [&] {
            QStringList names;
            for (int n = 121; n <= 160; ++n)
                names << name(n);
            return names;
        }();
        // The expansion of the folder's node parses it again.
        m_panel->trvPr_Expand(m_panel->trvPr->NodeByKey(folder->Key));

        QStringList names;
        for (const quProjectElement *child : folder->Children)
            names << child->Name;
        QCOMPARE(names, kept + added);
        QVERIFY(project->Changed);
        const QTreeWidgetItem *folderNode = m_panel->trvPr->NodeByKey(folder->Key);
        QCOMPARE(folderNode->isExpanded(), expandedLoad);
        QStringList texts;
        for (int i = 0; i < folderNode->childCount(); ++i)
            texts << folderNode->child(i)->text(0);
        QCOMPARE(texts, names);
        // Numbered in the order of adding: the project, the folder, its files.
        QStringList order{project->Key, folder->Key};
        for (const quProjectElement *child : folder->Children)
            order << child->Key;
        QCOMPARE(m_panel->trvPr->NodeCount(), int(order.size()));
        for (int i = 1; i <= m_panel->trvPr->NodeCount(); ++i) {
            QCOMPARE(quPanelTree::NodeKey(m_panel->trvPr->Node(i)), order[i - 1]);
            QCOMPARE(m_panel->trvPr->NodeIndex(order[i - 1]), i);
        }
        QVERIFY(!m_panel->trvPr->NodeByKey(firstKey));
    }

    // During a drag the project tree draws the node under the cursor as a
    // selected one, until the cursor moves on, leaves or drops; the
    // collected-files tree marks no drop target.
    void dragOverHighlightsProjectNodesOnly()
    {
        quProjectElement *project =
            openProjectBesideFile("<file path=\"f.htm\"/><folder title=\"v\"/>");
        QVERIFY(project);
        QTreeWidgetItem *projectNode = m_panel->trvPr->NodeByKey(project->Key);
        QTreeWidgetItem *fileNode = m_panel->trvPr->NodeByKey(project->Children.Item(1)->Key);
        QTreeWidgetItem *folderNode = m_panel->trvPr->NodeByKey(project->Children.Item(2)->Key);
        RecAddPath(m_base + "f.htm", 0);
        m_panel->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_panel.get()));
        m_panel->trvPr->SetSelectedNode(projectNode);

        // The colours down a line near the right end of the node's row.
        auto look = [](quPanelTree *tree, QTreeWidgetItem *node) {
            const QImage image = tree->viewport()->grab().toImage();
            const QRect row = tree->visualItemRect(node);
            QList<QRgb> colours;
            for (int y = row.top(); y <= row.bottom(); ++y)
                colours << image.pixel(row.right() - 3, y);
            return colours;
        };
        // A row drawn as selected, in the selection's colour; the selected
        // row itself has the focus, which shades it a little differently.
        const QList<QRgb> plain = look(m_panel->trvPr, fileNode);
        const QColor selected = look(m_panel->trvPr, projectNode).at(plain.size() / 2);
        QVERIFY(QColor(plain.at(plain.size() / 2)) != selected);
        auto highlighted = [&](QTreeWidgetItem *node) {
            const QColor colour = look(m_panel->trvPr, node).at(plain.size() / 2);
            return qAbs(colour.red() - selected.red()) + qAbs(colour.green() - selected.green())
                       + qAbs(colour.blue() - selected.blue()) < 12;
        };

        QMimeData data;
        data.setUrls({QUrl::fromLocalFile(m_base + "f.htm")});
        auto drag = [&data](quPanelTree *tree, QTreeWidgetItem *node, QEvent::Type type) {
            const QPoint at = tree->visualItemRect(node).center();
            if (type == QEvent::DragLeave) {
                QDragLeaveEvent leave;
                QApplication::sendEvent(tree->viewport(), &leave);
            } else if (type == QEvent::Drop) {
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(tree->viewport(), &drop);
            } else {
                QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(tree->viewport(), &enter);
                QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(tree->viewport(), &move);
            }
        };
        drag(m_panel->trvPr, fileNode, QEvent::DragMove);
        QVERIFY(highlighted(fileNode));
        drag(m_panel->trvPr, folderNode, QEvent::DragMove);
        QVERIFY(highlighted(folderNode));
        QVERIFY(!highlighted(fileNode));
        drag(m_panel->trvPr, folderNode, QEvent::DragLeave);
        QVERIFY(!highlighted(folderNode));
        drag(m_panel->trvPr, folderNode, QEvent::DragMove);
        drag(m_panel->trvPr, folderNode, QEvent::Drop);
        QVERIFY(!highlighted(folderNode));
        QCOMPARE(project->Children.Item(2)->Children.Count(), 1);
        QVERIFY(highlighted(projectNode)); // the selection stays

        QTreeWidgetItem *collected = m_panel->trvRec->Node(1);
        const QList<QRgb> before = look(m_panel->trvRec, collected);
        drag(m_panel->trvRec, collected, QEvent::DragMove);
        QCOMPARE(look(m_panel->trvRec, collected), before);
    }

    void lowerTreeKeepsItsMinimumHeight_data()
    {
        QTest::addColumn<int>("heightPixels");
        QTest::newRow("tall") << 600;
        QTest::newRow("barely above the toolbar") << 60;
    }
    void lowerTreeKeepsItsMinimumHeight()
    {
        QFETCH(int, heightPixels);
        m_panel->resize(200, heightPixels);
        m_panel->show();
        QCoreApplication::processEvents();
        const int H = Ctl::Height(m_panel->picMain);
        QVERIFY(Ctl::Height(m_panel->trvRec) >= 450);
        // Twips round to whole pixels of 15 twips.
        QVERIFY(qAbs(Ctl::Top(m_panel->trvPr) - Ctl::Height(m_panel->tlbControl) - 40) < 15);
        QCOMPARE(Ctl::Top(m_panel->picSep), Ctl::Top(m_panel->trvPr) + Ctl::Height(m_panel->trvPr));
        QCOMPARE(Ctl::Top(m_panel->trvRec), Ctl::Top(m_panel->picSep) + Ctl::Height(m_panel->picSep));
        if (heightPixels == 600)
            QVERIFY(Ctl::Top(m_panel->trvRec) + Ctl::Height(m_panel->trvRec) <= H);
    }

    void collectedFilesStructures_data()
    {
        QTest::addColumn<int>("structure");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("expected");
        // Paths that differ in letter case name different files here.
        QTest::newRow("listing, letter case kept")
            << 0 << QStringList{"/qz/a/b/f.txt", "/QZ/A/B/F.TXT", "/qz/a/", "/qz/a/b/f.txt"}
            << QStringLiteral("/qz/a/b/f.txt,/QZ/A/B/F.TXT,/qz/a/");
        QTest::newRow("by folders, letter case kept")
            << 1 << QStringList{"/qz/a.txt", "/qz/A.txt", "/qz/d/x.txt", "/qz/D/x.txt"}
            << QStringLiteral("/qz/{a.txt,A.txt},/qz/d/{x.txt},/qz/D/{x.txt}");
        QTest::newRow("drive tree, letter case kept")
            << 2 << QStringList{"/qz/a.txt", "/qz/A.txt", "/qz/d/x.txt", "/qz/D/x.txt"}
            << QStringLiteral("/{qz{a.txt,A.txt,d{x.txt},D{x.txt}}}");
        QTest::newRow("by folders")
            << 1 << QStringList{"/qz/a/b/f.txt", "/qz/a/b/", "/qz/c.txt"}
            << QStringLiteral("/qz/a/b/{f.txt},/qz/{c.txt}");
        QTest::newRow("drive tree")
            << 2 << QStringList{"/qz/a/b/f.txt", "/qz/a/g.txt"}
            << QStringLiteral("/{qz{a{b{f.txt},g.txt}}}");
        // "\" is a character of a name, never a folder's end.
        QTest::newRow("by folders, a backslash in names")
            << 1 << QStringList{"/qz/b\\c.htm", "/qz/e\\f/"}
            << QStringLiteral("/qz/{b\\c.htm},/qz/e\\f/");
        QTest::newRow("drive tree, a backslash in a name")
            << 2 << QStringList{"/qz/b\\c.htm"} << QStringLiteral("/{qz{b\\c.htm}}");
        QTest::newRow("empty path") << 2 << QStringList{QString()} << QString();
    }
    void collectedFilesStructures()
    {
        QFETCH(int, structure);
        QFETCH(QStringList, paths);
        QFETCH(QString, expected);
        RecStructure() = structure;
        for (const QString &path : paths)
            RecAddPath(path, -1);
        QCOMPARE(shape(*m_panel->trvRec), expected);
        // Every node that holds nodes shows them.
        for (QTreeWidgetItemIterator node(m_panel->trvRec); *node; ++node)
            QVERIFY((*node)->childCount() == 0 || (*node)->isExpanded());
    }

    // A project element dragged to the collected files without Ctrl leaves
    // its project only when the tree holds its path afterwards, collected
    // now or before; otherwise it stays, title and description too.
    void elementLeavesItsProjectOnlyForANodeOfItsPath_data()
    {
        QTest::addColumn<QString>("collected"); // collected before the drag
        QTest::addColumn<bool>("folderInPlace"); // a folder replaced the file
        QTest::addColumn<bool>("removed");
        QTest::newRow("its path in other letter case collected") << "d/x.txt" << false << true;
        QTest::newRow("its path collected already") << "D/x.txt" << false << true;
        QTest::newRow("a folder now at its path") << "d/x.txt" << true << false;
    }
    void elementLeavesItsProjectOnlyForANodeOfItsPath()
    {
        QFETCH(QString, collected);
        QFETCH(bool, folderInPlace);
        QFETCH(bool, removed);
        writeFile(m_base + "d/x.txt", "lower");
        writeFile(m_base + "D/x.txt", "upper");
        const QString path = m_base + "D/x.txt";
        quProjectElement *project = openProject(
            projectFile(QStringLiteral("p.xml"), "<file path=\"D/x.txt\" title=\"T\" descr=\"note\"/>"));
        QVERIFY(project);
        const QString key = project->Children.Item(1)->Key;
        QCOMPARE(project->Children.Item(1)->Path, path);
        RecAddPath(m_base + collected, -1);
        if (folderInPlace) {
            QVERIFY(QFile::remove(path));
            QVERIFY(QDir().mkpath(path));
        }

        dragElement(key, nullptr, 0);

        QStringList keys; // compared here as they stand, not through the tree's look-up
        for (int i = 1; i <= m_panel->trvRec->NodeCount(); ++i)
            keys << quPanelTree::NodeKey(m_panel->trvRec->Node(i));
        QCOMPARE(!GetElementByKey(key), removed);
        QCOMPARE(keys.contains(path), removed);
        QVERIFY(keys.contains(m_base + collected));
        QCOMPARE(project->Changed, removed);
        QStringList reports;
        saveAll(&reports);
        QCOMPARE(reports, QStringList{});
        const QByteArray saved = readFile(project->Path);
        QCOMPARE(saved.contains("path=\"D/x.txt\"") && saved.contains("title=\"T\"")
                     && saved.contains("descr=\"note\""),
                 !removed);
    }

    void collectedFolderWithoutSeparatorGetsAFolderKey()
    {
        QDir().mkpath(m_base + "sub");
        RecStructure() = 1;
        RecAddPath(m_base + "sub", -1);
        QTreeWidgetItem *node = m_panel->trvRec->NodeByKey(m_base + "sub/");
        QVERIFY(node);
        QCOMPARE(node->text(0), QStringLiteral("sub"));
        QVERIFY(node->parent());
        QCOMPARE(quPanelTree::NodeKey(node->parent()), m_base);

        m_panel->trvRec->SetSelectedNode(node->parent());
        m_panel->mnuElementRec_Del_Click();
        QCOMPARE(m_panel->trvRec->NodeCount(), 0);
    }

    void collectedPathAddedAsProjectEntersTheJournalEvenWhenNoProject()
    {
        writeFile(m_base + "plain.txt", "not xml");
        RecAddPath(m_base + "plain.txt", 0);
        m_panel->trvRec->SetSelectedNode(m_panel->trvRec->Node(1));
        m_panel->mnuElementRec_AddProject_Click();
        QCOMPARE(m_panel->trvPr->NodeCount(), 0);
        QCOMPARE(recentJournals().RecentProjects.size(), 2);
    }
};

QTEST_MAIN(TestProjectPanel)
#include "tst_projectpanel.moc"
