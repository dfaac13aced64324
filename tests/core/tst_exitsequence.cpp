/*
 * Checks mdlExit: ExitProgram() as a whole, and its steps for documents and projects on their own.
 * A run that goes through writes the settings and the start data, deletes temporary files, unloads
 * the windows and clears ProgramLoaded(); a run that is stopped leaves all of that undone.
 * Settings, document table and loaded flag are shared by the whole process, so init() sets them
 * afresh. Message boxes go to a hook that records each request and answers from a list, so no test
 * waits for a user.
 */
#include "core/ExitSequence.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/TextFiles.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "filebrowse/frmFileOpen.h"
#include "filebrowse/frmFileSave.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "projects/ProjectOperations.h"
#include "projects/ProjectServices.h"
#include "projects/quProject.h"
#include "projects/quProjectElement.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <memory>

namespace {

// The temporary files of a run, and two that the exit keeps.
const QStringList kTemporary = {"~1~index.html", "~2~new.HTML", "advices.html", "testers.html",
                                "waitauthor.html"};
// The name notes.html shows that the .html ending alone does not make a file temporary.
const QStringList kKept = {"send.txt", "notes.html"};

} // namespace

// The exit sequence: its questions, what it deletes and what it writes.
class TestExitSequence : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    QList<MessageBox::Request> m_asked;
    // Answers are used up from the front, one for each box. When none is left the hook answers
    // Cancel, so a test that gives no answers is one that cancels whatever is asked.
    QList<MessageBox::Answer> m_answers;

    QStringList tmpFiles() const
    {
        QStringList names = QDir(programPaths().folder_tmp).entryList(QDir::Files);
        // Sorting again by plain string comparison fixes the order, so that the result can be
        // compared with a written list.
        names.sort();
        return names;
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>(false);
        programSettings() = ProgramSettings{};
        documentTable() = DocumentTable{};
        // ExitProgram() does nothing while this is false, so without it the tests of a stopped
        // exit would pass for the wrong reason.
        ProgramLoaded() = true;
        for (const QString &name : kTemporary + kKept)
            m_folder->writeAnsi(QStringLiteral("tmp/") + name, QStringLiteral("x"));
        m_asked.clear();
        m_answers.clear();
        // The hook captures this test object and stays installed until cleanup() removes it, which
        // QTest calls after a failed test too.
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_asked << request;
            return m_answers.isEmpty() ? MessageBox::Answer::Cancel : m_answers.takeFirst();
        });
    }
    void cleanup()
    {
        MessageBox::removeTestHook();
        ProgramLoaded() = false;
        m_folder.reset();
    }

    void exitWritesSettingsAndStartDataAndDeletesTemporaryFiles()
    {
        programSettings().max_magazine = 7;
        programSettings().typesave_close = QStringLiteral("nothing");
        programSettings().start_count = 4;
        programSettings().viewform = false;
        // The exit deletes the frame, so it must be on the heap. QPointer turns null when that
        // happens, and QTRY_VERIFY runs the event loop while waiting, because the deletion comes
        // after ExitProgram() has returned.
        QPointer<frmMain> frame = new frmMain;
        frame->document_active = 3; // stale: no document is open

        mdlExit::ExitProgram();
        QVERIFY(!ProgramLoaded());
        // The whole file is compared: two lines, False with a capital letter, and no line end
        // after the last.
        QCOMPARE(m_folder->readAnsi(QStringLiteral("services/user.txt")),
                 QStringLiteral("start_count=4\r\nviewform=False"));
        const QString settings = m_folder->readAnsi(QStringLiteral("services/settings.ini"));
        // The line ends on both sides make sure that the complete line is matched and not a part
        // of a longer name or number.
        QVERIFY(settings.contains(QStringLiteral("\r\nmax_magazine=7\r\n")));
        QVERIFY(settings.contains(QStringLiteral("[setting_project]")));
        QCOMPARE(tmpFiles(), QStringList({"notes.html", "send.txt"}));
        QCOMPARE(m_asked.size(), 0);
        // The main window is unloaded.
        QTRY_VERIFY(frame.isNull());
    }

    // The own dialogs refuse to unload while they are in use, but not at the
    // exit: their unload handler gives back the size limits, and they go.
    void ownFileDialogsAreUnloadedAtExit()
    {
        programSettings().typesave_close = QStringLiteral("nothing");
        programSettings().dialogopen_standard = false;
        programSettings().dialogsave_standard = false;
        // No pointer is kept, because the exit that follows takes the frame away.
        new frmMain;
        QPointer<frmFileOpen> open = frmFileOpen::Load(nullptr);
        QPointer<frmFileSave> save = frmFileSave::LoadHidden(nullptr);
        // The size limit is in force before the exit; without this check the comparison after it
        // would prove nothing.
        QCOMPARE(open->minimumSize(), QSize(550, 350));

        mdlExit::ExitProgram();
        QVERIFY(!fileOpenDialog());
        QVERIFY(!fileSaveDialog());
        // The accessors already return null, but the two objects live until the event loop runs.
        // Their sizes must therefore be read before the first QTRY_VERIFY.
        QVERIFY(open && save);
        QVERIFY(open->minimumSize() != QSize(550, 350));
        QVERIFY(save->minimumSize() != QSize(550, 350));
        QTRY_VERIFY(open.isNull());
        QTRY_VERIFY(save.isNull());
    }

    void nothingHappensBeforeTheStartHasCompleted()
    {
        ProgramLoaded() = false;
        mdlExit::ExitProgram();
        QVERIFY(!QFile::exists(programPaths().file_settings));
        QVERIFY(!QFile::exists(programPaths().file_user));
        QCOMPARE(tmpFiles().size(), kTemporary.size() + kKept.size());
    }

    // A document that stays open stops the exit, also when it is not the
    // active one (minimised or deactivated).
    void openDocumentStopsTheExitWhateverIsActive()
    {
        // On the stack, unlike the frame in the tests where the exit succeeds: this exit must stop
        // before it deletes the window.
        frmMain frame;
        frame.document_active = 0;
        // Adds a record that counts as open although no window was made for it. With
        // document_active at 0, the record alone has to stop the exit.
        mdlFile::AppendDocument();
        mdlExit::ExitProgram();
        QVERIFY(ProgramLoaded());
        QVERIFY(!QFile::exists(programPaths().file_settings));
        QVERIFY(!QFile::exists(programPaths().file_user));
        QCOMPARE(tmpFiles().size(), kTemporary.size() + kKept.size());
        QVERIFY(!frame.testAttribute(Qt::WA_DeleteOnClose)); // not unloaded
    }

    // A changed file that cannot be written back keeps its document open
    // with its text after any answer but Try Again, and the exit stops.
    void failedWriteStopsTheExit_data()
    {
        // Try Again has no row: the folder stays missing, so another attempt could not succeed.
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::newRow("Cancel") << MessageBox::Answer::Cancel;
        QTest::newRow("Continue") << MessageBox::Answer::Continue;
    }
    void failedWriteStopsTheExit()
    {
        QFETCH(MessageBox::Answer, answer);
        // Keeps the projects from asking, so that the two boxes counted below come from the
        // document.
        programSettings().typesave_close = QStringLiteral("nothing");
        QPointer<frmMain> frame = new frmMain;
        const QString folder = m_folder->filePath(QStringLiteral("site/"));
        QVERIFY(QDir().mkpath(folder));
        // The file has to exist at first so that it can be opened as a document; its folder is
        // removed after the edit.
        QVERIFY(mdlLibrary::FileSaveText(folder + QStringLiteral("page.html"), QStringLiteral("old")));
        QVERIFY(mdlFile::OpenFileWindow(folder + QStringLiteral("page.html"),
                                        QStringLiteral("page.html"), 1, 1));
        frmContent *window = mdlFile::OpenDocumentWindow(1);
        QVERIFY(window);
        window->txtContent->setText(QStringLiteral("edited"));
        documentTable().document_records[1].state = 3;
        // The file's folder is gone: the write fails.
        QVERIFY(QDir(folder).removeRecursively());
        // Yes goes to the first box and starts the write. The second box reports the failure and
        // gets the answer of the row.
        m_answers = {MessageBox::Answer::Yes, answer};

        mdlExit::ExitProgram();
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked[1].title, QStringLiteral("Ошибка записи"));
        QVERIFY(ProgramLoaded());
        QVERIFY(!QFile::exists(programPaths().file_settings));
        QVERIFY(mdlFile::IsOpenDocument(1));
        // The record must keep its state, or the edited text would no longer count as changed at
        // the next attempt to exit.
        QCOMPARE(documentTable().document_records[1].state, 3);
        QCOMPARE(window->txtContent->text(), QStringLiteral("edited"));
        QVERIFY(frame);
        // The stopped exit has left the frame alive, so the test deletes it and then clears the
        // table of the document it opened.
        delete frame.data();
        mdlFile::ClearDocumentTable();
    }

    void closedDocumentsDoNotStopTheExit()
    {
        mdlFile::AppendDocument();
        // The record stays in the table after closing, so CloseAllDocuments() has to look at this
        // flag and not at the number of records. Records are counted from 1.
        documentTable().document_records[1].closed = true;
        QVERIFY(mdlExit::CloseAllDocuments());
    }

    void projectQuestions_data()
    {
        QTest::addColumn<QList<MessageBox::Answer>>("answers");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<QStringList>("asked"); // titles of the boxes shown
        using A = MessageBox::Answer;
        const QString question = QStringLiteral("Предупреждение");
        // The hook runs out of answers if more boxes appear than planned, and the list of titles
        // shows it. Two changed projects give two questions; the unchanged one between them gives
        // none.
        QTest::newRow("No to both") << QList<A>{A::No, A::No} << true
                                    << QStringList{question, question};
        // Cancel ends the round at once: the second changed project is not asked about.
        QTest::newRow("Cancel on the first") << QList<A>{A::Cancel} << false
                                             << QStringList{question};
        // After Yes the write fails and shows its own box, which gets Cancel from the empty list.
        // The round stops there, before the second project.
        QTest::newRow("a failed save does not count as saved")
            << QList<A>{A::Yes} << false << QStringList{question, "Ошибка записи"};
    }
    void projectQuestions()
    {
        QFETCH(QList<MessageBox::Answer>, answers);
        QFETCH(bool, goOn);
        QFETCH(QStringList, asked);
        m_answers = answers;
        quProjectElement first;
        first.Title = QStringLiteral("Сайт");
        // The folder does not exist, so saving to this path fails in the row that answers Yes.
        first.Path = m_folder->filePath(QStringLiteral("missing folder/site.xml"));
        first.Changed = true;
        quProjectElement unchanged;
        quProjectElement second;
        second.Changed = true;

        // The list starts with a null entry, which must be skipped, since projects are counted
        // from 1.
        QCOMPARE(mdlExit::AskSaveProjects({nullptr, &first, &unchanged, &second}), goOn);
        QStringList titles;
        for (const MessageBox::Request &request : m_asked)
            titles << request.title;
        QCOMPARE(titles, asked);
        // Holds for all rows: neither No, nor Cancel, nor a failed save may clear the mark of a
        // changed project.
        QVERIFY(first.Changed);
    }

    void projectQuestionText()
    {
        m_answers = {MessageBox::Answer::No};
        quProjectElement project;
        project.Title = QStringLiteral("Сайт");
        project.Path = QStringLiteral("/web/site.xml");
        project.Changed = true;
        QVERIFY(mdlExit::AskSaveProjects({nullptr, &project}));
        QCOMPARE(m_asked.size(), 1);
        const MessageBox::Request &box = m_asked.front();
        QCOMPARE(box.text, QStringLiteral("Проект \"Сайт\" был изменен. \r\n"
                                          "В случае закрытия программы все изменения\r\n"
                                          "в файле проекта \"/web/site.xml\"\r\n"
                                          "будут утеряны. Сохранить проект?"));
        QCOMPARE(box.buttons, MessageBox::Buttons::YesNoCancel);
        QCOMPARE(box.icon, MessageBox::Icon::Question);
        // Cancel is the default button, so pressing Enter without reading loses no changes.
        QCOMPARE(box.defaultButton, MessageBox::Answer::Cancel);
    }

    // "nothing" and "autosave" ask nothing of a modified project; "autosave"
    // writes it first. One that could not be written is still asked about, so
    // that its changes are not lost without a word.
    void settingThatAsksNothing_data()
    {
        QTest::addColumn<QString>("typesave_close");
        QTest::addColumn<bool>("modifiedProject");
        QTest::addColumn<bool>("writable");
        QTest::addColumn<bool>("goOn");
        QTest::addColumn<bool>("saved");
        QTest::addColumn<QStringList>("asked"); // titles of the boxes shown
        const QStringList none;
        QTest::newRow("nothing") << "nothing" << true << true << true << false << none;
        QTest::newRow("autosave") << "autosave" << true << true << true << true << none;
        // The automatic save fails, so the question appears after all. No answer is prepared, the
        // hook cancels, and the exit does not go on.
        QTest::newRow("autosave, project cannot be written")
            << "autosave" << true << false << false << false << QStringList{"Предупреждение"};
        // There is nothing to save, so even "confirm" shows no box.
        QTest::newRow("confirm with no project") << "confirm" << false << true << true << false << none;
    }
    void settingThatAsksNothing()
    {
        QFETCH(QString, typesave_close);
        QFETCH(bool, modifiedProject);
        QFETCH(bool, writable);
        QFETCH(bool, goOn);
        QFETCH(bool, saved);
        QFETCH(QStringList, asked);
        quProject panel;
        const QString path = m_folder->filePath(QStringLiteral("site.xml"));
        const QByteArray original = "<project version=\"1.9\"></project>";
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write(original) == original.size());
        file.close();
        quProjectElement *project = nullptr;
        if (modifiedProject) {
            mdlProject::ProjectOpen(path);
            // Opened projects are children of the root element, and the first one is item 1.
            project = quProjectFun::RootElement()->Children.Item(1);
            QVERIFY(project);
            project->Title = QStringLiteral("Изменённый");
            project->Changed = true;
            // The path is changed after opening, so the save goes to a missing folder while
            // site.xml remains on disk for the check below.
            if (!writable)
                project->Path = m_folder->filePath(QStringLiteral("missing folder/site.xml"));
        }
        programSettings().typesave_close = typesave_close;

        QCOMPARE(mdlExit::ConfirmSaveProjects(), goOn);
        QStringList titles;
        for (const MessageBox::Request &request : m_asked)
            titles << request.title;
        QCOMPARE(titles, asked);
        // Opens the original path again. The new title is found there, in UTF-8, just when the
        // project was really written; otherwise the file still holds the original text.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().contains(QStringLiteral("Изменённый").toUtf8()), saved);
        // The mark is cleared by a successful write alone. With "nothing" the exit goes on, yet
        // the project still counts as changed.
        if (project)
            QCOMPARE(project->Changed, !saved);
    }
};

QTEST_MAIN(TestExitSequence)
#include "tst_exitsequence.moc"
