// A page made the way a user makes one, over the program's own data files:
// created from a template in the New dialog, given a tag from the tag toolbar
// and a colour from the colour tree, converted to KOI8-R, saved, closed and
// reopened from the recent-files journal. The file on disk must hold exactly
// the expected bytes at every step.

#include "ModalAnswer.h"
#include "TempProgramFolder.h"

#include "core/DataTables.h"
#include "core/ProgramLoader.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "documents/CodeDialogExchange.h"
#include "documents/DocumentTable.h"
#include "documents/frmCode.h"
#include "documents/frmContent.h"
#include "filebrowse/frmFileNew.h"
#include "controls/ComboBox.h"
#include "controls/MenuArray.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "mainwindow/frmMain.h"
#include "platform/AnsiCodec.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

class TestPageRoundTrip : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    ModalAnswer m_answer;
    QList<MessageBox::Request> m_boxes;
    SystemDialogs::Answer m_saveAnswer;

    frmMain &f() { return *m_frame; }
    EditorControl &editor() { return *documentTable().documents.value(f().document_active)->txtContent; }

    static QByteArray bytesOf(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }


private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        codeExchange() = CodeExchange{};
        mdlFile::ClearDocumentTable();
        m_boxes.clear();
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return MessageBox::Answer::Cancel;
        });
        m_saveAnswer = SystemDialogs::Answer{};
        SystemDialogs::installTestHook([this](const SystemDialogs::Request &) { return m_saveAnswer; });
        m_frame = std::make_unique<frmMain>();
        mdlLoad::LoadProgram();
        m_frame->resize(1000, 720);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        m_answer.reset();
        ProgramLoaded() = false;
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        m_folder.reset();
    }

    void templatePageToKoi8AndBack()
    {
        // New > Шаблоны > "Пустая страница HTML5".
        m_answer.answer<frmFileNew>([](frmFileNew *dialog) {
            dialog->tbsTypeDoc->Select(2);
            const QList<QListWidgetItem *> found =
                dialog->lstPattern->findItems(QStringLiteral("Пустая страница HTML5"), Qt::MatchExactly);
            if (found.size() == 1)
                dialog->lstPattern->setCurrentItem(found.first());
            dialog->cmmCreat_Click();
        });
        f().mnuFile_New_Click();
        QCOMPARE(mdlFile::CountOpenDocuments(), 1);
        const int n = f().document_active;
        QCOMPARE(documentTable().document_records[n].file_name, QStringLiteral("index1.html"));
        const QString page = m_folder->readAnsi(QStringLiteral("templates/page.html"));
        QVERIFY(page.contains(QStringLiteral("<title>Новая страница</title>")));
        QCOMPARE(editor().text(), page);

        // On the empty line of the body a word, wrapped by the paragraph
        // button of the tab "Текст", then red from the colour tree after it.
        const int bodyLine = static_cast<int>(page.split(QLatin1Char('\n')).indexOf(QString()));
        QVERIFY(bodyLine > 0);
        editor().setSelectionRange({bodyLine, 0, bodyLine, 0});
        editor().insert(QStringLiteral("Привет"));
        editor().setSelectionRange({bodyLine, 0, bodyLine, 6});
        f().tbsTegs->Select(f().tbsTegs->IndexOf(QStringLiteral("p2")));
        QCOMPARE(f().tbsTegs->SelectedKey(), QStringLiteral("p2"));
        const int paragraph = f().tlbTegs->IndexOf(QStringLiteral("p2u201"));
        QVERIFY(paragraph > 0);
        f().tlbTegs->ClickButton(paragraph);
        const QList<QTreeWidgetItem *> red =
            f().trvColor()->findItems(QStringLiteral("red"), Qt::MatchExactly | Qt::MatchRecursive);
        QVERIFY(!red.isEmpty());
        f().trvColor()->SetSelectedNode(red.first());
        f().trvColor_DblClick();
        QString edited = page;
        edited.replace(QStringLiteral("<body>\n\n"),
                       QStringLiteral("<body>\n<p>Привет</p>#ff0000\n"));
        QCOMPARE(editor().text(), edited);

        // Сервис > Изменить кодировку: Windows-1251 to KOI8-R.
        m_answer.answer<frmCode>([](frmCode *dialog) {
            dialog->cmbCodeNew->setListIndex(1); // entry 2, KOI8-R
            dialog->cmmCode_Click();
        });
        f().mnuServis_Code_Click();
        QCOMPARE(documentTable().document_records[n].code_view, 2);

        // Save goes to Save As for a new document; the file is written as the
        // editor holds it (save_code 2).
        const QString path = m_folder->filePath(QStringLiteral("site/index.html"));
        QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("site"))));
        m_saveAnswer.accepted = true;
        m_saveAnswer.paths = {path};
        f().mnuFile_Save_Click();
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(documentTable().document_records[n].state, 2);
        // The page is ASCII but for its two Russian texts, now in KOI8-R.
        QByteArray expected = edited.toUtf8();
        expected.replace(QStringLiteral("Новая страница").toUtf8(),
                         QByteArray::fromHex("eecfd7c1d120d3d4d2c1cec9c3c1"));
        expected.replace(QStringLiteral("Привет").toUtf8(), QByteArray::fromHex("f0d2c9d7c5d4"));
        QCOMPARE(bytesOf(path), expected);

        // Close, then reopen from the journal: nothing asked, nothing changed.
        f().mnuFile_Close_Click();
        QCOMPARE(mdlFile::CountOpenDocuments(), 0);
        f().mnuFile_Click();
        QCOMPARE(f().mnuFile_Magazine_File->caption(1), path);
        f().mnuFile_Magazine_File->item(1)->trigger();
        QCOMPARE(mdlFile::CountOpenDocuments(), 1);
        QCOMPARE(documentTable().document_records[f().document_active].file_path, path);
        // Read in the first code page of the table: the KOI8-R bytes one to one.
        QCOMPARE(AnsiCodec::encode(editor().text()), expected);
        QVERIFY(m_boxes.isEmpty());
        QCOMPARE(bytesOf(path), expected);
    }
};

QTEST_MAIN(TestPageRoundTrip)
#include "tst_pageroundtrip.moc"
