// The own Save dialog: the name typed or picked resolved against the list's
// folder, the type's default extension, folders entered instead of saved, the
// overwrite question, Cancel, what every hiding stores, and the way
// mdlFile::ShowSaveDialog shows it.

#include "filebrowse/frmFileSave.h"

#include "core/DataTables.h"
#include "core/ProgramSettings.h"
#include "documents/FileDialogs.h"
#include "filebrowse/QuFSOCombo.h"
#include "filebrowse/QuFSOList.h"
#include "controls/ComboBox.h"
#include "controls/ToolBar.h"
#include "platform/MessageBox.h"

#include "TempProgramFolder.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

namespace {

constexpr int kHtml = 0;    // list position of the type whose default extension is html
constexpr int kAnyFile = 1; // list position of a type without default extension

void setTables()
{
    ProgramTables &t = programTables();
    t = ProgramTables{};
    t.FileFilters.append({QStringLiteral("Страницы HTML"), QStringLiteral("html"), QString(),
                          {QString(), QStringLiteral("htm"), QStringLiteral("html")}});
    t.FileFilters.append(
        {QStringLiteral("Все файлы"), QString(), QString(), {QString(), QStringLiteral("*")}});
    CodePageEntry code;
    code.name = QStringLiteral("Windows-1251");
    t.CodePages.append(code);
    code.name = QStringLiteral("KOI8-R");
    t.CodePages.append(code);
}

void touch(const QString &path)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

} // namespace

class TestFrmFileSave : public QObject
{
    Q_OBJECT

private:
    std::unique_ptr<TempProgramFolder> m_program;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_work; // the folder the dialog opens in, ending in "/"
    QList<MessageBox::Request> m_boxes;
    MessageBox::Answer m_answer = MessageBox::Answer::Yes;

    // Results as the caller leaves them before showing the dialog.
    static void presetResults()
    {
        mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        r.save_ok = false;
        r.save_path = QStringLiteral("/proposed/old.htm");
        r.save_folder = QStringLiteral("/proposed/");
        r.save_name = QStringLiteral("old.htm");
        r.save_code_file = 7;
    }

    static void verifyResultsUntouched()
    {
        const mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        QVERIFY(!r.save_ok);
        QCOMPARE(r.save_path, QStringLiteral("/proposed/old.htm"));
        QCOMPARE(r.save_folder, QStringLiteral("/proposed/"));
        QCOMPARE(r.save_name, QStringLiteral("old.htm"));
        QCOMPARE(r.save_code_file, 7);
    }

    frmFileSave *openDialog(int typePosition = kHtml)
    {
        frmFileSave *dialog = frmFileSave::LoadHidden(nullptr);
        dialog->cmbFilter->setListIndex(typePosition);
        dialog->txtFileName->setText(mdlFile::fileDialogResults().save_name);
        dialog->show();
        return dialog;
    }

private slots:
    void init()
    {
        m_program = std::make_unique<TempProgramFolder>(false);
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_work = m_dir->path() + QStringLiteral("/work/");
        QVERIFY(QDir().mkpath(m_work + QStringLiteral("sub")));
        QVERIFY(QDir().mkpath(m_work + QStringLiteral("my.dir")));
        QVERIFY(QDir().mkpath(m_work + QStringLiteral("site.html")));
        programSettings() = ProgramSettings{};
        programSettings().dialogsave_standard = false;
        programSettings().path_save = m_work;
        setTables();
        presetResults();
        m_boxes.clear();
        m_answer = MessageBox::Answer::Yes;
        MessageBox::installTestHook([this](const MessageBox::Request &request) {
            m_boxes.append(request);
            return m_answer;
        });
    }

    void cleanup()
    {
        delete fileSaveDialog();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        MessageBox::removeTestHook();
        m_dir.reset();
        m_program.reset();
    }

    void confirmFillsTheResults_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("shown"); // the box after Save
        QTest::addColumn<QString>("path");  // relative to the work folder unless absolute

