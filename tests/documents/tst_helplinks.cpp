// The Help menu's links and its reference-book submenu, and the file panel's
// context menu: the menus of the main window that the documents module fills.

#include "TempProgramFolder.h"

#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "documents/FilePopupCaptions.h"
#include "documents/HelpLinks.h"
#include "mainwindow/frmMain.h"
#include "platform/Shell.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <memory>

// Drives the help-link and file-popup functions of mdlFile against a temporary program folder and
// checks what reaches the shell and the menus. Before each test, init makes the folder, empties
// the tables and installs a hook that collects shell requests. A test then fills HelpLinks by hand
// or has RefreshHelpLinks read help.txt, and calls the function under test. Opened targets are
// compared through opened(), menu items through captions(). The menu tests also need a live
// frmMain, because the functions they call take no window as a parameter.
class TestHelpLinks : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> folder;
    QList<Shell::Request> requests;

    // HelpLinks with `target` at entry n and harmless links elsewhere.
    static void setLink(int n, const QString &target)
    {
        QVector<HelpLink> &links = programTables().HelpLinks;
        // The loop relies on ResetTable leaving one record, number 0, so that the link appended
        // for i lands at index i.
        ResetTable(links);
        // At least five links are made, so a low n still sits in a table of ordinary size: n = 2
        // gives links 1 to 5, n = 7 gives links 1 to 7.
        for (int i = 1; i <= std::max(n, 5); ++i)
            links.append(HelpLink{QStringLiteral("Ссылка %1").arg(i), QStringLiteral("x.html")});
        links[n].target = target;
    }

    // The opened targets: an address as text, a local file as its clean path.
    QStringList opened() const
    {
        QStringList result;
        for (const Shell::Request &request : requests) {
            // cleanPath drops doubled and trailing slashes, so expected paths must go through it
            // too. Addresses stay untouched, since there a trailing slash matters.
            result << (request.url.isLocalFile() ? QDir::cleanPath(request.url.toLocalFile())
                                                 : request.url.toString());
        }
        return result;
    }

    static QStringList captions(const MenuArray &items)
    {
        QStringList result;
        // Item 0 is left out because it is the placeholder of an empty menu, which the tests check
        // separately. With UBound() at 0 the result is an empty list.
        for (int i = 1; i <= items.UBound(); ++i)
            result << (items.item(i)->isSeparator() ? QStringLiteral("-") : items.caption(i));
        return result;
    }

