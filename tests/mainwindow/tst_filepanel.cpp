// The file panel of the main window: the combo, the folder tree, the file list
// and path_open kept on one folder, going up, opening files by double click
// and from the popup menu, the filter and code-page combos, and the popup's
// captions, over real folders in a temporary program folder; and the keys
// that the controls of the side panel take before the menu items.

#include "TempProgramFolder.h"

#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/ProgramLoader.h"
#include "core/ProgramSettings.h"
#include "core/ProgramState.h"
#include "core/RecentJournals.h"
#include "documents/DocumentOpen.h"
#include "documents/DocumentTable.h"
#include "documents/frmContent.h"
#include "filebrowse/BrowsingState.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "filebrowse/QuFSOTree.h"
#include "controls/ComboBox.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "mainwindow/frmMain.h"
#include "platform/EditorControl.h"
#include "platform/MessageBox.h"
#include "projects/CollectedFiles.h"
#include "projects/ProjectServices.h"
#include "projects/quPanelTree.h"
#include "projects/quProject.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QStandardItemModel>
#include <QTest>
#include <QTreeWidget>

#include <memory>

// Drives a live main window and checks what its side panel leaves behind. init() builds a fresh
// program folder, resets the shared settings and tables, loads the program into a new window and
// puts the panel on root(); cleanup() takes that down again. In between, a test moves a control,
// fires a signal or triggers a menu action, then reads the result through the helpers:
// expectPanelOn() for the folder, listed() for the file list, openedPaths() for the document
// table. Message boxes and popups are recorded by hooks, so tests can count them.
class TestFilePanel : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_folder;
    std::unique_ptr<frmMain> m_frame;
    // Filled by the message box hook. An empty list is how a test shows that no box came up.
    QList<MessageBox::Request> m_boxes;
    // These point to actions reached through the main window, so compare them only while m_frame
    // lives; init() clears the list before the next window is made.
    QList<QAction *> m_popups;

    // Valid only between init() and cleanup(), since outside them m_frame is null.
    frmMain &f() { return *m_frame; }
    static DocumentRecord &record(int n) { return documentTable().document_records[n]; }
    static frmContent *window(int n) { return documentTable().documents.value(n); }

    // The panel's test folder, ending in "/":
    //   one.htm two.html three.txt
    //   sub/ x.htm y.htm z.css   sub/deep/
    QString root() const { return m_folder->filePath(QStringLiteral("panel/")); }
    // Creates the parent folders as needed and overwrites an existing file. Answers the full path,
    // or an empty string when opening fails or fewer bytes are written than given; init() tests
    // for that empty string. The file is closed when the local QFile goes out of scope on return.
    QString writeFile(const QString &relative, const QByteArray &bytes) const
    {
        const QString path = root() + relative;
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return {};
        return path;
    }

    // The paths are compared as plain strings, so `folder` must end in "/" unless it is the empty
    // path of the drives. A failed QCOMPARE returns from this helper only: the failure is
    // recorded, but the calling test runs on.
    void expectPanelOn(const QString &folder)
    {
        QCOMPARE(f().cmbDrive->Path(), folder);
        QCOMPARE(f().trvDir->Path(), folder);
        QCOMPARE(f().lstDirFiles->Path(), folder);
        QCOMPARE(programSettings().path_open, folder);
    }

    // Names shown by the file list, in order.
    QStringList listed()
    {
        // Reads the key of each row and not its caption. A folder's key ends in "/", so the test
        // folder gives "sub/" beside "one.htm".
        QStringList names;
        QStandardItemModel *model = f().lstDirFiles->model();
        for (int row = 0; row < model->rowCount(); ++row)
            names << model->item(row)->data(QuFSOBrowse::KeyRole).toString();
        return names;
    }

    // The list position of the FileFilters entry that holds `extension`.
    static int filterWith(const QString &extension)
    {
        const QVector<FileFilterEntry> &types = programTables().FileFilters;
        // Entry 0 is passed over, so the result can go straight to cmbFilter as a list position.
        // The setting filter_main counts one lower: position 3 is stored as "2".
        for (int t = 1; t < types.size(); ++t) {
            // The first element of `extensions` is left out of the search by mid(1). An entry that
            // also holds "*" is refused, because a filter that lets everything through would not
            // show that files are left out.
            if (types[t].extensions.size() > 1
                && types[t].extensions.mid(1).contains(extension, Qt::CaseInsensitive)
                && !types[t].extensions.mid(1).contains(QStringLiteral("*")))
                return t;
        }
        // Callers test for a result above 0, so this fails them before a wrong filter is chosen.
        return -1;
    }

    // Walks the document numbers from 1 upwards and skips closed records. The result is therefore
    // in number order, and the tests compare it with an ordered list.
    QStringList openedPaths() const
    {
        QStringList paths;
        for (int n = 1; n <= mdlFile::LastDocumentNumber(); ++n) {
            if (!record(n).closed)
                paths << record(n).file_path;
        }
        return paths;
    }

    // Selecting() makes the item current, and the view's signal is then emitted by hand, so no
    // mouse position or row geometry is involved. A folder is named here without its slash, "sub",
    // although listed() gives "sub/".
    void doubleClickListItem(const QString &name)
    {
        QVERIFY(f().lstDirFiles->Selecting(name));
        QListView *view = f().lstDirFiles->listView();
        emit view->doubleClicked(view->currentIndex());
    }

    // Panes are counted from 1. A key that no pane has leaves the selection as it was, and the
    // closing comparison then fails.
    void showServicePane(const QString &key)
    {
        for (int i = 1; i <= f().sstServise->Count(); ++i) {
            if (f().sstServise->Key(i) == key)
                f().sstServise->Select(i);
        }
        QCOMPARE(f().sstServise->SelectedKey(), key);
    }

    // A control of the side panel, by its name in the main window.
    QWidget *control(const QString &name)
    {
        // The two project trees are widgets themselves, while the folder tree, file list and drive
        // combo wrap a Qt widget. The inner widget is the one answered, because the tests give it
        // the focus and compare it with QApplication::focusWidget(). An unknown name gives null,
        // which the caller checks.
        if (name == QLatin1String("trvPr"))
            return f().trvProject()->trvPr;
        if (name == QLatin1String("trvRec"))
            return f().trvProject()->trvRec;
        if (name == QLatin1String("trvDir"))
            return f().trvDir->tree();
        if (name == QLatin1String("lstDirFiles"))
            return f().lstDirFiles->listView();
        if (name == QLatin1String("cmbDrive"))
            return f().cmbDrive->combo();
        return nullptr;
    }

    // A document whose whole text "abc def" is selected, so that every menu
    // key that edits would change it; a project holding one.htm, and one.htm
    // collected. Answers the document's editor.
    EditorControl *selectedTextProjectAndCollectedFile()
    {
        mdlFile::CreateDocumentWindow(QStringLiteral("new"), QStringLiteral("txt"), QString(),
                                      QStringLiteral("abc def"), false, true);
        // The new document is the active one at this point, so its number is taken from
        // document_active. Opening the project afterwards does not matter to the pointer already
        // held.
        EditorControl *editor = window(f().document_active)->txtContent;
        editor->selectAll();
        writeFile(QStringLiteral("site.xml"),
                  "<project version=\"1.9\"><file path=\"one.htm\"/></project>");
        mdlProject::ProjectOpen(root() + QStringLiteral("site.xml"));
        // The callers count on one node for the one collected path, and this is set before the
        // path is added.
        quProjectFun::RecStructure() = 0;
        mdlProject::RecAddPath(root() + QStringLiteral("one.htm"));
        return editor;
    }

