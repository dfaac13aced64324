// Every command of the main window's menus, popup menus and toolbars, and
// every panel button of a document window, run with no document, with an HTML
// document in edit view and in preview view, after a document was closed and
// reopened, and after Close All: nothing may crash, and the commands that the
// command state leaves on stay usable.

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "documents/CommandState.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "controls/TreeView.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "platform/Shell.h"
#include "platform/SystemDialogs.h"

#include "TempProgramFolder.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <memory>

class TestEveryCommand : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_main;
    QTimer m_dismiss;

    frmMain &f() { return *m_main; }

    // Closes whatever modal window or popup menu a command opened.
    static void dismissModal()
    {
        if (QWidget *popup = QApplication::activePopupWidget())
            popup->close();
        if (QWidget *modal = QApplication::activeModalWidget())
            modal->close();
    }

    QString htmlPath()
    {
        const QString path = m_folder->filePath(QStringLiteral("page.html"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<html>\r\n<body>\r\n<p>text one</p>\r\n<p>text two</p>\r\n</body>\r\n</html>\r\n");
        return path;
    }

    // Opens the page, or brings it forward when it is open.
    int openHtml()
    {
        const QString path = htmlPath();
        if (frmContent *window = mdlFile::OpenDocumentWindow(mdlFile::FindDocumentByPath(path))) {
            window->SetFocusForm();
            return f().document_active;
        }
        return mdlFile::OpenFileWindow(path, QStringLiteral("page.html"), 0, 0)
                   ? f().document_active
                   : 0;
    }

    // A menu and the menus it lies in, outermost first.
    static QList<QMenu *> menuChain(QMenu *menu)
    {
        QList<QMenu *> chain;
        for (QObject *o = menu; o != nullptr; o = o->parent()) {
            if (auto *m = qobject_cast<QMenu *>(o))
                chain.prepend(m);
        }
        return chain;
    }

    // The window menus of the document windows belong to the window system.
    static bool isSystemMenu(const QObject *menu)
    {
        for (const QObject *o = menu; o != nullptr; o = o->parent()) {
            if (qobject_cast<const QMdiSubWindow *>(o))
                return true;
        }
        return false;
    }

    QList<QPointer<QMenu>> commandMenus()
    {
        QList<QPointer<QMenu>> menus;
        for (QMenu *menu : m_main->findChildren<QMenu *>()) {
            if (!isSystemMenu(menu))
                menus.append(menu);
        }
        return menus;
    }

    // What every command leaves behind: the active document is 0 or an open
    // document, one tab for each open document (or the "nothing" tab), and
    // the Save command follows the presence of a document.
    void verifyConsistent(const QString &command)
    {
        const int active = f().document_active;
        const int open = mdlFile::CountOpenDocuments();
        QVERIFY2(active == 0 || mdlFile::OpenDocumentWindow(active) != nullptr, qPrintable(command));
        QVERIFY2((active > 0) == (open > 0), qPrintable(command));
        QVERIFY2(f().tbsFiles->Count() == qMax(open, 1), qPrintable(command));
        mdlFile::UpdateCommandState();
        QVERIFY2(f().mnuFile_Save->isEnabled() == (active > 0), qPrintable(command));
    }

    // Brings the program into a state before each command: no document, the
    // page in edit view or in preview view.
    void noDocument()
    {
        if (mdlFile::CountOpenDocuments() > 0)
            f().mnuFile_CloseAll->trigger();
    }
    void pageInView(bool preview)
    {
        QVERIFY(openHtml() > 0);
        if (documentTable().documents[f().document_active]->browse_mode != preview)
            f().mnuView_EditBrowser->trigger();
        QCOMPARE(documentTable().documents[f().document_active]->browse_mode, preview);
    }

    // Each item is taken by its place in its menu after the menu has been
    // opened, since opening rebuilds the item arrays (recent files, help).
    template<typename Prepare>
    void runEveryItem(const char *state, Prepare prepare)
    {
        for (const QPointer<QMenu> &menu : commandMenus()) {
            for (int place = 0; !menu.isNull() && place < menu->actions().size(); ++place) {
                prepare();
                if (menu.isNull())
                    break;
                for (QMenu *m : menuChain(menu))
                    emit m->aboutToShow();
                QAction *item = menu->actions().value(place);
                if (item == nullptr || item->isSeparator() || item->menu() != nullptr
                    || item == f().mnuFile_Exit || !item->isEnabled() || !item->isVisible())
                    continue;
                const QString command = QLatin1String(state) + QLatin1String(": ") + item->text();
                qInfo("%s", qPrintable(command));
                item->trigger();
                QCoreApplication::processEvents();
                verifyConsistent(command);
            }
        }
    }

    template<typename Prepare>
    void runEveryButton(const char *state, ToolBar *(*toolbar)(frmMain &), Prepare prepare)
    {
        const int count = toolbar(f())->Count();
        for (int position = 1; position <= count; ++position) {
            prepare();
            qInfo("%s: button %s", state, qPrintable(toolbar(f())->Key(position)));
            toolbar(f())->ClickButton(position);
            QCoreApplication::processEvents();
            verifyConsistent(QLatin1String(state) + QLatin1String(": button ") + QString::number(position));
        }
    }

    // A click and a double click on the first entries of each side tree, and
    // a click on every tab of the tab strips.
    template<typename Prepare>
    void runTreesAndTabs(const char *state, Prepare prepare)
    {
        for (TreeView *(*tree)(frmMain &) : {+[](frmMain &m) { return m.trvColor(); },
                                              +[](frmMain &m) { return m.trvPhrase(); },
                                              +[](frmMain &m) { return m.trvScript; }}) {
            for (int top = 0; top < qMin(2, tree(f())->topLevelItemCount()); ++top) {
                for (int child = -1; child < 2; ++child) {
                    prepare();
                    QTreeWidgetItem *node = tree(f())->topLevelItem(top);
                    if (child >= 0)
                        node = child < node->childCount() ? node->child(child) : nullptr;
                    if (node == nullptr)
                        continue;
                    qInfo("%s: node %s", state, qPrintable(node->text(0)));
                    tree(f())->SetSelectedNode(node);
                    emit tree(f())->NodeClick(node);
                    emit tree(f())->DblClick();
                    QCoreApplication::processEvents();
                    verifyConsistent(QLatin1String(state) + QLatin1String(": node ") + node->text(0));
                }
            }
        }
        for (TabStrip *(*strip)(frmMain &) : {+[](frmMain &m) { return m.tbsTegs; },
                                               +[](frmMain &m) { return m.tbsFiles; },
                                               +[](frmMain &m) { return m.sstServise; }}) {
            for (int position = 1; position <= strip(f())->Count(); ++position) {
                prepare();
                if (position > strip(f())->Count())
                    break;
                strip(f())->Select(position);
                emit strip(f())->Click();
                QCoreApplication::processEvents();
                verifyConsistent(QLatin1String(state) + QLatin1String(": tab ") + QString::number(position));
            }
        }
    }

private slots:
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        mdlFile::ClearDocumentTable();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::No; });
        SystemDialogs::installTestHook([](const SystemDialogs::Request &) { return SystemDialogs::Answer{}; });
        Shell::installTestHook([](const Shell::Request &) { return true; });
        connect(&m_dismiss, &QTimer::timeout, this, &TestEveryCommand::dismissModal);
        m_dismiss.start(30);
        m_main = std::make_unique<frmMain>();
        m_main->MDIForm_Load(QString());
        QVERIFY(ProgramLoaded());
    }

    void cleanup()
    {
        m_dismiss.stop();
        ProgramLoaded() = false;
        m_main.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        Shell::removeTestHook();
        SystemDialogs::removeTestHook();
        MessageBox::removeTestHook();
        m_folder.reset();
    }

    void everything()
    {
        ToolBar *(*const fileBar)(frmMain &) = [](frmMain &m) { return m.tlbMenuFile; };
        ToolBar *(*const actionBar)(frmMain &) = [](frmMain &m) { return m.tlbMenuAction; };
        ToolBar *(*const tagBar)(frmMain &) = [](frmMain &m) { return m.tlbTegs; };
        ToolBar *(*const panel)(frmMain &) = [](frmMain &m) {
            return documentTable().documents[m.document_active]->tlbPanel;
        };
        const auto none = [this] { noDocument(); };
        const auto edit = [this] { pageInView(false); };
        const auto preview = [this] { pageInView(true); };

        runEveryItem("none", none);
        for (auto bar : {fileBar, actionBar, tagBar})
            runEveryButton("none", bar, none);
        runEveryItem("edit", edit);
        for (auto bar : {fileBar, actionBar, tagBar, panel})
            runEveryButton("edit", bar, edit);
        runEveryItem("preview", preview);
        for (auto bar : {fileBar, actionBar, tagBar, panel})
            runEveryButton("preview", bar, preview);
        runTreesAndTabs("none", none);
        runTreesAndTabs("edit", edit);
        runTreesAndTabs("preview", preview);

        // A closed and reopened document, and Close All.
        pageInView(false);
        f().mnuFile_Close->trigger();
        runEveryItem("reopened", edit);
        pageInView(true);
        f().mnuFile_CloseAll->trigger();
        runEveryItem("after close all", none);
    }

    // An exit stopped at a document's question leaves the document that was
    // active with the commands of its view.
    void stoppedExitKeepsTheCommandsOfTheActiveDocument()
    {
        f().mnuFile_CloseAll->trigger();
        QVERIFY(openHtml() > 0);
        documentTable().documents[f().document_active]->txtContent->insertAt(QStringLiteral("x"), 0, 0);
        const QString second = m_folder->filePath(QStringLiteral("two.html"));
        QFile::copy(m_folder->filePath(QStringLiteral("page.html")), second);
        QVERIFY(mdlFile::OpenFileWindow(second, QStringLiteral("two.html"), 0, 0));
        const int active = f().document_active;
        f().mnuView_EditBrowser->trigger();
        MessageBox::installTestHook([](const MessageBox::Request &) { return MessageBox::Answer::Cancel; });
        f().mnuFile_Exit->trigger();
        QCoreApplication::processEvents();
        QVERIFY(ProgramLoaded());
        QCOMPARE(f().document_active, active);
        QVERIFY(f().tlbMenuFile->ButtonEnabled(f().tlbMenuFile->IndexOf(QStringLiteral("save"))));
        QVERIFY(f().mnuFile_Save->isEnabled());
    }
};

QTEST_MAIN(TestEveryCommand)
#include "tst_everycommand.moc"