private slots:
    void init()
    {
        folder = std::make_unique<TempProgramFolder>();
        QVERIFY(folder->isValid());
        requests.clear();
        // The hook writes into this object's list, so cleanup has to take it out again after every
        // test.
        Shell::installTestHook([this](const Shell::Request &request) {
            requests << request;
            return true;
        });
        // The tables are global; without this, links set by one test would still be there for the
        // next.
        programTables() = ProgramTables{};
    }
    void cleanup()
    {
        Shell::removeTestHook();
        // The hook is static and in filePopup refers to a local list, so it must not outlive that
        // test. cleanup also runs when a check has ended the test early.
        frmMain::popupMenuHook = nullptr;
        folder.reset();
    }

    // ---- Opening a link ---------------------------------------------------

    void openHelpLink_data()
    {
        QTest::addColumn<int>("n");
        QTest::addColumn<QString>("target");
        // "{program}" and "{help}" stand for the two folders.
        QTest::addColumn<QString>("expected");

        QTest::newRow("http address") << 5 << "http://example.org/ref/" << "http://example.org/ref/";
        QTest::newRow("https address") << 6 << "https://developer.example.org/ru/docs"
                                       << "https://developer.example.org/ru/docs";
        QTest::newRow("ftp address") << 5 << "ftp://files.example.org/pub/" << "ftp://files.example.org/pub/";
        QTest::newRow("mail address") << 2 << "mailto:author@example.org?subject=Quillet"
                                       << "mailto:author@example.org?subject=Quillet";
        QTest::newRow("entry 1 relative to the program folder")
            << 1 << "docs/readme.html" << "{program}docs/readme.html";
        QTest::newRow("entry 5 relative to the help folder")
            << 5 << "docs/readme.html" << "{help}docs/readme.html";
        // The scheme is matched with its letter case, so this target counts as a file name. After
        // cleanPath both sides end in "HTTP:/example.org", without the double slash and the final
        // one.
        QTest::newRow("HTTP in capitals is a relative path")
            << 5 << "HTTP://example.org/" << "{help}HTTP://example.org/";
        QTest::newRow("absolute path stays") << 7 << "/usr/share/doc/css/index.html"
                                             << "/usr/share/doc/css/index.html";
        // A .chm target leads to the help folder even for entry 1, whose other relative targets
        // start from the program folder.
        QTest::newRow("compiled help opens the HTML start page")
            << 1 << "quillet.chm" << "{help}index.html";
        QTest::newRow("entry 1 without a target opens the program folder")
            << 1 << "" << "{program}";
        QTest::newRow("entry 5 without a target opens the help folder") << 5 << "" << "{help}";
    }
    void openHelpLink()
    {
        QFETCH(int, n);
        QFETCH(QString, target);
        QFETCH(QString, expected);
        setLink(n, target);
        mdlFile::OpenHelpLink(n);
        // The folders can be filled in only here: the data function runs once before init, and
        // init makes a new folder for each row.
        expected.replace(QLatin1String("{program}"), programPaths().folder_program)
            .replace(QLatin1String("{help}"), programPaths().folder_help);
        if (expected.startsWith(QLatin1Char('/')))
            expected = QDir::cleanPath(expected);
        // Comparing the whole list also proves that exactly one request was made, which makes
        // requests[0] below valid.
        QCOMPARE(opened(), QStringList{expected});
        QCOMPARE(requests[0].kind, Shell::Request::Kind::Open);
    }

    void nothingToOpen_data()
    {
        QTest::addColumn<int>("n");
        QTest::newRow("entry 0") << 0;
        QTest::newRow("past the table") << 40;
        QTest::newRow("negative") << -1;
    }
    void nothingToOpen()
    {
        QFETCH(int, n);
        // The table now ends at entry 6, so 40 lies past it, while 0 is the record that holds no
        // link.
        setLink(6, QString());
        mdlFile::OpenHelpLink(n);
        QVERIFY(requests.isEmpty());
    }

    void builtInHelpOpensOurStartPage()
    {
        mdlFile::RefreshHelpLinks();
        mdlFile::OpenHelpLink(1);
        const QString startPage = programPaths().folder_help + QStringLiteral("index.html");
        QCOMPARE(opened(), QStringList{QDir::cleanPath(startPage)});
        QVERIFY(QFileInfo(startPage).isFile());
    }

    // Every reference book of the shipped help.txt is a web address that
    // reaches the shell as it is written.
    void shippedReferenceBooksAreAddresses()
    {
        mdlFile::RefreshHelpLinks();
        const QVector<HelpLink> &links = programTables().HelpLinks;
        // Without this check a table that ends at entry 4 or 5 would let the loop pass having
        // tested little or nothing.
        QVERIFY(links.size() > 5);
        for (int i = 5; i < links.size(); ++i) {
            if (links[i].caption == QLatin1String("-"))
                continue;
            // Emptied for each link, so that opened() holds this link's request alone.
            requests.clear();
            mdlFile::OpenHelpLink(i);
            QCOMPARE(opened(), QStringList{links[i].target});
            QVERIFY2(links[i].target.startsWith(QLatin1String("https://")),
                     qPrintable(links[i].target));
        }
    }

    // ---- The reference-book submenu ----------------------------------------

    void fillHelpLinkMenu_data()
    {
        QTest::addColumn<QString>("helpFile");
        QTest::addColumn<QStringList>("items");

        QTest::newRow("no file links") << "" << QStringList();
        // Lines that begin with a tab are explanations and yield no link.
        QTest::newRow("comment lines only") << "\tтолько пояснение\n\tещё одно\n" << QStringList();
        QTest::newRow("three links")
            << "http://a.example/ | HTML\nhttps://b.example/ | CSS\nref/js.html | JavaScript\n"
            << QStringList{"HTML", "CSS", "JavaScript"};
        // The two blank lines between the groups become a single separator, so seven links give
        // eight items.
        QTest::newRow("seven links in two groups")
            << "http://a/ | A1\nhttp://b/ | A2\nhttp://c/ | A3\n\n\nhttp://d/ | B1\n"
               "http://e/ | B2\nhttp://f/ | B3\nhttp://g/ | B4\n"
            << QStringList{"A1", "A2", "A3", "-", "B1", "B2", "B3", "B4"};
        // The link still counts as one: the submenu is enabled and the placeholder hidden, though
        // the item's text is empty.
        QTest::newRow("link without a caption gets an empty item")
            << "http://a.example/ |\n" << QStringList{""};
    }
    void fillHelpLinkMenu()
    {
        QFETCH(QString, helpFile);
        QFETCH(QStringList, items);
        // The window has to exist before FillHelpLinkMenu, which finds the menu to fill by itself.
        frmMain frame;
        folder->writeAnsi(QStringLiteral("superstructures/help.txt"), helpFile);
        mdlFile::RefreshHelpLinks();
        mdlFile::FillHelpLinkMenu();
        QCOMPARE(captions(*frame.mnuHelp_File), items);
        // Item 0 shows exactly when there are no links, and the parent entry is enabled exactly
        // when there are some.
        QCOMPARE(frame.mnuHelp_File->item(0)->isVisible(), items.isEmpty());
        QCOMPARE(frame.mnuHelp_Files->isEnabled(), !items.isEmpty());
    }

    void menuFollowsTheFileEachTime()
    {
        frmMain frame;
        const QString help = QStringLiteral("superstructures/help.txt");
        folder->writeAnsi(help, QStringLiteral("http://a/ | Один\nhttp://b/ | Два\nhttp://c/ | Три\n"));
        mdlFile::RefreshHelpLinks();
        mdlFile::FillHelpLinkMenu();
        QCOMPARE(captions(*frame.mnuHelp_File), (QStringList{"Один", "Два", "Три"}));

        // Going from three links to none shows that a refill removes the earlier items: a count of
        // 1 means that the placeholder alone is left.
        folder->writeAnsi(help, QString());
        mdlFile::RefreshHelpLinks();
        mdlFile::FillHelpLinkMenu();
        QCOMPARE(frame.mnuHelp_File->Count(), 1);
        QVERIFY(frame.mnuHelp_File->item(0)->isVisible());
        QVERIFY(!frame.mnuHelp_Files->isEnabled());

        folder->writeAnsi(help, QStringLiteral("http://d/ | Четыре\n"));
        mdlFile::RefreshHelpLinks();
        mdlFile::FillHelpLinkMenu();
        // One item and no trace of the first three: the menu is rebuilt from the file, not added
        // to.
        QCOMPARE(captions(*frame.mnuHelp_File), QStringList{"Четыре"});
        QVERIFY(!frame.mnuHelp_File->item(0)->isVisible());
        QVERIFY(frame.mnuHelp_Files->isEnabled());
    }

    // ---- The file panel's context menu ---------------------------------------

    void filePopup_data()
    {
        QTest::addColumn<bool>("inList");
        QTest::addColumn<int>("kind");
        // Visible: file submenu, folder submenu, current-folder submenu,
        // separator, list refresh, tree refresh.
        QTest::addColumn<QString>("visible");

        QTest::newRow("file in the list") << true << 4 << "FS D L RL";
        QTest::newRow("folder in the list") << true << 3 << "DS D L RL";
        // A drive root in the list offers neither the current-folder submenu nor the separator's
        // companion tree refresh; the same kind in the tree gets a different set, so inList and
        // kind decide together.
        QTest::newRow("drive root in the list") << true << 2 << "DS L RL";
        QTest::newRow("nothing in the list") << true << 1 << "D L RL";
        QTest::newRow("folder in the tree") << false << 3 << "D L RD";
        QTest::newRow("drive root in the tree") << false << 2 << "D L RD";
        QTest::newRow("nothing in the tree") << false << 1 << "RD";
    }
    void filePopup()
    {
        QFETCH(bool, inList);
        QFETCH(int, kind);
        QFETCH(QString, visible);
        frmMain frame;
        QList<QAction *> shown;
        frmMain::popupMenuHook = [&shown](QAction *menu) { shown << menu; };

        mdlFile::SetFilePopupCaptions(QStringLiteral("/site/"), QStringLiteral("/site/a.htm"),
                                      inList, kind);

        // The menu is popped up once, and it is this window's file popup.
        QCOMPARE(shown, QList<QAction *>{frame.mnuPopupFiles});
        QStringList seen;
        // The order here must match the order of the codes in the data rows, since the names are
        // joined into one string and compared as text.
        const QList<QPair<QAction *, QString>> items{
            {frame.mnuPopupFiles_FileSel, "FS"}, {frame.mnuPopupFiles_DirSel, "DS"},
            {frame.mnuPopupFiles_Dir, "D"},      {frame.mnuPopupFiles_Line1, "L"},
            {frame.mnuPopupFiles_RefreshList, "RL"}, {frame.mnuPopupFiles_RefreshDir, "RD"}};
        for (const auto &[action, name] : items) {
            // An action's own visible flag is read, so the menu need not be on the screen.
            if (action->isVisible())
                seen << name;
        }
        QCOMPARE(seen.join(QLatin1Char(' ')), visible);
    }

    void filePopupCaptions()
    {
        frmMain frame;
        // The texts alone matter here, so the hook ignores the menu it is handed.
        frmMain::popupMenuHook = [](QAction *) {};
        mdlFile::SetFilePopupCaptions(QStringLiteral("/home/user/Мои сайты/"),
                                      QStringLiteral("/home/user/Мои сайты/R&D.html"), true, 4);
        // A single "&" in a menu text marks the shortcut letter, so the path's "R&D" must become
        // "R&&D" to be displayed as written.
        QCOMPARE(frame.mnuPopupFiles_FileSel->text(),
                 QStringLiteral("Выбранный файл \"/home/user/Мои сайты/R&&D.html\""));
        // The folder caption is filled in as well, though kind 4 in the list keeps that submenu
        // hidden.
        QCOMPARE(frame.mnuPopupFiles_DirSel->text(),
                 QStringLiteral("Выбранный каталог \"/home/user/Мои сайты/R&&D.html\""));
        QCOMPARE(frame.mnuPopupFiles_Dir->text(),
                 QStringLiteral("Текущий каталог \"/home/user/Мои сайты/\""));
    }
};

// Supplies main() and runs the private slots. The .moc include is needed because a class with
// Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TestHelpLinks)
#include "tst_helplinks.moc"
