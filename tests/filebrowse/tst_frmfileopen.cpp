// The own Open dialog: a confirmed file fills the dialog results and the
// remembered folder, a file that cannot be read is refused and the dialog stays
// open, Cancel and the close box write nothing and keep the dialog loaded, the
// journal page, the code-page positions, and what each hiding stores.

#include "filebrowse/frmFileOpen.h"

#include "core/CodePages.h"
#include "core/CombosAndFilters.h"
#include "core/DataTables.h"
#include "core/ProgramPaths.h"
#include "core/ProgramSettings.h"
#include "core/RecentJournals.h"
#include "core/SimpleTables.h"
#include "documents/FileDialogs.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "controls/ComboBox.h"
#include "controls/ControlGeometry.h"
#include "controls/TabStrip.h"
#include "controls/ToolBar.h"
#include "platform/MessageBox.h"

#include "RawNames.h"
#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <functional>
#include <memory>

class TestFrmFileOpen : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_program;
    std::unique_ptr<QTemporaryDir> m_dir;
    QList<MessageBox::Request> m_boxes;

    QString folder() const { return m_dir->path() + QLatin1Char('/'); }

    void writeFile(const QString &relative)
    {
        QDir().mkpath(QFileInfo(folder() + relative).absolutePath());
        QFile file(folder() + relative);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("text");
    }

    static void addJournal(const QString &folderPath, const QString &name)
    {
        recentJournals().RecentFiles.append(RecentEntry{name, folderPath});
    }

    // Runs mdlFile::ShowOpenDialog with `act` done on the shown dialog.
    static bool showOpen(int kind, const std::function<void(frmFileOpen *)> &act)
    {
        QTimer::singleShot(0, [act] {
            frmFileOpen *dialog = fileOpenDialog();
            QVERIFY(dialog && dialog->isVisible());
            act(dialog);
            if (dialog->isVisible())
                dialog->cmmCancel->click();
        });
        return mdlFile::ShowOpenDialog(kind, programSettings().path_open);
    }

    static void selectFile(frmFileOpen *dialog, const QString &name)
    {
        dialog->lstDirFiles->setPattern(QStringLiteral("*.*"));
        dialog->lstDirFiles->Refresh();
        QVERIFY(dialog->lstDirFiles->Selecting(name));
    }

    // A mouse click (or double-click) on the item of the file list that shows `text`.
    static void clickListItem(frmFileOpen *dialog, const QString &text, bool twice = false)
    {
        QListView *view = dialog->lstDirFiles->listView();
        const QList<QStandardItem *> found = dialog->lstDirFiles->model()->findItems(text);
        QVERIFY2(found.size() == 1, qPrintable(text));
        const QPoint at = view->visualRect(found.first()->index()).center();
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, at);
        if (twice)
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, at);
    }

    static void activate(QDialog *dialog)
    {
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
    }

    static QStringList itemColumn(const QTreeWidget *list, int column, int role)
    {
        QStringList out;
        for (int i = 0; i < list->topLevelItemCount(); ++i)
            out << list->topLevelItem(i)->data(column, role).toString();
        return out;
    }

