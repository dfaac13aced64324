// Closing a document: the question about unsaved changes, saving on close,
// the write error and its answers, and what the window leaves behind.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/TextFiles.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/frmContent.h"
#include "controls/StatusBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"

#include <QAction>
#include <QFile>
#include <QPointer>
#include <QTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>

Q_DECLARE_METATYPE(MessageBox::Answer)

namespace {

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// While it lives, no file may grow beyond a few bytes: writes fail part-way,
// for root too.
class WriteLimit
{
public:
    WriteLimit()
    {
        getrlimit(RLIMIT_FSIZE, &m_usual);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit tight = m_usual;
        tight.rlim_cur = 4;
        setrlimit(RLIMIT_FSIZE, &tight);
    }
    ~WriteLimit() { lift(); }
    void lift()
    {
        if (m_lifted)
            return;
        m_lifted = true;
        setrlimit(RLIMIT_FSIZE, &m_usual);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_usual{};
    void (*m_oldHandler)(int) = nullptr;
    bool m_lifted = false;
};

} // namespace

class TestCloseDocument : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    QList<MessageBox::Request> m_asked;
    QList<MessageBox::Answer> m_answers;

    frmContent *openDocument(const QString &name, const QString &path, const QString &text,
                             int state)
    {
        const int n = mdlFile::AppendDocument();
        DocumentRecord &record = documentTable().document_records[n];
        record.file_name = name;
        record.file_path = path;
        record.code_file = 1;
        record.code_view = 1;
        auto *window = new frmContent;
        documentTable().documents[n] = window;
        window->SetTag(QString::number(n));
        window->Load();
        mdlFile::AddWindowMenuItem();
        window->show();
        window->SetFocusForm();
        window->SetCaption(name);
        window->txtContent->setText(text);
        documentTable().document_records[n].state = state;
        return window;
    }

    // A file on disk opened and then changed in the editor.
    frmContent *openModifiedFile(const QString &disk, const QString &edited)
    {
        const QString path = m_folder->filePath(QStringLiteral("page.html"));
        if (!mdlLibrary::FileSaveText(path, disk))
            return nullptr;
        frmContent *window = openDocument(QStringLiteral("page.html"), path, edited, 3);
        return window;
    }

