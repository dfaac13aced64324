// The document tabs and the window list of the main window as documents are
// opened, activated, renamed and closed.

#include "core/CodePages.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/SimpleTables.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTabImages.h"
#include "documents/DocumentTable.h"
#include "documents/DocumentTabs.h"
#include "documents/LanguageFiles.h"
#include "documents/LanguageTables.h"
#include "documents/frmContent.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"

#include "TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QTabBar>
#include <QTest>

#include <memory>

class TestDocumentTabs : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;

    frmMain &frame() { return *m_frame; }
    TabStrip &tabs() { return *m_frame->tbsFiles; }
    MenuArray &items() { return *m_frame->mnuWindows_File; }
    static DocumentRecord &record(int n) { return documentTable().document_records[n]; }
    static frmContent *window(int n) { return documentTable().documents.value(n); }

    // A new document named `base` & its number & ".html"; answers its number.
    static int newDocument(const QString &base = QStringLiteral("new"))
    {
        mdlFile::NewDocument(base, QStringLiteral("html"), QStringLiteral("HTML"), false);
        return mdlFile::LastDocumentNumber();
    }

    int openFile(const QString &name)
    {
        m_folder->writeAnsi(QStringLiteral("files/") + name, QStringLiteral("<p>text</p>"));
        mdlFile::OpenFileByPath(m_folder->filePath(QStringLiteral("files/") + name), 0, 0);
        return mdlFile::LastDocumentNumber();
    }

    static void closeDocument(int n)
    {
        QVERIFY(window(n)->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The captions of the tabs, in order.
    QStringList tabCaptions()
    {
        QStringList captions;
        for (int t = 1; t <= tabs().Count(); ++t)
            captions << tabs().Caption(t);
        return captions;
    }

    // The indexes of the checked window-list items.
    QList<int> checkedItems()
    {
        QList<int> checked;
        for (int m = 0; m <= items().UBound(); ++m) {
            if (items().checked(m))
                checked << m;
        }
        return checked;
    }

    void verifyPlaceholder()
    {
        QCOMPARE(tabs().Count(), 1);
        QCOMPARE(tabs().Key(1), QStringLiteral("nothing"));
        QCOMPARE(tabs().Caption(1), QStringLiteral("файлов нет"));
        QCOMPARE(tabs().SelectedIndex(), 1);
        QVERIFY(items().item(0)->isVisible());
        QVERIFY(!items().item(0)->isEnabled());
        QCOMPARE(items().caption(0), QStringLiteral("(пусто)"));
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programSettings().filename_max = QStringLiteral("10");
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        languageTables() = LanguageTables{};
        mdlLanguage::InitLanguages(programPaths().file_syntaxes, programPaths().folder_syntaxes);
        documentTabImages() = DocumentTabImages{1, 2, 3, 4};
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::No; });
        m_frame = std::make_unique<frmMain>();
        m_frame->resize(900, 700);
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        ProgramLoaded() = true;
    }

    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        documentTabImages() = DocumentTabImages{};
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    void shortFileName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shown");
        QTest::newRow("short") << "index.html" << "index.html";
        QTest::newRow("long base") << "averyverylongname.html" << "averyve....html";
        QTest::newRow("base of exactly 7") << "abcdefg.txt" << "abcdefg.txt";
        QTest::newRow("no extension") << "README" << "README";
        QTest::newRow("long without extension") << "READMEFILES" << "READMEF...";
        QTest::newRow("trailing dot") << "abcdefghij." << "abcdefg...";
        QTest::newRow("empty") << "" << "";
    }
    void shortFileName()
    {
        QFETCH(QString, name);
        QFETCH(QString, shown);
        QCOMPARE(mdlFile::ShortFileName(name), shown);
    }

    void tabsAndItemsFollowOpeningAndClosing()
    {
        verifyPlaceholder();
        const int first = newDocument();
        // The placeholder and item 0 go with the first document.
        QCOMPARE(tabCaptions(), QStringList{"new1.html"});
        QVERIFY(!items().item(0)->isVisible());
        const int second = openFile(QStringLiteral("averyverylongname.html"));
        const int third = newDocument();
        QCOMPARE(tabCaptions(), (QStringList{"new1.html", "averyve....html", "new3.html"}));
        for (int n : {first, second, third}) {
            QCOMPARE(record(n).tab_number, n);
            QCOMPARE(record(n).menu_number, n);
            QCOMPARE(items().caption(n), tabs().Caption(n));
            QVERIFY(items().item(n)->isVisible());
            QVERIFY(items().item(n)->isEnabled());
            QCOMPARE(mdlFile::FindDocumentByTabIndex(n), n);
            QCOMPARE(mdlFile::FindDocumentByMenuIndex(n), n);
        }
        QCOMPARE(tabs().ToolTipText(2), record(second).file_path);
        QCOMPARE(tabs().ToolTipText(1), QString());
        // The newest document is the active one.
        QCOMPARE(frame().document_active, third);
        QCOMPARE(tabs().SelectedIndex(), 3);
        QCOMPARE(checkedItems(), QList<int>{third});

        closeDocument(second);
        QCOMPARE(tabCaptions(), (QStringList{"new1.html", "new3.html"}));
        QCOMPARE(record(second).tab_number, 0);
        QCOMPARE(record(second).menu_number, 0);
        QVERIFY(!items().item(second)->isVisible());
        QVERIFY(!items().item(second)->isEnabled());
        QCOMPARE(record(third).tab_number, 2);
        QCOMPARE(mdlFile::FindDocumentByTabIndex(2), third);
        QCOMPARE(mdlFile::FindDocumentByMenuIndex(second), 0);

        // Item numbers are never handed out twice; tabs are appended.
        const int fourth = newDocument();
        QCOMPARE(record(fourth).menu_number, 4);
        QCOMPARE(record(fourth).tab_number, 3);
        QCOMPARE(tabs().Caption(3), QStringLiteral("new4.html"));

        for (int n : {first, third, fourth})
            closeDocument(n);
        verifyPlaceholder();
        QCOMPARE(frame().document_active, 0);
        // The placeholder tab stands for no document.
        QCOMPARE(mdlFile::FindDocumentByTabIndex(1), 0);

        const int fifth = newDocument();
        QCOMPARE(tabCaptions(), QStringList{"new5.html"});
        QCOMPARE(record(fifth).tab_number, 1);
        QCOMPARE(record(fifth).menu_number, 5);
        QVERIFY(!items().item(0)->isVisible());
    }

    void activatingChecksItemAndSelectsTab()
    {
        const int first = newDocument();
        const int second = newDocument();
        QCOMPARE(frame().document_active, second);

        mdlFile::ActivateDocument(first);
        QCOMPARE(frame().document_active, first);
        QCOMPARE(checkedItems(), QList<int>{first});
        QCOMPARE(tabs().SelectedIndex(), 1);

        // Nothing for 0, the active document itself, or a number past the table.
        for (int n : {0, first, 99}) {
            mdlFile::ActivateDocument(n);
            QCOMPARE(frame().document_active, first);
            QCOMPARE(checkedItems(), QList<int>{first});
        }

        // A late deactivation of another document leaves the active one.
        mdlFile::DeactivateDocument(second);
        QCOMPARE(frame().document_active, first);
        QCOMPARE(checkedItems(), QList<int>{first});
        mdlFile::DeactivateDocument(first);
        QCOMPARE(frame().document_active, 0);
        QVERIFY(checkedItems().isEmpty());

        // A minimised window: its item and tab, but it does not become active.
        window(second)->SetWindowState(1);
        QApplication::processEvents();
        mdlFile::ActivateDocument(first);
        mdlFile::ActivateDocument(second);
        QCOMPARE(frame().document_active, 0);
        QCOMPARE(checkedItems(), QList<int>{second});
        QCOMPARE(tabs().SelectedIndex(), 2);
    }

    void closedDocumentIsNeverActivated()
    {
        const int first = newDocument();
        const int second = newDocument();
        closeDocument(first);
        QCOMPARE(frame().document_active, second);
        // Its slot still has tab and item number 0; activating it does nothing.
        mdlFile::ActivateDocument(first);
        QCOMPARE(frame().document_active, second);
        QCOMPARE(mdlFile::FindDocumentByTabIndex(0), 0);
        QCOMPARE(mdlFile::FindDocumentByMenuIndex(0), 0);
    }

    // Windows > "Свернуть все" minimises every window also while the active
    // one is maximised; the active document stays active.
    void minimiseAllWhileMaximised()
    {
        const QList<int> all{newDocument(), newDocument(), newDocument()};
        const int active = all.at(1);
        mdlFile::ActivateDocument(active);
        frame().mnuWindows_Max_Click();
        QApplication::processEvents();
        QVERIFY(window(active)->isMaximized());

        frame().mnuWindows_Min_Click();
        QApplication::processEvents();
        for (int n : all)
            QVERIFY2(window(n)->isMinimized(), qPrintable(QString::number(n)));
        QCOMPARE(frame().document_active, active);
        QCOMPARE(checkedItems(), QList<int>{record(active).menu_number});
    }

    // The tab of the active document is the selected tab, also after the
    // windows were all minimised and the active one maximised again.
    void activeTabStaysSelectedThroughMinimiseAndMaximise()
    {
        const QList<int> all{newDocument(), newDocument(), newDocument()};
        const int active = all.at(1);
        mdlFile::ActivateDocument(active);
        QCOMPARE(tabs().SelectedIndex(), record(active).tab_number);

        frame().mnuWindows_Min_Click();
        QApplication::processEvents();
        QCOMPARE(frame().document_active, active);
        QCOMPARE(tabs().SelectedIndex(), record(active).tab_number);

        frame().mnuWindows_Max_Click();
        QApplication::processEvents();
        QVERIFY(window(active)->isMaximized());
        QCOMPARE(frame().document_active, active);
        QCOMPARE(tabs().SelectedIndex(), record(active).tab_number);
        QCOMPARE(checkedItems(), QList<int>{record(active).menu_number});
    }

    void renamedDocumentUpdatesTabAndItem()
    {
        const int first = newDocument();
        const int second = newDocument();
        DocumentRecord &r = record(first);
        r.file_name = QStringLiteral("Tom&Jer.html");
        r.file_path = m_folder->filePath(QStringLiteral("Tom&Jer.html"));
        r.state = 2;
        mdlFile::UpdateDocumentTab(first);
        QCOMPARE(tabs().Caption(1), QStringLiteral("Tom&&Jer.html"));
        QCOMPARE(tabs().ToolTipText(1), r.file_path);
        QCOMPARE(tabs().Key(1), QStringLiteral("f%1").arg(first));
        QCOMPARE(tabs().Image(1), documentTabImages().tabimage_open);
        // "&" is shown as it is, not taken for a shortcut letter.
        QCOMPARE(items().item(first)->text(), QStringLiteral("Tom&&Jer.html"));
        QCOMPARE(items().item(first)->iconText(), QStringLiteral("Tom&Jer.html"));
        // The other tab is untouched.
        QCOMPARE(tabs().Key(2), QString());
        QCOMPARE(tabs().Caption(2), QStringLiteral("new%1.html").arg(second));

        // A name "-" stays an item, not a separator.
        r.file_name = QStringLiteral("-");
        mdlFile::UpdateDocumentTab(first);
        QVERIFY(!items().item(first)->isSeparator());
    }

    void tabPictureFollowsState()
    {
        const DocumentTabImages &images = documentTabImages();
        const int n = newDocument();
        QCOMPARE(record(n).state, 0);
        QCOMPARE(tabs().Image(1), images.tabimage_new);
        window(n)->txtContent->insert(QStringLiteral("x"));
        QCOMPARE(record(n).state, 1);
        QCOMPARE(tabs().Image(1), images.tabimage_newchange);

        const int opened = openFile(QStringLiteral("page.html"));
        QCOMPARE(record(opened).state, 2);
        QCOMPARE(tabs().Image(2), images.tabimage_open);
        window(opened)->txtContent->insert(QStringLiteral("x"));
        QCOMPARE(tabs().Image(2), images.tabimage_openchange);
        record(opened).state = 2; // as a save leaves it
        mdlFile::UpdateDocumentTab(opened);
        QCOMPARE(tabs().Image(2), images.tabimage_open);

        programSettings().filetab_picture = false;
        mdlFile::UpdateDocumentTab(n);
        mdlFile::UpdateDocumentTab(opened);
        QCOMPARE(tabs().Image(1), 0);
        QCOMPARE(tabs().Image(2), 0);
        const int third = newDocument();
        QCOMPARE(tabs().Image(record(third).tab_number), 0);
    }
};

QTEST_MAIN(TestDocumentTabs)
#include "tst_documenttabs.moc"
