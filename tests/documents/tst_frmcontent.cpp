// The document window: loading, layout, activation, status-bar panels,
// caption and switching between documents.

#include "TempProgramFolder.h"

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/frmContent.h"
#include "controls/ControlGeometry.h"
#include "controls/StatusBar.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/SystemDialogs.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStyle>
#include <QTest>
#include <QToolButton>

#include <memory>

// Each test gets a temporary program folder and a shown main window, and opens its documents
// through openDocument(). The tests then switch, resize or maximise the windows and read the
// effect from the frame: the active number, the status bar panels, the menus and the captions.
// Documents count from 1 in order of opening, and 0 means that none is active.
class TestFrmContent : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempProgramFolder> m_folder;
    // Declared after the folder and thus destroyed before it, the same order that cleanup()
    // follows.
    std::unique_ptr<frmMain> m_frame;

    // A document window made as the creating routines make one.
    frmContent *openDocument(const QString &name, const QString &path, const QString &text,
                             int state)
    {
        // The record is filled before the window exists, and the window is entered in the table
        // and tagged with its number before Load(). The code pages differ (1 for the file, 2 for
        // the editor), so the status bar test can tell which is shown first.
        const int n = mdlFile::AppendDocument();
        DocumentRecord &record = documentTable().document_records[n];
        record.file_name = name;
        record.file_path = path;
        record.state = state;
        record.code_file = 1;
        record.code_view = 2;
        auto *window = new frmContent;
        documentTable().documents[n] = window;
        window->SetTag(QString::number(n));
        window->Load();
        mdlFile::AddWindowMenuItem();
        window->show();
        window->SetFocusForm();
        window->SetCaption(name);
        window->txtContent->setText(text);
        // Set a second time, because putting in the text may change the state, and a test should
        // start from the one it asked for. The record is looked up afresh instead of through
        // `record`, which may no longer be valid if the table has changed meanwhile.
        documentTable().document_records[n].state = state;
        return window;
    }

    int active() const { return m_frame->document_active; }
    QString panel(int index) const { return m_frame->sttMain->PanelText(index); }