private slots:
    void init()
    {
        m_program = std::make_unique<TempProgramFolder>();
        QVERIFY(m_program->isValid());
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        programSettings() = ProgramSettings{};
        programSettings().dialogopen_standard = false;
        programSettings().path_open = folder();
        programTables() = ProgramTables{};
        mdlLoad::LoadCodes(programPaths().file_codes);
        mdlLoad::LoadFiltersFiles(programPaths().file_filtersfiles);
        QVERIFY(programTables().CodePages.size() > 3);
        recentJournals() = RecentJournals{};
        mdlFile::fileDialogResults() = mdlFile::FileDialogResults{};
        m_boxes.clear();
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return MessageBox::Answer::Ok;
        });
    }

    void cleanup()
    {
        delete fileOpenDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageBox::removeTestHook();
        m_dir.reset();
        m_program.reset();
    }

    void confirmingAFileFillsTheResults_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("codeRows");
        QTest::newRow("documents") << 1 << true;
        QTest::newRow("project") << 2 << false;
        QTest::newRow("file") << 3 << false;
    }

    void confirmingAFileFillsTheResults()
    {
        QFETCH(int, kind);
        QFETCH(bool, codeRows);
        writeFile(QStringLiteral("sub/page.htm"));
        programSettings().path_open = folder() + QStringLiteral("sub/");
        programSettings().path_os_equal = true;
        bool rowsShown = !codeRows;
        QString caption;
        const bool ok = showOpen(kind, [&](frmFileOpen *dialog) {
            rowsShown = dialog->cmbCode->isVisible() && dialog->lblCode2->isVisible();
            caption = dialog->windowTitle();
            dialog->cmbCode->setListIndex(2);
            dialog->cmbCode2->setListIndex(1);
            selectFile(dialog, QStringLiteral("page.htm"));
            QVERIFY(dialog->cmmOpen->isEnabled());
            dialog->cmmOpen->click();
        });
        const mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        QVERIFY(ok);
        QCOMPARE(rowsShown, codeRows);
        QVERIFY(!caption.isEmpty());
        const QString path = folder() + QStringLiteral("sub/page.htm");
        QCOMPARE(r.open_files, QStringList({QString(), path}));
        QCOMPARE(r.open_names, QStringList({QString(), QStringLiteral("page.htm")}));
        QCOMPARE(r.open_code_file, 3);
        QCOMPARE(r.open_code_view, 2);
        QCOMPARE(programSettings().path_open, folder() + QStringLiteral("sub/"));
        QCOMPARE(programSettings().path_save, folder() + QStringLiteral("sub/"));
        QCOMPARE(programSettings().code1_main, QStringLiteral("2"));
        // Kept loaded, hidden, for the next use.
        QVERIFY(fileOpenDialog() && !fileOpenDialog()->isVisible());
    }

    void cancelAndCloseWriteNothing()
    {
        writeFile(QStringLiteral("page.htm"));
        programSettings().path_open = folder();
        const bool ok = showOpen(1, [&](frmFileOpen *dialog) {
            selectFile(dialog, QStringLiteral("page.htm"));
            dialog->cmmCancel->click();
        });
        QVERIFY(!ok);
        const mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        QCOMPARE(r.open_files, QStringList{QString()});
        QCOMPARE(r.open_code_file, 0);
        QCOMPARE(r.open_code_view, 0);
        QCOMPARE(programSettings().path_open, folder());

        // The close box only hides the dialog while it is in use; the exit
        // sequence's request is refused the same way.
        QVERIFY(!showOpen(1, [](frmFileOpen *dialog) { dialog->close(); }));
        QCOMPARE(r.open_files, QStringList{QString()});
        QVERIFY(fileOpenDialog() != nullptr);
        QVERIFY(!fileOpenDialog()->close());
        QVERIFY(fileOpenDialog() != nullptr);

        // Once the system dialogs are chosen the dialog may unload.
        programSettings().dialogopen_standard = true;
        QVERIFY(fileOpenDialog()->close());
    }

    void unreadableFileIsRefused_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("vanished file") << QStringLiteral("gone.htm");
        QTest::newRow("folder") << QStringLiteral("folder.htm");
    }

    void unreadableFileIsRefused()
    {
        QFETCH(QString, name);
        QDir(folder()).mkpath(QStringLiteral("folder.htm"));
        const QString elsewhere = folder() + QStringLiteral("other/");
        QDir().mkpath(elsewhere);
        programSettings().path_open = elsewhere;
        addJournal(folder(), name);
        programSettings().open_dialog = 2;
        frmFileOpen *dialog = frmFileOpen::Load(nullptr);
        dialog->show();
        dialog->lstMagazine->setCurrentItem(dialog->lstMagazine->topLevelItem(0));
        QVERIFY(dialog->cmmOpen->isEnabled());
        dialog->cmmOpen->click();

        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(m_boxes[0].title, QStringLiteral("Ошибка чтения"));
        QCOMPARE(m_boxes[0].icon, MessageBox::Icon::Critical);
        QCOMPARE(m_boxes[0].text, mdlLoad::ShowOpenError(name));
        QVERIFY(!m_boxes[0].text.contains(folder()));
        QVERIFY(dialog->isVisible());
        QCOMPARE(mdlFile::fileDialogResults().open_files, QStringList{QString()});
        QCOMPARE(programSettings().path_open, folder());
    }

    void journalPageListsTheNewestEntries()
    {
        for (int i = 1; i <= 5; ++i) {
            writeFile(QStringLiteral("f%1.txt").arg(i));
            addJournal(folder(), QStringLiteral("f%1.txt").arg(i));
        }
        programSettings().max_magazine = 3;
        programSettings().magazine_name = 1500;
        programSettings().magazine_path = 3000;
        programSettings().open_dialog = 2;
        frmFileOpen *dialog = frmFileOpen::Load(nullptr);
        QTreeWidget *list = dialog->lstMagazine;
        QCOMPARE(itemColumn(list, 0, Qt::UserRole),
                 QStringList({"n_5", "n_4", "n_3"}));
        QCOMPARE(itemColumn(list, 1, Qt::UserRole),
                 QStringList({"f_5", "f_4", "f_3"}));
        QCOMPARE(itemColumn(list, 0, Qt::DisplayRole),
                 QStringList({"f5.txt", "f4.txt", "f3.txt"}));
        QCOMPARE(itemColumn(list, 1, Qt::DisplayRole), QStringList(3, folder()));
        QCOMPARE(list->columnWidth(0), 100);
        QCOMPARE(list->columnWidth(1), 200);

        // Opening from the journal joins folder and name.
        const bool ok = showOpen(1, [](frmFileOpen *d) {
            QVERIFY(d->picMagazine->isVisible());
            QVERIFY(!d->picListFiles->isVisible());
            d->lstMagazine->setCurrentItem(d->lstMagazine->topLevelItem(1));
            d->cmmOpen->click();
        });
        QVERIFY(ok);
        QCOMPARE(mdlFile::fileDialogResults().open_files.value(1),
                 folder() + QStringLiteral("f4.txt"));

        // The journal is read afresh on every showing.
        programSettings().max_magazine = 0;
        showOpen(1, [](frmFileOpen *d) { QCOMPARE(d->lstMagazine->topLevelItemCount(), 0); });
    }

    void storesViewAndGeometryOnHiding()
    {
        QDir(folder()).mkpath(QStringLiteral("a/b"));
        ProgramSettings &s = programSettings();
        s.fileopen_left = 1500;
        s.fileopen_top = 750;
        s.fileopen_width = 9000;
        s.fileopen_height = 6000;
        s.typeview_open = QStringLiteral("small");
        s.path_open = folder() + QStringLiteral("a/b/");
        frmFileOpen *dialog = frmFileOpen::Load(nullptr);
        QCOMPARE(dialog->lstDirFiles->TypeView(), 2);
        QCOMPARE(dialog->cmbDrive->Path(), s.path_open);

        dialog->show();
        // The settings hold the outer place, frame and title bar included.
        QCOMPARE(dialog->frameGeometry(), QRect(100, 50, 600, 400));
        dialog->resize(700, 450);
        const QRect outer = dialog->frameGeometry();
        QVERIFY(outer.width() > 700 && outer.height() > 450);
        dialog->tlbMenu->ClickButton(dialog->tlbMenu->IndexOf(QStringLiteral("detals")));
        QCOMPARE(dialog->lstDirFiles->TypeView(), 4);
        dialog->tlbMenu->ClickButton(dialog->tlbMenu->IndexOf(QStringLiteral("updir")));
        QCOMPARE(dialog->cmbDrive->Path(), folder() + QStringLiteral("a/"));
        QCOMPARE(dialog->lstDirFiles->Path(), folder() + QStringLiteral("a/"));
        dialog->tbsListFiles->Select(2);
        dialog->lstMagazine->setColumnWidth(0, 120);
        dialog->lstMagazine->setColumnWidth(1, 80);
        dialog->hide();

        QCOMPARE(s.typeview_open, QStringLiteral("detals"));
        QCOMPARE(s.path_open, folder() + QStringLiteral("a/"));
        QCOMPARE(s.open_dialog, 2);
        QCOMPARE(s.magazine_name, Ctl::FromPixels(120));
        QCOMPARE(s.magazine_path, Ctl::FromPixels(80));
        QCOMPARE(s.fileopen_width, Ctl::FromPixels(outer.width()));
        QCOMPARE(s.fileopen_height, Ctl::FromPixels(outer.height()));
        QCOMPARE(s.fileopen_left, Ctl::FromPixels(outer.x()));

        // An unknown view word leaves the view as it is.
        s.typeview_open = QStringLiteral("tiles");
        dialog->show();
        QCOMPARE(dialog->lstDirFiles->TypeView(), 4);
        QCOMPARE(dialog->lstDirFiles->Path(), folder() + QStringLiteral("a/"));
    }

    // "Обновить" reads the folder shown again; when that folder is gone, the
    // combo and the list go to the nearest folder that is left.
    void refreshReadsTheFolderAgain_data()
    {
        QTest::addColumn<bool>("folderRemoved");
        QTest::newRow("a file added") << false;
        QTest::newRow("the folder shown removed") << true;
    }
    void refreshReadsTheFolderAgain()
    {
        QFETCH(bool, folderRemoved);
        QVERIFY(QDir(folder()).mkpath(QStringLiteral("kept/sub")));
        const QString sub = folder() + QStringLiteral("kept/sub/");
        programSettings().path_open = sub;
        frmFileOpen *dialog = frmFileOpen::Load(nullptr);
        dialog->show();
        QCOMPARE(dialog->lstDirFiles->Path(), sub);
        if (folderRemoved)
            QVERIFY(QDir(sub).removeRecursively());
        else
            writeFile(QStringLiteral("kept/sub/added.html"));
        QStandardItemModel *items = dialog->lstDirFiles->model();
        QVERIFY(items->findItems(QStringLiteral("added.html")).isEmpty());

        dialog->tlbMenu->ClickButton(dialog->tlbMenu->IndexOf(QStringLiteral("refresh")));
        const QString shown = folderRemoved ? folder() + QStringLiteral("kept/") : sub;
        QCOMPARE(dialog->cmbDrive->Path(), shown);
        QCOMPARE(dialog->lstDirFiles->Path(), shown);
        if (!folderRemoved)
            QCOMPARE(items->findItems(QStringLiteral("added.html")).size(), 1);
    }

    void codePagePositions_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("after");
        QTest::newRow("first") << "0" << 0 << "0";
        QTest::newRow("third") << "2" << 2 << "2";
        QTest::newRow("beyond the list") << "999" << 1 << "0";
        QTest::newRow("negative") << "-1" << 1 << "0";
        QTest::newRow("not a number") << "abc" << 1 << "0";
    }

    void codePagePositions()
    {
        QFETCH(QString, stored);
        QFETCH(int, position);
        QFETCH(QString, after);
        const QVector<CodePageEntry> &pages = programTables().CodePages;
        frmFileOpen *dialog = frmFileOpen::Load(nullptr);
        // No heading: position k - 1 is code page k.
        QCOMPARE(dialog->cmbCode->ListCount(), pages.size() - 1);
        QCOMPARE(dialog->cmbCode2->List(1), pages[2].name);
        QCOMPARE(dialog->cmbFilter->ListCount(), programTables().FileFilters.size() - 1);

        dialog->cmbCode->setListIndex(1);
        dialog->cmbCode2->setListIndex(1);
        programSettings().code1_main = stored;
        programSettings().code2_main = stored;
        dialog->show();
        QCOMPARE(dialog->cmbCode->ListIndex(), position);
        QCOMPARE(dialog->cmbCode2->ListIndex(), position);
        QCOMPARE(programSettings().code1_main, after);
        QCOMPARE(programSettings().code2_main, after);
    }

    void filterAppliesItsPattern()
    {
        frmFileOpen *dialog = frmFileOpen::Load(nullptr);
        QVERIFY(dialog->cmbFilter->ListCount() > 1);
        dialog->cmbFilter->setListIndex(1);
        QCOMPARE(dialog->lstDirFiles->Pattern(), mdlLoad::GetFilterPattern(1));
        QCOMPARE(programSettings().filter_main, QStringLiteral("1"));
    }

    // Names in Windows-1251 bytes, as archives made on Windows hold them,
    // beside others: every file shown in details, each entry listed is
    // described and the file after the odd name opens.
    void namesThatAreNotUtf8LeaveTheDetailsWhole()
    {
        RawNames raw;
        writeFile(QStringLiteral("a.txt"));
        QVERIFY(raw.makeFile(m_dir->path(), kCp1251FileName));
        writeFile(QStringLiteral("c.txt"));
        QVERIFY(raw.makeFolder(m_dir->path(), kCp1251FolderName));
        writeFile(QStringLiteral("sub/inside.txt"));
        programSettings().typeview_open = QStringLiteral("detals");
        const bool ok = showOpen(1, [](frmFileOpen *d) {
            const int everyFile = d->cmbFilter->ListCount() - 1;
            QCOMPARE(d->cmbFilter->List(everyFile), QStringLiteral("Все файлы"));
            d->cmbFilter->setListIndex(everyFile);
            QCOMPARE(d->lstDirFiles->TypeView(), 4);
            const QStandardItemModel *items = d->lstDirFiles->model();
            QStringList rows;
            for (int row = 0; row < items->rowCount(); ++row) {
                QStringList texts;
                for (int column = 0; column < items->columnCount(); ++column)
                    texts << items->index(row, column).data().toString();
                QVERIFY2(!texts.at(3).isEmpty() && !texts.at(4).isEmpty(), qPrintable(texts.join('|')));
                rows << texts.mid(0, 3).join('|');
            }
            QCOMPARE(rows, (QStringList{"sub||", "a.txt|txt|4", "c.txt|txt|4"}));
            selectFile(d, QStringLiteral("c.txt"));
            d->cmmOpen->click();
        });
        QVERIFY(ok);
        QCOMPARE(mdlFile::fileDialogResults().open_files, QStringList({QString(), folder() + QStringLiteral("c.txt")}));
    }

    // A user's way through the dialog: into a folder by double-click, a file by
    // click, Enter to confirm.
    void mouseAndEnterConfirmAFile()
    {
        writeFile(QStringLiteral("site/index.html"));
        writeFile(QStringLiteral("top.html"));
        const bool ok = showOpen(1, [](frmFileOpen *d) {
            activate(d);
            clickListItem(d, QStringLiteral("site"), true);
            QCOMPARE(d->cmbDrive->Path(), d->lstDirFiles->Path());
            QVERIFY(d->lstDirFiles->Path().endsWith(QStringLiteral("/site/")));
            clickListItem(d, QStringLiteral("index.html"));
            QVERIFY(d->cmmOpen->isEnabled());
            QTest::keyClick(d->lstDirFiles->listView(), Qt::Key_Return);
        });
        QVERIFY(ok);
        QCOMPARE(mdlFile::fileDialogResults().open_files,
                 QStringList({QString(), folder() + QStringLiteral("site/index.html")}));
    }

    // The Open button follows the page shown: entering the journal offers its
    // newest entry, going back to the disk page offers only a selected file.
    void openButtonFollowsThePage()
    {
        writeFile(QStringLiteral("old.html"));
        writeFile(QStringLiteral("new.html"));
        writeFile(QStringLiteral("folder/inside.html"));
        addJournal(folder(), QStringLiteral("old.html"));
        addJournal(folder(), QStringLiteral("new.html"));
        // An earlier showing left a file choice behind.
        showOpen(1, [](frmFileOpen *d) {
            selectFile(d, QStringLiteral("old.html"));
            d->cmmOpen->click();
        });
        const bool ok = showOpen(1, [](frmFileOpen *d) {
            activate(d);
            QVERIFY(d->lstDirFiles->Selecting(QStringLiteral("folder")));
            QVERIFY(!d->cmmOpen->isEnabled());
            QTabBar *tabs = d->tbsListFiles->tabBar();
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            QVERIFY(d->cmmOpen->isEnabled());
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(0).center());
            QVERIFY(!d->cmmOpen->isEnabled());
            QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
            d->cmmOpen->click();
        });
        QVERIFY(ok);
        QCOMPARE(mdlFile::fileDialogResults().open_files.value(1), folder() + QStringLiteral("new.html"));
    }
};

QTEST_MAIN(TestFrmFileOpen)
#include "tst_frmfileopen.moc"