        QTest::newRow("extension appended") << "report" << kHtml << "report.html" << "report.html";
        QTest::newRow("extension not doubled")
            << "report.html" << kHtml << "report.html" << "report.html";
        QTest::newRow("other extension kept") << "report.txt" << kHtml << "report.txt" << "report.txt";
        QTest::newRow("dot inside the name") << "my.report" << kHtml << "my.report" << "my.report";
        QTest::newRow("type without extension") << "report" << kAnyFile << "report" << "report";
        QTest::newRow("dot in a folder name")
            << "my.dir/report" << kHtml << "my.dir/report.html" << "my.dir/report.html";
        QTest::newRow("absolute path") << "@/elsewhere/a.txt" << kHtml << "@/elsewhere/a.txt"
                                       << "@/elsewhere/a.txt";
        QTest::newRow("parent step in the name") << "../up.txt" << kHtml << "../up.txt" << "@/up.txt";
        QTest::newRow("backslash in the name")
            << "back\\slash" << kHtml << "back\\slash.html" << "back\\slash.html";
        QTest::newRow("backslash ending the name") << "page\\" << kHtml << "page\\.html" << "page\\.html";
    }

    void confirmFillsTheResults()
    {
        QFETCH(QString, typed);
        QFETCH(int, type);
        QFETCH(QString, shown);
        QFETCH(QString, path);
        typed.replace(QLatin1Char('@'), m_dir->path());
        shown.replace(QLatin1Char('@'), m_dir->path());
        path = path.startsWith(QLatin1Char('@')) ? path.replace(QLatin1Char('@'), m_dir->path())
                                                 : m_work + path;

        frmFileSave *dialog = openDialog(type);
        QCOMPARE(dialog->lstDirFiles->Path(), m_work);
        dialog->txtFileName->setText(typed);
        QVERIFY(dialog->cmmSave->isEnabled());
        dialog->cmmSave->click();

        const mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        QVERIFY(r.save_ok);
        QCOMPARE(dialog->txtFileName->text(), shown);
        QCOMPARE(r.save_path, path);
        QCOMPARE(r.save_name, path.mid(path.lastIndexOf(QLatin1Char('/')) + 1));
        QCOMPARE(r.save_folder, path.left(path.lastIndexOf(QLatin1Char('/')) + 1));
        QCOMPARE(r.save_code_file, 1);
        QVERIFY(!dialog->isVisible());
        QVERIFY(m_boxes.isEmpty());
    }

    void foldersAreEnteredNotSaved_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("folder"); // the list's folder afterwards

        QTest::newRow("existing subfolder") << "sub" << "sub/";
        QTest::newRow("trailing separator") << "sub/" << "sub/";
        QTest::newRow("parent step") << "sub/.." << "";
        QTest::newRow("completed name is a folder") << "site" << "site.html/";
    }

    void foldersAreEnteredNotSaved()
    {
        QFETCH(QString, typed);
        QFETCH(QString, folder);

        frmFileSave *dialog = openDialog();
        dialog->txtFileName->setText(typed);
        dialog->cmmSave->click();

        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->lstDirFiles->Path(), m_work + folder);
        QCOMPARE(dialog->cmbDrive->Path(), m_work + folder);
        QCOMPARE(dialog->txtFileName->text(), QStringLiteral("old.htm"));
        verifyResultsUntouched();
    }

    void overwriteIsAsked_data()
    {
        QTest::addColumn<bool>("yes");
        QTest::newRow("yes") << true;
        QTest::newRow("no") << false;
    }

    void overwriteIsAsked()
    {
        QFETCH(bool, yes);
        const QString target = m_work + QStringLiteral("index.html");
        touch(target);
        m_answer = yes ? MessageBox::Answer::Yes : MessageBox::Answer::No;

        frmFileSave *dialog = openDialog();
        dialog->txtFileName->setText(QStringLiteral("index"));
        dialog->cmmSave->click();

        QCOMPARE(m_boxes.size(), 1);
        const MessageBox::Request &box = m_boxes.first();
        QCOMPARE(box.title, QStringLiteral("Предупреждение"));
        QCOMPARE(box.text,
                 QStringLiteral("Файл ") + target + QStringLiteral(" уже существует.\r\nПерезаписать файл?"));
        QVERIFY(box.buttons == MessageBox::Buttons::YesNo);
        QVERIFY(box.defaultButton == MessageBox::Answer::No);
        if (yes) {
            QVERIFY(!dialog->isVisible());
            QVERIFY(mdlFile::fileDialogResults().save_ok);
            QCOMPARE(mdlFile::fileDialogResults().save_path, target);
        } else {
            QVERIFY(dialog->isVisible());
            QCOMPARE(dialog->txtFileName->text(), QStringLiteral("index.html"));
            verifyResultsUntouched();
        }
    }

    void saveNeedsANameAndAFolder()
    {
        frmFileSave *dialog = openDialog();
        dialog->txtFileName->clear();
        QVERIFY(!dialog->cmmSave->isEnabled());
        dialog->txtFileName->setText(QStringLiteral("a"));
        QVERIFY(dialog->cmmSave->isEnabled());
        dialog->lstDirFiles->setPath(QString()); // the drive list
        QCOMPARE(dialog->cmbDrive->Path(), QString());
        QVERIFY(!dialog->cmmSave->isEnabled());
        // A double-click of a file does not get past a disabled Save.
        dialog->lstDirFiles_ItemDblClick(m_work + QStringLiteral("a"), 4);
        QVERIFY(dialog->isVisible());
        verifyResultsUntouched();
    }

    // The drive list is where a never saved document starts: a full path
    // typed there still leads to its folder or saves, a bare name does not.
    void fullPathsWorkFromTheDriveList()
    {
        programSettings().path_save.clear();
        frmFileSave *dialog = openDialog();
        QCOMPARE(dialog->lstDirFiles->Path(), QString());
        dialog->txtFileName->setText(QStringLiteral("page"));
        QVERIFY(!dialog->cmmSave->isEnabled());
        dialog->txtFileName->setText(m_work + QStringLiteral("sub/"));
        QVERIFY(dialog->cmmSave->isEnabled());
        dialog->cmmSave->click();
        QCOMPARE(dialog->lstDirFiles->Path(), m_work + QStringLiteral("sub/"));
        QVERIFY(dialog->isVisible());
        dialog->lstDirFiles->setPath(QString());
        dialog->txtFileName->setText(m_work + QStringLiteral("page"));
        dialog->cmmSave->click();
        QVERIFY(mdlFile::fileDialogResults().save_ok);
        QCOMPARE(mdlFile::fileDialogResults().save_path, m_work + QStringLiteral("page.html"));
        QVERIFY(m_boxes.isEmpty());
    }

    void updirGoesToTheParent_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("folder") << "sub/";
        QTest::newRow("folder with a backslash in its name") << "dir\\with/";
    }
    void updirGoesToTheParent()
    {
        QFETCH(QString, folder);
        QVERIFY(QDir().mkpath(m_work + folder));
        programSettings().path_save = m_work + folder;
        frmFileSave *dialog = openDialog();
        QCOMPARE(dialog->cmbDrive->Path(), m_work + folder);
        dialog->tlbMenu->ClickButton(dialog->tlbMenu->IndexOf(QStringLiteral("updir")));
        QCOMPARE(dialog->cmbDrive->Path(), m_work);
        QCOMPARE(dialog->lstDirFiles->Path(), m_work);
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
        const QString sub = m_work + QStringLiteral("sub/");
        programSettings().path_save = sub;
        frmFileSave *dialog = openDialog();
        QCOMPARE(dialog->lstDirFiles->Path(), sub);
        if (folderRemoved)
            QVERIFY(QDir(sub).removeRecursively());
        else
            touch(sub + QStringLiteral("added.html"));
        QStandardItemModel *items = dialog->lstDirFiles->model();
        QVERIFY(items->findItems(QStringLiteral("added.html")).isEmpty());

        dialog->tlbMenu->ClickButton(dialog->tlbMenu->IndexOf(QStringLiteral("refresh")));
        const QString shown = folderRemoved ? m_work : sub;
        QCOMPARE(dialog->cmbDrive->Path(), shown);
        QCOMPARE(dialog->lstDirFiles->Path(), shown);
        const QString expected = folderRemoved ? QStringLiteral("my.dir") : QStringLiteral("added.html");
        QCOMPARE(items->findItems(expected).size(), 1);
    }

    void toolbarStaysOneRowBesideTheCombo()
    {
        frmFileSave *dialog = openDialog();
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        ToolBar *bar = dialog->tlbMenu;
        const int top = bar->Button(1)->geometry().top();
        for (int i = 2; i <= bar->Count(); ++i)
            QCOMPARE(bar->Button(i)->geometry().top(), top);
        QVERIFY(bar->Button(bar->Count())->geometry().right() < bar->width());
        QVERIFY(bar->height() < 2 * bar->Button(1)->height());
    }

    void hidingStoresFolderAndGeometry_data()
    {
        QTest::addColumn<bool>("byCloseBox");
        QTest::addColumn<bool>("osEqual");
        QTest::newRow("cancel") << false << false;
        QTest::newRow("cancel, one folder for both") << false << true;
        QTest::newRow("close box") << true << false;
    }

    void hidingStoresFolderAndGeometry()
    {
        QFETCH(bool, byCloseBox);
        QFETCH(bool, osEqual);
        ProgramSettings &s = programSettings();
        s.path_os_equal = osEqual;
        s.path_open = m_work; // with path_os_equal the dialog opens here
        s.typeview_save = QStringLiteral("detals");
        frmFileSave *dialog = openDialog();
        QCOMPARE(dialog->lstDirFiles->TypeView(), 4);
        dialog->lstDirFiles->setPath(m_work + QStringLiteral("sub/"));
        dialog->resize(700, 450);
        dialog->move(30, 40);
        // The settings hold the outer place, frame and title bar included.
        const QRect outer = dialog->frameGeometry();
        QVERIFY(outer.width() > 700 && outer.height() > 450);
        if (byCloseBox)
            dialog->close();
        else
            dialog->cmmCancel->click();

        QVERIFY(!dialog->isVisible());
        QCOMPARE(fileSaveDialog(), dialog); // kept loaded while in use
        verifyResultsUntouched();
        QCOMPARE(s.path_save, m_work + QStringLiteral("sub/"));
        QCOMPARE(s.path_open, osEqual ? m_work + QStringLiteral("sub/") : m_work);
        QCOMPARE(s.save_dialog, 1);
        QCOMPARE(s.filesave_width, outer.width() * 15);
        QCOMPARE(s.filesave_height, outer.height() * 15);
        QCOMPARE(s.filesave_left, 30 * 15);
        QCOMPARE(s.filesave_top, 40 * 15);

        // The next showing finds the same folder.
        dialog->show();
        QCOMPARE(dialog->lstDirFiles->Path(), m_work + QStringLiteral("sub/"));
    }

    void unloadsOnlyForTheSystemDialogs()
    {
        QPointer<frmFileSave> dialog = frmFileSave::LoadHidden(nullptr);
        QVERIFY(!dialog->close());
        QVERIFY(fileSaveDialog() != nullptr);
        programSettings().dialogsave_standard = true;
        QVERIFY(dialog->close());
    }

    void showSaveDialogUsesTheOwnDialog_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("saved") << true;
        QTest::newRow("cancelled") << false;
    }

    void showSaveDialogUsesTheOwnDialog()
    {
        QFETCH(bool, confirm);
        const QString proposed = m_work + QStringLiteral("sub/site.html");
        QString caption;
        bool codeShown = true;
        QTimer::singleShot(0, [&] {
            frmFileSave *dialog = fileSaveDialog();
            caption = dialog->windowTitle();
            codeShown = dialog->cmbCode->isVisible();
            if (confirm) {
                dialog->txtFileName->setText(QStringLiteral("new"));
                dialog->cmmSave->click();
            } else {
                dialog->cmmCancel->click();
            }
        });
        const bool ok = mdlFile::ShowSaveDialog(3, proposed, QStringLiteral("site.html"));

        const mdlFile::FileDialogResults &r = mdlFile::fileDialogResults();
        QCOMPARE(caption, QStringLiteral("Сохранение проекта"));
        QVERIFY(!codeShown);
        QCOMPARE(ok, confirm);
        QCOMPARE(r.save_ok, confirm);
        // The list opened at the proposal's folder; its html type completes the name.
        QCOMPARE(r.save_path, confirm ? m_work + QStringLiteral("sub/new.html") : QString());
        QCOMPARE(r.save_name, confirm ? QStringLiteral("new.html") : QString());
        QCOMPARE(programSettings().path_save, m_work + QStringLiteral("sub/"));
    }

    // Typing in the name box and pressing Enter: a folder's name enters it, a
    // file name saves.
    void enterInTheNameBox()
    {
        frmFileSave *dialog = openDialog();
        dialog->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        dialog->txtFileName->setFocus();
        dialog->txtFileName->setText(QStringLiteral("sub"));
        QTest::keyClick(dialog->txtFileName, Qt::Key_Return);
        QCOMPARE(dialog->lstDirFiles->Path(), m_work + QStringLiteral("sub/"));
        QCOMPARE(dialog->txtFileName->text(), QStringLiteral("old.htm"));
        QVERIFY(dialog->isVisible());

        dialog->txtFileName->setText(QStringLiteral("page"));
        QTest::keyClick(dialog->txtFileName, Qt::Key_Return);
        QVERIFY(!dialog->isVisible());
        QVERIFY(mdlFile::fileDialogResults().save_ok);
        QCOMPARE(mdlFile::fileDialogResults().save_path, m_work + QStringLiteral("sub/page.html"));
    }
};

QTEST_MAIN(TestFrmFileSave)
#include "tst_frmfilesave.moc"
