// The projects subsystem's services for the main window, the documents and
// the exit: opening, creating and saving projects with the journal of recent
// projects, the list of open projects, and opening an element's file.

#include "ProjectTestView.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ExitSequence.h"
#include "core/ProgramPaths.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "core/SimpleTables.h"
#include "documents/DocumentTable.h"
#include "documents/FileDialogs.h"
#include "filebrowse/frmFileSave.h"
#include "mainwindow/frmMain.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"
#include "projects/ProjectFile.h"
#include "projects/ProjectServices.h"
#include "projects/quProjectTree.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <memory>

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

QStringList recentProjects()
{
    QStringList paths;
    const QVector<RecentEntry> &journal = recentJournals().RecentProjects;
    for (qsizetype i = 1; i < journal.size(); ++i)
        paths << journal[i].path();
    return paths;
}

} // namespace

class TestProjectServices : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;
    QString m_base;

    QString projectFile(const QString &name, const QByteArray &inner = {})
    {
        const QString path = m_base + name;
        writeFile(path, "<project version=\"1.9\">" + inner + "</project>");
        return path;
    }

private slots:
    void init()
    {
        QVERIFY(m_dir.isValid());
        m_base = m_dir.path() + u'/';
        recentJournals() = RecentJournals{};
    }
    void cleanup()
    {
        QDir(m_dir.path()).removeRecursively();
        QDir().mkpath(m_dir.path());
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
    }

    void openProjectsAreListedNestedOnesToo()
    {
        QVector<quProjectElement *> projects;
        ReleaseRootElement();
        QCOMPARE(mdlProject::GetModifiedProjects(projects), 0);
        QCOMPARE(projects, QVector<quProjectElement *>{nullptr});

        ProjectFixture fixture;
        QCOMPARE(mdlProject::GetModifiedProjects(projects), 0);
        const QString inner = projectFile(QStringLiteral("inner.xml"));
        mdlProject::ProjectOpen(projectFile(QStringLiteral("a.xml"), "<project path=\"inner.xml\"/>"));
        mdlProject::ProjectOpen(projectFile(QStringLiteral("b.xml")));
        QCOMPARE(mdlProject::GetModifiedProjects(projects), 3);
        QCOMPARE(projects[1]->Name, QStringLiteral("a.xml"));
        QCOMPARE(projects[2]->Path, inner);
        QCOMPARE(projects[3]->Name, QStringLiteral("b.xml"));
        QVERIFY(!projects[1]->Changed);
    }

    void openingTwiceAddsOneProjectAndMovesTheJournal()
    {
        ProjectFixture fixture;
        const QString a = projectFile(QStringLiteral("a.xml"), "<project path=\"b.xml\"/>");
        const QString b = projectFile(QStringLiteral("b.xml"));
        mdlProject::ProjectOpen(a);
        // Open only inside a: it becomes a top-level project of its own.
        mdlProject::ProjectOpen(b);
        mdlProject::ProjectOpen(a);
        QCOMPARE(RootElement()->Children.Count(), 2);
        QCOMPARE(fixture.view.childTexts(QString()), QStringList({"a.xml", "b.xml"}));
        QCOMPARE(recentProjects(), QStringList({b, a}));

        mdlProject::ProjectOpen(QString());
        QCOMPARE(recentProjects().size(), 2);
        // A file that is no project file opens nothing but is recorded.
        const QString broken = m_base + QStringLiteral("broken.xml");
        writeFile(broken, "<project>");
        mdlProject::ProjectOpen(broken);
        QCOMPARE(RootElement()->Children.Count(), 2);
        QCOMPARE(recentProjects().last(), broken);
    }

    void createWritesTheFileAndRecordsIt()
    {
        ProjectFixture fixture;
        const QString path = m_base + QStringLiteral("new.xml");
        QVERIFY(mdlProject::ProjectCreate(path));
        QVERIFY(readFile(path).contains("<project version=\"1.9\"/>"));
        QCOMPARE(RootElement()->Children.Count(), 0);
        const QString missing = m_base + QStringLiteral("none/new.xml");
        QVERIFY(!mdlProject::ProjectCreate(missing));
        QVERIFY(!mdlProject::ProjectCreate(QString()));
        QCOMPARE(recentProjects(), QStringList({path, missing}));
    }

    void saveAllWritesEveryProject()
    {
        ProjectFixture fixture;
        QVERIFY(mdlProject::ProjectSaveAll().isEmpty());
        projectFile(QStringLiteral("inner.xml"));
        mdlProject::ProjectOpen(projectFile(QStringLiteral("a.xml"), "<project path=\"inner.xml\"/>"));
        mdlProject::ProjectOpen(projectFile(QStringLiteral("b.xml")));
        QVector<quProjectElement *> projects;
        QCOMPARE(mdlProject::GetModifiedProjects(projects), 3);
        projects[1]->Changed = true;
        for (int i = 1; i <= 3; ++i) {
            projects[i]->Title = QStringLiteral("T%1").arg(i);
            QVERIFY(QFile::remove(projects[i]->Path));
        }
        recentJournals() = RecentJournals{};
        QVERIFY(mdlProject::ProjectSaveAll().isEmpty());
        for (int i = 1; i <= 3; ++i)
            QVERIFY(readFile(projects[i]->Path).contains(QStringLiteral("T%1").arg(i).toUtf8()));
        QVERIFY(!projects[1]->Changed);
        QVERIFY(recentProjects().isEmpty());

        // One that cannot be written keeps its mark, the others are written.
        projects[2]->Path = m_base + QStringLiteral("none/inner.xml");
        projects[2]->Changed = true;
        projects[3]->Changed = true;
        QCOMPARE(mdlProject::ProjectSaveAll(), QStringList{projects[2]->Path});
        QVERIFY(projects[2]->Changed);
        QVERIFY(!projects[3]->Changed);
        QVERIFY(!mdlProject::SaveProject(projects[2]->Path, projects[2]));
        QVERIFY(mdlProject::SaveProject(projects[1]->Path, projects[1]));
        QVERIFY(!mdlProject::SaveProject(projects[1]->Path, nullptr));
    }

    void exitAutosaveWritesTheProjects()
    {
        ProjectFixture fixture;
        const QString path = projectFile(QStringLiteral("a.xml"));
        mdlProject::ProjectOpen(path);
        quProjectElement *project = RootElement()->Children.Item(1);
        project->Title = QStringLiteral("Сохранён при выходе");
        project->Changed = true;
        int asked = 0;
        MessageBox::installTestHook([&asked](const MessageBox::Request &) {
            ++asked;
            return MessageBox::Answer::Cancel;
        });
        programSettings().typesave_close = QStringLiteral("autosave");
        QVERIFY(mdlExit::ConfirmSaveProjects());
        QCOMPARE(asked, 0);
        QVERIFY(!project->Changed);
        QVERIFY(readFile(path).contains(QStringLiteral("Сохранён при выходе").toUtf8()));
    }

    // A nested project written without a path is a part of the file of the
    // project around it: an edit below it is asked about and saved there, by
    // every route, and nothing tries to write a file with no name.
    void projectWithoutPathIsSavedInTheEnclosingFile_data()
    {
        QTest::addColumn<QString>("route");
        QTest::newRow("exit, Да") << "exit";
        QTest::newRow("toolbar save") << "save";
        QTest::newRow("save project on it") << "save project";
        QTest::newRow("save all") << "save all";
    }
    void projectWithoutPathIsSavedInTheEnclosingFile()
    {
        QFETCH(QString, route);
        ProjectFixture fixture;
        QVERIFY(writeFile(m_base + QStringLiteral("a.htm"), "a"));
        const QString path = projectFile(QStringLiteral("q.xml"),
                                         "<project title=\"Группа\"><file path=\"a.htm\"/></project>");
        mdlProject::ProjectOpen(path);
        quProjectElement *q = RootElement()->Children.Item(1);
        quProjectElement *group = q->Children.Item(1);
        const quProjectElement *page = group->Children.Item(1);
        QVERIFY(page);
        quProjectTree::ElementRenameEnd(page->Key, QStringLiteral("Новое имя"));
        QVERIFY(q->Changed);

        QStringList messages;
        MessageBox::installTestHook([&messages](const MessageBox::Request &request) {
            messages << request.text;
            return MessageBox::Answer::Yes;
        });
        fixture.view.selected = page->Key;
        if (route == QLatin1String("exit")) {
            programSettings().typesave_close = QStringLiteral("confirm");
            QVERIFY(mdlExit::ConfirmSaveProjects());
            QCOMPARE(messages.size(), 1);
            QVERIFY2(messages[0].contains(u'"' + path + u'"'), qPrintable(messages[0]));
        } else if (route == QLatin1String("save")) {
            quProjectTree::ProjectSaveCommand();
        } else if (route == QLatin1String("save project")) {
            quProjectTree::ProjectSaveByKey(group->Key);
        } else {
            quProjectTree::ProjectSaveAllCommand();
        }
        QVERIFY2(messages.filter(QStringLiteral("проекта \"\"")).isEmpty(),
                 qPrintable(messages.join(u'\n')));
        QVERIFY(!q->Changed);
        QVERIFY(readFile(path).contains(QStringLiteral("title=\"Новое имя\"").toUtf8()));
    }

    void saveCurrentTakesTheSelectedElementsProject()
    {
        ProjectFixture fixture;
        const QString path = projectFile(QStringLiteral("a.xml"), "<virtualfolder title=\"G\"/>");
        mdlProject::ProjectOpen(path);
        recentJournals() = RecentJournals{};
        quProjectElement *project = RootElement()->Children.Item(1);
        QVERIFY(!mdlProject::ProjectSaveCurrent());
        QCOMPARE(mdlProject::GetSelectedElementPath(), QString());
        fixture.view.selected = project->Children.Item(1)->Key;
        project->Descr = QStringLiteral("saved");
        project->Changed = true;
        QVERIFY(mdlProject::ProjectSaveCurrent());
        QVERIFY(!project->Changed);
        QVERIFY(readFile(path).contains("descr=\"saved\""));
        QCOMPARE(recentProjects(), QStringList{path});
        fixture.view.selected = project->Key;
        QCOMPARE(mdlProject::GetSelectedElementPath(), QStringLiteral("a.xml"));
    }

    void saveAsMovesTheProjectToTheChosenFile()
    {
        ProjectFixture fixture;
        const QString path = projectFile(QStringLiteral("a.xml"), "<file path=\"sub/x.htm\"/>");
        mdlProject::ProjectOpen(path);
        quProjectElement *project = RootElement()->Children.Item(1);
        fixture.view.selected = project->Key;
        QString chosen;
        SystemDialogs::installTestHook([&chosen](const SystemDialogs::Request &) {
            return SystemDialogs::Answer{!chosen.isEmpty(), {chosen}, 1};
        });
        QVERIFY(!mdlProject::ProjectSaveAs()); // cancelled

        chosen = m_base + QStringLiteral("missing/b.xml");
        QVERIFY(!mdlProject::ProjectSaveAs());
        QCOMPARE(project->Path, path);
        QCOMPARE(project->Title, QStringLiteral("a.xml"));

        chosen = m_base + QStringLiteral("sub/b.xml");
        QDir().mkpath(m_base + QStringLiteral("sub"));
        QVERIFY(mdlProject::ProjectSaveAs());
        QCOMPARE(project->Path, chosen);
        QCOMPARE(project->Folder, m_base + QStringLiteral("sub/"));
        QCOMPARE(project->Title, QStringLiteral("b.xml"));
        QCOMPARE(fixture.view.node(project->Key)->text, QStringLiteral("b.xml"));
        QVERIFY(readFile(chosen).contains("<file path=\"x.htm\"/>"));
        QCOMPARE(recentProjects().last(), chosen);
        // A title of its own stays. A file the user agreed to replace is
        // replaced, also one that is no project file.
        project->Title = QStringLiteral("Мой");
        chosen = m_base + QStringLiteral("c.xml");
        QVERIFY(writeFile(chosen, "<html/>"));
        QStringList asked;
        MessageBox::installTestHook([&asked](const MessageBox::Request &request) {
            asked << request.text;
            return MessageBox::Answer::Yes;
        });
        QVERIFY(mdlProject::ProjectSaveAs());
        MessageBox::removeTestHook();
        QCOMPARE(asked, QStringList{QStringLiteral("Файл ") + chosen
                                    + QStringLiteral(" уже существует.\r\nПерезаписать файл?")});
        QCOMPARE(project->Title, QStringLiteral("Мой"));
        QVERIFY(readFile(chosen).contains("<file path=\"sub/x.htm\"/>"));
    }

    // The paths of a project saved under a new name are written against the
    // folder its new file lies in, whichever dialog chose it and however the
    // path was spelt: a typed name with a folder, a ".." step, a ".." after
    // a linked folder (which goes up from the link's target).
    void saveAsWritesPathsAgainstTheFolderOfTheNewFile_data()
    {
        QTest::addColumn<bool>("ownDialog");
        QTest::addColumn<QString>("chosen"); // typed in the own dialog, or below the base
        QTest::addColumn<QString>("saved");  // where the file lies, below the base
        QTest::newRow("own dialog, a name in a subfolder") << true << "backup/b.xml" << "site/backup/b.xml";
        QTest::newRow("own dialog, a parent step") << true << "../b.xml" << "b.xml";
        QTest::newRow("system dialog, a parent step") << false << "site/sub/../b.xml" << "site/b.xml";
        QTest::newRow("system dialog, a parent step after a link")
            << false << "site/link/../b.xml" << "deep/b.xml";
    }
    void saveAsWritesPathsAgainstTheFolderOfTheNewFile()
    {
        QFETCH(bool, ownDialog);
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        TempProgramFolder program(false);
        QVERIFY(program.isValid());
        const QStringList pages{m_base + "site/x.htm", m_base + "site/sub/y.htm", m_base + "deep/inner/z.htm"};
        for (const QString &page : pages)
            QVERIFY(writeFile(page, "x"));
        QVERIFY(QDir().mkpath(m_base + "site/backup"));
        QVERIFY(QFile::link(m_base + "deep/inner", m_base + "site/link"));
        saved.prepend(m_base);
        {
            ProjectFixture fixture;
            programSettings().dialogsave_standard = !ownDialog;
            mdlProject::ProjectOpen(projectFile(
                QStringLiteral("site/a.xml"),
                "<file path=\"x.htm\"/><file path=\"sub/y.htm\"/><file path=\"../deep/inner/z.htm\"/>"));
            quProjectElement *project = RootElement()->Children.Item(1);
            QVERIFY(project);
            fixture.view.selected = project->Key;
            if (ownDialog) {
                QTimer::singleShot(0, [chosen] {
                    fileSaveDialog()->txtFileName->setText(chosen);
                    fileSaveDialog()->cmmSave->click();
                });
            } else {
                SystemDialogs::installTestHook([this, chosen](const SystemDialogs::Request &) {
                    return SystemDialogs::Answer{true, {m_base + chosen}, 1};
                });
            }
            QVERIFY(mdlProject::ProjectSaveAs());
            delete fileSaveDialog();
            QCOMPARE(recentProjects().last(), saved);
            QCOMPARE(project->Path, saved);
            QCOMPARE(project->Folder, saved.left(saved.lastIndexOf(u'/') + 1));
        }
        ProjectFixture reopened;
        mdlProject::ProjectOpen(saved);
        const quProjectElement *project = RootElement()->Children.Item(1);
        QVERIFY(project);
        QStringList read;
        for (const quProjectElement *page : project->Children)
            read << page->Path;
        QCOMPARE(read, pages);
    }

    void openElementFileOpensOrActivates()
    {
        TempProgramFolder folder;
        QVERIFY(folder.isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Ok; });
        auto frame = std::make_unique<frmMain>();
        frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(frame.get()));
        ProgramLoaded() = true;

        const QString page = m_base + QStringLiteral("index.html");
        QVERIFY(writeFile(page, "<p>x</p>"));
        mdlProject::OpenElementFile(m_base);                            // a folder
        mdlProject::OpenElementFile(QString());                         // a virtual folder
        mdlProject::OpenElementFile(m_base + QStringLiteral("none.htm")); // gone
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);

        mdlProject::OpenElementFile(page);
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(documentTable().document_records[1].file_path, page);
        const QString other = m_base + QStringLiteral("other.txt");
        QVERIFY(writeFile(other, "text"));
        mdlProject::OpenElementFile(other);
        QCOMPARE(frame->document_active, 2);
        mdlProject::OpenElementFile(page);
        QCOMPARE(mdlFile::LastDocumentNumber(), 2);
        QCOMPARE(frame->document_active, 1);

        ProgramLoaded() = false;
        frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
    }
};

QTEST_MAIN(TestProjectServices)
#include "tst_projectservices.moc"