private slots:
    // The folder comes first because the code pages are read from a path of the program, and both
    // hooks are in place before the main window is built. ProgramLoaded() is set last: while it is
    // false, SetFocusForm() activates nothing and openDocument() would leave no active document.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        programSettings() = ProgramSettings{};
        // Nothing modal: boxes answer Cancel, dialogs are cancelled.
        MessageBox::installTestHook(
            [](const MessageBox::Request &) { return MessageBox::Answer::Cancel; });
        SystemDialogs::installTestHook(
            [](const SystemDialogs::Request &) { return SystemDialogs::Answer{}; });
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlFile::ClearDocumentTable();
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(1000, 700);
        m_frame->show();
        // Several tests ask for visibility and for the active window, which need a frame that is
        // really on screen.
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
    }

    // ProgramLoaded() is cleared before the frame goes, so that windows closing with it do not
    // activate one another through SetFocusForm(). The document table is cleared after the frame,
    // and the folder is removed last.
    void cleanup()
    {
        MessageBox::removeTestHook();
        SystemDialogs::removeTestHook();
        ProgramLoaded() = false;
        m_frame.reset();
        mdlFile::ClearDocumentTable();
        m_folder.reset();
    }

    void firstWindowFollowsEditMaxform_data()
    {
        // Window states are numbers: 0 is normal and 2 is maximised.
        QTest::addColumn<bool>("maxform");
        QTest::addColumn<int>("firstState");
        QTest::newRow("normal") << false << 0;
        QTest::newRow("maximised") << true << 2;
    }
    void firstWindowFollowsEditMaxform()
    {
        QFETCH(bool, maxform);
        QFETCH(int, firstState);
        programSettings().edit_maxform = maxform;
        frmContent *first = openDocument(QStringLiteral("a.html"), QString(), QString(), 0);
        QCOMPARE(first->WindowState(), firstState);
        // A new window starts with the editor and its panel. The browser control is not created
        // yet, so brwIE has to be checked for null before use.
        QVERIFY(first->browse_mode == false);
        QVERIFY(first->panel_visible);
        QVERIFY(first->txtContent->isVisible());
        QVERIFY(!first->picBrowser->isVisible());
        QCOMPARE(first->brwIE, nullptr);
        // The second window takes what the frame gives it: the first one's
        // state, as a document area does.
        frmContent *second = openDocument(QStringLiteral("b.html"), QString(), QString(), 0);
        QCOMPARE(second->WindowState(), firstState);
    }

    void activationFillsStatusBar_data()
    {
        // States from 2 up have a file on disk: 2 is saved, 3 is modified. In state 1 there is no
        // path, so the bare name is shown although the full path is asked for. The texts end with
        // a space.
        QTest::addColumn<bool>("fullPath");
        QTest::addColumn<int>("state");
        QTest::addColumn<QString>("panel1");
        QTest::newRow("saved, full path") << true << 2 << QStringLiteral("/site/index.html ");
        QTest::newRow("modified, full path") << true << 3 << QStringLiteral("/site/index.html ");
        QTest::newRow("saved, name only") << false << 2 << QStringLiteral("index.html ");
        QTest::newRow("never saved, full path") << true << 1 << QStringLiteral("index.html ");
    }
    void activationFillsStatusBar()
    {
        QFETCH(bool, fullPath);
        QFETCH(int, state);
        QFETCH(QString, panel1);
        programSettings().status_fullpath = fullPath;
        const QString path = state >= 2 ? QStringLiteral("/site/index.html") : QString();
        // 1536 characters of one byte each are 1536 / 1024 = 1.5 Kb, shown with two decimals and a
        // comma.
        openDocument(QStringLiteral("index.html"), path, QString(1536, QLatin1Char('x')), state);
        // A second document takes over the frame, so that going back to the first is a real switch
        // that has to refill the panels.
        frmContent *other = openDocument(QStringLiteral("other.txt"), QString(), QString(), 0);
        QCOMPARE(active(), 2);
        documentTable().documents[1]->SetFocusForm();
        QCOMPARE(active(), 1);
        QCOMPARE(panel(1), panel1);
        QCOMPARE(panel(2), QStringLiteral("1,50 Kb "));
        QCOMPARE(panel(3), QStringLiteral(" 1 : 1 "));
        const QVector<CodePageEntry> &pages = programTables().CodePages;
        // Guards the indexes 1 and 2 below, which would be out of range if the code page file had
        // not been read.
        QVERIFY(pages.size() > 2);
        QCOMPARE(panel(4), pages[1].short_name + QStringLiteral(" / ") + pages[2].short_name
                               + QLatin1Char(' '));
        Q_UNUSED(other);
    }

    void activationChecksViewMenus()
    {
        frmContent *window = openDocument(QStringLiteral("a.txt"), QString(), QString(), 0);
        // The two menu marks have different sources: view_space is kept in the document's record,
        // the panel's visibility in the window.
        documentTable().document_records[1].view_space = true;
        window->PanelVisible(false);
        // Set to the opposite of what the record says, so that the mark can only come from
        // Form_Activate().
        m_frame->mnuView_ViewSpace->setChecked(false);
        window->Form_Activate();
        QVERIFY(m_frame->mnuView_ViewSpace->isChecked());
        QVERIFY(!m_frame->mnuView_WorkPanel->isChecked());
    }

    void captionNamesTheActiveDocument()
    {
        frmContent *saved = openDocument(QStringLiteral("index.html"),
                                         QStringLiteral("/site/index.html"), QString(), 2);
        // The path is added in brackets when the document has one. The new document below has
        // none, and its caption ends after the program's name.
        QCOMPARE(m_frame->Caption(),
                 QStringLiteral("index.html - Quillet Tarnwick - [/site/index.html]"));
        QCOMPARE(saved->Caption(), QStringLiteral("index.html"));
        frmContent *fresh = openDocument(QStringLiteral("new2.html"), QString(), QString(), 0);
        QCOMPARE(m_frame->Caption(), QStringLiteral("new2.html - Quillet Tarnwick"));
        // A maximised window leaves its name to the frame.
        fresh->SetWindowState(2);
        // Called directly, so that the captions are worked out again for the maximised state.
        fresh->Form_Activate();
        QCOMPARE(fresh->Caption(), QString());
        QCOMPARE(m_frame->Caption(), QStringLiteral("new2.html - Quillet Tarnwick"));
    }

    // A maximised window's own caption is empty, whatever made it maximised,
    // so that the frame names the document once; restored, it shows its name.
    void maximisedWindowLeavesItsNameToTheFrame()
    {
        // Makes the first window open maximised; the second then takes over that state from the
        // document area.
        programSettings().edit_maxform = true;
        frmContent *first = openDocument(QStringLiteral("a.html"), QStringLiteral("/site/a.html"),
                                         QString(), 2);
        QCOMPARE(first->WindowState(), 2);
        // Opened while the windows are maximised.
        frmContent *second = openDocument(QStringLiteral("index.html"),
                                          QStringLiteral("/site/index.html"), QString(), 2);
        QCOMPARE(second->WindowState(), 2);
        QCOMPARE(second->Caption(), QString());
        QCOMPARE(m_frame->Caption(),
                 QStringLiteral("index.html - Quillet Tarnwick - [/site/index.html]"));
        // Maximised by the document area as it becomes the active one.
        first->SetFocusForm();
        QCOMPARE(first->WindowState(), 2);
        QCOMPARE(first->Caption(), QString());
        QCOMPARE(m_frame->Caption(), QStringLiteral("a.html - Quillet Tarnwick - [/site/a.html]"));
        // Restored by its own button, and a caption given while maximised.
        first->showNormal();
        // The name was kept while the caption was empty, so it can return without another
        // SetCaption().
        QCOMPARE(first->Caption(), QStringLiteral("a.html"));
        QCOMPARE(m_frame->Caption(), QStringLiteral("a.html - Quillet Tarnwick - [/site/a.html]"));
        first->showMaximized();
        // A caption given to a maximised window is stored but not shown, so the window's own
        // caption remains empty.
        first->SetCaption(QStringLiteral("a.html"));
        QCOMPARE(first->Caption(), QString());
        QCOMPARE(m_frame->Caption(), QStringLiteral("a.html - Quillet Tarnwick - [/site/a.html]"));
    }

    // The title bar of a document window shows the program's picture (that of
    // the frame), not the toolkit's logo: it looks as that of a window given
    // the picture.
    void windowShowsTheProgramPicture()
    {
        frmContent *document = openDocument(QStringLiteral("a.html"), QString(), QString(), 0);
        // A maximised window has no title bar of its own to compare.
        document->SetWindowState(0);
        // addSubWindow() makes the document area the owner of this window, and setWidget() hands
        // the inner widget to it, so nothing has to be deleted here.
        auto *reference = new QMdiSubWindow;
        reference->setWidget(new QWidget);
        m_frame->mdiArea->addSubWindow(reference);
        reference->setWindowIcon(m_frame->windowIcon());
        // The same title as the document's, because the strip compared may also take in the start
        // of the text.
        reference->setWindowTitle(document->Caption());
        reference->show();
        const int bar = document->style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, document);
        // Takes the start of the title bar, twice as wide as it is high, which covers the picture.
        // Both windows get the same size and are made active first, since an inactive title bar
        // can be painted in other colours. Pending events are handled before the grab so that the
        // change is painted.
        const auto titleStart = [bar](QMdiSubWindow *window) {
            window->resize(300, 200);
            window->mdiArea()->setActiveSubWindow(window);
            QApplication::processEvents();
            return window->grab(QRect(0, 0, 2 * bar, bar)).toImage();
        };
        const QImage shown = titleStart(document);
        QCOMPARE(shown, titleStart(reference));
    }

    void resizingAnotherWindowKeepsTheCaption()
    {
        frmContent *first = openDocument(QStringLiteral("a.html"), QString(), QString(), 0);
        openDocument(QStringLiteral("b.html"), QString(), QString(), 0);
        QCOMPARE(active(), 2);
        // The first window is not the active one. Its resize must neither put its name in the
        // frame nor clear its own caption.
        first->SetWindowState(0);
        first->resize(first->width() + 40, first->height() + 30);
        QCOMPARE(m_frame->Caption(), QStringLiteral("b.html - Quillet Tarnwick"));
        QCOMPARE(first->Caption(), QStringLiteral("a.html"));
    }

    void setFocusFormWaitsForStartUp()
    {
        openDocument(QStringLiteral("a.txt"), QString(), QString(), 0);
        frmContent *second = openDocument(QStringLiteral("b.txt"), QString(), QString(), 0);
        documentTable().documents[1]->SetFocusForm();
        QCOMPARE(active(), 1);
        // As during start-up: the call has no effect and document 1 stays active.
        ProgramLoaded() = false;
        second->SetFocusForm();
        QCOMPARE(active(), 1);
    }

    // Ctrl+Tab and Ctrl+Shift+Tab as keys typed into the editor.
    void ctrlTabSwitchesDocuments()
    {
        frmContent *first = openDocument(QStringLiteral("1.txt"), QString(), QString(), 0);
        frmContent *second = openDocument(QStringLiteral("2.txt"), QString(), QString(), 0);
        frmContent *third = openDocument(QStringLiteral("3.txt"), QString(), QString(), 0);
        // Closing leaves a gap: documents 2 and 3 keep their numbers. Ctrl+Tab from 3 therefore
        // wraps past the missing 1 to 2, and Ctrl+Shift+Tab from 2 wraps back to 3.
        QVERIFY(first->close());
        QCOMPARE(active(), 3);
        third->SetFocusForm();
        QTest::keyClick(third->txtContent, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(active(), 2);
        // Qt reports Tab with Shift as Key_Backtab, so this is the key that the editor really
        // receives.
        QTest::keyClick(second->txtContent, Qt::Key_Backtab,
                        Qt::ControlModifier | Qt::ShiftModifier);
        QCOMPARE(active(), 3);
        // The keys are used up by the switch and leave no tab character in the text.
        QCOMPARE(third->txtContent->text(), QString());
    }

    // The keys go by document number, not by the order in which the windows
    // were last used: from 3 the next is 1 and the previous 2, whichever
    // window was used before.
    void ctrlTabFollowsDocumentNumbers_data()
    {
        // `used` is the order of activation and ends with 3 in both rows, while the document used
        // just before differs from the expected one. A switch by last use would go to 2 in the
        // first row and to 1 in the second.
        QTest::addColumn<QList<int>>("used");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<int>("expected");
        QTest::newRow("Ctrl+Tab wraps to the first, 2 used before")
            << QList<int>{1, 2, 3} << int(Qt::Key_Tab) << int(Qt::ControlModifier) << 1;
        QTest::newRow("Ctrl+Shift+Tab goes to the number before, 1 used before")
            << QList<int>{2, 1, 3} << int(Qt::Key_Backtab)
            << int(Qt::ControlModifier | Qt::ShiftModifier) << 2;
    }
    void ctrlTabFollowsDocumentNumbers()
    {
        QFETCH(QList<int>, used);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(int, expected);
        for (const char *name : {"1.txt", "2.txt", "3.txt"})
            openDocument(QLatin1String(name), QString(), QString(), 0);
        // Activates the documents one after another to build up that order of use.
        for (int n : used)
            documentTable().documents[n]->SetFocusForm();
        QCOMPARE(active(), 3);
        frmContent *third = documentTable().documents[3];
        QTest::keyClick(third->txtContent, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCOMPARE(active(), expected);
        // The number kept by the frame and the window that the document area holds active have to
        // agree.
        QCOMPARE(m_frame->mdiArea->activeSubWindow(), documentTable().documents[expected]);
        QCOMPARE(third->txtContent->text(), QString());
    }

    void ctrlTabWithOneDocumentStays()
    {
        frmContent *only =
            openDocument(QStringLiteral("1.txt"), QString(), QStringLiteral("ab"), 0);
        // With no other document to go to, the key is still taken and does not replace or extend
        // "ab".
        QTest::keyClick(only->txtContent, Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(active(), 1);
        QCOMPARE(only->txtContent->text(), QStringLiteral("ab"));
    }

    void panelToolbarLayout()
    {
        frmContent *window = openDocument(QStringLiteral("a.txt"), QString(), QString(), 0);
        window->SetWindowState(0);
        window->resize(600, 400);
        QWidget *client = window->widget();
        const int toolbarWidth = Ctl::Width(window->tlbPanel);
        // Widths are in twips, 15 to a pixel. A margin of 25 twips is 1.67 pixels and becomes 2
        // whole pixels, which are 30 twips.
        QCOMPARE(toolbarWidth, window->tlbPanel->ButtonWidth(1) + 30); // 25 twips: 2 pixels
        QCOMPARE(Ctl::Left(window->txtContent), toolbarWidth);
        QCOMPARE(Ctl::Width(window->txtContent), Ctl::ScaleWidth(client) - toolbarWidth);
        // Editor and browser area share one rectangle, so that either can take the other's place
        // without a new layout.
        QCOMPARE(window->picBrowser->geometry(), window->txtContent->geometry());

        window->PanelVisible(false);
        QVERIFY(!window->tlbPanel->isVisible());
        QCOMPARE(window->txtContent->geometry(), client->rect());
        QCOMPARE(window->picBrowser->geometry(), client->rect());

        // Showing the panel again has to restore the first layout exactly, with the editor back at
        // the toolbar's right edge.
        window->PanelVisible(true);
        QVERIFY(window->tlbPanel->isVisible());
        QCOMPARE(Ctl::Left(window->txtContent), toolbarWidth);
        QCOMPARE(window->picBrowser->geometry(), window->txtContent->geometry());
    }

    // The panel buttons of every document window show the same pictures,
    // drawn once for the run.
    void panelPicturesAreShared()
    {
        frmContent *first = openDocument(QStringLiteral("a.txt"), QString(), QString(), 0);
        frmContent *second = openDocument(QStringLiteral("b.txt"), QString(), QString(), 0);
        QCOMPARE(first->tlbPanel->Count(), 15);
        QCOMPARE(second->tlbPanel->Count(), 15);
        for (int position = 1; position <= 15; ++position) {
            // Copies of one QIcon share a cache key, whereas icons made separately differ in it
            // even if they look alike. Equal keys therefore prove that the pictures are shared.
            // Button positions count from 1.
            const QIcon icon = first->tlbPanel->Button(position)->icon();
            QVERIFY(!icon.isNull());
            QCOMPARE(second->tlbPanel->Button(position)->icon().cacheKey(), icon.cacheKey());
        }
    }

    void narrowWindowKeepsEditorPlace()
    {
        frmContent *window = openDocument(QStringLiteral("a.txt"), QString(), QString(), 0);
        window->SetWindowState(0);
        window->resize(600, 400);
        const QRect before = window->txtContent->geometry();
        // The client area is made 5 pixels narrower than the toolbar, which would leave the editor
        // a negative width. Form_Resize() then keeps the last good geometry.
        window->widget()->resize(window->tlbPanel->width() - 5, 300);
        window->Form_Resize();
        QCOMPARE(window->txtContent->geometry(), before);
    }

    void deactivationLeavesNoActiveDocument()
    {
        frmContent *window = openDocument(QStringLiteral("a.txt"), QStringLiteral("/a.txt"),
                                          QString(), 2);
        QCOMPARE(active(), 1);
        // The document area has no active window now, though the document is still open. The frame
        // goes back to 0 and to its bare name, and SetFocusForm() can make the document active
        // again.
        m_frame->mdiArea->setActiveSubWindow(nullptr);
        QCOMPARE(active(), 0);
        QCOMPARE(m_frame->Caption(), QStringLiteral("Quillet Tarnwick"));
        window->SetFocusForm();
        QCOMPARE(active(), 1);
    }
};

// As the class is declared in this .cpp file, its moc output is included below.
QTEST_MAIN(TestFrmContent)
#include "tst_frmcontent.moc"
