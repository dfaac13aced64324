// The Help and Tools menu commands: the help links and the reference-book
// submenu, the modal windows giving the focus back, the colour chooser, the
// code-page conversion of a document and the insertion of files' text with
// the file panel's combos set again afterwards.

#include "ModalAnswer.h"
#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/FillMainWindow.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/CodeDialogExchange.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/Recoding.h"
#include "documents/frmCode.h"
#include "documents/frmContent.h"
#include "filebrowse/QuFSOList.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/SystemDialogs.h"
#include "settings/ColorExchange.h"
#include "settings/frmAbout.h"
#include "settings/frmSelColor.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>
#include <memory>

namespace {

using Handler = void (frmMain::*)();

// Text of code page 1 as code page `to` holds it.
QString inCodePage(const QString &text, int to)
{
    // The result of find is used without a check, so a translation from page 1 to the given page
    // must exist. The characters returned are those whose ANSI bytes spell the text in that page;
    // passed to writeAnsi, they put a KOI8-R file on the disk when the page is 2.
    return CodePageTranslation::find(1, to)->translate(text);
}

} // namespace

// The tests call the frame's menu handlers directly, on a frame that is really shown and over
// tables read from a temporary program folder. Hooks take the place of the shell, the system's
// file dialogs and the message boxes, while m_answer operates the program's own modal windows.
// Such a handler returns only when its window has closed, so the answer has to be set before the
// handler is called. Results are read from the recorded requests, the active document's text, the
// settings and the frame's controls. All of these rest on global state, which init builds up in a
// fixed order and cleanup takes down.
class TestHelpServis : public QObject
{
    Q_OBJECT

private:
    // Holds the data files the tables are read from. It is created first and removed last, so the
    // paths stay good as long as the frame lives.
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    ModalAnswer m_answer;
    QList<Shell::Request> m_shell;
    // Returned by the dialog hook for every request. As init leaves it, it counts as a cancelled
    // dialog; a test that wants files chosen fills it before calling the handler.
    SystemDialogs::Answer m_openAnswer;

    // Makes a new document, finds it through document_active and selects columns from..to of its
    // first line; equal values just place the caret. The text is set first, because the columns
    // must exist. Returns null if no document became active, so callers check it.
    frmContent *newDocument(const QString &text, int from = 0, int to = 0)
    {
        mdlFile::NewDocument(QStringLiteral("new"), QStringLiteral("html"), QStringLiteral("HTML"),
                             false);
        frmContent *document = documentTable().documents.value(m_frame->document_active);
        if (document) {
            document->txtContent->setText(text);
            document->txtContent->setSelectionRange({0, from, 0, to});
        }
        return document;
    }

    // Gives an empty string both for an empty document and for none at all.
    QString activeText() const
    {
        const frmContent *document = documentTable().documents.value(m_frame->document_active);
        return document ? document->txtContent->text() : QString();
    }