private slots:
    // The order matters. The folder comes first because root() reads it, the shared state is reset
    // before the window exists, and both hooks are in place before loading, so that a message box
    // shown during the load is recorded and answered.
    void init()
    {
        m_folder = std::make_unique<TempProgramFolder>();
        QVERIFY(m_folder->isValid());
        programSettings() = ProgramSettings{};
        programTables() = ProgramTables{};
        recentJournals() = RecentJournals{};
        mdlFile::ClearDocumentTable();
        m_boxes.clear();
        m_popups.clear();
        // Answers Ok to every request, so a test never waits for a user. The lambda holds `this`,
        // which is why cleanup() takes the hook out again.
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return MessageBox::Answer::Ok;
        });
        frmMain::popupMenuHook = [this](QAction *menu) { m_popups.append(menu); };

        // The panel's files exist before the window is built, so the first listing can already
        // show them. A failed write ends init() here and not later in some unrelated comparison.
        QVERIFY(!writeFile(QStringLiteral("one.htm"), "<p>one</p>").isEmpty());
        QVERIFY(!writeFile(QStringLiteral("two.html"), "<p>two</p>").isEmpty());
        QVERIFY(!writeFile(QStringLiteral("three.txt"), "three").isEmpty());
        QVERIFY(!writeFile(QStringLiteral("sub/x.htm"), "<p>x</p>").isEmpty());
        QVERIFY(!writeFile(QStringLiteral("sub/y.htm"), "<p>y</p>").isEmpty());
        QVERIFY(!writeFile(QStringLiteral("sub/z.css"), "p {}").isEmpty());
        QVERIFY(QDir().mkpath(root() + QStringLiteral("sub/deep")));

        m_frame = std::make_unique<frmMain>();
        mdlLoad::LoadProgram();
        m_frame->resize(1000, 720);
        // The window must really be shown: Qt reports a child widget as visible only when its
        // ancestors are, and the focus tests need a window on the screen.
        m_frame->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_frame.get()));
        mdlLoad::LoadTabImages();
        ProgramLoaded() = true;
        // The six named pages take positions 1 to 6 and one more entry stands at 0. The tests rely
        // on this when they choose 2 for KOI8-R or 1 for WIN.
        QCOMPARE(programTables().CodePages.size(), 7); // WIN, KOI8-R, DOS, ISO, MAC, KOI8-U
        // Set after LoadProgram(), so that the panel starts in the test folder whatever path the
        // load left. SyncFilePanelPath() then carries the setting to the three controls, and
        // expectPanelOn() below proves it.
        programSettings().path_open = root();
        f().SyncFilePanelPath();
        // Every file, whatever filter the loader chose.
        f().lstDirFiles->setPattern(QStringLiteral("*.*"));
        expectPanelOn(root());
    }

    // Undoes init() from the window outwards. The window goes first, while the document table, the
    // hooks and the folder on disk are still there for anything its destruction calls.
    void cleanup()
    {
        ProgramLoaded() = false;
        m_frame.reset();
        // Objects given to deleteLater() wait for an event loop. Sending their delete events here
        // removes them before the document table is cleared, so none lives on into the next test.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        mdlFile::ClearDocumentTable();
        MessageBox::removeTestHook();
        frmMain::popupMenuHook = nullptr;
        m_folder.reset();
    }

    // ---- One folder for all three controls ---------------------------------------

    void eachControlMovesTheOthers_data()
    {
        // Qt Test runs a _data function before init(), when m_folder is null, so the rows cannot
        // call root(). They hold paths relative to it, and an empty string stands for root()
        // itself. Every row starts in a folder other than its target, so a change must take place.
        QTest::addColumn<QString>("source");
        QTest::addColumn<QString>("from"); // relative to root()
        QTest::addColumn<QString>("to");
        QTest::newRow("tree node clicked") << "tree" << "sub/deep/" << "sub/";
        QTest::newRow("combo entry picked") << "combo" << "sub/deep/" << "";
        QTest::newRow("list folder double-clicked") << "list dblclick" << "" << "sub/";
        QTest::newRow("list moved by its own path") << "list path" << "sub/" << "sub/deep/";
        QTest::newRow("tree path set") << "tree path" << "sub/" << "";
        QTest::newRow("combo path set") << "combo path" << "" << "sub/deep/";
    }
    void eachControlMovesTheOthers()
    {
        QFETCH(QString, source);
        QFETCH(QString, from);
        QFETCH(QString, to);
        f().trvDir->setPath(root() + from);
        expectPanelOn(root() + from);
        // Puts the list in another view first. Without this, the check for view 2 at the end could
        // pass although nothing had switched it.
        f().lstDirFiles->setTypeView(4);
        const QString target = root() + to;

        if (source == QLatin1String("tree")) {
            QTreeWidget *tree = f().trvDir->tree();
            // Climbs from the current node to the one whose key is the target, so this source
            // works only for a target above the start. From "sub/deep/" the first parent is "sub/"
            // and the loop stops there; running out of parents leaves null and fails the test.
            QTreeWidgetItem *node = tree->currentItem();
            while (node && node->data(0, QuFSOBrowse::KeyRole).toString() != target)
                node = node->parent();
            QVERIFY(node);
            tree->setCurrentItem(node);
        } else if (source == QLatin1String("combo")) {
            QComboBox *combo = f().cmbDrive->combo();
            // The combo offers the folders above the current one as entries, so root() is found by
            // its key while the panel is on "sub/deep/".
            const int index = combo->findData(target, QuFSOBrowse::KeyRole);
            QVERIFY(index >= 0);
            combo->setCurrentIndex(index);
            // Qt sends activated() only for a choice by the user, not for setCurrentIndex(), so
            // the signal is emitted by hand.
            emit combo->activated(index);
        } else if (source == QLatin1String("list dblclick")) {
            doubleClickListItem(QStringLiteral("sub"));
        } else if (source == QLatin1String("list path")) {
            f().lstDirFiles->setPath(target);
        } else if (source == QLatin1String("tree path")) {
            f().trvDir->setPath(target);
        } else {
            f().cmbDrive->setPath(target);
        }

        expectPanelOn(target);
        // Every change of folder shows the small icons.
        QCOMPARE(f().lstDirFiles->TypeView(), 2);
        // Moving between folders must not open a document, the double click on a folder included.
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    void goingToTheCurrentFolderChangesNothing()
    {
        // The setting is moved away from the folder the controls show, so that a write to it can
        // be seen. The handlers are called directly with the folder already shown and type 3, the
        // type of a folder.
        programSettings().path_open = QStringLiteral("/elsewhere/");
        f().trvDir_ItemClick(root(), 3);
        f().cmbDrive_ItemClick(root(), 3);
        f().lstDirFiles_ItemDblClick(root(), 3);
        QCOMPARE(f().cmbDrive->Path(), root());
        QCOMPARE(f().lstDirFiles->Path(), root());
        QCOMPARE(f().trvDir->Path(), root());
        // The tree click stores the folder it was given; the others leave it.
        QCOMPARE(programSettings().path_open, root());
    }

    void pathUp_data()
    {
        // "ROOT/" is a placeholder that pathUp() replaces, as root() does not exist yet when the
        // rows are made. The empty path means the list of drives, which is the top: going up from
        // "/" gives "", and going up from "" stays there.
        QTest::addColumn<QString>("from");
        QTest::addColumn<QString>("to");
        QTest::newRow("folder to parent") << "ROOT/sub/deep/" << "ROOT/sub/";
        // On a file system where a backslash is an ordinary character, this is one folder name.
        // Going up must drop "dir\with/" whole; cutting at the backslash would give a folder that
        // does not exist.
        QTest::newRow("folder with a backslash in its name") << "ROOT/dir\\with/" << "ROOT/";
        QTest::newRow("below the drive root") << "/tmp/" << "/";
        QTest::newRow("drive root to the drives") << "/" << "";
        QTest::newRow("the drives stay") << "" << "";
    }
    void pathUp()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        from.replace(QStringLiteral("ROOT/"), root());
        to.replace(QStringLiteral("ROOT/"), root());
        if (!from.isEmpty())
            QVERIFY(QDir().mkpath(from));
        f().trvDir->setPath(from);
        expectPanelOn(from);

        // A button key the handler does not know must leave the folder alone. This is checked
        // before the real button is pressed, while the panel is still on `from`.
        f().tlbPathUp_ButtonClick(QStringLiteral("other"));
        expectPanelOn(from);

        f().tlbPathUp->ClickButton(1);
        expectPanelOn(to);
        if (to.isEmpty())
            QVERIFY(listed().contains(QStringLiteral("/")));
    }

    // ---- Opening files ----------------------------------------------------------

    void doubleClickOpensWithTheChosenCodePages()
    {
        programSettings().auto_addfile = true;
        // "Привет" in KOI8-R.
        const QString path = writeFile(QStringLiteral("koi.txt"), "\xf0\xd2\xc9\xd7\xc5\xd4");
        // koi.txt was written after the list was filled, so the list must be read again before the
        // file can be selected.
        f().lstDirFiles->Refresh();
        f().cmbCode->setListIndex(2);  // KOI8-R on disk
        f().cmbCode2->setListIndex(1); // shown as WIN
        doubleClickListItem(QStringLiteral("koi.txt"));
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QCOMPARE(record(1).file_path, path);
        // The position chosen in each combo is stored unchanged as the document's code page
        // number: 2 from cmbCode, 1 from cmbCode2. The text check below then proves that the bytes
        // were really converted with them.
        QCOMPARE(record(1).code_file, 2);
        QCOMPARE(record(1).code_view, 1);
        QCOMPARE(window(1)->txtContent->text(), QStringLiteral("Привет"));
        // A file opens in a document; the panel stays where it was.
        expectPanelOn(root());
        QVERIFY(m_boxes.isEmpty());
    }

    void collectingCommandsFillTheCollectedFiles()
    {
        quProjectFun::RecStructure() = 0;
        quPanelTree &collected = *f().trvProject()->trvRec;
        // Reads the tree anew at each call, so the same lambda shows its state after every step.
        // Nodes are counted from 1.
        auto keys = [&collected] {
            QStringList all;
            for (int i = 1; i <= collected.NodeCount(); ++i)
                all << quPanelTree::NodeKey(collected.Node(i));
            return all;
        };
        // Only the files of the chosen types, none from the subfolder.
        mdlProject::RecAddFiles(root(), {QStringLiteral("htm"), QStringLiteral("html")});
        QCOMPARE(keys(), QStringList({root() + "one.htm", root() + "two.html"}));

        // This command collects the folder itself as one node, not the files in it.
        f().mnuPopupFiles_Dir_AddDir_Click();
        QCOMPARE(keys().last(), root());

        // With auto_addfile a file opened from the panel is collected too.
        programSettings().auto_addfile = true;
        QVERIFY(f().lstDirFiles->Selecting(QStringLiteral("three.txt")));
        f().mnuPopupFiles_FileSel_Open_Click();
        QCOMPARE(openedPaths(), QStringList{root() + "three.txt"});
        QCOMPARE(keys().last(), root() + "three.txt");
        // Two files by type, one folder and one opened file make 4, so opening three.txt added it
        // exactly once.
        QCOMPARE(collected.NodeCount(), 4);
    }

    // "Добавить в проект" before the project pane was ever shown builds the
    // project panel, collects the file there, and the pane shows it later.
    void addToProjectBeforeThePaneWasShown()
    {
        quProjectFun::RecStructure() = 0;
        // The starting condition is checked because the test would show nothing if the panel had
        // been built already.
        QVERIFY(!f().picServiseProject->IsBuilt());
        QVERIFY(f().lstDirFiles->Selecting(QStringLiteral("one.htm")));
        f().mnuPopupFiles_FileSel_Add_Click();
        QVERIFY(f().picServiseProject->IsBuilt());
        showServicePane(QStringLiteral("project"));
        const quPanelTree &collected = *f().trvProject()->trvRec;
        QVERIFY(collected.isVisible());
        QCOMPARE(collected.NodeCount(), 1);
        QCOMPARE(quPanelTree::NodeKey(collected.Node(1)), root() + QStringLiteral("one.htm"));
    }

    void anOpenFileIsActivatedNotReopened()
    {
        doubleClickListItem(QStringLiteral("one.htm"));
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        // The edit marks the open document. Reading one.htm from disk again would bring back
        // "<p>one</p>", so finding "<p>edited</p>" later shows that the window was only activated.
        window(1)->txtContent->setText(QStringLiteral("<p>edited</p>"));
        doubleClickListItem(QStringLiteral("two.html"));
        QCOMPARE(f().document_active, 2);

        doubleClickListItem(QStringLiteral("one.htm"));
        // Two files are open as numbers 1 and 2. A third record would mean a second copy of
        // one.htm.
        QCOMPARE(mdlFile::LastDocumentNumber(), 2);
        QCOMPARE(f().document_active, 1);
        QCOMPARE(window(1)->txtContent->text(), QStringLiteral("<p>edited</p>"));

        // The popup's open command goes the same way.
        QVERIFY(f().lstDirFiles->Selecting(QStringLiteral("two.html")));
        f().mnuPopupFiles_FileSel_Open->trigger();
        QCOMPARE(mdlFile::LastDocumentNumber(), 2);
        QCOMPARE(f().document_active, 2);
        QVERIFY(m_boxes.isEmpty());
    }

    void popupOpensTheSelectedFile()
    {
        QVERIFY(f().lstDirFiles->Selecting(QStringLiteral("three.txt")));
        f().cmbCode->setListIndex(1);
        f().cmbCode2->setListIndex(6);
        f().mnuPopupFiles_FileSel_Open->trigger();
        QCOMPARE(openedPaths(), QStringList{root() + QStringLiteral("three.txt")});
        // The popup takes the code pages from the same two combos as the double click does. The
        // values 1 and 6 differ from each other, so a mix-up of the two would show.
        QCOMPARE(record(1).code_file, 1);
        QCOMPARE(record(1).code_view, 6);
        // Open and add opens once more nothing new.
        f().mnuPopupFiles_FileSel_OpenAdd->trigger();
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        QVERIFY(m_boxes.isEmpty());
    }

    void popupOpensTheFilesOfAFolder_data()
    {
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("extension"); // of the chosen filter
        QTest::addColumn<QStringList>("expected"); // relative to root(), in order
        QTest::newRow("selected folder, htm")
            << "DirSel" << "htm" << QStringList{"sub/x.htm", "sub/y.htm"};
        QTest::newRow("selected folder, css")
            << "DirSel" << "css" << QStringList{"sub/z.css"};
        // The htm filter takes two.html too, so both files are expected. The files of "sub/" are
        // not, since the command does not go down into subfolders.
        QTest::newRow("current folder, htm")
            << "Dir" << "htm" << QStringList{"one.htm", "two.html"};
        QTest::newRow("current folder, open and add, htm")
            << "DirAdd" << "htm" << QStringList{"one.htm", "two.html"};
        QTest::newRow("current folder, txt")
            << "Dir" << "txt" << QStringList{"three.txt"};
    }
    void popupOpensTheFilesOfAFolder()
    {
        QFETCH(QString, command);
        QFETCH(QString, extension);
        QFETCH(QStringList, expected);
        const int filter = filterWith(extension);
        QVERIFY2(filter > 0, qPrintable(extension));
        QVERIFY(f().cmbFilter->setListIndex(filter));
        // "sub" is selected in every row, also for the commands on the current folder. Those must
        // ignore the selection and open the files of root().
        QVERIFY(f().lstDirFiles->Selecting(QStringLiteral("sub")));
        f().cmbCode->setListIndex(3);
        f().cmbCode2->setListIndex(1);

        QAction *item = command == QLatin1String("DirSel") ? f().mnuPopupFiles_DirSel_OpenFiles
                        : command == QLatin1String("Dir")  ? f().mnuPopupFiles_Dir_OpenFiles
                                                           : f().mnuPopupFiles_Dir_OpenAddFiles;
        item->trigger();

        QStringList paths;
        for (const QString &name : expected)
            paths << root() + name;
        // The filter may hold more extensions (html with htm): keep the ones named.
        QStringList opened = openedPaths();
        // The order counts here: documents must be opened in the order of the list.
        QCOMPARE(opened, paths);
        for (int n = 1; n <= mdlFile::LastDocumentNumber(); ++n) {
            QCOMPARE(record(n).code_file, 3);
            QCOMPARE(record(n).code_view, 1);
        }
        // One report for several files, none for one.
        if (paths.size() > 1) {
            // With the htm filter on root(), the single box holds the heading, then one.htm and
            // two.html with their full paths, parted by "\r\n" and with no break after the last.
            QCOMPARE(m_boxes.size(), 1);
            QCOMPARE(m_boxes.first().text,
                     QStringLiteral("Были открыты следующие файлы:\r\n") + paths.join(QStringLiteral("\r\n")));
        } else {
            QVERIFY(m_boxes.isEmpty());
        }
        expectPanelOn(root());
    }

    void openFilesSkipsTheOpenOnes()
    {
        const int filter = filterWith(QStringLiteral("htm"));
        QVERIFY(f().cmbFilter->setListIndex(filter));
        // The filter chosen at root() stays with the list, so z.css is left out when the files of
        // "sub/" are opened.
        f().trvDir->setPath(root() + QStringLiteral("sub/"));
        doubleClickListItem(QStringLiteral("x.htm"));
        QCOMPARE(mdlFile::LastDocumentNumber(), 1);
        f().mnuPopupFiles_Dir_OpenFiles->trigger();
        QCOMPARE(openedPaths(), (QStringList{root() + QStringLiteral("sub/x.htm"),
                                             root() + QStringLiteral("sub/y.htm")}));
        // Only y.htm was opened now: one file, no report.
        QVERIFY(m_boxes.isEmpty());
    }

    // ---- Filter and code-page combos --------------------------------------------

    void combosRememberTheirChoice_data()
    {
        // A setting holds the list position less one, as text: choosing 3 stores "2". Position 0
        // is the heading, and choosing it brings back the stored entry, so "3" shows position 4.
        QTest::addColumn<int>("which"); // 0 cmbCode, 1 cmbCode2, 2 cmbFilter
        QTest::addColumn<QString>("before");
        QTest::addColumn<int>("chosen");
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("after");
        for (int which = 0; which < 3; ++which) {
            const QByteArray name = which == 0 ? "code1" : which == 1 ? "code2" : "filter";
            QTest::newRow(name + ": third entry") << which << "0" << 3 << 3 << "2";
            QTest::newRow(name + ": first entry") << which << "4" << 1 << 1 << "0";
            QTest::newRow(name + ": heading restores") << which << "3" << 0 << 4 << "3";
            // The stored text is read leniently and written back in plain form: " 2" becomes "2",
            // and "x" counts as 0, which shows position 1 and stores "0".
            QTest::newRow(name + ": heading, spaces") << which << " 2" << 0 << 3 << "2";
            // A number outside the list leaves the heading showing and the setting untouched. The
            // same goes for "99", and for "99999999999", which does not fit in a 32-bit int.
            QTest::newRow(name + ": heading, negative") << which << "-1" << 0 << 0 << "-1";
            QTest::newRow(name + ": heading, past the end") << which << "99" << 0 << 0 << "99";
            QTest::newRow(name + ": heading, far past the end")
                << which << "99999999999" << 0 << 0 << "99999999999";
            QTest::newRow(name + ": heading, no number") << which << "x" << 0 << 1 << "0";
        }
    }
    void combosRememberTheirChoice()
    {
        QFETCH(int, which);
        QFETCH(QString, before);
        QFETCH(int, chosen);
        QFETCH(int, shown);
        QFETCH(QString, after);
        ComboBox *combo = which == 0 ? f().cmbCode : which == 1 ? f().cmbCode2 : f().cmbFilter;
        // A reference, so the assignment below changes the program setting itself and the later
        // comparison reads what the combo wrote there. The choice by `which` must match the one
        // for the combo above.
        QString &setting = which == 0   ? programSettings().code1_main
                           : which == 1 ? programSettings().code2_main
                                        : programSettings().filter_main;
        setting = before;
        QVERIFY(combo->setListIndex(chosen));
        QCOMPARE(combo->ListIndex(), shown);
        QCOMPARE(setting, after);
        // GetFilterPattern() counts from 0 while the list position counts from 1, hence the minus
        // one. With the heading still showing, no filter was restored and there is no pattern to
        // compare.
        if (which == 2 && shown > 0)
            QCOMPARE(f().lstDirFiles->Pattern(), mdlLoad::GetFilterPattern(shown - 1));
    }

    void listFollowsTheFilter()
    {
        const int htm = filterWith(QStringLiteral("htm"));
        const int txt = filterWith(QStringLiteral("txt"));
        QVERIFY(htm > 0 && txt > 0);
        QVERIFY(f().cmbFilter->setListIndex(txt));
        QCOMPARE(programSettings().filter_main, QString::number(txt - 1));
        QVERIFY(listed().contains(QStringLiteral("three.txt")));
        QVERIFY(!listed().contains(QStringLiteral("one.htm")));
        // Folders stay listed whatever the filter, otherwise the user could not go down from the
        // list.
        QVERIFY(listed().contains(QStringLiteral("sub/")));

        // The heading brings the remembered filter back, pattern included.
        programSettings().filter_main = QString::number(htm - 1);
        QVERIFY(f().cmbFilter->setListIndex(0));
        QCOMPARE(f().cmbFilter->ListIndex(), htm);
        QVERIFY(listed().contains(QStringLiteral("one.htm")));
        QVERIFY(!listed().contains(QStringLiteral("three.txt")));
        // The pattern belongs to the list wherever it goes.
        f().trvDir->setPath(root() + QStringLiteral("sub/"));
        QVERIFY(listed().contains(QStringLiteral("x.htm")));
        QVERIFY(!listed().contains(QStringLiteral("z.css")));
    }

    // ---- The popup menu ---------------------------------------------------------

    void rightClickSetsThePopup_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<QString>("item"); // relative to root(); "/" the drive root
        // The types used in the rows are 4 for a file, 3 for a folder, 2 for a drive, 1 for the
        // computer node and 0 for an empty place.
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("folder"); // shown by the list
        QTest::addColumn<QString>("groups"); // F file, S selected folder, D current folder
        QTest::newRow("list, file") << true << "one.htm" << 4 << "ROOT" << "FD";
        QTest::newRow("list, folder") << true << "sub/" << 3 << "ROOT" << "SD";
        // The drives are listed under the empty path, which is no folder, so the group for the
        // current folder is hidden and only the selected one remains.
        QTest::newRow("list, drive") << true << "/" << 2 << "" << "S";
        QTest::newRow("list, empty place") << true << "" << 0 << "ROOT" << "D";
        QTest::newRow("tree, folder") << false << "ROOT" << 3 << "ROOT" << "D";
        QTest::newRow("tree, drive") << false << "/" << 2 << "/" << "D";
        QTest::newRow("tree, computer") << false << "" << 1 << "" << "";
    }
    void rightClickSetsThePopup()
    {
        QFETCH(bool, inList);
        QFETCH(QString, item);
        QFETCH(int, type);
        QFETCH(QString, folder);
        QFETCH(QString, groups);
        folder = folder == QLatin1String("ROOT") ? root() : folder;
        // Turns the row's short form into a full path: "one.htm" becomes root() + "one.htm", while
        // "/" and the empty string go through as they are.
        if (item == QLatin1String("ROOT"))
            item = root();
        else if (!item.isEmpty() && item != QLatin1String("/"))
            item = root() + item;
        f().trvDir->setPath(folder);
        expectPanelOn(folder);

        if (inList)
            emit f().lstDirFiles->ItemRightClick(item, type, 5, 5);
        else
            emit f().trvDir->ItemRightClick(item, type, 5, 5);

        QCOMPARE(m_popups, QList<QAction *>{f().mnuPopupFiles});
        // A click in the tree selects no list item, so both captions for a selected item then end
        // in an empty pair of quotes, even though those groups are hidden.
        const QString itemQuoted = QLatin1Char('"') + (inList ? item : QString()) + QLatin1Char('"');
        QCOMPARE(f().mnuPopupFiles_FileSel->text(), QStringLiteral("Выбранный файл ") + itemQuoted);
        QCOMPARE(f().mnuPopupFiles_DirSel->text(), QStringLiteral("Выбранный каталог ") + itemQuoted);
        // In the list the current folder is the one shown; in the tree it is the node under the
        // mouse. A click on the drive node therefore gives "/".
        const QString current = inList ? folder : item;
        QCOMPARE(f().mnuPopupFiles_Dir->text(),
                 QStringLiteral("Текущий каталог \"") + current + QLatin1Char('"'));
        QCOMPARE(f().mnuPopupFiles_FileSel->isVisible(), groups.contains(QLatin1Char('F')));
        QCOMPARE(f().mnuPopupFiles_DirSel->isVisible(), groups.contains(QLatin1Char('S')));
        QCOMPARE(f().mnuPopupFiles_Dir->isVisible(), groups.contains(QLatin1Char('D')));
        // The separator shows as soon as one of the three groups does. Only the click on the
        // computer node hides it.
        QCOMPARE(f().mnuPopupFiles_Line1->isVisible(), !groups.isEmpty());
        QCOMPARE(f().mnuPopupFiles_RefreshList->isVisible(), inList);
        QCOMPARE(f().mnuPopupFiles_RefreshDir->isVisible(), !inList);
        QCOMPARE(f().mnuPopupFiles_RefreshDir->text(), QStringLiteral("Обновить содержание"));
        // Opening the popup moves nothing.
        expectPanelOn(folder);
        QCOMPARE(mdlFile::LastDocumentNumber(), 0);
    }

    // Switching the service pane while the file panel has the focus keeps
    // the active document: the focus goes back to it, not to the window that
    // took the focus as the panel was hidden.
    void switchingPanesKeepsTheActiveDocument()
    {
        QVERIFY(mdlFile::OpenFileByPath(root() + QStringLiteral("one.htm"), 0, 0));
        QVERIFY(mdlFile::OpenFileByPath(root() + QStringLiteral("two.html"), 0, 0));
        QCOMPARE(f().document_active, 2);
        // Qt gives keyboard focus only inside the active window, and activation comes from the
        // window system with a delay, so it is waited for.
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        f().lstDirFiles->listView()->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), f().lstDirFiles->listView());
        for (int i = 1; i <= f().sstServise->Count(); ++i) {
            if (f().sstServise->Key(i) == QLatin1String("project"))
                f().sstServise->Select(i);
        }
        // Proves that the pane really changed, for only then did the focused list lose its focus
        // and the two checks below mean something.
        QVERIFY(!f().lstDirFiles->isVisible());
        QCOMPARE(f().document_active, 2);
        QCOMPARE(QApplication::focusWidget(), window(2)->txtContent);
    }

    // ---- Keys of the side panel ---------------------------------------------

    // Each row: a key that a control of the side panel acts on, or takes to
    // leave it alone, and that a menu item holds too (Delete: Edit > Delete;
    // Shift+F5, Shift+F6: the case changes of View > Text case). The control
    // takes it; the document keeps its text.
    void panelControlsTakeTheirKeys_data()
    {
        QTest::addColumn<QString>("pane");
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        // The columns are declared as int, and Qt Test wants the values of a row to have exactly
        // the column's type. The keys are cast for the same reason, and the test casts both back.
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("Delete, project tree") << "project" << "trvPr" << int(Qt::Key_Delete) << none;
        QTest::newRow("Shift+F6, project tree") << "project" << "trvPr" << int(Qt::Key_F6) << shift;
        QTest::newRow("Delete, collected files") << "project" << "trvRec" << int(Qt::Key_Delete) << none;
        QTest::newRow("Shift+F5, folder tree") << "files" << "trvDir" << int(Qt::Key_F5) << shift;
        QTest::newRow("Shift+F5, file list") << "files" << "lstDirFiles" << int(Qt::Key_F5) << shift;
        QTest::newRow("Shift+F5, drive combo") << "files" << "cmbDrive" << int(Qt::Key_F5) << shift;
        QTest::newRow("Delete, folder tree") << "files" << "trvDir" << int(Qt::Key_Delete) << none;
        QTest::newRow("Delete, file list") << "files" << "lstDirFiles" << int(Qt::Key_Delete) << none;
        QTest::newRow("Delete, drive combo") << "files" << "cmbDrive" << int(Qt::Key_Delete) << none;
    }
    void panelControlsTakeTheirKeys()
    {
        QFETCH(QString, pane);
        QFETCH(QString, name);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        EditorControl *editor = selectedTextProjectAndCollectedFile();
        // The project with its one file makes 2 nodes and the collected list 1. The counts after
        // the key press are read against these.
        QCOMPARE(f().trvProject()->trvPr->NodeCount(), 2);
        QCOMPARE(f().trvProject()->trvRec->NodeCount(), 1);
        // The pane must be shown first, because a hidden widget cannot take the keyboard focus.
        showServicePane(pane);
        QWidget *target = control(name);
        QVERIFY(target);
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        target->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), target);
        // Selects the last node: number 2 in the project tree, so that Delete removes one node and
        // leaves 1. For the other controls the cast gives null and nothing is selected here.
        if (auto *tree = qobject_cast<quPanelTree *>(target))
            tree->SetSelectedNode(tree->Node(tree->NodeCount()));
        // Written after the list was filled, so the name can appear in listed() only if Shift+F5
        // reads the folder again.
        writeFile(QStringLiteral("new.htm"), "<p>new</p>");

        QTest::keyClick(target, Qt::Key(key), Qt::KeyboardModifiers(modifiers));

        // Had a menu item run instead, Delete would have emptied the text and Shift+F5 would have
        // made it "Abc Def".
        QCOMPARE(editor->text(), QStringLiteral("abc def"));
        QCOMPARE(editor->selectedText(), QStringLiteral("abc def"));
        // The control did what its key means.
        if (name == QLatin1String("trvPr") && key == Qt::Key_Delete)
            QCOMPARE(f().trvProject()->trvPr->NodeCount(), 1);
        else if (name == QLatin1String("trvPr"))
            QVERIFY(qobject_cast<QLineEdit *>(QApplication::focusWidget())); // the label editor
        else if (name == QLatin1String("trvRec"))
            QCOMPARE(f().trvProject()->trvRec->NodeCount(), 0);
        else if (name == QLatin1String("lstDirFiles") && key == Qt::Key_F5)
            QVERIFY(listed().contains(QStringLiteral("new.htm")));
        // The focus may move to a child, as the label editor of the project tree does.
        // isAncestorOf() is false for the widget itself, so that case is tested separately.
        QVERIFY(target->isAncestorOf(QApplication::focusWidget())
                || QApplication::focusWidget() == target);
    }

    // The same keys typed into the editor run the menu items.
    void editorKeepsTheMenuKeys()
    {
        EditorControl *editor = selectedTextProjectAndCollectedFile();
        QVERIFY(QTest::qWaitForWindowActive(m_frame.get()));
        editor->setFocus();
        QTRY_COMPARE(QApplication::focusWidget(), editor);
        QTest::keyClick(editor, Qt::Key_F5, Qt::ShiftModifier);
        QCOMPARE(editor->text(), QStringLiteral("Abc Def"));
        // The case change keeps the selection, so one Delete removes the whole text and not a
        // single character.
        QTest::keyClick(editor, Qt::Key_Delete);
        QCOMPARE(editor->text(), QString());
        // The unchanged counts show that Delete in the editor did not reach the trees, though both
        // hold something it could remove.
        QCOMPARE(f().trvProject()->trvPr->NodeCount(), 2);
        QCOMPARE(f().trvProject()->trvRec->NodeCount(), 1);
    }

    void refreshShowsNewFiles()
    {
        // Makes sure that the name is new, so that finding it later is due to the refresh.
        QVERIFY(!listed().contains(QStringLiteral("new.htm")));
        writeFile(QStringLiteral("new.htm"), "<p>new</p>");
        QVERIFY(QDir().mkpath(root() + QStringLiteral("fresh")));
        f().mnuPopupFiles_RefreshList->trigger();
        QVERIFY(listed().contains(QStringLiteral("new.htm")));
        // Rereading the tree after a folder was added must not move the panel away from root().
        f().mnuPopupFiles_RefreshDir->trigger();
        expectPanelOn(root());
    }
};

QTEST_MAIN(TestFilePanel)
#include "tst_filepanel.moc"