    const DocumentRecord &record(int n) const { return documentTable().document_records[n]; }
    QString diskPath() const { return m_folder->filePath(QStringLiteral("page.html")); }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlFile::ClearDocumentTable();
        m_asked.clear();
        m_answers.clear();
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_asked.append(request);
            return m_answers.isEmpty() ? MessageBox::Answer::Cancel : m_answers.takeFirst();
        });
        // A save that asks for a place is abandoned.
        SystemDialogs::installTestHook(
            [](const SystemDialogs::Request &) { return SystemDialogs::Answer{}; });
        m_frame = std::make_unique<frmMain>();
        m_frame->show();
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        ProgramLoaded() = false;
        m_frame.reset();
        mdlFile::ClearDocumentTable();
        programTables() = ProgramTables{};
        m_folder.reset();
    }

    void modifiedFileQuestion_data()
    {
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<int>("state");
        QTest::newRow("Yes saves and closes") << MessageBox::Answer::Yes << true << "edited" << 2;
        QTest::newRow("No closes unsaved") << MessageBox::Answer::No << true << "disk" << 2;
        QTest::newRow("Cancel keeps it open") << MessageBox::Answer::Cancel << false << "disk" << 3;
    }
    void modifiedFileQuestion()
    {
        QFETCH(MessageBox::Answer, answer);
        QFETCH(bool, closed);
        QFETCH(QString, onDisk);
        QFETCH(int, state);
        QPointer<frmContent> window =
            openModifiedFile(QStringLiteral("disk"), QStringLiteral("edited"));
        QVERIFY(window);
        m_answers = {answer};
        QCOMPARE(window->close(), closed);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].text,
                 QStringLiteral("Файл page.html был изменен.\r\nСохранить изменения?"));
        QCOMPARE(m_asked[0].title, QStringLiteral("Предупреждение"));
        QCOMPARE(m_asked[0].buttons, MessageBox::Buttons::YesNoCancel);
        QCOMPARE(m_asked[0].icon, MessageBox::Icon::Question);
        QCOMPARE(m_asked[0].defaultButton, MessageBox::Answer::Cancel);
        QCOMPARE(record(1).closed, closed);
        QCOMPARE(record(1).state, state);
        QCOMPARE(bytesOf(diskPath()), onDisk.toLatin1());
        if (closed) {
            QTRY_VERIFY(window.isNull());
            QCOMPARE(documentTable().documents[1], nullptr);
        } else {
            QCOMPARE(window->txtContent->text(), QStringLiteral("edited"));
            QCOMPARE(m_frame->document_active, 1);
        }
    }

    void newDocumentQuestion_data()
    {
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::newRow("Yes with the save abandoned") << MessageBox::Answer::Yes << false;
        QTest::newRow("No") << MessageBox::Answer::No << true;
        QTest::newRow("Cancel") << MessageBox::Answer::Cancel << false;
    }
    void newDocumentQuestion()
    {
        QFETCH(MessageBox::Answer, answer);
        QFETCH(bool, closed);
        frmContent *window = openDocument(QStringLiteral("new1.html"), QString(),
                                          QStringLiteral("typed"), 1);
        m_answers = {answer};
        QCOMPARE(window->close(), closed);
        QCOMPARE(m_asked.size(), 1);
        QCOMPARE(m_asked[0].text,
                 QStringLiteral("Файл new1.html не сохранен. \r\nВ случае закрытия документа "
                                "данные будут утеряны.\r\nСохранить Файл?"));
        QCOMPARE(record(1).closed, closed);
        QCOMPARE(record(1).state, closed ? 0 : 1);
    }

    // A minimised window is never the active document; "Yes" still saves the
    // document being closed, through the Save dialog as it has no file.
    void minimisedNewDocumentSavedOnYes_data()
    {
        QTest::addColumn<bool>("otherActive");
        QTest::newRow("alone") << false;
        QTest::newRow("another document active") << true;
    }
    void minimisedNewDocumentSavedOnYes()
    {
        QFETCH(bool, otherActive);
        QPointer<frmContent> window = openDocument(QStringLiteral("new1.html"), QString(),
                                                   QStringLiteral("typed"), 1);
        window->SetWindowState(1);
        if (otherActive)
            openDocument(QStringLiteral("b.html"), QString(), QString(), 0);
        if (otherActive)
            QCOMPARE(m_frame->document_active, 2);
        const QString path = m_folder->filePath(QStringLiteral("saved.html"));
        int dialogs = 0;
        SystemDialogs::installTestHook([&](const SystemDialogs::Request &) {
            ++dialogs;
            SystemDialogs::Answer answer;
            answer.accepted = true;
            answer.paths = {path};
            return answer;
        });
        m_answers = {MessageBox::Answer::Yes};
        QVERIFY(window->close());
        QCOMPARE(dialogs, 1);
        QCOMPARE(bytesOf(path), QByteArray("typed"));
        QVERIFY(record(1).closed);
        QCOMPARE(record(1).state, 2);
        QCOMPARE(record(1).file_path, path);
        QTRY_VERIFY(window.isNull());
    }

    void closingWithoutQuestion_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("new, typed into and emptied") << "" << 1;
        QTest::newRow("new, untouched") << "" << 0;
        QTest::newRow("file unchanged") << "text" << 2;
    }
    void closingWithoutQuestion()
    {
        QFETCH(QString, text);
        QFETCH(int, state);
        frmContent *window = openDocument(QStringLiteral("a.html"), QString(), text, state);
        QVERIFY(window->close());
        QVERIFY(m_asked.isEmpty());
        QVERIFY(record(1).closed);
        QCOMPARE(record(1).state, state == 1 ? 0 : state);
    }

    // A write that fails: Try Again saves again; after any other answer the
    // document stays open, modified, with its text; the file on disk stays whole.
    void writeErrorAnswers_data()
    {
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<QString>("onDisk");
        QTest::addColumn<int>("state");
        QTest::newRow("Try Again")
            << MessageBox::Answer::TryAgain << true << "a longer edited text" << 2;
        QTest::newRow("Cancel") << MessageBox::Answer::Cancel << false << "old text" << 3;
        QTest::newRow("Continue") << MessageBox::Answer::Continue << false << "old text" << 3;
    }
    void writeErrorAnswers()
    {
        QFETCH(MessageBox::Answer, answer);
        QFETCH(bool, closed);
        QFETCH(QString, onDisk);
        QFETCH(int, state);
        frmContent *window =
            openModifiedFile(QStringLiteral("old text"), QStringLiteral("a longer edited text"));
        QVERIFY(window);
        WriteLimit limit;
        MessageBox::installTestHook([&](const MessageBox::Request &request) {
            m_asked.append(request);
            if (m_asked.size() == 1)
                return MessageBox::Answer::Yes;
            if (m_asked.size() == 2) {
                // The cause of the failure is gone before the next try.
                limit.lift();
                return answer;
            }
            return MessageBox::Answer::Cancel;
        });
        const bool wasClosed = window->close();
        limit.lift();
        QCOMPARE(wasClosed, closed);
        QCOMPARE(m_asked.size(), 2);
        QCOMPARE(m_asked[1].text, QStringLiteral("Невозможно записать файл page.html"));
        QCOMPARE(m_asked[1].title, QStringLiteral("Ошибка записи"));
        QCOMPARE(m_asked[1].buttons, MessageBox::Buttons::CancelTryContinue);
        QCOMPARE(m_asked[1].icon, MessageBox::Icon::Critical);
        QCOMPARE(record(1).closed, closed);
        QCOMPARE(record(1).state, state);
        QCOMPARE(bytesOf(diskPath()), onDisk.toLatin1());
        if (!closed)
            QCOMPARE(window->txtContent->text(), QStringLiteral("a longer edited text"));
    }

    // The editor holds the byte 0xC6 ("Ж" in Windows-1251, "ф" in KOI8-R).
    void saveCodeChoosesTheCodePage_data()
    {
        QTest::addColumn<int>("saveCode");
        QTest::addColumn<int>("codeView");
        QTest::addColumn<QByteArray>("onDisk");
        // Code page 1 is Windows-1251, 2 KOI8-R; the file is in KOI8-R.
        QTest::newRow("file's code page") << 1 << 1 << QByteArray("\xf6");
        QTest::newRow("view's code page") << 2 << 1 << QByteArray("\xc6");
        QTest::newRow("first code page") << 3 << 2 << QByteArray("\xf4");
    }
    void saveCodeChoosesTheCodePage()
    {
        QFETCH(int, saveCode);
        QFETCH(int, codeView);
        QFETCH(QByteArray, onDisk);
        programSettings().save_code = saveCode;
        const QVector<CodePageEntry> &pages = programTables().CodePages;
        QVERIFY(pages.size() > 2);
        QCOMPARE(pages[1].short_name, QStringLiteral("WIN"));
        QCOMPARE(pages[2].short_name, QStringLiteral("KOI8-R"));
        frmContent *window = openModifiedFile(QStringLiteral("x"), QStringLiteral("Ж"));
        QVERIFY(window);
        documentTable().document_records[1].code_file = 2;
        documentTable().document_records[1].code_view = codeView;
        m_answers = {MessageBox::Answer::Yes};
        QVERIFY(window->close());
        QCOMPARE(bytesOf(diskPath()), onDisk);
    }

    void lastDocumentLeavesAnEmptyFrame()
    {
        const QString path = QStringLiteral("/s/index.html");
        frmContent *window =
            openDocument(QStringLiteral("index.html"), path, QStringLiteral("text"), 2);
        QVERIFY(!m_frame->sttMain->PanelText(1).isEmpty());
        QVERIFY(m_frame->mnuView_WorkPanel->isChecked());
        QVERIFY(window->close());
        for (int panel = 1; panel <= 4; ++panel)
            QCOMPARE(m_frame->sttMain->PanelText(panel), QString());
        QCOMPARE(m_frame->Caption(), QStringLiteral("Quillet Tarnwick"));
        QVERIFY(!m_frame->mnuView_WorkPanel->isChecked());
        QVERIFY(!m_frame->mnuView_WorkPanel->isEnabled());
        QCOMPARE(m_frame->document_active, 0);
        QCOMPARE(record(1).tab_number, 0);
    }

    void maximisedWindowRemembered_data()
    {
        QTest::addColumn<MessageBox::Answer>("answer");
        QTest::newRow("closed") << MessageBox::Answer::No;
        QTest::newRow("cancelled") << MessageBox::Answer::Cancel;
    }
    void maximisedWindowRemembered()
    {
        QFETCH(MessageBox::Answer, answer);
        programSettings().edit_maxform = false;
        frmContent *window = openModifiedFile(QStringLiteral("disk"), QStringLiteral("edited"));
        window->SetWindowState(2);
        m_answers = {answer};
        window->close();
        QVERIFY(programSettings().edit_maxform);
    }

    void closingActivatesTheDocumentFirst()
    {
        frmContent *first = openModifiedFile(QStringLiteral("disk"), QStringLiteral("edited"));
        openDocument(QStringLiteral("b.html"), QString(), QString(), 0);
        QCOMPARE(m_frame->document_active, 2);
        m_answers = {MessageBox::Answer::Cancel};
        QVERIFY(!first->close());
        QCOMPARE(m_frame->document_active, 1);
    }
};

QTEST_MAIN(TestCloseDocument)
#include "tst_closedocument.moc"