    // Looks at the last request only; a test that must exclude further ones checks the size of
    // m_shell too.
    QString openedTarget() const
    {
        return m_shell.isEmpty() ? QString() : m_shell.last().url.toString();
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        colorExchange() = ColorExchange{};
        codeExchange() = CodeExchange{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        // Entry 0 is not a code page, so a size above 2 guarantees the entries 1 and 2 that the
        // conversions here use. A failed check in init skips the test instead of letting it run on
        // incomplete tables.
        QVERIFY(programTables().CodePages.size() > 2);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        QVERIFY(programTables().FileFilters.size() > 3);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        mdlFile::ClearDocumentTable();
        m_shell.clear();
        // Hooks go in before the frame is built, so nothing the frame does can reach the real
        // shell or open a real dialog.
        Shell::installTestHook([this](const Shell::Request &request) {
            m_shell << request;
            return true;
        });
        m_openAnswer = SystemDialogs::Answer{};
        SystemDialogs::installTestHook(
            [this](const SystemDialogs::Request &) { return m_openAnswer; });
        // Answers No to any question, so an unexpected message box cannot hold up the run.
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::No; });
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        // Set only after the frame is on the screen; handlers that depend on a finished start act
        // from here on.
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        m_answer.reset();
        ProgramLoaded() = false;
        m_frame.reset();
        // Objects handed to deleteLater would otherwise wait for an event loop and could live on
        // into the next test. They go now, before the document table is cleared and the hooks and
        // the folder are removed.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        Shell::removeTestHook();
        SystemDialogs::removeTestHook();
        MessageBox::removeTestHook();
        programTables() = ProgramTables{};
        m_folder.reset();
    }

    // ---- Help links --------------------------------------------------------------

    void builtInLinks_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::addColumn<QString>("target");
        QTest::newRow("help") << "HelpQuillet" << "http://e1.example/";
        QTest::newRow("mail") << "Email" << "mailto:author@example.org";
        QTest::newRow("site") << "Site" << "http://e3.example/";
        QTest::newRow("guest book") << "Gb" << "http://e4.example/";
    }
    void builtInLinks()
    {
        QFETCH(QString, handler);
        QFETCH(QString, target);
        // The data rows carry plain names, which also make readable columns; this table turns a
        // name into the member function to call.
        const QHash<QString, Handler> handlers{
            {QStringLiteral("HelpQuillet"), &frmMain::mnuHelp_HelpQuillet_Click},
            {QStringLiteral("Email"), &frmMain::mnuHelp_Email_Click},
            {QStringLiteral("Site"), &frmMain::mnuHelp_Site_Click},
            {QStringLiteral("Gb"), &frmMain::mnuHelp_Gb_Click}};
        // Filled by hand so that each number has an address of its own; a handler that took the
        // wrong entry would open a visibly different target.
        programTables().HelpLinks = {HelpLink{},
                                     HelpLink{QStringLiteral("1"), QStringLiteral("http://e1.example/")},
                                     HelpLink{QStringLiteral("2"), QStringLiteral("mailto:author@example.org")},
                                     HelpLink{QStringLiteral("3"), QStringLiteral("http://e3.example/")},
                                     HelpLink{QStringLiteral("4"), QStringLiteral("http://e4.example/")}};
        (m_frame.get()->*handlers.value(handler))();
        // Exactly one request: openedTarget alone would not notice a second.
        QCOMPARE(m_shell.size(), 1);
        QCOMPARE(openedTarget(), target);
    }

    // Opening the Help menu reads help.txt again each time.
    void referenceBooksFollowHelpTxt()
    {
        // Each line is an address, a bar and a caption, and the menu array counts its entries from
        // 1. The caption and the click for entry 2 therefore both have to give the second line.
        m_folder->writeAnsi(QStringLiteral("superstructures/help.txt"),
                            QStringLiteral("http://one.example/ | Первый\n"
                                           "http://two.example/ | Второй\n"
                                           "http://three.example/ | Третий\n"));
        m_frame->mnuHelp_Click();
        QVERIFY(m_frame->mnuHelp_Files->isEnabled());
        QCOMPARE(m_frame->mnuHelp_File->UBound(), 3);
        QCOMPARE(m_frame->mnuHelp_File->caption(2), QStringLiteral("Второй"));
        m_frame->mnuHelp_File_Click(2);
        QCOMPARE(openedTarget(), QStringLiteral("http://two.example/"));

        // A line without a bar makes no entry. The three from before must disappear, not just stay
        // unused, so the upper bound falls to 0 and the submenu is disabled.
        m_folder->writeAnsi(QStringLiteral("superstructures/help.txt"), QStringLiteral("\tnothing\n"));
        m_frame->mnuHelp_Click();
        QVERIFY(!m_frame->mnuHelp_Files->isEnabled());
        QCOMPARE(m_frame->mnuHelp_File->UBound(), 0);
    }

    // ---- Modal windows --------------------------------------------------------

    void modalWindowsGiveTheFocusBack_data()
    {
        QTest::addColumn<QString>("handler");
        QTest::newRow("about") << "About";
        QTest::newRow("testers") << "Tester";
        QTest::newRow("author") << "User";
        QTest::newRow("tip of the day") << "Advice";
        QTest::newRow("settings") << "Setting";
    }
    void modalWindowsGiveTheFocusBack()
    {
        QFETCH(QString, handler);
        const QHash<QString, Handler> handlers{
            {QStringLiteral("About"), &frmMain::mnuHelp_About_Click},
            {QStringLiteral("Tester"), &frmMain::mnuHelp_Tester_Click},
            {QStringLiteral("User"), &frmMain::mnuHelp_User_Click},
            {QStringLiteral("Advice"), &frmMain::mnuServis_Advice_Click},
            {QStringLiteral("Setting"), &frmMain::mnuServis_Setting_Click}};
        frmContent *document = newDocument(QStringLiteral("x"));
        QVERIFY(document);
        m_frame->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        // Puts the focus on the colour tree first. A handler that merely restored the earlier
        // focus would leave it there and fail the check at the end, which wants the document's
        // editor.
        m_frame->trvColor()->setFocus();
        bool aboutShown = false;
        if (handler == QLatin1String("About")) {
            // The About window is closed through its own CloseAbout, the other windows by
            // rejecting the dialog. The flag proves that this window did come up.
            m_answer.answer<frmAbout>([&aboutShown](frmAbout *about) {
                aboutShown = true;
                about->CloseAbout();
            });
        } else {
            m_answer.answer<QDialog>([](QDialog *window) { window->reject(); });
        }
        (m_frame.get()->*handlers.value(handler))();
        QCOMPARE(aboutShown, handler == QLatin1String("About"));
        // The frame's own focus widget: the window system need not make the
        // frame active again by the time the handler returns.
        QCOMPARE(m_frame->focusWidget(), static_cast<QWidget *>(document->txtContent));
    }

    // ---- Colour chooser --------------------------------------------------------

    void colourChooser_data()
    {
        QTest::addColumn<bool>("withDocument");
        QTest::addColumn<QString>("answer"); // "cancel", "close" (frame's close) or a colour to select
        QTest::addColumn<QString>("color_pink");
        QTest::addColumn<QString>("inserted");

        QTest::newRow("chosen") << true << "#12AB34" << "#12AB34" << "#12AB34";
        QTest::newRow("cancelled") << true << "cancel" << "#a0b0c0" << "";
        QTest::newRow("no colour returned") << true << "close" << "#a0b0c0" << "";
        QTest::newRow("chosen without document") << false << "#12AB34" << "#12AB34" << "";
    }
    void colourChooser()
    {
        QFETCH(bool, withDocument);
        QFETCH(QString, answer);
        QFETCH(QString, color_pink);
        QFETCH(QString, inserted);
        // A start value unlike the colour chosen later, so that both the chooser's first colour
        // and a changed setting can be recognised.
        programSettings().color_pink = QStringLiteral("#a0b0c0");
        if (withDocument)
            QVERIFY(newDocument(QStringLiteral("x"), 1, 1));
        QString started;
        // The answer runs while the handler below is still waiting in the chooser, so writing to
        // the local string by reference is valid.
        m_answer.answer<frmSelColor>([&started, answer](frmSelColor *chooser) {
            started = chooser->txtColorSelect->text();
            if (answer == QLatin1String("cancel")) {
                chooser->cmmCancel_Click();
            } else if (answer == QLatin1String("close")) {
                // A result that is no colour is dropped.
                colorExchange() = ColorExchange{QStringLiteral("#12AB3"), true};
                chooser->close();
            } else {
                chooser->txtColorSelect->setText(answer);
                chooser->cmmSelect_Click();
            }
        });
        m_frame->mnuServis_SelColor_Click();
        // Compared in lower case, since the way the chooser writes the digits does not matter
        // here.
        QCOMPARE(started.toLower(), QStringLiteral("#a0b0c0"));
        QCOMPARE(programSettings().color_pink, color_pink);
        // With the caret after "x" the chosen row gives "x#12AB34". Without a document the colour
        // is still stored in the setting, but no document may be created to hold it.
        if (withDocument)
            QCOMPARE(activeText(), QStringLiteral("x") + inserted);
        else
            QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    // ---- Code page ---------------------------------------------------------------

    void codePageConvertsTheWholeText_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("converted") << true;
        QTest::newRow("cancelled") << false;
    }
    void codePageConvertsTheWholeText()
    {
        QFETCH(bool, confirm);
        const QString text = QStringLiteral("Привет,\nмир!");
        // Only columns 1 to 3 of the first line, "ри", are selected. The dialog must nevertheless
        // be handed both lines, which shows that the selection does not limit the conversion.
        frmContent *document = newDocument(text, 1, 3);
        QVERIFY(document);
        const int n = m_frame->document_active;
        // A new document starts in code page 1, the page inCodePage translates from.
        QCOMPARE(documentTable().document_records[n].code_view, 1);
        QString handed;
        m_answer.answer<frmCode>([&handed, confirm](frmCode *dialog) {
            handed = codeExchange().code_text;
            if (confirm) {
                dialog->cmbCodeNew->setListIndex(1); // KOI8-R, entry 2
                dialog->cmmCode_Click();
            } else {
                dialog->cmmCancel_Click();
            }
        });
        m_frame->mnuServis_Code_Click();
        QCOMPARE(handed, text);
        // Converting changes the characters in the editor, not just the record's code page: the
        // text now reads as KOI8-R bytes shown in page 1.
        QCOMPARE(document->txtContent->text(), confirm ? inCodePage(text, 2) : text);
        QCOMPARE(documentTable().document_records[n].code_view, confirm ? 2 : 1);
        // The exchange text is emptied after confirming and after cancelling, so the next use of
        // the dialog cannot pick up an old text.
        QCOMPARE(codeExchange().code_text, QString());
        // After cancelling, the text is unchanged but selected as a whole; the earlier selection
        // of two characters is not brought back.
        if (!confirm)
            QCOMPARE(document->txtContent->selectedText(), text);
    }

    void codePageWithoutDocumentShowsNothing()
    {
        bool shown = false;
        // An answer is set although no window is expected: if one did open, it would be closed and
        // noted instead of blocking the test. cleanup drops the unused answer.
        m_answer.answer<frmCode>([&shown](frmCode *dialog) {
            shown = true;
            dialog->cmmCancel_Click();
        });
        m_frame->mnuServis_Code_Click();
        QVERIFY(!shown);
    }

    // ---- Insert from file -------------------------------------------------------

    // The chosen files go in one after the other at the caret, converted from
    // the file panel's code page to the editor's, with the document's line end;
    // what cannot be read is skipped.
    void insertFromFile()
    {
        // Fills the panel's combos; before this there are no items for the indexes below to
        // select.
        mdlLoad::FillMainControls();
        const QString first = m_folder->filePath(QStringLiteral("files/first.txt"));
        const QString second = m_folder->filePath(QStringLiteral("files/second.txt"));
        // A folder among the chosen files is the entry that cannot be read. It stands between the
        // two files, so the second is inserted only if the loop goes on after a failure.
        QVERIFY(QDir().mkpath(m_folder->filePath(QStringLiteral("files/folder"))));
        m_folder->writeAnsi(QStringLiteral("files/first.txt"),
                            inCodePage(QStringLiteral("один\r\nдва"), 2));
        m_folder->writeAnsi(QStringLiteral("files/second.txt"), inCodePage(QStringLiteral("три"), 2));
        programSettings().code1_main = QStringLiteral("1"); // KOI8-R
        programSettings().code2_main = QStringLiteral("0"); // Windows-1251
        // The combos have one item ahead of the code pages, so an index is the setting plus one:
        // "1" goes with item 2 and "0" with item 1.
        m_frame->cmbCode->setListIndex(2);
        m_frame->cmbCode2->setListIndex(1);
        m_openAnswer = {true,
                        {first, m_folder->filePath(QStringLiteral("files/folder")), second},
                        1};
        QVERIFY(newDocument(QStringLiteral("A\nB"), 1, 1));
        m_frame->mnuServis_FileInset_Click();
        // The caret stood after "A". The first file goes in with its CR LF turned into a single
        // line feed, and the second follows directly, without a separator, which gives "дватри"
        // before the old line end and "B".
        QCOMPARE(activeText(), QStringLiteral("Aодин\nдватри\nB"));
        // The folder of the chosen files is kept with its closing slash, and the file list moves
        // to the same folder.
        QCOMPARE(programSettings().path_open, m_folder->filePath(QStringLiteral("files/")));
        QCOMPARE(m_frame->lstDirFiles->Path(), programSettings().path_open);
        QCOMPARE(m_frame->cmbCode->ListIndex(), 2);
        QCOMPARE(m_frame->cmbCode2->ListIndex(), 1);
    }

    // The combos are set again from the settings also when the dialog is
    // cancelled; a setting that names no item becomes "0" and never selects
    // past the end.
    void insertFromFileRestoresTheCombos_data()
    {
        QTest::addColumn<int>("fromEnd"); // setting = item count - fromEnd
        QTest::addColumn<bool>("kept");

        // A setting is the item's index less one. With 5 items, for example, "3" names item 4, the
        // last; "4" would need item 5, which does not exist, and "5" lies further out still.
        QTest::newRow("last entry") << 2 << true;
        QTest::newRow("one past the last entry") << 1 << false;
        QTest::newRow("the item count") << 0 << false;
    }
    void insertFromFileRestoresTheCombos()
    {
        QFETCH(int, fromEnd);
        QFETCH(bool, kept);
        mdlLoad::FillMainControls();
        const int count = m_frame->cmbFilter->ListCount();
        const QString stored = QString::number(count - fromEnd);
        // Choosing an item stores its setting, and the dialog shows its type
        // in the panel again: a setting that names a real entry is the one
        // the combo shows; one that names none is set after the choice.
        m_frame->cmbFilter->setListIndex(kept ? count - 1 : 1);
        // Moves the code combo away from the item expected at the end, so that finding item 3
        // there proves it was set again.
        m_frame->cmbCode->setListIndex(0);
        // Written after the combos are moved, because choosing an item stores its own setting and
        // would overwrite these values.
        programSettings().filter_main = stored;
        programSettings().code1_main = QStringLiteral("2");
        QVERIFY(newDocument(QStringLiteral("x")));
        m_frame->mnuServis_FileInset_Click();
        QCOMPARE(activeText(), QStringLiteral("x"));
        // Setting "2" plus one gives item 3, although the dialog was cancelled and the text stayed
        // "x".
        QCOMPARE(m_frame->cmbCode->ListIndex(), 3);
        QCOMPARE(programSettings().filter_main, kept ? stored : QStringLiteral("0"));
        // In the rows with a bad setting the combo still shows item 1, the one chosen above.
        QCOMPARE(m_frame->cmbFilter->ListIndex(), kept ? count - 1 : 1);
    }

    void insertFromFileRejectsBadSettings()
    {
        mdlLoad::FillMainControls();
        m_frame->cmbCode2->setListIndex(2);
        // A negative number and a word that is no number: both must be replaced by "0", also when
        // no document is open.
        programSettings().code2_main = QStringLiteral("-1");
        programSettings().filter_main = QStringLiteral("два");
        m_frame->mnuServis_FileInset_Click();
        QCOMPARE(programSettings().code2_main, QStringLiteral("0"));
        QCOMPARE(programSettings().filter_main, QStringLiteral("0"));
        // The combo keeps item 2 although its setting now reads "0": a rejected setting is
        // corrected without moving the selection.
        QCOMPARE(m_frame->cmbCode2->ListIndex(), 2);
    }
};

// The test class is declared in this source file, so the generated moc code has to be included
// after it for the slots to be found.
QTEST_MAIN(TestHelpServis)
#include "tst_helpservis.moc"
